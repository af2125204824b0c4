// The number fields with arrows of the plant dialog, the main window's own dialogs and the
// results window, found in each window's widget tree: every digit typed stays in the field, and
// a number beyond the arrows' range gives its message when the field is left, or stands as
// typed, or (the vessel calculator) becomes the bound its calculation corrects to without a word.
// No window holds a spin box, whose range cuts typed digits.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "app/Befehle.h"
#include "app/ProjektDialoge.h"
#include "catalogues/KatalogDienste.h"
#include "project/ProjektDatei.h"
#include "foundation/TavUtil.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/UpDown.h"
#include "simulation/ui/SimCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/app/FensterWege.h"
#include "tests/foundation/ui/ModalDriver.h"

namespace tav {
namespace {

// A key pressed and released on the widget with the focus.
void Taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mod);
}

void Klick(QWidget* w, QPoint an) {
  if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, QPointF(an), w->mapToGlobal(QPointF(an)), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// The pages that hold `feld` brought to the front by their tabs, as the user clicks them.
void SeiteVon(QWidget* feld) {
  for (QWidget* w = feld; w; w = w->parentWidget()) {
    auto* seiten = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
    if (!seiten || seiten->indexOf(w) < 0 || seiten->currentWidget() == w) continue;
    Klick(seiten->tabBar(), seiten->tabBar()->tabRect(seiten->indexOf(w)).center());
  }
}

// The corrections the vessel calculator makes without a word, as its design lists them: the
// field's bounds beyond which it is set to the bound.
struct Korrektur {
  double min, max;
};
const std::map<std::string, Korrektur>& StilleKorrekturen() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  static const std::map<std::string, Korrektur> k = {
      {"EditKvol", {1, inf}}, {"EditTdampf", {-inf, 180}}, {"EditHstat", {0, 30}},
      {"EditpSV", {2, 15}},   {"EditVvol", {3, inf}},
  };
  return k;
}

// Types `text` into the field with the focus over what it holds, leaves it by Tab and judges
// what became of it. Returns what went wrong, empty when nothing did.
std::string Pruefe(QLineEdit* feld, const QString& text, test::ScopedMessages& msgs) {
  const std::string name = feld->window()->objectName().toStdString() + "." + feld->objectName().toStdString();
  if (QApplication::activeWindow() != feld->window()) {  // a window beside the main window
    feld->window()->activateWindow();
    QApplication::setActiveWindow(feld->window());
  }
  SeiteVon(feld);
  Klick(feld, QPoint(4, feld->height() / 2));
  if (QApplication::focusWidget() != feld) return name + ": takes no focus";
  Taste(Qt::Key_A, Qt::ControlModifier);
  for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  if (feld->text() != text) return name + ": typed " + text.toStdString() + ", shows " + feld->text().toStdString();
  msgs->shown.clear();
  Taste(Qt::Key_Tab);
  if (!msgs->shown.empty() || feld->text() == text) return {};
  const auto k = StilleKorrekturen().find(feld->objectName().toStdString());
  std::int32_t code = 0;
  const double getippt = text.toDouble(), gezeigt = StrToFloatComma(feld->text().toStdString(), code);
  if (k != StilleKorrekturen().end() && code == 0 && (getippt < k->second.min || getippt > k->second.max) &&
      gezeigt == std::clamp(getippt, k->second.min, k->second.max))
    return {};
  return name + ": typed " + text.toStdString() + ", became " + feld->text().toStdString() + " without a word";
}

// A field the window shows on one of its pages (a page behind another counts).
bool Erreichbar(QWidget* feld, QWidget* fenster) {
  for (QWidget* w = feld; w && w != fenster; w = w->parentWidget()) {
    auto* seiten = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
    if (seiten && seiten->indexOf(w) >= 0) {
      if (!seiten->isTabVisible(seiten->indexOf(w))) return false;
    } else if (w->isHidden()) {
      return false;
    }
  }
  return true;
}

// Every field with arrows of `fenster`, typed beyond either end of its arrows' range. (The
// spin boxes of the collector and options dialogs are typed into by those dialogs' own tests.)
void PruefeFenster(QWidget* fenster, test::ScopedMessages& msgs, std::vector<std::string>& fehler, int& felder) {
  for (TUpDown* u : fenster->findChildren<TUpDown*>()) {
    QLineEdit* feld = u->Associate();
    if (!feld || !Erreichbar(feld, fenster) || !feld->isEnabled() || feld->isReadOnly()) continue;
    ++felder;
    // One digit more than the top of the range, and one below its bottom.
    for (const int wert : {u->Max * 10 + (u->Max >= 0 ? 9 : -9), u->Min - 1}) {
      const std::string f = Pruefe(feld, QString::number(wert), msgs);
      if (!f.empty()) fehler.push_back(f);
    }
  }
}

TEST(ZahlFelder, ATypedNumberBeyondTheArrowsGivesItsMessageOrStandsNeverCut) {
  test::AppFixture app;
  VerbindeFenster(*app.window);
  app.window->show();
  // The results window opens on results: the project's run is taken as done.
  G().run.ErgebnisGueltig = true;
  app.window->Ergebnis->setEnabled(true);
  // A second project, so that the delete dialog opens.
  {
    KatalogDienste d = app.window->Dienste();
    const std::int32_t nummer = G().settings.ProjektNummer;
    G().settings.ProjektNummer = nummer + 1;
    ASSERT_TRUE(WriteProjektDat(ProjektDateiPfad(G()), G(), d));
    G().settings.ProjektNummer = nummer;
  }
  // File dialogs, the printer and documents answer as cancelled: the fields are what counts.
  const DesktopWaechter vorher = SetDesktopWaechter([](const char*) { return false; });
  std::vector<std::string> fehler;
  int felder = 0;
  // Every window the main window's commands and the buttons of its windows open.
  const test::Fenstertabelle tabelle = test::Wege(*app.window);
  for (const test::Weg& weg : tabelle.wege) {
    SCOPED_TRACE(weg.Name());
    // A road an earlier window's typing closed (the run window wants a plant that runs) is the
    // window-keys test's to judge; here what counts are the fields of the windows reached.
    test::Fahre(*app.window, weg, [&](QWidget* f) { PruefeFenster(f, app.msgs, fehler, felder); });
  }
  EXPECT_GE(felder, 9);  // the plant dialog's store count, three calculators' inputs
  for (const std::string& f : fehler) ADD_FAILURE() << f;
  SetDesktopWaechter(vorher);
  SimCommandHooks() = SimHooks{};
  ProjektCommandHooks() = ProjektHooks{};
}

}  // namespace
}  // namespace tav
