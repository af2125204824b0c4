/*
 * Implements the field handling shared by the calculator dialogs. Fields passed to SetzeFelder get
 * this dialog as their event filter: Enter moves to the next field, Escape closes, and leaving a
 * field calls Rechne(). LeseZahl and HalteImBereich check a value and keep each field's last
 * accepted text in gut_. On refusal they show a message with meldend_ set, so the focus changes it
 * causes start no recomputation.
 */
#include "app/RechnerForm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "foundation/Messages.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"

namespace tav {

void TRechnerForm::SetzeFelder(std::vector<QLineEdit*> felder) {
  felder_ = std::move(felder);
  for (QLineEdit* f : felder_) f->installEventFilter(this);
}

void TRechnerForm::SetzeText(QLineEdit* feld, const QString& text) {
  feld->setText(text);
  gut_[feld] = text;
}

bool TRechnerForm::LeseZahl(QLineEdit* feld, double& wert) {
  std::int32_t code = 0;
  const QString text = feld->text();
  wert = StrToFloatComma(text.toStdString(), code);
  // A blank field is refused even when the conversion reports no error.
  if (code == 0 && std::isfinite(wert) && !text.trimmed().isEmpty()) {
    gut_[feld] = text;
    return true;
  }
  // The focus moving to the refused field must not start another computation meanwhile.
  meldend_ = true;
  ShowMessageLines(ENonsenseInput().what());
  const auto it = gut_.find(feld);
  // A field that never held an accepted text falls back to "0".
  feld->setText(it != gut_.end() ? it->second : QString("0"));
  feld->setFocus();
  feld->selectAll();
  meldend_ = false;
  return false;
}

bool TRechnerForm::HalteImBereich(QLineEdit* feld, const TUpDown* pfeile, double& wert) {
  if (wert >= pfeile->Min && wert <= pfeile->Max) return true;
  const bool zuKlein = wert < pfeile->Min;
  wert = zuKlein ? pfeile->Min : pfeile->Max;
  // The bound is written as a whole number, so a bound of 2.5 shows as "2" while wert holds 2.5.
  const QString grenze = QString::number(static_cast<int>(wert));
  SetzeText(feld, grenze);
  meldend_ = true;
  ShowMessageLines(T(zuKlein ? TX::FehlerMinWert : TX::FehlerMaxWert) + ": " + grenze.toStdString());
  feld->setFocus();
  feld->selectAll();
  meldend_ = false;
  return false;
}

bool TRechnerForm::eventFilter(QObject* watched, QEvent* event) {
  auto* feld = qobject_cast<QLineEdit*>(watched);
  const auto it = std::find(felder_.begin(), felder_.end(), feld);
  if (feld && it != felder_.end()) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // On to the next field of the cycle; leaving this one recomputes.
        QLineEdit* naechstes = (it + 1 == felder_.end()) ? felder_.front() : *(it + 1);
        // With a single field no focus change would happen, so Enter computes directly.
        if (naechstes == feld) {
          Rechne();
        } else {
          naechstes->setFocus(Qt::TabFocusReason);
          naechstes->selectAll();
        }
        return true;
      }
      if (key == Qt::Key_Escape) {
        reject();
        return true;
      }
    }
    if (event->type() == QEvent::FocusOut && !meldend_ && isVisible()) {
      const auto grund = static_cast<QFocusEvent*>(event)->reason();
      // Another window or a menu taking the focus is no leaving of the field.
      if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) Rechne();
    }
  }
  // The event still reaches the normal handling after a focus-out recompute, so the focus moves as
  // usual.
  return QDialog::eventFilter(watched, event);
}

void TRechnerForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tav
