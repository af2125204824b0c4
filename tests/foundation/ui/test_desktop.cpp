// The file dialog every window uses by default: the kind of dialog, where it starts, the name it
// proposes, who asks before overwriting and the extension a bare name gets; Cancel gives
// nothing. The real dialog, answered here.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "foundation/ui/Desktop.h"
#include "foundation/ui/ModalDriver.h"
#include "support/TempDir.h"
#include "support/gui/EchterDialog.h"

namespace tav {
namespace {

TEST(Desktop, TheFileDialogIsTheKindAskedFor) {
  test::TempDir dir;
  dir.Write("vorhanden.dat", "x");
  const QString ordner = QString::fromStdString(dir.path().string());
  const struct {
    DateiWahl art;
    const char* name;
    const char* endung;
    QFileDialog::AcceptMode modus;
    QFileDialog::FileMode dateien;
    bool fragtSelbst;  // the dialog asks before overwriting (no save dialog does: its caller asks)
  } faelle[] = {
      {DateiWahl::Oeffnen, "vorhanden.dat", "", QFileDialog::AcceptOpen, QFileDialog::ExistingFile, false},
      {DateiWahl::Speichern, "neu.dat", "", QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
      {DateiWahl::Speichern, "enevxsim.dat", "dat", QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
  };
  const test::EchterDialog echt;
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    QString titel, start, vorschlag, endung;
    QFileDialog::AcceptMode modus{};
    QFileDialog::FileMode dateien{};
    bool fragt = false;
    test::WhenModal([&](QWidget* w) {
      auto* d = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(d, nullptr);
      titel = d->windowTitle();
      start = d->directory().absolutePath();
      vorschlag = d->selectedFiles().value(0);
      endung = d->defaultSuffix();
      modus = d->acceptMode();
      dateien = d->fileMode();
      fragt = !d->testOption(QFileDialog::DontConfirmOverwrite);
      static_cast<QDialog*>(d)->reject();
    });
    EXPECT_TRUE(WaehleDatei(c.art, nullptr, "Titel", ordner, c.name, "Dateien (*.dat)", c.endung).isEmpty());
    EXPECT_EQ(titel, "Titel");
    EXPECT_EQ(start, ordner);
    EXPECT_EQ(vorschlag, ordner + "/" + c.name);
    EXPECT_EQ(endung, c.endung);
    EXPECT_EQ(modus, c.modus);
    EXPECT_EQ(dateien, c.dateien);
    if (c.modus == QFileDialog::AcceptSave) {
      EXPECT_EQ(fragt, c.fragtSelbst);
    }
  }
  // A name typed without an extension comes back with the one asked for.
  test::WhenModal([&](QWidget* w) {
    auto* name = w->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("export");
    static_cast<QDialog*>(w)->accept();  // QFileDialog::accept, as its Save button does
  });
  EXPECT_EQ(WaehleDatei(DateiWahl::Speichern, nullptr, "Titel", ordner, "enevxsim.dat", "Dateien (*.dat)", "dat"),
            ordner + "/export.dat");
}

}  // namespace
}  // namespace tav
