#pragma once
// Keys and clicks as the user gives them: a key goes to the widget that has the focus; a left
// click first puts the focus where a click puts it (the first widget from the one clicked up
// that takes the focus by a click), then presses and releases the button there.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace tav::test {

inline void Taste(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QPointer<QWidget> w = QApplication::focusWidget();
  if (!w) {
    ADD_FAILURE() << "no focus for the key " << key;
    return;
  }
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  if (w) QApplication::sendEvent(w, &release);
}

// Digits, a comma and a minus typed one by one.
inline void Tippe(const QString& text) {
  for (QChar c : text) {
    const int key = c == ',' ? Qt::Key_Comma : c == '-' ? Qt::Key_Minus : Qt::Key_0 + (c.unicode() - '0');
    Taste(key, Qt::NoModifier, QString(c));
  }
}

inline void Klick(QWidget* w, QPoint pos) {
  for (QWidget* f = w; f; f = f->parentWidget()) {
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
      f->setFocus(Qt::MouseFocusReason);
      break;
    }
    if (f->isWindow()) break;
  }
  const QPointF global = w->mapToGlobal(QPointF(pos));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
inline void Klick(QWidget* w) { Klick(w, w->rect().center()); }

}  // namespace tav::test
