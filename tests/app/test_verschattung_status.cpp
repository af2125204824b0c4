// The shading page's painting hint goes to the main window's status line, through the
// program's own wiring: the location dialog opened by the main window's command, the mouse
// moved over the shading picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "AppFixture.h"
#include "app/Befehle.h"
#include "catalogues/ui/FormOrtTeile.h"
#include "foundation/ui/ModalDriver.h"
#include "simulation/ui/SimCommands.h"
#include "support/gui/Tasten.h"

namespace tav {
namespace {

TEST(Verschattung, PaintingHintGoesToTheMainWindowsStatusLine) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  VerbindeFenster(w);
  w.show();
  auto* ort = w.findChild<QAction*>("Ort");
  ASSERT_NE(ort, nullptr);
  QString imBild, draussen;
  bool gezeigt = false;
  test::WhenModal([&](QWidget* d) {
    auto* seiten = d->findChild<QTabWidget*>("PageControl1");
    auto* bild = d->findChild<SkyMapBild*>("Image1");
    gezeigt = seiten && bild;
    if (gezeigt) {
      test::Klick(seiten->tabBar(), seiten->tabBar()->tabRect(1).center());
      const auto bewege = [bild](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), bild->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(bild, &e);
      };
      bewege(QPoint(100, 100));  // a cell of the chart
      imBild = w.statusBar()->currentMessage();
      bewege(QPoint(5, 5));  // outside the chart: the line is emptied
      draussen = w.statusBar()->currentMessage();
    }
    static_cast<QDialog*>(d)->reject();
  });
  ort->trigger();
  EXPECT_TRUE(gezeigt);
  EXPECT_EQ(imBild.toStdString(), T(TX::FormOrtStatusBarMaus1) + "  -  " + T(TX::FormOrtStatusBarMaus2));
  EXPECT_TRUE(draussen.isEmpty()) << draussen.toStdString();
  SimCommandHooks() = SimHooks{};
}

}  // namespace
}  // namespace tav
