#pragma once
// The windows the started program opens, found through its own wiring: every command of the
// main window (menu item, menu-bar item, tool button, and the key of an item the menu hides)
// and then every button of a window that opens another one. A road names the command and the
// buttons pressed on the way; a window added anywhere on these roads is in the table without
// a line here, and a window the program builds but no road reaches shows up as forgotten.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Hauptmenu.h"

// The hook through which the window system's keys reach the accelerators (exported by Qt GUI
// for its test library): true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace tav::test {

// A key as the user presses it, where the keyboard focus is (the active window without one):
// a short-cut takes it first, else the focused control gets press and release.
inline void Druecke(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* ziel = nullptr) {
  if (!ziel) ziel = QApplication::focusWidget();
  if (!ziel) ziel = QApplication::activeWindow();
  if (!ziel) return;
  if (qt_sendShortcutOverrideEvent(ziel, 0, key, mods, QString(), false, 1)) return;
  QPointer<QWidget> z = ziel;
  QKeyEvent druck(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(z, &druck);
  if (!z) return;
  QKeyEvent los(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(z, &los);
}

// A window the user sees: no menu, tool tip or other pop-up.
inline bool IstFenster(const QWidget* w) {
  if (!w->isWindow() || !w->isVisible() || qobject_cast<const QMenu*>(w)) return false;
  const Qt::WindowType typ = w->windowType();
  return typ != Qt::Popup && typ != Qt::ToolTip && typ != Qt::SplashScreen;
}

inline std::set<QWidget*> OffeneFenster() {
  std::set<QWidget*> offen;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IstFenster(w)) offen.insert(w);
  return offen;
}

// Closes a window the test is done with: a dialog as Cancel (some have no title bar to close
// them by), another window as its title bar's close button does.
inline void Schliesse(QWidget* fenster) {
  QPointer<QWidget> f = fenster;
  if (auto* d = qobject_cast<QDialog*>(fenster); d && d->isVisible()) d->reject();
  if (f && f->isVisible()) f->close();
  if (f && f->isVisible()) f->hide();
}

// Runs `handlung`; the window it opens gets `tue` (a modal one from inside its own loop, once
// it is the active window; one beside the others after `handlung`) and is closed afterwards
// if it is still open. Returns the window's object name, empty when none opened.
inline QString ImNeuenFenster(const std::function<void()>& handlung, const std::function<void(QWidget*)>& tue) {
  const std::set<QWidget*> vorher = OffeneFenster();
  QString name;
  bool erledigt = false;
  auto* wache = new QTimer(qApp);
  wache->setInterval(5);
  int versuche = 0;
  QObject::connect(wache, &QTimer::timeout, wache, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || vorher.contains(d)) return;
    // A window the program opens after the one handled (a chain of dialogs) is closed at once.
    if (erledigt) {
      Schliesse(d);
      return;
    }
    // A window's short-cuts (Escape on its cancel button) only answer once it is active.
    if (!d->isActiveWindow() && ++versuche < 400) return;
    erledigt = true;
    name = d->objectName();
    QPointer<QWidget> f = d;
    tue(d);
    if (f) Schliesse(f);
  });
  wache->start();
  handlung();
  delete wache;
  if (erledigt) return name;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!IstFenster(w) || vorher.contains(w)) continue;
    QPointer<QWidget> f = w;
    // A window beside the others becomes the active one as the window system gets to it.
    QElapsedTimer uhr;
    uhr.start();
    while (f && !f->isActiveWindow() && uhr.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!f) break;
    name = w->objectName();
    tue(w);
    if (f) Schliesse(f);
    break;
  }
  return name;
}

// A page's tab clicked with the mouse.
inline void KlickeReiter(QTabWidget* seiten, int i) {
  QTabBar* bar = seiten->tabBar();
  const QPoint p = bar->tabRect(i).center();
  QMouseEvent druck(QEvent::MouseButtonPress, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &druck);
  QMouseEvent los(QEvent::MouseButtonRelease, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &los);
}

// The page controls of a window that are shown.
inline std::vector<QTabWidget*> Seitenreiter(QWidget* fenster) {
  std::vector<QTabWidget*> t;
  for (QTabWidget* s : fenster->findChildren<QTabWidget*>())
    if (s->window() == fenster && s->isVisible()) t.push_back(s);
  return t;
}

// Runs `tue` with each shown page of each page control of the window in front (once without
// a page change), then brings the first pages back.
inline void JedeSeite(QWidget* fenster, const std::function<void()>& tue) {
  tue();
  for (QTabWidget* seiten : Seitenreiter(fenster)) {
    const int vorn = seiten->currentIndex();
    for (int i = 0; i < seiten->count(); ++i)
      if (i != vorn && seiten->isTabVisible(i) && seiten->isTabEnabled(i)) {
        KlickeReiter(seiten, i);
        tue();
      }
    KlickeReiter(seiten, vorn);
  }
}

// Brings the page that holds `w` to the front, as a click on its tab does.
inline void ZeigeSeiteVon(QWidget* w) {
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    auto* stapel = qobject_cast<QStackedWidget*>(p->parentWidget());
    auto* seiten = stapel ? qobject_cast<QTabWidget*>(stapel->parentWidget()) : nullptr;
    if (seiten && seiten->currentWidget() != p) KlickeReiter(seiten, seiten->indexOf(p));
  }
}

// The window's own buttons a user can press (those of a dialog it holds inside are that
// dialog's), by object name.
inline std::vector<QAbstractButton*> EigeneKnoepfe(QWidget* fenster) {
  std::vector<QAbstractButton*> k;
  for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>()) {
    const QString n = b->objectName();
    if (n.isEmpty() || n.startsWith("qt_") || b->window() != fenster) continue;
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
    if (b->isVisible() && b->isEnabled() && !b->isCheckable()) k.push_back(b);
  }
  return k;
}

inline QAbstractButton* EigenerKnopf(QWidget* fenster, const std::string& name) {
  for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>(QString::fromStdString(name)))
    if (b->window() == fenster) return b;
  return nullptr;
}

// A road to a window: the main window's command, then the buttons pressed in each window.
struct Weg {
  std::string befehl;
  std::vector<std::string> knoepfe;
  std::string fenster;  // the window at its end
  std::string Name() const {
    std::string n = befehl;
    for (const std::string& k : knoepfe) n += " > " + k;
    return n + " > " + fenster;
  }
};

// Runs the main window's command as the user does: a menu item or a tool button clicked, a
// key of the window ("Taste Ctrl+R") pressed.
inline void Befehl(Hauptmenu& w, const std::string& name) {
  if (name.starts_with("Taste ")) {
    const QKeySequence k = QKeySequence::fromString(QString::fromStdString(name.substr(6)));
    w.activateWindow();
    QElapsedTimer uhr;
    uhr.start();
    while (!w.isActiveWindow() && uhr.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    Druecke(k[0].key(), k[0].keyboardModifiers(), &w);
    return;
  }
  const QString n = QString::fromStdString(name);
  if (QAction* a = w.findChild<QAction*>(n)) a->trigger();
  else if (auto* b = w.findChild<QToolButton*>(n)) b->click();
}

// Drives the road and runs `tue` in the window at its end; true when the road reached it.
inline bool Fahre(Hauptmenu& w, const Weg& weg, const std::function<void(QWidget*)>& tue) {
  bool erreicht = false;
  std::function<void(QWidget*, std::size_t)> stufe = [&](QWidget* f, std::size_t i) {
    if (i == weg.knoepfe.size()) {
      if (f->objectName().toStdString() != weg.fenster) return;
      erreicht = true;
      tue(f);
      return;
    }
    QAbstractButton* b = EigenerKnopf(f, weg.knoepfe[i]);
    if (!b) return;
    ZeigeSeiteVon(b);
    if (!b->isVisible() || !b->isEnabled()) return;
    ImNeuenFenster([b] { b->click(); }, [&](QWidget* n) { stufe(n, i + 1); });
  };
  ImNeuenFenster([&] { Befehl(w, weg.befehl); }, [&](QWidget* f) { stufe(f, 0); });
  if (!w.isVisible()) w.show();  // a command that closes the main window ("Beenden")
  return erreicht;
}

// The main window's commands: the items of its menus and its menu bar that a user sees, its
// tool buttons, and the keys it takes beyond those of its items.
inline std::vector<std::string> Befehle(Hauptmenu& w) {
  std::vector<std::string> b;
  std::set<std::string> schon;
  for (QAction* a : w.findChildren<QAction*>()) {
    const std::string n = a->objectName().toStdString();
    if (n.empty() || a->menu() || a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
    if (schon.insert(n).second) b.push_back(n);
  }
  for (QToolButton* t : w.findChildren<QToolButton*>()) {
    const std::string n = t->objectName().toStdString();
    if (n.empty() || n.starts_with("qt_") || !t->isVisible() || !t->isEnabled()) continue;
    if (schon.insert(n).second) b.push_back(n);
  }
  for (QShortcut* k : w.findChildren<QShortcut*>())
    if (k->isEnabled() && !k->key().isEmpty()) b.push_back("Taste " + k->key().toString().toStdString());
  return b;
}

// Every road: first each command (the first command that reaches a window gives its road;
// `alle` keeps the later ones too), then, window by window, each of its buttons that opens
// another window. `vorher` runs before each opening (the state each road starts from).
struct Fenstertabelle {
  std::vector<Weg> wege;          // one per window
  std::vector<Weg> alleBefehle;   // every command that opens a window
  std::vector<std::string> ohne;  // commands that open no window
};

inline Fenstertabelle Wege(Hauptmenu& w, const std::function<void()>& vorher = {}) {
  Fenstertabelle t;
  std::set<std::string> bekannt;
  for (const std::string& befehl : Befehle(w)) {
    if (vorher) vorher();
    const QString name = ImNeuenFenster([&] { Befehl(w, befehl); }, [](QWidget*) {});
    if (!w.isVisible()) w.show();
    if (name.isEmpty()) {
      t.ohne.push_back(befehl);
      continue;
    }
    Weg weg{befehl, {}, name.toStdString()};
    t.alleBefehle.push_back(weg);
    if (bekannt.insert(weg.fenster).second) t.wege.push_back(weg);
  }
  for (std::size_t i = 0; i < t.wege.size(); ++i) {
    const Weg weg = t.wege[i];
    std::vector<std::string> knoepfe;
    if (vorher) vorher();
    Fahre(w, weg, [&](QWidget* f) {
      JedeSeite(f, [&] {
        for (QAbstractButton* b : EigeneKnoepfe(f)) {
          const std::string n = b->objectName().toStdString();
          if (std::find(knoepfe.begin(), knoepfe.end(), n) == knoepfe.end()) knoepfe.push_back(n);
        }
      });
    });
    for (const std::string& k : knoepfe) {
      if (vorher) vorher();
      Weg weiter = weg;
      weiter.knoepfe.push_back(k);
      std::string neu;
      Fahre(w, weg, [&](QWidget* f) {
        QAbstractButton* b = EigenerKnopf(f, k);
        if (!b) return;
        ZeigeSeiteVon(b);
        if (!b->isVisible() || !b->isEnabled()) return;
        neu = ImNeuenFenster([b] { b->click(); }, [](QWidget*) {}).toStdString();
      });
      if (neu.empty() || !bekannt.insert(neu).second) continue;
      weiter.fenster = neu;
      t.wege.push_back(weiter);
    }
  }
  return t;
}

}  // namespace tav::test
