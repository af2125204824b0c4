// The energy-carrier and load-profile editors: field checks with their messages, Cancel changes
// nothing, OK rewrites the catalogue with the entry at its place (profiles sorted, names unique),
// the day-profile sum and colour, the year profile's mean and rescaling, and a grab of each.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/Energie.h"
#include "catalogues/Profile.h"
#include "foundation/StatusSink.h"
#include "catalogues/ui/FormEnerEdit.h"
#include "catalogues/ui/FormProfilEdit.h"
#include "foundation/TavVar.h"
#include "foundation/ui/ModalDriver.h"
#include "foundation/ui/SysUtilsQt.h"
#include "foundation/ui/UpDown.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/gui/GrabScreen.h"
#include "support/gui/Lesefolge.h"

namespace tav {
namespace {

using test::ScopedMessages;
using test::TempDir;
using test::WhenModal;

class Editoren : public ::testing::Test {
 protected:
  void SetUp() override {
    s.folders.DatenDir = dir.path().string() + "/";
    const auto energie = BuiltInEnergie();
    s.cat.EnergieAnzahl = static_cast<int>(energie.size());
    for (std::size_t i = 0; i < energie.size(); ++i) s.cat.Energietraeger[i + 1] = energie[i];
    s.cat.EnergieGeladen = true;
    s.cat.ProfilAnzahl = 2;
    for (int i = 1; i <= 2; ++i) {
      TProfil& p = s.cat.Profile[static_cast<std::size_t>(i)];
      p.Name = i == 1 ? "Haus" : "Pension";
      for (int h = 1; h <= 12; ++h) p.Vormittag[static_cast<std::size_t>(h)] = h <= 4 ? 5 : 4;
      for (int h = 1; h <= 12; ++h) p.Nachmittag[static_cast<std::size_t>(h)] = 4;
    }
  }
  TempDir dir;
  TavState s;
};

TEST_F(Editoren, EnergyUnitsAreListedOnce) {
  s.cat.EnergieAnzahl = 3;
  s.cat.Energietraeger[1].Einheit = "kWh el";
  s.cat.Energietraeger[2].Einheit = "m³";
  s.cat.Energietraeger[3].Einheit = "kWh el";
  EXPECT_EQ(TFormEnerEdit::Einheiten(s.cat), (std::vector<std::string>{"kWh el", "m³"}));
}

// An efficiency below 20 % is set to 20 with its message and keeps the editor open; 20 and
// more are taken as typed (a heat pump's 400 %), up to what the entry's word holds. kWh per
// unit is at least 0,01, the least the file keeps with its two decimals.
TEST_F(Editoren, EnergyEfficiencyAndKWhChecks) {
  const struct {
    const char* name;
    QLineEdit* TFormEnerEdit::*feld;
    const char* eingabe;
    const char* danach;   // the field's text after OK
    const char* meldung;  // empty: taken, the editor closes with OK
  } faelle[] = {
      {"winter below 20", &TFormEnerEdit::Edit44, "15", "20", "Anlagennutzungsgrad zu niedrig"},
      {"negative", &TFormEnerEdit::Edit45, "-5", "20", "Anlagennutzungsgrad zu niedrig"},
      {"exactly 20", &TFormEnerEdit::Edit46, "20", "20", ""},
      {"condensing boiler", &TFormEnerEdit::Edit44, "103", "103", ""},
      {"above 100", &TFormEnerEdit::Edit45, "150", "150", ""},
      {"heat pump", &TFormEnerEdit::Edit46, "400", "400", ""},
      {"largest word", &TFormEnerEdit::Edit44, "65535", "65535", ""},
      {"beyond a word", &TFormEnerEdit::Edit44, "70000", "65535", "Anlagennutzungsgrad zu hoch"},
      {"kWh below the file's decimals", &TFormEnerEdit::Edit42, "0,005", "0,005",
       "minimal erforderlicher Wert: 0,01"},
      {"least kWh the file keeps", &TFormEnerEdit::Edit42, "0,01", "0,01", ""},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    SetUp();
    TFormEnerEdit form(s);
    ScopedMessages msgs;
    const bool taken = std::string(c.meldung).empty();
    WhenModal([&](QWidget* d) {
      auto* f = static_cast<TFormEnerEdit*>(d);
      QLineEdit* feld = f->*c.feld;
      feld->setText(c.eingabe);
      f->ButtonOK->click();
      EXPECT_EQ(f->isVisible(), !taken);
      EXPECT_EQ(feld->text().toStdString(), c.danach);
      if (!taken) f->ButtonCancel->click();
    });
    EXPECT_EQ(form.Bearbeite(2), taken ? 1 : 2);
    if (taken) {
      EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
    } else {
      ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
      EXPECT_EQ(msgs->shown[0].text, c.meldung);
    }
  }
  EXPECT_EQ(TFormEnerEdit(s).Bearbeite(0), 2);  // no selection opens nothing
  EXPECT_EQ(TFormEnerEdit(s).Bearbeite(s.cat.EnergieAnzahl + 1), 2);
}

// The delivered carriers at the edges of what the file holds (a condensing boiler's 103 %, a
// heat pump's 350/370/400 %): OK without a change leaves the file byte for byte and the
// project's carrier as they were; a change of the CO2 figure alone keeps the efficiencies.
TEST_F(Editoren, DeliveredCarriersKeepTheirEfficiencies) {
  for (const int nr : {5, 7}) {
    SCOPED_TRACE(nr);
    SetUp();
    ScopedMessages msgs;
    ASSERT_TRUE(DefaultEnergie(s, NullStatus()));
    const std::string datei = dir.Read("Energie.dat");
    SelectEnergie(s, nr);
    const PlantState vorher = s.plant;
    TFormEnerEdit form(s);
    WhenModal([](QWidget* d) { static_cast<TFormEnerEdit*>(d)->ButtonOK->click(); });
    EXPECT_EQ(form.Bearbeite(nr), 1);
    EXPECT_EQ(dir.Read("Energie.dat"), datei);
    EXPECT_EQ(s.plant.EnergieNr, vorher.EnergieNr);
    EXPECT_EQ(s.plant.konvNutzgradWinter, vorher.konvNutzgradWinter);
    EXPECT_EQ(s.plant.konvNutzgradFruehlingHerbst, vorher.konvNutzgradFruehlingHerbst);
    EXPECT_EQ(s.plant.konvNutzgradSommer, vorher.konvNutzgradSommer);
    EXPECT_EQ(s.plant.konvKWhinEinheit, vorher.konvKWhinEinheit);
    EXPECT_EQ(s.plant.konvCO2inEinheit, vorher.konvCO2inEinheit);
    WhenModal([](QWidget* d) {
      auto* f = static_cast<TFormEnerEdit*>(d);
      f->Edit43->setText("0,35");
      f->ButtonOK->click();
    });
    EXPECT_EQ(form.Bearbeite(nr), 1);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
    TavState wieder;
    wieder.folders.DatenDir = s.folders.DatenDir;
    wieder.plant.konvEnergie = s.cat.Energietraeger[static_cast<std::size_t>(nr)].EnergieName;
    ReadEnergie(wieder, "", NullStatus());
    const std::uint16_t erwartet[][3] = {{103, 85, 70}, {350, 370, 400}};
    const auto& w = erwartet[nr == 5 ? 0 : 1];
    for (const TavState* st : {&s, &wieder}) {
      EXPECT_EQ(st->plant.konvNutzgradWinter, w[0]);
      EXPECT_EQ(st->plant.konvNutzgradFruehlingHerbst, w[1]);
      EXPECT_EQ(st->plant.konvNutzgradSommer, w[2]);
      EXPECT_FLOAT_EQ(st->plant.konvCO2inEinheit, 0.35f);
    }
  }
}

TEST_F(Editoren, EnergyOkRewritesTheCatalogueWithTheEntryInPlace) {
  TFormEnerEdit form(s);
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormEnerEdit*>(d);
    f->Edit40->setText("Pellets neu");
    f->Edit44->setText("85");
    test::GrabScreen(f, "FormEnerEdit");
    f->ButtonOK->click();
  });
  EXPECT_EQ(form.Bearbeite(3), 1);
  EXPECT_EQ(s.plant.EnergieNr, 3);
  EXPECT_EQ(s.plant.konvEnergie, "Pellets neu");
  EXPECT_EQ(s.plant.konvNutzgradWinter, 85);
  EXPECT_TRUE(s.run.ProjektGeaendert);
  TavState wieder;
  wieder.folders.DatenDir = s.folders.DatenDir;
  wieder.plant.konvEnergie = "Pellets neu";
  ReadEnergie(wieder, "", NullStatus());
  EXPECT_EQ(wieder.cat.EnergieAnzahl, s.cat.EnergieAnzahl);
  EXPECT_EQ(wieder.cat.Energietraeger[3].EnergieName, "Pellets neu");
  EXPECT_EQ(wieder.cat.Energietraeger[3].NutzgradWinter, 85);
  EXPECT_EQ(wieder.cat.Energietraeger[2].EnergieName, s.cat.Energietraeger[2].EnergieName);
}

// The load-profile editor opens centred on the desktop at every opening, also after the user
// moved it; the energy-carrier editor opened by no one who places it follows the rule for
// every dialog: centred over the main window, each time on the same place.
TEST_F(Editoren, EditorsOpenEachTimeOnTheirOwnPlace) {
  InstallDialogPlaces();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget haupt;
  haupt.setObjectName("Hauptmenu");
  haupt.setGeometry(area.left() + 70, area.top() + 30, 640, 480);
  haupt.show();
  TFormEnerEdit energie(s);
  TFormProfilEdit profil(s);
  const struct {
    const char* name;
    QPushButton* cancel;
    QRect ueber;  // what it is centred on
    std::function<int()> zeige;
  } faelle[] = {
      {"energy carrier", energie.ButtonCancel, haupt.frameGeometry(), [&] { return energie.Bearbeite(1); }},
      {"load profile", profil.ButtonCancel, area, [&] { return profil.Bearbeite(1, 8.0); }},
  };
  for (const auto& f : faelle) {
    std::vector<QPoint> orte;
    for (int mal = 0; mal < 3; ++mal) {
      WhenModal([&](QWidget* d) {
        orte.push_back(d->frameGeometry().topLeft());
        // Centred give or take the few pixels the layout adds when it is shown.
        EXPECT_LE((d->frameGeometry().center() - f.ueber.center()).manhattanLength(), 6)
            << f.name << " " << mal;
        d->move(d->pos() + QPoint(40, 25));
        f.cancel->click();
      });
      EXPECT_EQ(f.zeige(), 2) << f.name;
    }
    ASSERT_EQ(orte.size(), 3u) << f.name;
    EXPECT_EQ(orte[1], orte[0]) << f.name;
    EXPECT_EQ(orte[2], orte[0]) << f.name;
  }
}

// Tab goes in reading order through both editors: row by row, left to right.
TEST_F(Editoren, TabGoesInReadingOrder) {
  TFormEnerEdit energie(s);
  TFormProfilEdit profil(s);
  const struct {
    const char* name;
    QWidget* erstes;
    std::function<int()> zeige;
  } faelle[] = {
      {"energy carrier", energie.Edit40, [&] { return energie.Bearbeite(1); }},
      {"load profile", profil.Edit1, [&] { return profil.Bearbeite(1, 8.0); }},
  };
  for (const auto& f : faelle) {
    std::string fehler = "not shown";
    WhenModal([&](QWidget* d) {
      fehler = test::GegenDieLesefolge(f.erstes);
      static_cast<QDialog*>(d)->reject();
    });
    f.zeige();
    EXPECT_EQ(fehler, "") << f.name;
  }
}

// Escape on any of an editor's buttons (found in its widget tree) moves the focus to Cancel and
// keeps the editor open; a second Escape closes it as cancelled.
TEST_F(Editoren, EscapeOnAButtonGoesToCancelFirst) {
  TFormEnerEdit energie(s);
  TFormProfilEdit profil(s);
  const struct {
    const char* name;
    QDialog* form;
    std::function<int()> zeige;
  } faelle[] = {
      {"energy carrier", &energie, [&] { return energie.Bearbeite(1); }},
      {"load profile", &profil, [&] { return profil.Bearbeite(1, 8.0); }},
  };
  for (const auto& f : faelle) {
    QStringList knoepfe;
    for (QAbstractButton* b : f.form->findChildren<QAbstractButton*>())
      if (b->objectName() != "ButtonCancel" && !b->objectName().isEmpty() && (b->focusPolicy() & Qt::TabFocus))
        knoepfe << b->objectName();
    ASSERT_FALSE(knoepfe.isEmpty()) << f.name;
    for (const QString& knopf : knoepfe) {
      SCOPED_TRACE(std::string(f.name) + " " + knopf.toStdString());
      bool offen = false, aufCancel = false;
      WhenModal([&](QWidget* d) {
        auto* b = d->findChild<QAbstractButton*>(knopf);
        if (!b->isVisible()) {
          static_cast<QDialog*>(d)->reject();
          offen = aufCancel = true;
          return;
        }
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        offen = d->isVisible();
        aufCancel = QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "ButtonCancel";
        if (offen && QApplication::focusWidget()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "the second Escape closes it";
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
      });
      EXPECT_NE(f.zeige(), 1);
      EXPECT_TRUE(offen);
      EXPECT_TRUE(aufCancel);
    }
  }
}

TEST_F(Editoren, DayProfileSumColourAndHourChecks) {
  TFormProfilEdit form(s);
  form.Fuelle(1, 10.0);
  EXPECT_EQ(form.Panel1->text(), "Summe: 100");
  EXPECT_EQ(form.Image1->Summe(), 100);
  form.Stunden[3]->setText("6");
  EXPECT_EQ(form.Panel1->text(), "Summe: 101");
  EXPECT_TRUE(form.PageControl1->isTabVisible(1) == false);
  EXPECT_FALSE(form.SpeedButton1->isChecked());
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormProfilEdit*>(d);
    f->Stunden[5]->setText("60");
    f->ButtonOK->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Stunden[5]->text(), "50");
    f->Stunden[5]->setText("-3");
    f->ButtonOK->click();
    EXPECT_EQ(f->Stunden[5]->text(), "0");
    f->ButtonCancel->click();
  });
  EXPECT_EQ(form.Bearbeite(1, 10.0), 2);
  ASSERT_EQ(msgs->shown.size(), 2u) << msgs->All();
  EXPECT_EQ(msgs->shown[0].text, "Maximal 50% Tagesverbrauch in einer Stunde");
  EXPECT_EQ(msgs->shown[1].text, "Keine negativen Prozentangaben");
  EXPECT_EQ(s.cat.Profile[1].Vormittag[6], 4);
  EXPECT_FALSE(std::filesystem::exists(ProfilDateiPfad(s)));
}

TEST_F(Editoren, YearProfileMeanAndRescaling) {
  const int monate[] = {0, 80, 80, 90, 100, 110, 120, 120, 120, 110, 100, 90, 80};
  for (int m = 1; m <= 12; ++m) s.cat.Profile[1].Monate[static_cast<std::size_t>(m)] = monate[m];
  TFormProfilEdit form(s);
  form.Fuelle(1, 10.0);
  EXPECT_TRUE(form.SpeedButton1->isChecked());
  EXPECT_TRUE(form.PageControl1->isTabVisible(1));
  EXPECT_NEAR(form.Jahresmittel(), 36540.0 / 365.0, 1e-9);
  EXPECT_EQ(form.LabelSchnittPrz->text(), "100,1%");
  EXPECT_EQ(form.MonatKWh[1]->text(), "8,0 kWh/d");
  ASSERT_TRUE(form.Skaliere());  // the average is the reference
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(TFormProfilEdit::Zahl(form.Monate[static_cast<std::size_t>(m)]), std::lround(monate[m] * 100.0 / 100.1))
        << m;
  // A month as reference; 200 stays 200 when scaled up.
  form.Monate[6]->setText("200");
  form.Bezug[1]->setChecked(true);
  ASSERT_TRUE(form.Skaliere());
  EXPECT_EQ(form.Monate[1]->text(), "100");
  EXPECT_EQ(form.Monate[6]->text(), "200");
  // A reference of 0 is refused and changes nothing.
  form.Monate[2]->setText("0");
  form.Bezug[2]->setChecked(true);
  ScopedMessages msgs;
  EXPECT_FALSE(form.Skaliere());
  EXPECT_EQ(form.Monate[1]->text(), "100");
  EXPECT_EQ(msgs->shown.size(), 1u);
  form.PageControl1->setCurrentWidget(form.TabSheet2);
  form.show();
  test::GrabScreen(&form, "FormProfilEdit-Jahresprofil");
  form.PageControl1->setCurrentWidget(form.TabSheet1);
  test::GrabScreen(&form, "FormProfilEdit-Tagesprofil");
  form.hide();
}

TEST_F(Editoren, ProfileOkStoresSortsWithAUniqueNameAndHundredsWithoutYearProfile) {
  s.cat.Profile[2].Monate[3] = 90;
  TFormProfilEdit form(s);
  ScopedMessages msgs;
  WhenModal([](QWidget* d) {
    auto* f = static_cast<TFormProfilEdit*>(d);
    f->Edit1->setText("Haus");       // the other profile's name
    f->SpeedButton1->click();        // year profile off: every month 100
    f->ButtonOK->click();
  });
  EXPECT_EQ(form.Bearbeite(2, 8.0), 1);
  EXPECT_EQ(s.cat.ProfilAnzahl, 2);
  EXPECT_EQ(s.cat.Profile[1].Name, "Haus");
  EXPECT_EQ(s.cat.Profile[2].Name, "Haus (2)");
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.cat.Profile[2].Monate[static_cast<std::size_t>(m)], 100);
  EXPECT_EQ(s.plant.Zapfprofil, "Haus (2)");
  EXPECT_EQ(s.plant.ProfilNr, 2);
  EXPECT_TRUE(std::filesystem::exists(ProfilDateiPfad(s)));
}

// The file's bytes.
std::string Bytes(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  return b.str();
}

// Types Text into the widget with the focus, over what it holds.
void Tippe(const QString& text) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), text);
}

// Every number field of the load-profile editor, found in its widget tree (a field with its
// arrows), takes every digit typed. Left, an hour beyond the arrows' 0..50 gets its message,
// 50 and the focus back; a month factor beyond 0..200 stays as typed; OK stores both.
TEST_F(Editoren, ProfileFieldsKeepEveryTypedDigit) {
  s.cat.Profile[1].Monate[3] = 90;  // with a year profile
  TFormProfilEdit form(s);
  ScopedMessages msgs;
  int felder = 0;
  WhenModal([&](QWidget* d) {
    auto* f = static_cast<TFormProfilEdit*>(d);
    QTabBar* reiter = f->PageControl1->tabBar();
    for (TUpDown* pfeile : f->findChildren<TUpDown*>()) {
      QLineEdit* feld = pfeile->Associate();
      if (!feld) continue;
      SCOPED_TRACE(feld->objectName().toStdString());
      ++felder;
      const bool stunde = f->TabSheet1->isAncestorOf(feld);
      QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(stunde ? 0 : 1).center());
      QTest::mouseClick(feld, Qt::LeftButton);
      ASSERT_EQ(QApplication::focusWidget(), feld);
      const QString getippt = QString::number(pfeile->Max * 3);
      Tippe(getippt);
      EXPECT_EQ(feld->text(), getippt);
      msgs->shown.clear();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (stunde) {
        ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
        EXPECT_EQ(msgs->shown[0].text, "Maximal 50% Tagesverbrauch in einer Stunde");
        EXPECT_EQ(feld->text(), "50");
        EXPECT_EQ(QApplication::focusWidget(), feld);
      } else {
        EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
        EXPECT_EQ(feld->text(), getippt);
        EXPECT_NE(QApplication::focusWidget(), feld);
      }
    }
    f->ButtonOK->click();
  });
  EXPECT_EQ(form.Bearbeite(1, 8.0), 1);
  EXPECT_EQ(felder, 36);
  const TProfil& p = s.cat.Profile[1];
  ASSERT_EQ(p.Name, "Haus");
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(p.Vormittag[static_cast<std::size_t>(i)], 50) << i;
    EXPECT_EQ(p.Nachmittag[static_cast<std::size_t>(i)], 50) << i;
    EXPECT_EQ(p.Monate[static_cast<std::size_t>(i)], 600) << i;
  }
}

// Leaving a field is checked whichever way it goes, towards "Abbrechen" too: Escape, which
// moves to Cancel, and a click on Cancel each give the field's message; Cancel then writes
// nothing.
TEST_F(Editoren, ProfileFieldsAreCheckedWhenLeftTowardsCancel) {
  TFormProfilEdit form(s);
  ScopedMessages msgs;
  QString alt;
  WhenModal([&](QWidget* d) {
    auto* f = static_cast<TFormProfilEdit*>(d);
    QTest::mouseClick(f->Stunden[5], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), f->Stunden[5]);
    alt = f->Stunden[5]->text();
    Tippe("abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    EXPECT_EQ(msgs->shown[0].text, "Unzulässiger Wert");
    EXPECT_EQ(f->Stunden[5]->text(), alt);
    EXPECT_EQ(QApplication::focusWidget(), f->Stunden[5]);
    Tippe("60");
    QTest::mouseClick(f->ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(form.Bearbeite(1, 8.0), 2);
  ASSERT_EQ(msgs->shown.size(), 2u) << msgs->All();
  EXPECT_EQ(msgs->shown[1].text, "Maximal 50% Tagesverbrauch in einer Stunde");
  EXPECT_FALSE(std::filesystem::exists(ProfilDateiPfad(s)));
}

// A profile whose numbers sit beyond the arrows (month factors 250, -5 and the reader's
// 1,000,000; an hour of 60) opened and closed with OK: paging through both pages changes
// nothing in the file; Tab through every field changes only what leaving an hour field
// corrects, with its message.
TEST_F(Editoren, ProfileOkKeepsWhatTheUserDidNotChange) {
  const struct {
    const char* name;
    bool tabDurchAlle;
  } faelle[] = {{"paging", false}, {"Tab through every field", true}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    SetUp();
    TProfil& gespeichert = s.cat.Profile[1];
    gespeichert.Monate[1] = 250;
    gespeichert.Monate[2] = -5;
    gespeichert.Monate[12] = kProfilWertGrenze;
    // An hour of 60 the file holds, the day still 100 % in all.
    gespeichert.Vormittag[8] = 60;
    gespeichert.Vormittag[9] = gespeichert.Vormittag[10] = 0;
    gespeichert.Nachmittag.fill(0);
    ASSERT_TRUE(WriteProfile(s, NullStatus()));
    ReadProfile(s, NullStatus());
    const TProfil vorher = s.cat.Profile[1];
    ASSERT_EQ(vorher.Monate[1], 250);
    const std::string datei = Bytes(ProfilDateiPfad(s));
    TFormProfilEdit form(s);
    ScopedMessages msgs;
    WhenModal([&](QWidget* d) {
      auto* f = static_cast<TFormProfilEdit*>(d);
      const auto taste = [](Qt::Key key, Qt::KeyboardModifiers mod = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
      };
      for (int seite = 0; seite < 2; ++seite) {
        if (fall.tabDurchAlle)
          for (int i = 0; i < 60; ++i) taste(Qt::Key_Tab);
        taste(Qt::Key_Tab, Qt::ControlModifier);
      }
      EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
      f->ButtonOK->click();
    });
    EXPECT_EQ(form.Bearbeite(1, 8.0), 1);
    TProfil erwartet = vorher;
    if (fall.tabDurchAlle) {
      erwartet.Vormittag[8] = 50;
      // The hour's message, then the catalogue read again warns of the day's 90 %.
      ASSERT_EQ(msgs->shown.size(), 2u) << msgs->All();
      EXPECT_EQ(msgs->shown[0].text, "Maximal 50% Tagesverbrauch in einer Stunde");
      EXPECT_EQ(msgs->shown[1].text, "Haus: Summe <> 100%");
    } else {
      EXPECT_EQ(Bytes(ProfilDateiPfad(s)), datei);
      EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
    }
    const TProfil& p = s.cat.Profile[1];
    EXPECT_EQ(p.Vormittag, erwartet.Vormittag);
    EXPECT_EQ(p.Nachmittag, erwartet.Nachmittag);
    EXPECT_EQ(p.Monate, erwartet.Monate);
  }
}

}  // namespace
}  // namespace tav
