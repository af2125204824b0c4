// GoogleTest main for widget tests: one QApplication for the whole run, offscreen.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/ui/Desktop.h"
#include "foundation/ui/SysUtilsQt.h"
#include "support/gui/EchterDialog.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The short pauses the windows make to leave a text standing would only slow the tests.
  tav::SetStatusPausen(false);
  // A desktop boundary (file dialog, printer, a document or an address handed to the desktop)
  // that the test did not replace fails the test at once and answers as cancelled: no real
  // dialog ever waits here for a person.
  tav::SetDesktopWaechter([](const char* grenze) {
    if (tav::test::EchterDialog::Erlaubt()) return true;
    ADD_FAILURE() << "The desktop boundary \"" << grenze << "\" was reached: the test must answer it.";
    return false;
  });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
