#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QKeyEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <bit>
#include <set>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "catalogues/KatalogDialogLogik.h"
#include "catalogues/Kollektoren.h"
#include "catalogues/Profile.h"
#include "location/Orte.h"
#include "catalogues/Rohre.h"
#include "catalogues/test_orte_hilfen.h"
#include "catalogues/ui/FormKollektor.h"
#include "catalogues/ui/FormKollektorEdit.h"
#include "catalogues/ui/FormOrt.h"
#include "catalogues/ui/FormOrtTeile.h"
#include "catalogues/ui/FormProfilEdit.h"
#include "foundation/CodePage.h"
#include "project/ProjektDatei.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"
#include "catalogues/ui/KatalogUi.h"
#include "foundation/ui/ModalDriver.h"
#include "foundation/ui/HilfeFenster.h"
#include "foundation/ui/ResBitmap.h"
#include "support/gui/Lesefolge.h"
#include "support/gui/SeitenTasten.h"
#include "support/gui/Tasten.h"

namespace tav {
namespace {

void Grab(QWidget* w, const QString& name) {
  QDir().mkpath(TAV_SCREENS_DIR);
  EXPECT_TRUE(w->grab().save(QStringLiteral(TAV_SCREENS_DIR "/%1.png").arg(name))) << name.toStdString();
}

// A data folder with five locations, the built-in collectors and pipes, and a project on
// location 2 and collector 1.
struct Katalog : test::OrteFixture {
  Katalog() {
    Texts().LoadDefaults();
    auto& c = s().cat;
    for (int i = 1; i <= 5; ++i) c.Orte[i] = test::BeispielOrt("Stadt " + std::to_string(i), 45.0f + i);
    c.OrtAnzahl = 5;
    WriteOrte(s(), status);
    InitKollektoren(s(), status);
    InitRohre(s(), status);
    s().plant.RohrTyp = "*init*";
    ReadRohre(s(), status);
    s().plant.OrtNr = 2;
    SelectOrt(s(), 2, env);
    SelectKollektor(s(), 1);
    auto& p = s().plant;
    p.KollektorFlaeche = 10;
    p.KollektorNeigung = 45;
    p.KollektorFlow = 20;
    p.Solarkreislaenge = 12.5f;
    p.Speichertauscherleistung = 100;
    p.KollektorMontage = 3;
  }
  std::string Datei(const std::string& n) const { return dir.Read(n); }
};

// Runs act when the dialog's loop is up; act must close it.
int Modal(const std::function<int()>& run, std::function<void(QWidget*)> act) {
  test::WhenModal(std::move(act));
  return run();
}

TEST(FormOrt, CancelAfterTheWeatherPageLeavesProjectAndCatalogueAsTheyWere) {
  Katalog k;
  TFormOrt form(k.s(), k.synthese);
  const std::string orte = k.Datei("Orte.dat");
  const PlantState plant = k.s().plant;
  const float wetter = k.s().weather.WetterDaten.Werte[100];
  k.synthese.marker = 7.0f;
  const int r = Modal([&] { return form.Zeige(false); }, [&](QWidget*) {
    Grab(&form, "FormOrt");
    form.StringGrid1->setCurrentCell(4, 1);
    form.PageControl1->setCurrentIndex(1);
    SkyMapGrid g{};
    g[5] = 1;
    form.Image1->Setze(g);
    form.CheckBoxV->setChecked(true);
    Grab(&form, "FormOrt-Verschattung");
    form.PageControl1->setCurrentIndex(2);  // shows location 4's weather
    EXPECT_EQ(form.Label2->text(), "Stadt 4");
    Grab(&form, "FormOrt-Klimgen");
    form.ButtonCancel->click();
  });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(k.s().plant.OrtNr, plant.OrtNr);
  EXPECT_EQ(k.s().plant.Standort, "Stadt 2");
  EXPECT_EQ(k.s().plant.SkyMapAktiv, plant.SkyMapAktiv);
  EXPECT_EQ(k.s().plant.SkyMapDaten, plant.SkyMapDaten);
  EXPECT_EQ(k.s().weather.WetterDaten.Werte[100], wetter);
  EXPECT_FALSE(k.s().run.ProjektGeaendert);
  EXPECT_EQ(k.Datei("Orte.dat"), orte);
}

TEST(FormOrt, OkMakesTheChosenLocationCurrentWithItsShadingMap) {
  Katalog k;
  TFormOrt form(k.s(), k.synthese);
  const int aufrufe = k.synthese.aufrufe;
  const int r = Modal([&] { return form.Zeige(false); }, [&](QWidget*) {
    form.StringGrid1->setCurrentCell(3, 1);
    form.PageControl1->setCurrentIndex(2);  // the weather of entry 3 is made here ...
    form.PageControl1->setCurrentIndex(1);
    form.Image1->MaleBei(QPoint(33 + 7 * 10, 44 + 7 * 5), Qt::LeftButton, Qt::ControlModifier);
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(k.s().plant.OrtNr, 3);
  EXPECT_EQ(k.s().plant.Standort, "Stadt 3");
  EXPECT_TRUE(k.s().plant.SkyMapAktiv);  // the first stroke ticks the box
  for (int j = 0; j < 18; ++j) EXPECT_EQ(SkyZelle(k.s().plant.SkyMapDaten, 10, j), j >= 5) << j;
  EXPECT_TRUE(k.s().run.SolarklimadatenOK);
  EXPECT_EQ(k.synthese.aufrufe, aufrufe + 1);  // ... and not made again on OK
  EXPECT_TRUE(k.s().run.ProjektGeaendert);
}

TEST(FormOrt, WeatherOnlyModeShowsOnlyTheWeatherPageAndAppliesNothing) {
  Katalog k;
  TFormOrt form(k.s(), k.synthese);
  const PlantState plant = k.s().plant;
  bool nurSeite3 = false, ohneCancel = false;
  Modal([&] { return form.Zeige(true); }, [&](QWidget*) {
    nurSeite3 = !form.PageControl1->isTabVisible(0) && !form.PageControl1->isTabVisible(1) &&
                form.PageControl1->currentIndex() == 2;
    ohneCancel = form.ButtonCancel->isHidden();
    Grab(&form, "FormOrt-nurWetter");
    form.close();
  });
  EXPECT_TRUE(nurSeite3);
  EXPECT_TRUE(ohneCancel);
  EXPECT_EQ(k.s().plant.OrtNr, plant.OrtNr);
  EXPECT_EQ(k.s().plant.Standort, plant.Standort);
  EXPECT_FALSE(k.s().run.ProjektGeaendert);
  EXPECT_FALSE(k.s().run.NurWetterdaten);
}

TEST(FormOrt, DeleteAskedShiftsTheProjectAndKeepsADamagedEntry) {
  Katalog k;
  // A section whose values could not be read stays in the file through a rewrite.
  std::string text = OrteText(k.s());
  text += "[Ort 6]\r\nName=Kaputt\r\nGeoBreite=abc\r\n\r\n";
  k.dir.Write("Orte.dat", text);
  k.s().cat.OrteGeladen = false;
  k.s().plant.Standort = "Stadt 4";
  ReadOrte(k.s(), k.env);
  ASSERT_EQ(k.s().cat.OrtAnzahl, 6);
  TFormOrt form(k.s(), k.synthese);
  // No to the deletion; then Yes to it and to the rewrite of the file read in part.
  k.msgs->answers = {mrNo, mrYes, mrYes};
  Modal([&] { return form.Zeige(false); }, [&](QWidget*) {
    form.StringGrid1->setCurrentCell(1, 1);
    form.Loeschen();  // answered No: nothing happens
    EXPECT_EQ(k.s().cat.OrtAnzahl, 6);
    form.Loeschen();  // Yes
    form.ButtonCancel->click();
  });
  // Both questions lose data on "Yes": Enter answers "No".
  int fragen = 0;
  for (const test::ShownMessage& m : k.msgs->shown) {
    if (!m.buttons.Has(mbYes)) continue;
    ++fragen;
    EXPECT_EQ(m.buttons, mbYesNoKeep) << m.text;
  }
  EXPECT_EQ(fragen, 3) << k.msgs->All();
  EXPECT_EQ(k.s().cat.OrtAnzahl, 5);
  EXPECT_EQ(k.s().plant.OrtNr, 3);  // Stadt 4 moved up, also after Cancel
  EXPECT_EQ(k.s().plant.Standort, "Stadt 4");
  const std::string datei = k.Datei("Orte.dat");
  EXPECT_EQ(datei.find("Stadt 1"), std::string::npos);
  EXPECT_NE(datei.find("Kaputt"), std::string::npos);

  // The last entry is protected.
  k.s().cat.OrtAnzahl = 1;
  k.msgs->shown.clear();
  form.Loeschen();
  EXPECT_TRUE(k.msgs->Contains("Letzter Ort darf nicht gelöscht werden!")) << k.msgs->All();
  EXPECT_EQ(k.s().cat.OrtAnzahl, 1);
}

void Tippe(QWidget* w, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c.toUpper().unicode() - 'A'), mods, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

TEST(FormOrt, TypeAheadWeiterAndTheMeasuredDataSwitch) {
  Katalog k;
  auto& c = k.s().cat;
  c.Orte[3].Name = "Mulhouse";
  c.Orte[4].Name = "München";
  c.Orte[1].Name = "Murnau";
  TFormOrt form(k.s(), k.synthese);
  bool messKnopf = false;
  const int r = Modal([&] { return form.Zeige(false, true); }, [&](QWidget*) {
    messKnopf = form.SpeedButtonMessdatenE->isVisible();
    form.StringGrid1->setCurrentCell(2, 1);
    Tippe(form.StringGrid1, "mu");
    EXPECT_EQ(form.StringGrid1->currentRow(), 3);  // the first at or after the focused row
    Tippe(form.StringGrid1, "r");                   // wraps to row 1
    EXPECT_EQ(form.StringGrid1->currentRow(), 1);
    Tippe(form.StringGrid1, "q");                   // no match: dropped
    EXPECT_EQ(k.s().run.SuchText, "MUR");
    Tippe(form.StringGrid1, "s", Qt::ShiftModifier);  // ends the search
    EXPECT_EQ(k.s().run.SuchText, "");
    form.StringGrid1->setCurrentCell(5, 1);
    for (int i = 0; i < 3; ++i) form.SpeedButtonFastForward->click();  // past the last page
  });
  EXPECT_TRUE(messKnopf);
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(k.s().run.WeiterModus);
  EXPECT_EQ(k.s().plant.OrtNr, 5);
}

// Another program changed the catalogue while the dialog was open: the deletion is refused,
// and the dialog shows the list as that program wrote it, so the next deletion is written
// onto it instead of being refused again.
// Another program appended an entry while the dialog was open: a deletion is written onto
// that file, the dialog shows the list as it is now, and the project keeps its entry.
TEST(KatalogDialoge, DeletionWrittenOntoAnotherProgramsChangeShowsItsList) {
  for (const bool orte : {false, true}) {
    SCOPED_TRACE(orte ? "locations" : "collectors");
    Katalog k;
    const std::string datei = orte ? "Orte.dat" : "Koll.dat";
    std::string fremd = k.Datei(datei);
    fremd += orte ? "[Ort 6]\r\nName=Fremdort\r\nEinstrahlung=1 1 1 1 1 1 1 1 1 1 1 1\r\n"
                    "LuftTemp=1 1 1 1 1 1 1 1 1 1 1 1\r\n\r\n"
                  : "[Kollektor 5]\r\nName=Fremdkollektor\r\nEta0=0,8\r\nk1=3\r\n\r\n";
    const int vorher = orte ? k.s().cat.OrtAnzahl : k.s().cat.KollektorAnzahl;
    const std::string geloescht = orte ? "Stadt 5" : k.s().cat.Kollektoren[4].Name;
    const std::string projekt = orte ? k.s().plant.Standort : k.s().plant.Kollektor;
    TFormKollektor koll(k.s(), k.status);
    TFormOrt ort(k.s(), k.synthese);
    QTableWidget* grid = orte ? ort.StringGrid1 : koll.StringGrid1;
    const int spalte = orte ? 1 : 0;
    // Yes to the deletion, and to a rewrite of the other program's file should this program
    // read it only in part.
    k.msgs->answers = {mrYes, mrYes};
    Modal([&] { return orte ? ort.Zeige(false) : koll.Zeige(); }, [&](QWidget*) {
      k.dir.Write(datei, fremd);
      grid->setCurrentCell(orte ? 5 : 3, spalte);  // the last entry, not the project's
      orte ? ort.Loeschen() : koll.Loeschen();
      EXPECT_FALSE(k.msgs->Contains("von einem anderen Programm geändert")) << k.msgs->All();
      const std::string jetzt = k.Datei(datei);
      EXPECT_NE(jetzt.find(orte ? "Name=Fremdort" : "Name=Fremdkollektor"), std::string::npos);
      EXPECT_EQ(jetzt.find("Name=" + geloescht + "\r\n"), std::string::npos);
      EXPECT_EQ(orte ? k.s().cat.OrtAnzahl : k.s().cat.KollektorAnzahl, vorher);
      EXPECT_EQ(grid->rowCount(), vorher + (orte ? 1 : 0));  // the location grid has a heading row
      const int letzte = grid->rowCount() - 1;
      EXPECT_EQ(grid->item(letzte, spalte)->text().toStdString(), orte ? "Fremdort" : "Fremdkollektor");
      (orte ? ort.ButtonCancel : koll.ButtonCancel)->click();
    });
    EXPECT_EQ(orte ? k.s().cat.Orte[k.s().plant.OrtNr].Name : k.s().cat.Kollektoren[k.s().plant.KollektorNr].Name,
              projekt);
  }
}

// A second program on the same data folder: the location and collector dialogs open on the
// file as it is now, and a new entry made while the other program appends one of its own is
// written onto that file, so both are there and the grid shows both; the new entry stays the
// one chosen.
TEST(KatalogDialoge, SecondProgramsEntriesAreShownAndKeptBesideANewOne) {
  for (const bool orte : {false, true}) {
    SCOPED_TRACE(orte ? "locations" : "collectors");
    Katalog k;
    const std::string datei = orte ? "Orte.dat" : "Koll.dat";
    const auto fremd = [&](int n, const std::string& name) {
      std::string t = DecodeText(k.Datei(datei), CodePage::Cp1252);
      if (orte)
        AppendOrtSection(t, n, test::BeispielOrt(name));
      else
        AppendKollektorSection(t, n, test::BeispielKollektor(name));
      k.dir.Write(datei, EncodeCodePage(t, CodePage::Cp1252));
    };
    const int vorher = orte ? k.s().cat.OrtAnzahl : k.s().cat.KollektorAnzahl;
    const std::string projekt = orte ? k.s().plant.Standort : k.s().plant.Kollektor;
    fremd(vorher + 1, "Vor dem Öffnen");
    TFormKollektor koll(k.s(), k.status);
    TFormOrt ort(k.s(), k.synthese);
    QTableWidget* grid = orte ? ort.StringGrid1 : koll.StringGrid1;
    const int spalte = orte ? 1 : 0;
    const int kopf = orte ? 1 : 0;  // the location grid has a heading row
    std::vector<std::string> gezeigt;
    Modal([&] { return orte ? ort.Zeige(false) : koll.Zeige(); }, [&](QWidget*) {
      EXPECT_EQ(grid->rowCount(), vorher + 1 + kopf);
      fremd(vorher + 2, "Beim Bearbeiten");
      grid->setCurrentCell(kopf, spalte);  // a copy of the first entry, confirmed in the editor
      test::WhenModal([](QWidget* e) { test::Click(e, "ButtonOK"); });
      orte ? ort.Neu() : koll.Neu();
      for (int r = kopf; r < grid->rowCount(); ++r) gezeigt.push_back(grid->item(r, spalte)->text().toStdString());
      (orte ? ort.ButtonOK : koll.ButtonOK)->click();
    });
    EXPECT_FALSE(k.msgs->Contains("von einem anderen Programm geändert")) << k.msgs->All();
    EXPECT_EQ(gezeigt.size(), static_cast<std::size_t>(vorher + 3)) << ::testing::PrintToString(gezeigt);
    const std::string jetzt = k.Datei(datei);
    for (const char* name : {"Vor dem Öffnen", "Beim Bearbeiten"}) {
      EXPECT_NE(jetzt.find(EncodeCodePage(std::string("Name=") + name, CodePage::Cp1252)), std::string::npos) << name;
      EXPECT_NE(std::find(gezeigt.begin(), gezeigt.end(), name), gezeigt.end()) << name;
    }
    EXPECT_EQ(orte ? k.s().cat.OrtAnzahl : k.s().cat.KollektorAnzahl, vorher + 3);
    // OK takes the entry chosen in the grid: the new one, where it is in the file now.
    const std::string genommen = orte ? k.s().cat.Orte[k.s().plant.OrtNr].Name
                                      : k.s().cat.Kollektoren[k.s().plant.KollektorNr].Name;
    EXPECT_EQ(genommen, gezeigt.back());
    EXPECT_NE(genommen, projekt);
    EXPECT_NE(genommen.find(T(TX::neu)), std::string::npos) << genommen;
  }
}

// A damaged entry is left out of the list: deleting another one would lose it from the file,
// so the deletion asks first; "No" keeps list, file and the project's collector as they were.
TEST(FormKollektor, DeletingFromACatalogueReadInPartAsksAndShiftsTheProjectsCollector) {
  for (const int antwort : {mrNo, mrYes}) {
    SCOPED_TRACE(antwort == mrYes ? "yes" : "no");
    Katalog k;
    std::string text = KollektorenText(k.s().cat);
    text += "[Kollektor 5]\r\nName=Kaputt\r\nEta0=abc\r\n\r\n";
    k.dir.Write("Koll.dat", text);
    k.s().cat.KollektorenGeladen = false;
    k.s().plant.Kollektor = k.s().cat.Kollektoren[3].Name;
    ReadKollektoren(k.s(), k.status);
    ASSERT_EQ(k.s().cat.KollektorAnzahl, 4);
    ASSERT_EQ(k.s().plant.KollektorNr, 3);
    const std::string vorher = k.Datei("Koll.dat");
    TFormKollektor form(k.s(), k.status);
    k.msgs->shown.clear();
    k.msgs->answers = {mrYes, antwort};
    Modal([&] { return form.Zeige(); }, [&](QWidget*) {
      form.StringGrid1->setCurrentCell(0, 0);
      form.Loeschen();
      form.ButtonCancel->click();
    });
    EXPECT_TRUE(k.msgs->Contains("[Kollektor 5]")) << k.msgs->All();
    EXPECT_EQ(k.s().cat.KollektorAnzahl, antwort == mrYes ? 3 : 4);
    EXPECT_EQ(k.s().plant.KollektorNr, antwort == mrYes ? 2 : 3);
    if (antwort == mrNo) {
      EXPECT_EQ(k.Datei("Koll.dat"), vorher);
    } else {
      EXPECT_EQ(k.Datei("Koll.dat").find("Kaputt"), std::string::npos);
    }
  }
}

// Progress label and busy cursor while the library makes the years; the picture of real years.
TEST(FormOrt, RecomputeShowsProgressAndTheYearsAgainstTheMeans) {
  Katalog k;
  auto& c = k.s().cat;
  for (int m = 1; m <= 12; ++m) c.Orte[2].Einstrahlung[m] = 3.6 - 3.0 * std::cos((m - 0.5) * M_PI / 6);
  TFormOrt form(k.s(), ProgrammKlimgenBridge());
  k.s().run.SolarklimadatenOK = false;
  SelectOrt(k.s(), 2, k.env);
  QString fortschritt;
  bool busyDabei = false;
  Modal([&] { return form.Zeige(true); }, [&](QWidget*) {
    auto* timer = new QTimer(&form);
    QObject::connect(timer, &QTimer::timeout, [&] {
      if (QApplication::overrideCursor()) busyDabei = true;
      if (!form.LabelFortschritt->text().isEmpty()) fortschritt = form.LabelFortschritt->text();
    });
    timer->start(1);
    form.SpeedButtonNeuRechnen->click();
    timer->stop();
    EXPECT_TRUE(k.s().run.SolarklimadatenOK);
    Grab(&form, "FormOrt-Klimgen-Jahre");
    const std::string datei = k.s().loc.WetterDatei;
    form.SpeedButtonWSspeichern->click();
    EXPECT_TRUE(std::filesystem::exists(k.dir / datei));
    EXPECT_TRUE(std::filesystem::exists(k.dir / "KlimgenData.txt"));
    EXPECT_EQ(form.Label4->text().toStdString(), datei);
    EXPECT_TRUE(form.SpeedButtonWSladen->isEnabled());
    // Another location at the same coordinates shares the file name: it does not take these
    // years (a save would then store them under its name).
    const std::string name = k.s().plant.Standort;
    const std::vector<float> werte = k.s().weather.WetterDaten.Werte;
    k.s().plant.Standort = "Zwilling";
    k.s().weather.WetterDaten.Werte.assign(werte.size(), 1.0f);
    k.msgs->shown.clear();
    form.SpeedButtonWSladen->click();
    EXPECT_TRUE(k.msgs->Contains(datei + " enthält die Wetterdaten eines anderen Standorts")) << k.msgs->All();
    EXPECT_EQ(k.s().weather.WetterDaten.Werte[0], 1.0f);
    k.s().plant.Standort = name;
    form.SpeedButtonWSladen->click();
    EXPECT_EQ(k.s().weather.WetterDaten.Werte, werte);
    EXPECT_TRUE(k.s().run.SolarklimadatenOK);
    form.SpeedButtonWSloeschen->click();
    EXPECT_FALSE(std::filesystem::exists(k.dir / datei));
    EXPECT_FALSE(form.SpeedButtonWSladen->isEnabled());
    form.ButtonOK->click();
  });
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(fortschritt.isEmpty());
  EXPECT_TRUE(busyDabei);
}

TEST(FormOrtEdit, ConvertsMonthlySumsRefusesRangesAndStoresOnOk) {
  Katalog k;
  TFormOrtEdit form(k.s(), k.status);
  const PlantState plant = k.s().plant;
  const int r = Modal([&] { return form.Bearbeite(4); }, [&](QWidget*) {
    EXPECT_EQ(form.LabelZzoneN->text(), "(CET/MEZ)");
    // A monthly sum typed into a field the user clicked into becomes the daily mean as he
    // leaves it (with Tab or with Enter); one the program only showed stays.
    for (const auto& [taste, monat, getippt, danach] :
         {std::tuple{Qt::Key_Tab, 1, "155", "5,00"}, std::tuple{Qt::Key_Return, 2, "56", "2,00"}}) {
      test::Klick(form.Einstrahlung[monat]);
      form.Einstrahlung[monat]->selectAll();
      test::Tippe(getippt);
      test::Taste(taste);
      EXPECT_EQ(form.Einstrahlung[monat]->text(), danach);
    }
    form.Einstrahlung[5]->setText("31");
    form.Einstrahlung[5]->setFocus();  // the program's move, then on
    form.Edit1->setFocus();
    EXPECT_EQ(form.Einstrahlung[5]->text(), "31");
    for (int m = 1; m <= 12; ++m) form.Einstrahlung[m]->setText("3");
    EXPECT_EQ(form.EditGhor->text(), "1095,00");
    form.EditZZone->setText("5");
    EXPECT_EQ(form.LabelZzoneN->text(), "");
    form.EditZZone->setText("1");
    Grab(&form, "FormOrtEdit");
    form.Edit27->setText("95");
    form.ButtonOK->click();  // refused: latitude
    EXPECT_TRUE(k.msgs->Contains("geo. Breite")) << k.msgs->All();
    form.Edit27->setText("47,5");
    form.Edit1->setText("Neustadt");
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(k.s().cat.Orte[4].Name, "Neustadt");
  EXPECT_FLOAT_EQ(k.s().cat.Orte[4].GeoBreite, 47.5f);
  EXPECT_NE(k.Datei("Orte.dat").find("Neustadt"), std::string::npos);
  EXPECT_EQ(k.s().plant.OrtNr, plant.OrtNr);  // the project's location waits for OK above
}

// The location file takes any whole altitude, a time zone of -128..127 and temperature zones
// the list does not offer: OK without entering those fields keeps the entry and the file as
// they were. Typed, the altitude takes what the weather synthesis makes a year for
// (-1000..9000 m) and the time zone a signed byte; beyond, the field is named with its range.
TEST(FormOrtEdit, StoredValuesBeyondTheTypedRangeAreKeptAndTypedOnesChecked) {
  const struct {
    const char* name;
    std::int32_t hoehe;
    std::int8_t zeitzone;
    std::uint8_t tempZone;
    QLineEdit* TFormOrtEdit::*feld;  // nullptr: OK without entering a field
    const char* eingabe;
    const char* meldung;  // nullptr: taken
  } faelle[] = {
      {"deep below sea level", -2000, 1, 6, nullptr, nullptr, nullptr},
      {"the highest altitude the file holds", std::numeric_limits<std::int32_t>::max(), 1, 6, nullptr, nullptr, nullptr},
      {"time zones at the signed byte's ends", 12000, -128, 12, nullptr, nullptr, nullptr},
      {"time zone 127, zone 0", 0, 127, 0, nullptr, nullptr, nullptr},
      {"typed lowest altitude", 100, 1, 6, &TFormOrtEdit::Edit28, "-1000", nullptr},
      {"typed highest altitude", 100, 1, 6, &TFormOrtEdit::Edit28, "9000", nullptr},
      {"typed altitude too low", 100, 1, 6, &TFormOrtEdit::Edit28, "-1001", "Höhe ü.N.N. (-1000 .. 9000)"},
      {"typed altitude too high", -2000, 1, 6, &TFormOrtEdit::Edit28, "9001", "Höhe ü.N.N. (-1000 .. 9000)"},
      {"typed time zone", 100, 1, 6, &TFormOrtEdit::EditZZone, "-128", nullptr},
      {"typed time zone too large", 100, 100, 6, &TFormOrtEdit::EditZZone, "128", "Zeitzone (-128 .. 127)"},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    Katalog k;
    TOrt& o = k.s().cat.Orte[4];
    o.Hoehe = c.hoehe;
    o.Zeitzone = c.zeitzone;
    o.wsTempZone = c.tempZone;
    ASSERT_TRUE(WriteOrte(k.s(), k.status));
    const std::string datei = k.Datei("Orte.dat");
    const std::string liste = OrteText(k.s());
    k.msgs->shown.clear();
    TFormOrtEdit form(k.s(), k.status);
    const int r = Modal([&] { return form.Bearbeite(4); }, [&](QWidget*) {
      if (c.feld) (form.*c.feld)->setText(c.eingabe);
      form.ButtonOK->click();
      if (form.isVisible()) form.ButtonCancel->click();
    });
    if (c.meldung) {
      EXPECT_EQ(r, 2);
      EXPECT_TRUE(k.msgs->Contains(std::string("Unzulässiger Wert: ") + c.meldung)) << k.msgs->All();
    } else {
      EXPECT_EQ(r, 1);
      EXPECT_TRUE(k.msgs->shown.empty()) << k.msgs->All();
    }
    const TOrt& danach = k.s().cat.Orte[4];
    if (c.feld && !c.meldung) {
      std::int32_t code = 0;
      const int getippt = static_cast<int>(StrToIntComma(c.eingabe, code));
      EXPECT_EQ(c.feld == &TFormOrtEdit::Edit28 ? danach.Hoehe : danach.Zeitzone, getippt);
    } else {
      EXPECT_EQ(k.Datei("Orte.dat"), datei);
      EXPECT_EQ(OrteText(k.s()), liste);
      EXPECT_EQ(danach.Hoehe, c.hoehe);
      EXPECT_EQ(danach.Zeitzone, c.zeitzone);
      EXPECT_EQ(danach.wsTempZone, c.tempZone);
    }
  }
}

// A typed monthly air temperature takes what the weather synthesis makes a year for.
TEST(FormOrtEdit, TypedAirTemperatureTakesTheSynthesisBounds) {
  const struct {
    const char* eingabe;
    bool genommen;
  } faelle[] = {{"-100", true}, {"-70,5", true}, {"55", true}, {"100", true}, {"-100,1", false}, {"100,5", false}};
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.eingabe);
    Katalog k;
    ASSERT_TRUE(WriteOrte(k.s(), k.status));
    const std::string datei = k.Datei("Orte.dat");
    k.msgs->shown.clear();
    TFormOrtEdit form(k.s(), k.status);
    const int r = Modal([&] { return form.Bearbeite(4); }, [&](QWidget*) {
      form.Temperatur[7]->setText(c.eingabe);
      form.ButtonOK->click();
      if (form.isVisible()) form.ButtonCancel->click();
    });
    if (c.genommen) {
      EXPECT_EQ(r, 1);
      std::int32_t code = 0;
      EXPECT_FLOAT_EQ(static_cast<float>(k.s().cat.Orte[4].LuftTemp[7]),
                      static_cast<float>(StrToFloatComma(c.eingabe, code)));
    } else {
      EXPECT_EQ(r, 2);
      EXPECT_TRUE(k.msgs->Contains("Unzulässiger Wert: ")) << k.msgs->All();
      EXPECT_EQ(k.Datei("Orte.dat"), datei);
    }
  }
}

TEST(FormOrt, CancelAfterEditingTheProjectsEntryFollowsTheRewrittenEntry) {
  Katalog k;
  TFormOrt form(k.s(), k.synthese);
  Modal([&] { return form.Zeige(false); }, [&](QWidget*) {
    test::WhenModal([&](QWidget*) {
      form.FormOrtEdit->Edit1->setText("");
      form.FormOrtEdit->ButtonOK->click();  // refused: no name
      form.FormOrtEdit->Edit1->setText("Umbenannt");
      form.FormOrtEdit->ButtonOK->click();
    });
    form.Bearbeiten();  // the project's entry, row 2
    form.ButtonCancel->click();
  });
  EXPECT_TRUE(k.msgs->Contains("Name")) << k.msgs->All();
  EXPECT_EQ(k.s().plant.OrtNr, 2);
  EXPECT_EQ(k.s().plant.Standort, "Umbenannt");  // not a name the catalogue lost
  EXPECT_TRUE(k.s().run.SolarklimadatenOK);
}

TEST(FormSkyObjekt, RefusesDistanceZeroAndRasterisesAnObject) {
  SkyMapGrid g{};
  test::ScopedMessages msgs;
  TFormSkyObjekt form;
  const int r = Modal([&] { return form.Trage(g); }, [&](QWidget*) {
    form.ButtonOK->click();  // distance 0
    EXPECT_TRUE(msgs->Contains("Entfernung '0' ?!?"));
    EXPECT_EQ(msgs->shown.size(), 1u);
    form.Edit1->setText("10");
    form.Edit2->setText("10");
    form.Edit3->setText("20");
    Grab(&form, "FormSkyObjekt");
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(SkyZelle(g, 36, 17));
}

// The keys of the catalogues' edit dialogs: Tab goes in reading order, row by row, left to
// right (the location editor once jumped between the irradiation and temperature rows month
// by month); Enter in a field moves on without checking or closing anything (the
// shading-object dialog once complained at the first Enter), Escape goes to Cancel, and Enter
// there cancels.
TEST(KatalogDialogTasten, TabInReadingOrderEnterMovesOnEscapeToCancelEnterThereCancels) {
  Katalog k;
  SkyMapGrid g{};
  TFormSkyObjekt sky;
  TFormOrtEdit ortEdit(k.s(), k.status);
  const struct {
    const char* name;
    QDialog* form;
    QLineEdit* erstes;
    std::function<int()> zeige;
  } faelle[] = {
      {"FormSkyObjekt", &sky, sky.Edit1, [&] { return sky.Trage(g); }},
      {"FormOrtEdit", &ortEdit, ortEdit.Edit1, [&] { return ortEdit.Bearbeite(3); }},
  };
  for (const auto& fall : faelle) {
    std::string lesefolge = "not shown";
    Modal(fall.zeige, [&](QWidget* d) {
      lesefolge = test::GegenDieLesefolge(fall.erstes);
      static_cast<QDialog*>(d)->reject();
    });
    EXPECT_EQ(lesefolge, "") << fall.name;
    const std::size_t meldungen = k.msgs->shown.size();
    QWidget* nachEnter = nullptr;
    bool offenNachEnter = false, offenNachEscape = false, cancelFokus = false;
    const int r = Modal(fall.zeige, [&](QWidget* d) {
      d->activateWindow();
      QApplication::processEvents();
      fall.erstes->setFocus();
      test::Key(fall.erstes, Qt::Key_Return);
      nachEnter = QApplication::focusWidget();
      offenNachEnter = d->isVisible();
      if (!nachEnter) return static_cast<QDialog*>(d)->done(1);
      test::Key(nachEnter, Qt::Key_Escape);
      offenNachEscape = d->isVisible();
      auto* cancel = d->findChild<QPushButton*>("ButtonCancel");
      cancelFokus = cancel && cancel->hasFocus();
      if (!cancelFokus) return static_cast<QDialog*>(d)->done(1);
      test::Key(cancel, Qt::Key_Return);
      if (d->isVisible()) static_cast<QDialog*>(d)->done(1);  // keep the loop from hanging
    });
    EXPECT_TRUE(offenNachEnter) << fall.name;
    EXPECT_NE(nachEnter, fall.erstes) << fall.name;
    EXPECT_TRUE(nachEnter && fall.form->isAncestorOf(nachEnter)) << fall.name;
    EXPECT_TRUE(offenNachEscape) << fall.name;
    EXPECT_TRUE(cancelFokus) << fall.name;
    EXPECT_EQ(r, 2) << fall.name;
    EXPECT_EQ(k.msgs->shown.size(), meldungen) << fall.name << ": " << k.msgs->All();
  }
  EXPECT_EQ(g, SkyMapGrid{});
}

// A small fixed dialog: no maximise or minimise button, wide enough for its title.
TEST(FormSkyObjekt, FixedFrameWideEnoughForItsTitle) {
  SkyMapGrid g{};
  TFormSkyObjekt form;
  int breite = 0;
  Modal([&] { return form.Trage(g); }, [&](QWidget* d) {
    breite = d->width();
    form.ButtonCancel->click();
  });
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  QFont fett = QApplication::font();
  fett.setBold(true);
  EXPECT_GT(breite, QFontMetrics(fett).horizontalAdvance(form.windowTitle()));
}

TEST(FormMessdatenE, OkTakesTheValuesAndCancelKeepsEarlierData) {
  Katalog k;
  TFormMessdatenE form(k.s());
  std::string text;
  for (int i = 0; i < 8760; ++i) text += "250\n";
  int r = Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    form.RichEdit1->setPlainText(QString::fromStdString(text));
    form.Button1->click();
    EXPECT_EQ(form.LabelR1->text(), "Koll. 1: 8760 Stundenwerte übernommen");
    Grab(&form, "FormMessdatenE");
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(k.s().run.MessdatenAktiv);
  EXPECT_FLOAT_EQ(k.s().weather.Messdaten1[8760], 250.0f);
  r = Modal([&] { return form.Zeige(); }, [&](QWidget*) { form.ButtonCancel->click(); });
  EXPECT_EQ(r, 2);
  EXPECT_TRUE(k.s().run.MessdatenAktiv);
}

TEST(FormKollektor, OkWritesTheProjectWithTheFixedMounting) {
  Katalog k;  // the project holds the mounting 3 (tracked tilt)
  TFormKollektor form(k.s(), k.status);
  const std::string koll = k.Datei("Koll.dat");
  const int r = Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    Grab(&form, "FormKollektor");
    // The fixed layout: no search, sort, curve or mounting page; the picture below the grid.
    for (QWidget* w : {static_cast<QWidget*>(form.KollSuchenSpeedButton),
                       static_cast<QWidget*>(form.KollSortSpeedButton),
                       static_cast<QWidget*>(form.Image2), static_cast<QWidget*>(form.Edit11)})
      EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(form.PageControl1->isTabVisible(3));
    EXPECT_FALSE(form.ImageKoll->isHidden());
    EXPECT_FALSE(form.SpeedButtonE4->isHidden());
    EXPECT_TRUE(form.Montage[0]->isChecked());
    const QRect raster = form.StringGrid1->geometry();
    EXPECT_GE(form.ImageKoll->y(), raster.bottom());
    EXPECT_EQ(form.ImageKoll->x(), raster.x());
    EXPECT_FALSE(form.ImageKoll->pixmap().isNull());
    form.StringGrid1->setCurrentCell(1, 0);
    form.PageControl1->setCurrentIndex(1);
    form.feld1.flaeche->setFocus(Qt::MouseFocusReason);  // clicked into, left with Tab
    form.feld1.flaeche->setText("2*2,5");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(form.feld1.flaeche, &tab);
    EXPECT_EQ(form.feld1.flaeche->text(), "5,00");
    form.feld1.azimut->setValue(100);
    form.CheckBoxOstWest->setChecked(true);
    form.SpeedButtonOW->click();
    EXPECT_DOUBLE_EQ(form.feld2.azimut->value(), -80);
    EXPECT_FALSE(form.PageControl1->isTabVisible(3));
    Grab(&form, "FormKollektor-Parameter");
    form.CheckBoxOstWest->setChecked(false);
    EXPECT_FALSE(form.PageControl1->isTabVisible(3));
    form.PageControl1->setCurrentIndex(2);
    form.Edit10->setValue(17.5);
    Grab(&form, "FormKollektor-Solarkreis");
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  const PlantState& p = k.s().plant;
  EXPECT_EQ(p.KollektorNr, 2);
  EXPECT_FLOAT_EQ(p.KollektorFlaeche, 5.0f);
  EXPECT_FLOAT_EQ(p.KollektorAzimut, 100.0f);
  EXPECT_FLOAT_EQ(p.Solarkreislaenge, 17.5f);  // decimals kept
  EXPECT_FLOAT_EQ(p.Speichertauscherleistung, 100.0f);
  EXPECT_EQ(p.KollektorMontage, 1);
  EXPECT_FALSE(p.OstWestKollektor);
  EXPECT_EQ(k.Datei("Koll.dat"), koll);
}

// Ctrl+Tab in the grid turns the page and keeps the chosen collector; keypad "/" opens the
// help. In the location grid alike.
TEST(FormKollektor, CtrlTabTurnsThePageAndKeypadSlashOpensHelpInBothGrids) {
  Katalog k;
  LadeHilfe();
  k.s().plant.KollektorNr = 2;
  TFormKollektor koll(k.s(), k.status);
  TFormOrt ort(k.s(), k.synthese);
  const struct {
    const char* name;
    QDialog* dialog;
    std::function<int()> zeige;
    QTabWidget* seiten;
    QTableWidget* gitter;
    QPushButton* cancel;
  } faelle[] = {
      {"FormKollektor", &koll, [&] { return koll.Zeige(); }, koll.PageControl1, koll.StringGrid1,
       koll.ButtonCancel},
      {"FormOrt", &ort, [&] { return ort.Zeige(false); }, ort.PageControl1, ort.StringGrid1, ort.ButtonCancel},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Modal(f.zeige, [&](QWidget*) {
      f.seiten->setCurrentIndex(0);
      f.gitter->setFocus();
      const int zeile = f.gitter->currentRow();
      const auto taste = [&](int key, Qt::KeyboardModifiers mod) {
        QKeyEvent e(QEvent::KeyPress, key, mod);
        QApplication::sendEvent(f.gitter, &e);
      };
      taste(Qt::Key_Tab, Qt::ControlModifier);
      EXPECT_EQ(f.seiten->currentIndex(), 1);
      EXPECT_EQ(f.gitter->currentRow(), zeile);
      taste(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_EQ(f.seiten->currentIndex(), 0);
      EXPECT_EQ(f.gitter->currentRow(), zeile);
      taste(Qt::Key_Slash, Qt::KeypadModifier);
      ASSERT_NE(HilfeFensterOffen(), nullptr);
      EXPECT_EQ(HilfeFensterOffen()->AktuelleSeite(), "de/ort.htm");
      HilfeFensterOffen()->close();
      f.cancel->click();
    });
  }
  EXPECT_EQ(k.s().plant.KollektorNr, 2);
}

// Ctrl+Tab and Ctrl+Shift+Tab walk the pages a dialog shows, from the focus it opened with and
// from a button outside the pages, and never bring up a hidden page: not the collector's
// mounting page (whose tracking choices OK would store), with or without the east-west field,
// nor the location pages of the weather-only mode.
TEST(KatalogDialogSeiten, CtrlTabNeverShowsAHiddenPage) {
  Katalog k;
  TFormKollektor koll(k.s(), k.status);
  TFormOrt ort(k.s(), k.synthese);
  const struct {
    const char* name;
    std::function<int()> zeige;
    QTabWidget* seiten;
    QPushButton* knopf;  // outside the pages
    std::vector<int> sichtbar;
  } faelle[] = {
      {"FormKollektor", [&] { return koll.Zeige(); }, koll.PageControl1, koll.ButtonOK, {0, 1, 2}},
      {"FormKollektor Ost-West",
       [&] {
         k.s().plant.OstWestKollektor = true;
         return koll.Zeige();
       },
       koll.PageControl1, koll.ButtonCancel, {0, 1, 2}},
      {"FormOrt", [&] { return ort.Zeige(false); }, ort.PageControl1, ort.ButtonOK, {0, 1, 2}},
      {"FormOrt Wetter", [&] { return ort.Zeige(true); }, ort.PageControl1, ort.ButtonOK, {2}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<int> sichtbar, vor, zurueck;
    int start = -1, start2 = -1;
    Modal(f.zeige, [&](QWidget* d) {
      d->activateWindow();
      QApplication::processEvents();
      sichtbar = test::SichtbareSeiten(f.seiten);
      start = f.seiten->currentIndex();
      vor = test::SeitenNachTasten(f.seiten, true, 5);
      f.knopf->setFocus();
      start2 = f.seiten->currentIndex();
      zurueck = test::SeitenNachTasten(f.seiten, false, 5);
      static_cast<QDialog*>(d)->reject();
    });
    EXPECT_EQ(sichtbar, f.sichtbar);
    EXPECT_EQ(vor, test::ErwarteteSeiten(f.sichtbar, start, true, 5));
    EXPECT_EQ(zurueck, test::ErwarteteSeiten(f.sichtbar, start2, false, 5));
  }
  EXPECT_EQ(k.s().plant.KollektorMontage, 3);  // cancelled: as the project had it
}

// The location dialog: Enter in the grid goes to OK, Escape from the grid or a button goes to
// Cancel and leaves the dialog open; a second Escape cancels.
TEST(FormOrt, EscapeFromTheGridGoesToCancelFirst) {
  Katalog k;
  TFormOrt ort(k.s(), k.synthese);
  bool okFokus = false, offen = false, cancelFokus = false;
  const int r = Modal([&] { return ort.Zeige(false); }, [&](QWidget* d) {
    d->activateWindow();
    QApplication::processEvents();
    ort.StringGrid1->setFocus();
    test::Key(ort.StringGrid1, Qt::Key_Return);
    okFokus = ort.ButtonOK->hasFocus();
    ort.StringGrid1->setFocus();
    test::Key(ort.StringGrid1, Qt::Key_Escape);
    offen = d->isVisible();
    cancelFokus = ort.ButtonCancel->hasFocus();
    test::Key(ort.ButtonCancel, Qt::Key_Escape);
    if (d->isVisible()) ort.done(1);
  });
  EXPECT_TRUE(okFokus);
  EXPECT_TRUE(offen);
  EXPECT_TRUE(cancelFokus);
  EXPECT_EQ(r, 2);
}

// The collector dialog's keys: Enter in the grid takes the chosen collector and goes on to
// the field page, Enter moves on through the fields in their order and from the azimuth to
// the solar loop, and from there to OK, never closing the dialog; Escape from anywhere goes
// to Cancel and a second one cancels, which leaves the project as it was.
TEST(FormKollektor, EnterMovesOnThroughFieldsAndPagesEscapeGoesToCancel) {
  Katalog k;
  TFormKollektor form(k.s(), k.status);
  k.s().run.ProjektGeaendert = false;
  const PlantState vorher = k.s().plant;
  std::vector<std::string> weg;
  int nachGitter = 0;
  bool offen = true, cancelFokus = false;
  const int r = Modal([&] { return form.Zeige(); }, [&](QWidget* d) {
    d->activateWindow();
    QApplication::processEvents();
    form.StringGrid1->setCurrentCell(1, 0);
    test::Key(form.StringGrid1, Qt::Key_Return);
    nachGitter = k.s().plant.KollektorNr;
    for (int i = 0; i < 9 && d->isVisible(); ++i) {
      QWidget* fokus = QApplication::focusWidget();
      weg.push_back(fokus ? fokus->objectName().toStdString() : "-");
      if (fokus == form.ButtonOK) break;
      test::Key(fokus, Qt::Key_Return);
    }
    offen = d->isVisible();
    test::Key(form.ButtonOK, Qt::Key_Escape);
    cancelFokus = form.ButtonCancel->hasFocus() && d->isVisible();
    test::Key(form.ButtonCancel, Qt::Key_Escape);
    if (d->isVisible()) form.done(1);  // keeps the loop from hanging
  });
  EXPECT_EQ(nachGitter, 2);
  EXPECT_EQ(weg, (std::vector<std::string>{"Edit1", "Edit2", "Edit3", "Edit10", "ComboBox1", "Edit4", "ButtonOK"}));
  EXPECT_TRUE(offen);
  EXPECT_TRUE(cancelFokus);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(k.s().plant.KollektorNr, vorher.KollektorNr);
  EXPECT_EQ(k.s().plant.Kollektor, vorher.Kollektor);
  EXPECT_EQ(k.s().plant.KollModulFlaeche, vorher.KollModulFlaeche);
  EXPECT_FALSE(k.s().run.ProjektGeaendert);
  EXPECT_TRUE(k.msgs->shown.empty()) << k.msgs->All();
}

// The collector editor is a dialog the collector dialog holds: the collector dialog's keys
// stay out of it, so Escape there is the editor's and never sends the focus to the
// collector dialog's Cancel behind it.
TEST(FormKollektor, ItsKeysStayOutOfTheEditor) {
  Katalog k;
  TFormKollektor form(k.s(), k.status);
  QWidget* fokusDanach = nullptr;
  Modal([&] { return form.Zeige(); }, [&](QWidget* d) {
    d->activateWindow();
    QApplication::processEvents();
    form.StringGrid1->setFocus();
    test::WhenModal([&](QWidget* e) {
      e->activateWindow();
      QApplication::processEvents();
      form.FormKollektorEdit->Edit1->setFocus();
      test::Key(form.FormKollektorEdit->Edit1, Qt::Key_Escape);
      fokusDanach = form.focusWidget();
      if (e->isVisible()) static_cast<QDialog*>(e)->reject();
    });
    form.Bearbeiten();
    form.ButtonCancel->click();
  });
  EXPECT_NE(fokusDanach, form.ButtonCancel);
}

// Leaving a field with a value outside its range names the range and sets the limit; the
// field keeps the focus. Towards Cancel only tilt and azimuth are left unchecked.
TEST(FormKollektor, LeavingAFieldOutsideItsRangeNamesTheLimit) {
  Katalog k;
  TFormKollektor form(k.s(), k.status);
  const struct {
    QWidget* feld;
    const char* getippt;
    const char* meldung;
    const char* danach;
    bool zuCancel;  // checked also on the way to Cancel
  } faelle[] = {
      {form.feld1.neigung, "95", "maximal zulässiger Wert: 90", "90,0", false},
      {form.feld1.neigung, "-5", "minimal erforderlicher Wert: 0", "0,0", false},
      {form.feld1.azimut, "200", "Unzulässiger Wert: Südabweichung", "180,0", false},
      {form.feld2.azimut, "-190", "Unzulässiger Wert: Südabweichung", "-180,0", false},
      {form.Edit4, "5", "minimal erforderlicher Wert: 12 l/m²h", "12,0", true},
      {form.Edit4, "200", "maximal zulässiger Wert: 150 l/m²h", "150,0", true},
      {form.feld1.flaeche, "0,3", "Kollektorfläche wenigstens 0,5 m²", "0,50", true},
      {form.feld2.flaeche, "400", "Kollektorfläche maximal 300,00 m²", "299,90", true},
  };
  k.s().plant.OstWestKollektor = true;
  Modal([&] { return form.Zeige(); }, [&](QWidget* d) {
    d->activateWindow();
    QApplication::processEvents();
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.feld->objectName().toStdString() + " " + f.getippt);
      QWidget* feld = f.feld;
      auto* text = qobject_cast<QLineEdit*>(feld) ? qobject_cast<QLineEdit*>(feld) : feld->findChild<QLineEdit*>();
      for (int i = 0; i < form.PageControl1->count(); ++i)
        if (form.PageControl1->widget(i)->isAncestorOf(feld)) form.PageControl1->setCurrentIndex(i);
      feld->setFocus(Qt::MouseFocusReason);  // the user clicks into it
      // Towards Cancel: tilt and azimuth keep the value as typed for now, without a message.
      text->setText(f.getippt);
      k.msgs->shown.clear();
      form.ButtonCancel->setFocus();
      if (f.zuCancel) {
        EXPECT_TRUE(k.msgs->Contains(f.meldung)) << k.msgs->All();
        EXPECT_EQ(text->text().toStdString(), f.danach);
        EXPECT_TRUE(feld->hasFocus());
      } else {
        EXPECT_TRUE(k.msgs->shown.empty()) << k.msgs->All();
      }
      // Towards another control: the message, the limit, the focus back.
      k.msgs->shown.clear();
      feld->setFocus(Qt::MouseFocusReason);
      text->setText(f.getippt);
      form.SpeedButtonFastForward->setFocus(Qt::TabFocusReason);
      EXPECT_TRUE(k.msgs->Contains(f.meldung)) << k.msgs->All();
      EXPECT_EQ(text->text().toStdString(), f.danach);
      EXPECT_TRUE(feld->hasFocus());
    }
    form.ButtonCancel->click();
  });
}

TEST(FormKollektor, CancelAndAreaLimitsAndViewingChangeNothing) {
  Katalog k;
  TFormKollektor form(k.s(), k.status);
  const std::string koll = k.Datei("Koll.dat");
  const PlantState vorher = k.s().plant;
  const int r = Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    form.PageControl1->setCurrentIndex(1);
    // Entered with a click, left with Tab.
    for (const auto& [getippt, danach] : {std::pair{"400", "299,90"}, std::pair{"0,3", "0,50"}}) {
      form.feld1.flaeche->setFocus(Qt::MouseFocusReason);
      form.feld1.flaeche->setText(getippt);
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(form.feld1.flaeche, &tab);
      EXPECT_EQ(form.feld1.flaeche->text(), danach);
    }
    form.PageControl1->setCurrentIndex(0);
    form.StringGrid1->setCurrentCell(2, 0);
    // The editor's OK makes its entry the project's collector and the grid follows it ...
    test::WhenModal([&](QWidget* d) {
      Grab(d, "FormKollektorEdit");
      form.FormKollektorEdit->ButtonOK->click();
    });
    form.Bearbeiten();
    EXPECT_EQ(k.s().plant.KollektorNr, 3);
    EXPECT_EQ(form.StringGrid1->currentRow(), 2);
    // ... and a copy the editor did not confirm is undone.
    test::WhenModal([&](QWidget*) { static_cast<QDialog*>(form.FormKollektorEdit)->reject(); });
    form.Neu();
    EXPECT_EQ(k.s().cat.KollektorAnzahl, 4);
    EXPECT_EQ(k.s().plant.KollektorNr, 3);
    form.ButtonCancel->click();
  });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(k.Datei("Koll.dat"), koll);
  // Cancel: the project keeps the collector it had.
  EXPECT_EQ(k.s().plant.KollektorNr, vorher.KollektorNr);
  EXPECT_EQ(k.s().plant.Kollektor, vorher.Kollektor);
  EXPECT_EQ(k.s().plant.KollektorFlaeche, vorher.KollektorFlaeche);
  EXPECT_TRUE(k.msgs->Contains("Kollektorfläche maximal")) << k.msgs->All();
}

// A copy confirmed in the editor is written to the catalogue and becomes the project's
// collector when the dialog's OK follows.
TEST(FormKollektor, AddedCopyConfirmedInTheEditorIsStored) {
  Katalog k;
  k.s().cat.Kollektoren[2].Name = "Sonnwerk SW 2";
  TFormKollektor form(k.s(), k.status);
  const std::string name2 = k.s().cat.Kollektoren[2].Name;
  const int r = Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    form.StringGrid1->setCurrentCell(1, 0);
    std::string gezeigt;
    test::WhenModal([&](QWidget*) {
      gezeigt = form.FormKollektorEdit->Edit1->text().toStdString();
      form.FormKollektorEdit->ButtonOK->click();
    });
    form.KollNeuSpeedButton->click();
    EXPECT_EQ(gezeigt, name2 + " (neu)");
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  const auto& c = k.s().cat;
  ASSERT_EQ(c.KollektorAnzahl, 5);
  EXPECT_EQ(c.Kollektoren[2].Name, name2 + " (neu)");
  EXPECT_EQ(c.Kollektoren[2].WkapC, 0.0f);
  EXPECT_EQ(c.Kollektoren[3].Name, name2);
  EXPECT_EQ(k.s().plant.KollektorNr, 2);
  EXPECT_EQ(k.s().plant.Kollektor, name2 + " (neu)");
  EXPECT_NE(k.Datei("Koll.dat").find(name2 + " (neu)"), std::string::npos);
}

TEST(FormKollektor, AreaStepsByWholeModulesOverTheFullRange) {
  Katalog k;
  k.s().cat.Kollektoren[1].ModulFlaeche = 2.5f;
  k.s().plant.KollektorFlaeche = 5;
  TFormKollektor form(k.s(), k.status);
  Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    auto& f = form.feld1;
    EXPECT_EQ(f.modAnz->text(), "(2 Kollektoren)");
    f.anzahl->stepUp();
    EXPECT_EQ(f.flaeche->text(), "7,50");
    EXPECT_EQ(f.modAnz->text(), "(3 Kollektoren)");
    QKeyEvent hoch(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(f.flaeche, &hoch);
    EXPECT_EQ(f.flaeche->text(), "10,00");
    f.anzahl->setValue(130);  // beyond 300 m²: the area's message and its limit
    EXPECT_EQ(f.flaeche->text(), "299,90");
    EXPECT_TRUE(k.msgs->Contains("Kollektorfläche maximal 300,00 m²")) << k.msgs->All();
    k.s().cat.Kollektoren[1].ModulFlaeche = 0.5f;
    f.anzahl->setValue(500);  // small modules reach the top of the range too
    EXPECT_EQ(f.flaeche->text(), "250,00");
    form.ButtonCancel->click();
  });
  EXPECT_FLOAT_EQ(k.s().plant.KollektorFlaeche, 5.0f);
}

// The arrows step whole modules and never move the area against their direction: past 300 m²
// too (leaving the field names the bound), and a stored area beyond it (a 400 m² plant) is
// stepped from as it stands.
TEST(FormKollektor, AnArrowNeverMovesTheAreaAgainstItsDirection) {
  Katalog k;
  k.s().cat.Kollektoren[1].ModulFlaeche = 2.5f;
  k.s().plant.KollektorFlaeche = 400;
  TFormKollektor form(k.s(), k.status);
  const struct {
    const char* vorher;
    int taste;
    const char* danach;
  } faelle[] = {
      {"400,00", Qt::Key_Up, "402,50"},  {"400,00", Qt::Key_Down, "397,50"}, {"299,00", Qt::Key_Up, "300,00"},
      {"300,00", Qt::Key_Up, "302,50"},  {"10,00", Qt::Key_Down, "7,50"},
  };
  test::ScopedMessages msgs;
  Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    for (const auto& f : faelle) {
      form.feld1.flaeche->setText(f.vorher);
      QKeyEvent taste(QEvent::KeyPress, f.taste, Qt::NoModifier);
      QApplication::sendEvent(form.feld1.flaeche, &taste);
      EXPECT_EQ(form.feld1.flaeche->text().toStdString(), f.danach) << f.vorher << " " << f.taste;
    }
    form.ButtonCancel->click();
  });
  EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  EXPECT_FLOAT_EQ(k.s().plant.KollektorFlaeche, 400.0f);
}

// Every field label shows its whole text: the ink of the last glyph stays inside the label.
TEST(FormKollektorEdit, FieldLabelsAreNotCut) {
  Katalog k;
  TFormKollektorEdit form(k.s(), k.status);
  Modal([&] { return form.Bearbeite(1); }, [&](QWidget*) {
    auto* gruppe = form.findChild<QWidget*>("GroupBox1");
    ASSERT_TRUE(gruppe);
    int geprueft = 0;
    for (QLabel* l : gruppe->findChildren<QLabel*>()) {
      if (!l->buddy()) continue;  // units beside the fields
      QString text = l->text();
      text.remove('&');
      SCOPED_TRACE(text.toStdString());
      const QRectF tinte = QFontMetricsF(l->font()).boundingRect(text);
      EXPECT_LT(std::ceil(tinte.right()), l->contentsRect().width());
      ++geprueft;
    }
    EXPECT_GE(geprueft, 8);
    static_cast<QDialog*>(&form)->reject();
  });
}

// The editor shows every field read-only without a Cancel button; OK confirms the entry as
// stored (no rounding to the shown decimals) and makes it the project's collector. Opening it
// sets the shared ambient temperature to the hot summer day of its stagnation estimate.
TEST(FormKollektorEdit, ReadOnlyAndOkMakesTheEntryTheProjectsCollector) {
  Katalog k;
  auto& e = k.s().cat.Kollektoren[2];
  e.Eta0 = 0.8f;
  e.K1 = 4;
  e.K2 = 0.01f;
  e.qmVolumen = 1.234f;
  WriteKollektoren(k.s(), k.status);
  k.s().run.ProjektGeaendert = false;
  TFormKollektorEdit form(k.s(), k.status);
  k.s().moment.AussenTemp = 20.0f;
  const int r = Modal([&] { return form.Bearbeite(2); }, [&](QWidget*) {
    EXPECT_EQ(k.s().moment.AussenTemp, 32.0f);
    EXPECT_EQ(form.Label13->text(), "0,58");
    EXPECT_EQ(form.Label14->text(), "0,32");
    for (QLineEdit* f : {form.Edit1, form.EditQuelle, form.Edit2, form.Edit3, form.Edit4,
                         form.EditIAM, form.Edit5, form.Edit6}) {
      EXPECT_TRUE(f->isReadOnly()) << f->objectName().toStdString();
      EXPECT_EQ(f->focusPolicy(), Qt::NoFocus) << f->objectName().toStdString();
    }
    EXPECT_FALSE(form.ComboBox1->isEnabled());
    EXPECT_FALSE(form.RadioButton1->isEnabled());
    EXPECT_FALSE(form.RadioButton2->isEnabled());
    EXPECT_TRUE(form.ButtonCancel->isHidden());
    EXPECT_EQ(form.property(kHelpContext).toInt(), 372);
    EXPECT_EQ(form.Edit6->text(), "1,23");
    form.ButtonOK->click();
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(k.s().plant.KollektorNr, 2);
  EXPECT_EQ(k.s().plant.Kollektor, e.Name);
  EXPECT_FLOAT_EQ(k.s().plant.KollK2, 0.01f);
  EXPECT_FLOAT_EQ(k.s().cat.Kollektoren[2].qmVolumen, 1.234f);  // not rounded to the shown "1,23"
  EXPECT_TRUE(k.s().run.ProjektGeaendert);
  EXPECT_EQ(k.s().moment.AussenTemp, 32.0f);
  // Closed otherwise: nothing changes.
  k.s().run.ProjektGeaendert = false;
  const int r2 = Modal([&] { return form.Bearbeite(3); }, [&](QWidget*) { static_cast<QDialog*>(&form)->reject(); });
  EXPECT_EQ(r2, 2);
  EXPECT_EQ(k.s().plant.KollektorNr, 2);
  EXPECT_FALSE(k.s().run.ProjektGeaendert);
}

// Every catalogue window opened and closed with OK without a change leaves its file byte for
// byte and the catalogue and the project's entry as they were, over entries at the edges of
// what their files hold.
TEST(KatalogFenster, OkWithoutAChangeLeavesFileAndStateAsTheyWere) {
  // The edges: a collector at the reader's bounds, a location far south-west with the
  // extreme climate the editor takes, a load profile with a season factor of 200 %.
  const auto rand = [](Katalog& k) {
    TKollektor& r = k.s().cat.Kollektoren[2];
    r.Eta0 = 1.5f;
    r.K1 = 200.0f;
    r.K2 = -0.1f;
    r.IAM50 = 1.5f;
    r.WkapC = 1e6f;
    r.ModulFlaeche = 1000.0f;
    r.qmVolumen = 100.0f;
    ASSERT_TRUE(WriteKollektoren(k.s(), k.status));
    TOrt& o = k.s().cat.Orte[4];
    o.GeoBreite = -89.9f;
    o.GeoLaenge = -180.0f;
    o.Hoehe = 9000;
    o.Zeitzone = -12;
    for (int m = 1; m <= 12; ++m) {
      o.Einstrahlung[m] = m == 6 ? 10.0 : 0.0;
      o.LuftTemp[m] = m == 1 ? -70.0 : 50.0;
    }
    RoundOrtToWritten(o);
    ASSERT_TRUE(WriteOrte(k.s(), k.status));
    auto& c = k.s().cat;
    c.ProfilAnzahl = 2;
    for (int i = 1; i <= 2; ++i) {
      TProfil& p = c.Profile[static_cast<std::size_t>(i)];
      p.Name = i == 1 ? "Haus" : "Saison";
      for (int h = 1; h <= 12; ++h) p.Vormittag[h] = p.Nachmittag[h] = 4;
      p.Nachmittag[12] = 8;
      for (int m = 1; m <= 12; ++m) p.Monate[m] = i == 2 && m == 7 ? 200 : 100;
    }
    ASSERT_TRUE(WriteProfile(k.s(), k.status));
    k.s().plant.Zapfprofil = "Saison";
    ReadProfile(k.s(), k.status);
  };
  const struct {
    const char* name;
    std::function<int(Katalog&)> okOhneAenderung;
  } fenster[] = {
      {"collector editor",
       [](Katalog& k) {
         TFormKollektorEdit f(k.s(), k.status);
         return Modal([&] { return f.Bearbeite(2); }, [&](QWidget*) { f.ButtonOK->click(); });
       }},
      {"location editor",
       [](Katalog& k) {
         TFormOrtEdit f(k.s(), k.status);
         return Modal([&] { return f.Bearbeite(4); }, [&](QWidget*) { f.ButtonOK->click(); });
       }},
      {"load-profile editor",
       [](Katalog& k) {
         TFormProfilEdit f(k.s());
         return Modal([&] { return f.Bearbeite(2, 8.0); }, [&](QWidget*) { f.ButtonOK->click(); });
       }},
      {"collector dialog",
       [](Katalog& k) {
         TFormKollektor f(k.s(), k.status);
         return Modal([&] { return f.Zeige(); }, [&](QWidget*) { f.ButtonOK->click(); });
       }},
      {"location dialog",
       [](Katalog& k) {
         TFormOrt f(k.s(), k.synthese);
         return Modal([&] { return f.Zeige(false); }, [&](QWidget*) { f.ButtonOK->click(); });
       }},
  };
  for (const auto& w : fenster) {
    SCOPED_TRACE(w.name);
    Katalog k;
    rand(k);
    k.msgs->shown.clear();
    const std::string orte = k.Datei("Orte.dat"), koll = k.Datei("Koll.dat"), profile = k.Datei("Profil.dat");
    const std::string listen = OrteText(k.s()) + KollektorenText(k.s().cat) + ProfileText(k.s().cat);
    const PlantState vorher = k.s().plant;
    EXPECT_EQ(w.okOhneAenderung(k), 1);
    EXPECT_TRUE(k.msgs->shown.empty()) << k.msgs->All();
    EXPECT_EQ(k.Datei("Orte.dat"), orte);
    EXPECT_EQ(k.Datei("Koll.dat"), koll);
    EXPECT_EQ(k.Datei("Profil.dat"), profile);
    EXPECT_EQ(OrteText(k.s()) + KollektorenText(k.s().cat) + ProfileText(k.s().cat), listen);
    const PlantState& p = k.s().plant;
    EXPECT_EQ(p.OrtNr, vorher.OrtNr);
    EXPECT_EQ(p.Standort, vorher.Standort);
    EXPECT_EQ(p.ProfilNr, vorher.ProfilNr);
    EXPECT_EQ(p.KollektorFlaeche, vorher.KollektorFlaeche);
    EXPECT_EQ(p.KollektorNeigung, vorher.KollektorNeigung);
    // The collector editor's OK makes its entry the project's (that is what it is for).
    if (std::string(w.name) != "collector editor") {
      EXPECT_EQ(p.KollektorNr, vorher.KollektorNr);
      EXPECT_EQ(p.Kollektor, vorher.Kollektor);
    }
  }
}

// ---- Keys and clicks over each dialog's widget tree ---------------------------------------
// The location dialog, the collector dialog and the shading-object dialog, with their controls
// found from the window (every page, every control Tab reaches), as the user works them.

using test::Klick;
using test::Taste;

void KlickeSeite(QTabWidget* seiten, int i) { Klick(seiten->tabBar(), seiten->tabBar()->tabRect(i).center()); }

// What the project file would hold for the project: its key lines in file order.
std::vector<std::pair<std::string, std::string>> ProjektZeilenVon(const TavState& s) {
  TProjekt r = s.plant.Projekt;
  return AbschnittAus(s.plant, 1, 0.0, r).Zeilen;
}

// The keys whose lines differ.
std::set<std::string> Geaendert(const std::vector<std::pair<std::string, std::string>>& a,
                                const std::vector<std::pair<std::string, std::string>>& b) {
  std::set<std::string> d;
  EXPECT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) d.insert(a[i].first);
  return d;
}

// Closes every window that comes up over `form` while it is alive: a modal dialog is
// rejected, a pop-up menu closed.
class Schliesser {
 public:
  explicit Schliesser(QWidget* form) : form_(form) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* p = QApplication::activePopupWidget()) {
        p->close();
        ++geschlossen;
      }
      auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (m && m != form_ && m->isVisible()) {
        m->reject();
        ++geschlossen;
      }
    });
    timer_.start(5);
  }
  int geschlossen = 0;

 private:
  QWidget* form_;
  QTimer timer_;
};

// One of the dialogs under test, on a fixture of its own.
struct Fenster {
  const char* name;
  QDialog* dialog;
  QTabWidget* seiten;  // nullptr: no pages
  std::function<int()> zeige;
};

// The controls of a dialog, page by page, in the order Tab reaches them from the tabs (from
// the first control for a dialog without pages).
struct Station {
  int seite;
  QWidget* w;
};
std::vector<Station> Stationen(const Fenster& f) {
  std::vector<Station> v;
  if (!f.seiten) {
    QWidget* erstes = f.dialog->nextInFocusChain();
    while (erstes != f.dialog && !((erstes->focusPolicy() & Qt::TabFocus) && erstes->isVisible() && erstes->isEnabled() &&
                                    !erstes->focusProxy()))
      erstes = erstes->nextInFocusChain();
    for (QWidget* w : test::TabFolge(erstes)) v.push_back({-1, w});
    return v;
  }
  for (int i = 0; i < f.seiten->count(); ++i) {
    if (!f.seiten->isTabVisible(i)) continue;
    KlickeSeite(f.seiten, i);
    for (QWidget* w : test::TabFolge(f.seiten->tabBar()))
      if (w != f.seiten->tabBar()) v.push_back({i, w});
  }
  return v;
}

// The stations of a dialog shown once, then closed.
std::vector<Station> StationenGeoeffnet(const Fenster& f) {
  std::vector<Station> v;
  Modal(f.zeige, [&](QWidget* w) {
    v = Stationen(f);
    static_cast<QDialog*>(w)->reject();
  });
  return v;
}

// Brings the focus to the station as the user does: its page by a click on the tab, then Tab.
bool Erreiche(const Fenster& f, const Station& st) {
  if (f.seiten) {
    KlickeSeite(f.seiten, st.seite);
    f.seiten->tabBar()->setFocus(Qt::TabFocusReason);
  } else {
    QApplication::focusWidget()->clearFocus();
    f.dialog->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    if (st.w->hasFocus()) return true;
  }
  for (int i = 0; i < 80 && QApplication::focusWidget() != st.w; ++i) Taste(Qt::Key_Tab);
  return st.w->hasFocus();
}

std::string Name(const QWidget* w) { return test::Benannt(w); }

// The three dialogs on one fixture, the collector dialog with its east-west field shown.
struct DreiFenster {
  Katalog k;
  TFormOrt ort{k.s(), k.synthese};
  TFormKollektor koll{k.s(), k.status};
  TFormSkyObjekt sky;
  SkyMapGrid karte{};
  std::vector<Fenster> alle;
  DreiFenster() {
    k.s().plant.OstWestKollektor = true;
    k.s().plant.KollektorFlaeche2 = 8;
    k.s().run.ProjektGeaendert = false;
    alle = {
        {"FormOrt", &ort, ort.PageControl1, [this] { return ort.Zeige(false, true); }},
        {"FormKollektor", &koll, koll.PageControl1, [this] { return koll.Zeige(); }},
        {"FormSkyObjekt", &sky, nullptr, [this] { return sky.Trage(karte); }},
    };
  }
  std::string Dateien() { return k.Datei("Orte.dat") + k.Datei("Koll.dat"); }
};

// Escape then Enter from every control Tab reaches, on every page of each dialog: the dialog
// closes as Cancel and nothing changed, neither the project nor a file.
TEST(DialogTasten, EscapeThenEnterCancelsFromEveryControl) {
  DreiFenster d;
  for (const Fenster& f : d.alle) {
    SCOPED_TRACE(f.name);
    const std::vector<Station> stationen = StationenGeoeffnet(f);
    EXPECT_GE(stationen.size(), 4u);
    const auto zeilen = ProjektZeilenVon(d.k.s());
    const std::string dateien = d.Dateien();
    for (const Station& st : stationen) {
      SCOPED_TRACE(Name(st.w));
      d.k.msgs->shown.clear();
      bool erreicht = false, offen = false;
      const int r = Modal(f.zeige, [&](QWidget* w) {
        erreicht = Erreiche(f, st);
        Taste(Qt::Key_Escape);
        offen = w->isVisible();
        if (offen) Taste(Qt::Key_Return);
        if (w->isVisible()) static_cast<QDialog*>(w)->done(99);
      });
      EXPECT_TRUE(erreicht);
      // Escape on Cancel itself cancels at once.
      EXPECT_TRUE(offen || st.w->objectName() == "ButtonCancel");
      EXPECT_EQ(r, 2);
      EXPECT_TRUE(d.k.msgs->shown.empty()) << d.k.msgs->All();
      EXPECT_EQ(ProjektZeilenVon(d.k.s()), zeilen);
      EXPECT_EQ(d.Dateien(), dateien);
      EXPECT_FALSE(d.k.s().run.ProjektGeaendert);
    }
  }
  EXPECT_EQ(d.karte, SkyMapGrid{});
}

// Every push button Tab reaches, on every page: Enter on it does what its click does, and
// presses no other button (the location dialog's Enter pressed OK from any of its buttons).
// What a button opens is closed again; the dialogs leave the project as it was on Cancel.
TEST(DialogTasten, EnterOnAFocusedButtonPressesThatButton) {
  DreiFenster d;
  for (const Fenster& f : d.alle) {
    SCOPED_TRACE(f.name);
    std::vector<Station> knoepfe;
    std::set<QWidget*> gezeigt;
    Modal(f.zeige, [&](QWidget* w) {
      for (const Station& st : Stationen(f))
        if (qobject_cast<QPushButton*>(st.w)) knoepfe.push_back(st);
      for (int i = 0; i < (f.seiten ? f.seiten->count() : 1); ++i) {
        if (f.seiten) {
          if (!f.seiten->isTabVisible(i)) continue;
          KlickeSeite(f.seiten, i);
        }
        for (QPushButton* b : w->findChildren<QPushButton*>())
          if (b->window() == w && b->isVisible() && b->isEnabled()) gezeigt.insert(b);
      }
      static_cast<QDialog*>(w)->reject();
    });
    // Every button shown and enabled is reached by Tab.
    std::set<std::string> erreicht, alle;
    for (const Station& st : knoepfe) erreicht.insert(Name(st.w));
    for (QWidget* b : gezeigt) alle.insert(Name(b));
    EXPECT_EQ(erreicht, alle);
    for (const Station& st : knoepfe) {
      SCOPED_TRACE(Name(st.w));
      std::vector<std::string> geklickt;
      bool erreichtSt = false;
      Modal(f.zeige, [&](QWidget* w) {
        erreichtSt = Erreiche(f, st);
        QObject ohr;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
          if (b->window() == w)
            QObject::connect(b, &QAbstractButton::clicked, &ohr, [&geklickt, b] { geklickt.push_back(Name(b)); });
        {
          Schliesser zu(w);
          Taste(Qt::Key_Return);
          QApplication::processEvents();
        }
        if (w->isVisible()) static_cast<QDialog*>(w)->done(2);
      });
      EXPECT_TRUE(erreichtSt);
      EXPECT_EQ(geklickt, std::vector<std::string>{Name(st.w)});
    }
  }
}

// Tab and Shift+Tab leave every grid of a dialog for the next control; the chosen row stays.
TEST(DialogTasten, TabLeavesEveryGridWithTheRowUnchanged) {
  DreiFenster d;
  for (const Fenster& f : d.alle) {
    SCOPED_TRACE(f.name);
    std::vector<Station> gitter;
    Modal(f.zeige, [&](QWidget* w) {
      for (const Station& st : Stationen(f))
        if (qobject_cast<QAbstractItemView*>(st.w)) gitter.push_back(st);
      static_cast<QDialog*>(w)->reject();
    });
    if (f.seiten) {
      EXPECT_EQ(gitter.size(), 1u);
    }
    for (const Station& st : gitter)
      for (const int taste : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(taste);
        auto* g = static_cast<QAbstractItemView*>(st.w);
        int vorher = -1, nachher = -2;
        bool weg = false;
        Modal(f.zeige, [&](QWidget* w) {
          EXPECT_TRUE(Erreiche(f, st));
          g->setCurrentIndex(g->model()->index(3, 1 % g->model()->columnCount()));
          vorher = g->currentIndex().row();
          Taste(taste, taste == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
          weg = !g->hasFocus() && w->isAncestorOf(QApplication::focusWidget());
          nachher = g->currentIndex().row();
          static_cast<QDialog*>(w)->reject();
        });
        EXPECT_TRUE(weg);
        EXPECT_EQ(nachher, vorher);
      }
  }
}

// The collector dialog on a project whose values sit at the project file's bounds: 400 and
// 100 000 m², azimuths 360 and -360 (the file takes -360..360), a flow of 1000 l/m²h.
struct AmRand : Katalog {
  AmRand() {
    auto& p = s().plant;
    p.OstWestKollektor = true;
    p.KollektorFlaeche = 400;
    p.KollektorFlaeche2 = 100000;
    p.KollektorFlaecheGesamt = 100400;
    p.KollektorAzimut = 360;
    p.KollektorAzimut2 = -360;
    p.KollektorNeigung2 = 90;
    p.KollektorFlow = 1000;
    p.KollektorMontage = 1;
    s().run.ProjektGeaendert = false;
  }
};

// Paging through every page, by a click on each tab and by Ctrl+Tab round, puts the focus
// into no field and checks none; OK then leaves the project as the file holds it, bit for bit.
TEST(DialogTasten, PagingThenOkAtTheFilesBoundsChangesNothing) {
  AmRand k;
  TFormKollektor koll(k.s(), k.status);
  TFormOrt ort(k.s(), k.synthese);
  const struct {
    const char* name;
    QTabWidget* seiten;
    QPushButton* ok;
    std::function<int()> zeige;
  } faelle[] = {
      {"FormKollektor", koll.PageControl1, koll.ButtonOK, [&] { return koll.Zeige(); }},
      {"FormOrt", ort.PageControl1, ort.ButtonOK, [&] { return ort.Zeige(false); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto zeilen = ProjektZeilenVon(k.s());
    const PlantState vorher = k.s().plant;
    std::vector<std::string> inFeld;
    const int r = Modal(f.zeige, [&](QWidget*) {
      const auto feld = [&] {
        QWidget* w = QApplication::focusWidget();
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
          inFeld.push_back(Name(w) + " on page " + std::to_string(f.seiten->currentIndex()));
      };
      for (int i = 0; i < f.seiten->count(); ++i)
        if (f.seiten->isTabVisible(i)) {
          KlickeSeite(f.seiten, i);
          feld();
        }
      for (int i = 0; i < 2 * f.seiten->count(); ++i) {
        Taste(Qt::Key_Tab, Qt::ControlModifier);
        feld();
      }
      QApplication::processEvents();
      Klick(f.ok);
    });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(inFeld.empty()) << inFeld.front();
    EXPECT_TRUE(k.msgs->shown.empty()) << k.msgs->All();
    EXPECT_EQ(ProjektZeilenVon(k.s()), zeilen);
    const PlantState& p = k.s().plant;
    for (auto feld : {&PlantState::KollektorFlaeche, &PlantState::KollektorFlaeche2, &PlantState::KollektorAzimut,
                      &PlantState::KollektorAzimut2, &PlantState::KollektorNeigung2, &PlantState::KollektorFlow})
      EXPECT_EQ(std::bit_cast<std::uint32_t>(p.*feld), std::bit_cast<std::uint32_t>(vorher.*feld));
  }
}

// Tab through every field of every page, then OK: only what the design's checks on leaving a
// field change is changed, each with its message (area 400 and 100 000 m² to 299,90, flow 1000
// to 150); no azimuth is turned.
TEST(DialogTasten, TabThroughEveryFieldThenOkChangesOnlyWhatTheLeaveChecksChange) {
  AmRand k;
  TFormKollektor koll(k.s(), k.status);
  const auto zeilen = ProjektZeilenVon(k.s());
  std::vector<std::string> besucht;
  const int r = Modal([&] { return koll.Zeige(); }, [&](QWidget*) {
    for (int i = 0; i < koll.PageControl1->count(); ++i) {
      if (!koll.PageControl1->isTabVisible(i)) continue;
      KlickeSeite(koll.PageControl1, i);
      koll.PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
      for (int n = 0; n < 60; ++n) {
        Taste(Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        if (!w || w == koll.PageControl1->tabBar()) break;
        besucht.push_back(Name(w));
      }
    }
    Klick(koll.ButtonOK);
  });
  EXPECT_EQ(r, 1);
  for (const char* feld : {"Edit1", "Edit2", "Edit3", "Edit1Koll2", "Edit2Koll2", "Edit3Koll2", "Edit10", "Edit4"})
    EXPECT_NE(std::find(besucht.begin(), besucht.end(), feld), besucht.end()) << feld;
  std::vector<std::string> texte;
  for (const auto& m : k.msgs->shown) texte.push_back(m.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"Kollektorfläche maximal 300,00 m²", "Kollektorfläche maximal 300,00 m²",
                                             "maximal zulässiger Wert: 150 l/m²h"}));
  const PlantState& p = k.s().plant;
  EXPECT_FLOAT_EQ(p.KollektorFlaeche, 299.9f);
  EXPECT_FLOAT_EQ(p.KollektorFlaeche2, 299.9f);
  EXPECT_FLOAT_EQ(p.KollektorFlow, 150.0f);
  EXPECT_EQ(p.KollektorAzimut, 360.0f);
  EXPECT_EQ(p.KollektorAzimut2, -360.0f);
  EXPECT_EQ(Geaendert(zeilen, ProjektZeilenVon(k.s())),
            (std::set<std::string>{"KollektorFlaeche", "KollektorFlaeche2", "KollektorFlow"}));
}

// Every number or text field Tab reaches, on every page of each dialog: a figure typed far
// beyond any field's range is taken whole or named with a message on leaving, never cut key
// by key or put back without a word (the spin boxes refused digits past their range, the
// module count put a typed 0 back, the pipe length refused a sixth digit).
TEST(DialogTasten, AFigureBeyondAFieldsRangeIsTakenWholeOrNamed) {
  DreiFenster d;
  const QString zahl = "987654321";
  int felder = 0;
  for (const Fenster& f : d.alle) {
    SCOPED_TRACE(f.name);
    const std::vector<Station> stationen = StationenGeoeffnet(f);
    for (const Station& st : stationen) {
      auto* zeile = qobject_cast<QLineEdit*>(st.w);
      auto* spin = qobject_cast<QAbstractSpinBox*>(st.w);
      if (!(zeile && !zeile->isReadOnly()) && !(spin && !spin->isReadOnly())) continue;
      ++felder;
      for (const QString& getippt : {zahl, "-" + zahl, QString("0")}) {
        SCOPED_TRACE(Name(st.w) + " " + getippt.toStdString());
        d.k.msgs->shown.clear();
        QString gezeigt, danach;
        bool erreicht = false;
        Modal(f.zeige, [&](QWidget* w) {
          erreicht = Erreiche(f, st);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(QApplication::focusWidget(), getippt);
          gezeigt = zeile ? zeile->text() : spin->text();
          Taste(Qt::Key_Tab);
          QApplication::processEvents();
          danach = zeile ? zeile->text() : spin->text();
          static_cast<QDialog*>(w)->reject();
        });
        EXPECT_TRUE(erreicht);
        EXPECT_EQ(gezeigt.toStdString(), getippt.toStdString());
        // The figure as shown, without group separators and a decimal part of zeros.
        QString ziffern = danach;
        ziffern.remove('.').remove(' ');
        if (ziffern.contains(',')) ziffern = ziffern.section(',', 0, 0);
        const bool ganz = ziffern == getippt || (getippt == "0" && ziffern == "-0");
        EXPECT_TRUE(ganz || !d.k.msgs->shown.empty())
            << "typed " << getippt.toStdString() << ", shown " << danach.toStdString();
      }
    }
  }
  EXPECT_GE(felder, 14);  // the collector's ten (east-west shown), the shading object's four
}

// The collector's fields: the area's arrows step whole modules past 300 m², and leaving the
// field names the bound; a text that is no number in tilt or azimuth is refused as such and
// the value in force comes back (it once became the minimum, azimuth -180: north).
TEST(FormKollektor, ArrowsPastTheBoundAndTextsThatAreNoNumbersAreNamedOnLeaving) {
  Katalog k;
  k.s().plant.KollektorNeigung = 45;
  k.s().plant.KollektorAzimut = 15;
  TFormKollektor form(k.s(), k.status);
  const float m = ModulFlaecheOderEins(k.s().cat.Kollektoren[1].ModulFlaeche);
  const int ueber300 = static_cast<int>(std::floor(300.0f / m + 1e-4f)) + 1;
  const struct {
    QWidget* feld;
    std::vector<std::pair<int, QString>> tasten;  // keys typed after entering with Tab
    QString vorDemVerlassen;
    const char* meldung;
    QString danach;
  } faelle[] = {
      {form.feld1.flaeche, {{Qt::Key_A, "300"}, {Qt::Key_Up, ""}}, Komma(ueber300 * m, 2),
       "Kollektorfläche maximal 300,00 m²", "299,90"},
      {form.feld1.neigung, {{Qt::Key_Minus, "-"}}, "-", "String enthält keine Zahl", "45,0"},
      {form.feld1.azimut, {{Qt::Key_Minus, "-"}}, "-", "String enthält keine Zahl", "15,0"},
      {form.feld1.azimut, {{Qt::Key_Backspace, ""}}, "", "String enthält keine Zahl", "15,0"},
  };
  Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(Name(f.feld));
      KlickeSeite(form.PageControl1, 1);
      Klick(f.feld);
      auto* text = qobject_cast<QLineEdit*>(f.feld) ? qobject_cast<QLineEdit*>(f.feld) : f.feld->findChild<QLineEdit*>();
      text->selectAll();
      for (const auto& [key, t] : f.tasten) {
        if (key == Qt::Key_A) {  // the text typed, character by character
          test::Tippe(t);
        } else {
          Taste(key, Qt::NoModifier, t);
        }
      }
      EXPECT_EQ(text->text(), f.vorDemVerlassen);
      k.msgs->shown.clear();
      Taste(Qt::Key_Tab);
      QApplication::processEvents();
      EXPECT_TRUE(k.msgs->Contains(f.meldung)) << k.msgs->All();
      EXPECT_EQ(k.msgs->shown.size(), 1u) << k.msgs->All();
      EXPECT_EQ(text->text(), f.danach);
      EXPECT_TRUE(f.feld->hasFocus());
    }
    Taste(Qt::Key_Escape);
    Taste(Qt::Key_Return);
    if (form.isVisible()) form.done(99);
  });
  EXPECT_EQ(k.s().plant.KollektorAzimut, 15.0f);
}

// The count's arrows step the area as the field shows it, typed and not yet left, to the next
// whole module count (2,5 m² modules); a count typed steps from itself.
TEST(FormKollektor, TheCountsArrowsStepATypedArea) {
  Katalog k;
  k.s().cat.Kollektoren[1].ModulFlaeche = 2.5f;
  k.s().plant.KollektorFlaeche = 10;
  TFormKollektor form(k.s(), k.status);
  Modal([&] { return form.Zeige(); }, [&](QWidget*) {
    auto& f = form.feld1;
    const struct {
      QWidget* feld;
      const char* getippt;
      bool auf;
      const char* flaeche;
    } faelle[] = {
        {f.flaeche, "20", true, "22,50"}, {f.flaeche, "20", false, "17,50"}, {f.flaeche, "21", false, "20,00"},
        {f.flaeche, "2*2,5", true, "7,50"}, {f.anzahl, "3", false, "5,00"},
    };
    KlickeSeite(form.PageControl1, 1);
    for (const auto& fall : faelle) {
      SCOPED_TRACE(std::string(fall.getippt) + (fall.auf ? " up" : " down"));
      Klick(fall.feld);
      Taste(Qt::Key_A, Qt::ControlModifier);
      for (QChar c : QString(fall.getippt)) Taste(c == '*' ? Qt::Key_Asterisk : c == ',' ? Qt::Key_Comma : Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
      Klick(f.anzahl, QPoint(f.anzahl->width() - 5, fall.auf ? f.anzahl->height() / 4 : f.anzahl->height() * 3 / 4));
      QApplication::processEvents();
      EXPECT_EQ(f.flaeche->text(), fall.flaeche);
    }
    EXPECT_TRUE(k.msgs->shown.empty()) << k.msgs->All();
    form.ButtonCancel->click();
  });
  EXPECT_FLOAT_EQ(k.s().plant.KollektorFlaeche, 10.0f);
}

// A page change leaves the field the user was in: its check speaks once the new page is up,
// and brings back the field's page whole, the tabs above it showing that page.
TEST(FormKollektor, AnAreaRefusedOnAPageChangeShowsItsPageAndTab) {
  AmRand k;
  TFormKollektor form(k.s(), k.status);
  for (const bool strgTab : {true, false}) {
    SCOPED_TRACE(strgTab ? "Ctrl+Tab" : "tab clicked");
    k.msgs->shown.clear();
    Modal([&] { return form.Zeige(); }, [&](QWidget*) {
      KlickeSeite(form.PageControl1, 1);
      form.PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
      Taste(Qt::Key_Tab);  // from the tabs into the area
      EXPECT_TRUE(form.feld1.flaeche->hasFocus());
      if (strgTab) Taste(Qt::Key_Tab, Qt::ControlModifier);
      else KlickeSeite(form.PageControl1, 2);
      QApplication::processEvents();
      EXPECT_TRUE(k.msgs->Contains("Kollektorfläche maximal 300,00 m²")) << k.msgs->All();
      EXPECT_EQ(form.PageControl1->currentIndex(), 1);
      EXPECT_EQ(form.PageControl1->tabBar()->currentIndex(), 1);
      EXPECT_TRUE(form.feld1.flaeche->isVisible());
      EXPECT_TRUE(form.feld1.flaeche->hasFocus());
      EXPECT_EQ(form.feld1.flaeche->text(), "299,90");
      Taste(Qt::Key_Escape);
      Taste(Qt::Key_Return);
      if (form.isVisible()) form.done(99);
    });
    EXPECT_EQ(k.s().plant.KollektorFlaeche, 400.0f);
  }
}

// Captions the design gives as literals.
TEST(FormKollektor, SecondFieldsCaption) {
  Katalog k;
  TFormKollektor form(k.s(), k.status);
  EXPECT_EQ(form.GroupBoxKoll2->title(), "Kollektorfläche 2. Kollektor");
}

// A shading object entered through the location dialog's button, typed with the keys: an
// object of width or height 0 paints nothing, yet ticks the box and closes the dialog; only
// a distance of 0 is refused, with the design's own message.
TEST(FormSkyObjekt, AnObjectOfNoWidthOrHeightClosesAndTicksTheBox) {
  const struct {
    const char* d;
    const char* h;
    const char* b;
    bool schliesst;
    bool malt;
  } faelle[] = {
      {"10", "10", "0", true, false}, {"10", "0", "20", true, false}, {"10", "10", "20", true, true},
      {"0", "10", "20", false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.d) + " " + f.h + " " + f.b);
    Katalog k;
    k.s().plant.SkyMapAktiv = false;
    TFormOrt ort(k.s(), k.synthese);
    bool offen = false, angekreuzt = false;
    SkyMapGrid karte{};
    Modal([&] { return ort.Zeige(false); }, [&](QWidget*) {
      KlickeSeite(ort.PageControl1, 1);
      test::WhenModal([&](QWidget* dlg) {
        for (const char* t : {f.d, f.h, f.b, "0"}) {  // each field, then Enter moves on
          static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
          test::Tippe(t);
          Taste(Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::focusWidget(), ort.FormSkyObjekt->ButtonOK);
        Taste(Qt::Key_Return);
        offen = dlg->isVisible();
        if (offen) static_cast<QDialog*>(dlg)->reject();
      });
      Klick(ort.BitBtn2);
      angekreuzt = ort.CheckBoxV->isChecked();
      karte = ort.Image1->Karte;
      ort.done(2);
    });
    EXPECT_EQ(offen, !f.schliesst);
    EXPECT_EQ(angekreuzt, f.schliesst);
    EXPECT_EQ(karte != SkyMapGrid{}, f.malt);
    EXPECT_EQ(k.msgs->Contains("Entfernung '0' ?!?"), !f.schliesst) << k.msgs->All();
  }
}

// The grid's pop-up "Bearbeiten" has no action of its own: choosing it opens no editor.
TEST(FormOrt, PopupEditHasNoActionOfItsOwn) {
  Katalog k;
  TFormOrt form(k.s(), k.synthese);
  QStringList eintraege;
  int dialoge = 0;
  Modal([&] { return form.Zeige(false); }, [&](QWidget* w) {
    QTimer waehle;
    QObject::connect(&waehle, &QTimer::timeout, [&] {
      if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        waehle.stop();
        for (QAction* a : m->actions()) eintraege << a->text();
        // The keys go to the menu, which holds the keyboard while it is open.
        for (const int key : {Qt::Key_Down, Qt::Key_Down}) {  // to "Bearbeiten"
          QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
          QApplication::sendEvent(m, &e);
        }
        EXPECT_EQ(m->activeAction() ? m->activeAction()->text() : QString(), QT(TX::FormOrtUnitPopBearbeiten));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(m, &enter);
        if (m->isVisible()) m->close();
      }
      if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != w) {
        ++dialoge;
        static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
      }
    });
    waehle.start(5);
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(20, 20), form.StringGrid1->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(form.StringGrid1->viewport(), &rechts);
    // The dialog takes the focus back once the closed menu's window is gone. The offscreen
    // platform, which grabs no keyboard, may leave no window active after a pop-up: the window
    // system's activation is given back to the dialog, as a desktop's window manager does.
    QElapsedTimer uhr;
    uhr.start();
    do {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      if (!QApplication::focusWidget() && uhr.elapsed() > 200) {
        form.activateWindow();
        QApplication::setActiveWindow(&form);
      }
    } while (!QApplication::focusWidget() && uhr.elapsed() < 3000);
    Taste(Qt::Key_Escape);
    Taste(Qt::Key_Return);
    if (form.isVisible()) form.done(99);
  });
  EXPECT_TRUE(eintraege.contains(QT(TX::FormOrtUnitPopBearbeiten))) << eintraege.join("|").toStdString();
  EXPECT_EQ(dialoge, 0);
}

TEST(KollBild, ModelCodesInTheNameChooseThePictureElseTheKind) {
  const struct { const char* name; bool vrk; const char* bild; } faelle[] = {
      {"Sonnenwerk Flach 2.5", false, "Koll1"}, {"XY Vakuum 30", true, "Koll2"},
      {"Tube CPC 12", true, "Koll3"},           {"Groß 10 m²", false, "Koll1"},
      {"Dach Großfläche", false, "Koll4"},      {"Poolabsorber", false, "Koll5"},
      {"flacher Kollektor", false, "Koll1"},        {"Heat Luft", false, "Koll6"},
      {"Röhre 20", true, "Koll2"},              {"Namenlos", false, "Koll1"},
  };
  for (const auto& f : faelle) {
    TKollektor k;
    k.Name = f.name;
    k.VRK = f.vrk;
    EXPECT_EQ(KollBildName(k), f.bild) << f.name;
  }
  QDir().mkpath(TAV_SCREENS_DIR);
  for (int i = 1; i <= 6; ++i) {
    const QString name = QString("Koll%1").arg(i);
    const QImage& bild = LoadResBitmap(name);
    EXPECT_NE(&bild, &ResBitmapPlaceholder()) << name.toStdString();
    EXPECT_TRUE(bild.save(QStringLiteral(TAV_SCREENS_DIR "/Picture-%1.png").arg(name)));
  }
}

}  // namespace
}  // namespace tav
