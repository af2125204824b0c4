/*
 * Records the texts of line edits and spin boxes at filling time, keyed by widget, and compares a
 * field's current text against them.
 */
#include "foundation/ui/GefuellteFelder.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <optional>

namespace tav {

namespace {

std::optional<QString> TextVon(const QWidget* feld) {
  if (const auto* e = qobject_cast<const QLineEdit*>(feld)) return e->text();
  if (const auto* z = qobject_cast<const QAbstractSpinBox*>(feld)) return z->text();
  return std::nullopt;
}

}  // namespace

void GefuellteFelder::Merke(std::initializer_list<const QWidget*> felder) {
  for (const QWidget* feld : felder)
    if (const std::optional<QString> text = TextVon(feld)) texte_[feld] = *text;
}

bool GefuellteFelder::Getippt(const QWidget* feld) const {
  const std::optional<QString> text = TextVon(feld);
  // A field never noted compares against an empty string, and a widget of another kind always
  // counts as typed.
  return !text || *text != texte_.value(feld);
}

}  // namespace tav
