#pragma once
// The fields of a form the user entered: by Tab, Enter, an accelerator or a click, or by a
// key pressed in a field the program had put the focus in. A check a field makes on being
// left runs only for a field so entered, also when nothing was typed in it; a field the
// program gave the focus (a page shown, the form filled, a message closed) is checked by
// nobody when the focus moves on. A form that moves the focus itself out of a field (back to
// a field its message named) does so while its own guard holds, as it does for its messages.

#include <QObject>
#include <initializer_list>
#include <set>

class QEvent;
class QObject;
class QWidget;

namespace tav {

class BetreteneFelder : public QObject {
 public:
  using QObject::QObject;
  // Watches the fields (install after the form's own key filters, so a key is seen first).
  void Beobachte(std::initializer_list<QWidget*> felder);
  // The form was filled anew: no field is entered.
  void Vergiss() { betreten_.clear(); }
  // The focus went back to a field the user was in (after its message).
  void Betritt(const QObject* feld) { betreten_.insert(feld); }
  bool Betreten(const QObject* feld) const { return betreten_.contains(feld); }
  // True when this event is the user leaving Feld, a field he entered: a focus-out to
  // anywhere but another window or a pop-up menu (which bring the focus back). The field
  // counts as left then.
  bool Verlassen(const QObject* feld, const QEvent* e);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A standard set, not QSet: gcc 12 warns falsely about QHash's span allocation once
  // link-time optimisation inlines it (-Walloc-size-larger-than).
  std::set<const QObject*> betreten_;
};

}  // namespace tav
