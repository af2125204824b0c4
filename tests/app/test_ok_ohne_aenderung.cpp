// Every window opened from the main window and closed with OK (or its closing button) without a
// change leaves the data folder's files byte for byte and the project's values bit for bit, over
// stored projects at the edges of the project file's ranges: fields never refuse or round away
// what the program itself wrote. Also: a kept dialog reopened after a Cancel has its own
// default button, and an exported project imports as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Befehle.h"
#include "app/FormAnlage.h"
#include "app/ProjektDialoge.h"
#include "catalogues/Energie.h"
#include "catalogues/KatalogDienste.h"
#include "project/ProjektDatei.h"
#include "project/ProjektLaden.h"
#include "simulation/DayDriver.h"
#include "simulation/PlantParams.h"
#include "simulation/ui/SimCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/app/Zustand.h"
#include "tests/foundation/ui/ModalDriver.h"

namespace tav {
namespace {

using test::Dateien;
using test::Stand;

struct Zustand {
  const char* name;
  std::function<void(TavState&)> setze;
};

int EnergieNr(const TavState& g, float winter) {
  for (int i = 1; i <= g.cat.EnergieAnzahl; ++i)
    if (g.cat.Energietraeger[static_cast<std::size_t>(i)].NutzgradWinter == winter) return i;
  return 0;
}

const std::vector<Zustand>& Zustaende() {
  static const std::vector<Zustand> z = {
      {"a 400 m² plant", [](TavState& g) {
         g.plant.KollektorFlaeche = g.plant.KollektorFlaecheGesamt = 400.0f;
       }},
      {"a 10 000 m² plant with the largest stores", [](TavState& g) {
         SetAnlgParam(g.plant, 7);
         g.plant.KollektorFlaeche = g.plant.KollektorFlaecheGesamt = 10000.0f;
         g.plant.SpeicherAnz = 3;
         g.plant.Speicher1vol = 1e7f;
         g.plant.Speicher2vol = 1e7f;
         g.plant.Heizwaermebedarf = 1e11f;
         // The heating power that annual demand implies here: a design the dialog's check keeps.
         ResultState r;
         CalcHeizbedarfMonat(r, g.loc, 1000.0f, g.plant.HeizTnorm, g.plant.Heizgrenztemp);
         g.plant.HeizQnorm = g.plant.Heizwaermebedarf / r.HeizbedarfMonat[13] * 1000.0f;
         g.plant.Solarkreislaenge = 5000.0f;
       }},
      {"a 100 000 m² plant with the largest enlargement factor the file holds", [](TavState& g) {
         g.plant.KollektorFlaeche = g.plant.KollektorFlaecheGesamt = 100000.0f;
         g.plant.KAfaktor = 255;
       }},
      {"an east-west plant of 2 x 5000 m²", [](TavState& g) {
         g.plant.OstWestKollektor = true;
         g.plant.KollektorFlaeche = g.plant.KollektorFlaeche2 = 5000.0f;
         g.plant.KollektorFlaecheGesamt = 10000.0f;
         g.plant.KollektorAzimut2 = -90.0f;
         g.plant.KollektorNeigung2 = 30.0f;
       }},
      {"the heat pump (350/370/400 %)", [](TavState& g) { SelectEnergie(g, EnergieNr(g, 350)); }},
      {"the condensing boiler (103 %)", [](TavState& g) { SelectEnergie(g, EnergieNr(g, 103)); }},
      {"values finer than the fields show", [](TavState& g) {
         g.plant.KollektorFlaeche = g.plant.KollektorFlaecheGesamt = 11.725f;
         g.plant.KollektorNeigung = 32.25f;
         g.plant.KollektorAzimut = -12.35f;
         g.plant.KollektorFlow = 24.35f;
         g.plant.Solarkreislaenge = 12.345f;
       }},
      {"values the file takes beyond what a field takes when typed", [](TavState& g) {
         g.plant.KollektorFlow = 10.0f;
         g.plant.KollektorAzimut = 200.0f;
         g.plant.Maximaltemp = 180.0f;
         g.plant.KAfaktor = 10;
       }},
  };
  return z;
}

struct Fenster {
  const char* befehl;
  const char* knopf;  // the button that closes it as the user would without a change
  bool modal = true;  // else a tool window beside the main window
};

// Every window of the main window's menus that shows the project's values.
const Fenster kFenster[] = {
    {"Anlage", "ButtonOK"},         {"Energie", "ButtonOK"},          {"Kollektor", "ButtonOK"},
    {"Ort", "ButtonOK"},            {"Optionen", "ButtonOK"},         {"Projektinfo", "ButtonOK"},
    {"Waehlen", "ButtonOK"},        {"Druckoptionen", "ButtonOK"},    {"Warmwasser", "Button1", false},
    {"Solarkreisvolumen", "Button1"}, {"AbsorberDrehung", "ButtonEnde"},
};

class OkOhneAenderung : public ::testing::Test {
 protected:
  test::AppFixture app;
  void SetUp() override {
    VerbindeFenster(*app.window);
    app.window->show();
    // The print set-up's header lines as it writes them (it creates the file at its first OK).
    std::ofstream(app.Daten("Kopf.txt"), std::ios::binary) << "Solar GmbH\r\nAm Markt 1\r\n12345 Sonnenstadt\r\nTel. 0123\r\n";
  }
  void TearDown() override {
    SimCommandHooks() = SimHooks{};
    ProjektCommandHooks() = ProjektHooks{};
  }
  // The state saved by the program and loaded again, so that it is what the file holds.
  // The started program's standard project with one edge on it.
  void Speichere(const Zustand& z) {
    TavState& g = G();
    if (standard_.empty()) standard_ = Dateien(g.folders.DatenDir).at("Projekte.dat");
    std::ofstream(app.Daten("Projekte.dat"), std::ios::binary) << standard_;
    KatalogDienste d = app.window->Dienste();
    LoadProjekt(g, d);
    z.setze(g);
    g.run.ProjektGeaendert = true;
    ASSERT_TRUE(WriteProjektDat(ProjektDateiPfad(g), g, d));
    LoadProjekt(g, d);
    g.run.ProjektGeaendert = false;
  }
  std::string standard_;
  void Lade() {
    KatalogDienste d = app.window->Dienste();
    LoadProjekt(G(), d);
  }
};

TEST_F(OkOhneAenderung, EveryWindowKeepsFilesAndValuesAtTheEdgesOfTheirRanges) {
  for (const Zustand& z : Zustaende()) {
    SCOPED_TRACE(z.name);
    Speichere(z);
    const auto dateien = Dateien(G().folders.DatenDir);
    const auto stand = Stand();
    for (const Fenster& f : kFenster) {
      SCOPED_TRACE(f.befehl);
      app.msgs->shown.clear();
      bool offen = false, zu = false;
      if (f.modal) test::WhenModal([&](QWidget* d) {
        offen = true;
        for (QPushButton* knopf : d->findChildren<QPushButton*>(f.knopf))
          if (knopf->window() == d) knopf->click();  // not that of an editor it holds
        zu = !d->isVisible();
        if (!zu) static_cast<QDialog*>(d)->reject();
      });
      QAction* a = app.window->findChild<QAction*>(f.befehl);
      ASSERT_TRUE(a);
      if (a->isVisible()) {
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
      } else {  // a hidden command (its key only): the command itself
        ASSERT_EQ(std::string(f.befehl), "AbsorberDrehung");
        AbsorberDrehungBefehl(app.window.get());
      }
      if (!offen) {  // a tool window beside the main window
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* knopf = w->isVisible() && w != app.window.get() ? w->findChild<QPushButton*>(f.knopf) : nullptr;
          if (!knopf || knopf->window() != w) continue;
          offen = true;
          knopf->click();
          zu = !w->isVisible();
        }
      }
      EXPECT_TRUE(offen);
      EXPECT_TRUE(zu) << "the window refused to close: " << app.msgs->All();
      EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
      EXPECT_EQ(Stand(), stand);
      const auto danach = Dateien(G().folders.DatenDir);
      for (const auto& [name, inhalt] : danach)
        EXPECT_TRUE(dateien.count(name) && dateien.at(name) == inhalt) << name << " changed";
      EXPECT_EQ(danach.size(), dateien.size());
      Lade();  // the next window from the stored state again
    }
  }
}

// The main window's dialogs are made once and kept. An opening closed through Cancel, which
// had the focus then, must not leave Cancel the default button of the next opening, where
// Enter would close as Cancel and lose what was set (the options and the print set-up did).
TEST_F(OkOhneAenderung, KeptDialogsOpenWithTheirOwnDefaultButtonAfterACancel) {
  const auto standard = [](QWidget* d) {
    std::string namen;
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->window() == d && b->isDefault()) namen += (namen.empty() ? "" : " ") + b->objectName().toStdString();
    return namen;
  };
  for (const char* befehl : {"Anlage", "Kollektor", "Ort", "Optionen", "Projektinfo", "Waehlen", "Druckoptionen"}) {
    SCOPED_TRACE(befehl);
    QAction* a = app.window->findChild<QAction*>(befehl);
    std::string erst, dann;
    for (std::string* knoepfe : {&erst, &dann}) {
      test::WhenModal([&](QWidget* d) {
        *knoepfe = standard(d);
        auto* abbrechen = d->findChild<QPushButton*>("ButtonCancel");
        ASSERT_TRUE(abbrechen);
        abbrechen->setFocus(Qt::MouseFocusReason);  // as a click gives it
        abbrechen->click();
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
      });
      a->trigger();
    }
    EXPECT_EQ(erst, "ButtonOK");
    EXPECT_EQ(dann, erst);
  }
}

// The export writes the open project into a file of the user's; its import brings it back as
// a project of its own, with every value as exported (only the name may be made unique).
TEST_F(OkOhneAenderung, AnExportedProjectImportsAsItWas) {
  const std::filesystem::path datei = app.tmp / "export.dat";
  Hauptmenu& w = *app.window;
  w.SpeichernDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    return QString::fromStdString(datei.string());
  };
  w.OeffnenDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    return QString::fromStdString(datei.string());
  };
  const auto ohneName = [] {
    auto z = Stand();
    std::erase_if(z, [](const auto& zeile) { return zeile.first == "ProjektName"; });
    return z;
  };
  for (const Zustand& z : Zustaende()) {
    SCOPED_TRACE(z.name);
    Speichere(z);
    std::filesystem::remove(datei);
    const auto stand = ohneName();
    const std::int32_t nummer = G().settings.ProjektNummer;
    app.msgs->shown.clear();
    w.ExportProjekt->trigger();
    w.ImportProjekt->trigger();
    EXPECT_NE(G().settings.ProjektNummer, nummer) << "imported as a project of its own";
    EXPECT_EQ(ohneName(), stand);
    EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
    G().settings.ProjektNummer = nummer;
  }
}

}  // namespace
}  // namespace tav
