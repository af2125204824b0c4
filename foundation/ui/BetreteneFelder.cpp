/*
 * Tracks which watched widgets the user has entered. Focus gained by Tab, Backtab, mouse or
 * shortcut, or a key or mouse press on the widget, marks it. Verlassen reports and clears that
 * mark on a focus loss, but not when the loss comes from a window switch or a popup. Beobachte
 * must run first so the filter sees events.
 */
#include "foundation/ui/BetreteneFelder.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tav {

void BetreteneFelder::Beobachte(std::initializer_list<QWidget*> felder) {
  for (QWidget* feld : felder) feld->installEventFilter(this);
}

bool BetreteneFelder::Verlassen(const QObject* feld, const QEvent* e) {
  if (e->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason grund = static_cast<const QFocusEvent*>(e)->reason();
  if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
  // Erasing the mark means a second focus loss with no new entry returns false.
  return betreten_.erase(feld) > 0;
}

bool BetreteneFelder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
      case Qt::MouseFocusReason:
      case Qt::ShortcutFocusReason:
        betreten_.insert(watched);
        break;
      default:  // the program's move, or the window coming back: the mark stays as it was
        break;
    }
  } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
    betreten_.insert(watched);
  }
  // Returning false lets every event reach the widget, so the filter only observes.
  return false;
}

}  // namespace tav
