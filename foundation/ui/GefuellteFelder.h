#pragma once
// The texts a form's number fields were filled with. A field whose text differs now was
// entered by the user; one left as filled keeps the stored value bit for bit and is not
// checked again (the files take values beyond a field's own bounds and decimals).

#include <QMap>
#include <QString>
#include <initializer_list>

class QWidget;

namespace tav {

class GefuellteFelder {
 public:
  // Forgets every field: the form is filled anew.
  void Clear() { texte_.clear(); }
  // Notes the text the fields (line edits, spin boxes) show now.
  void Merke(std::initializer_list<const QWidget*> felder);
  // The field's text differs from the one it was filled with; true for a field of another kind.
  bool Getippt(const QWidget* feld) const;

 private:
  QMap<const QWidget*, QString> texte_;
};

}  // namespace tav
