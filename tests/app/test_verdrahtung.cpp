// The program as it starts: every hook a window calls is set by the program's own wiring, every
// desktop boundary passes the guard that keeps real dialogs out of a test run, and the EnEV
// form's exchange-file buttons work through the form's own file dialogs (answered here).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/AnlageGrafik.h"
#include "app/Befehle.h"
#include "app/FormAnlage.h"
#include "app/FormPrjAssistent.h"
#include "app/FormProgrammInfo.h"
#include "app/ProjektDialoge.h"
#include "catalogues/ProgrammDateien.h"
#include "catalogues/ui/FormEnerEdit.h"
#include "enev/EnevDatei.h"
#include "enev/ui/FormEnev.h"
#include "foundation/BigIni.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "location/Orte.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Documents.h"
#include "foundation/ui/Drucken.h"
#include "foundation/ui/FolderBrowser.h"
#include "foundation/ui/FormKopftext.h"
#include "results/ui/FormSimErg.h"
#include "simulation/ui/FormMoment.h"
#include "simulation/ui/SimCommands.h"
#include "support/Schreibschutz.h"
#include "tests/app/AppFixture.h"
#include "tests/foundation/ui/ModalDriver.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// The started program's main window with every command wired, shown, as main() leaves it.
Hauptmenu& Gestartet(test::AppFixture& app) {
  VerbindeFenster(*app.window);
  app.window->show();
  return *app.window;
}

void HakenLeeren() {
  SimCommandHooks() = SimHooks{};
  ProjektCommandHooks() = ProjektHooks{};
  EnevCommandHooks() = EnevHooks{};
  enev::EnevProgrammStand() = enev::EnevStand{};
}

// ---- The hook table ---------------------------------------------------------------------

struct Haken {
  std::string fenster, name;
  bool gesetzt;
};

template <class T>
bool Gesetzt(const T& haken) {
  if constexpr (std::is_pointer_v<T>)
    return haken != nullptr;
  else
    return static_cast<bool>(haken);
}

// One row per hook, in the order the names are given.
template <class... T>
void Zeilen(std::vector<Haken>& tabelle, const std::string& fenster, std::vector<const char*> namen,
            const T&... haken) {
  ASSERT_EQ(namen.size(), sizeof...(T)) << fenster;
  std::size_t i = 0;
  ((tabelle.push_back({fenster, namen[i++], Gesetzt(haken)})), ...);
}

// The hooks the windows' headers declare (app/ and every ui/ folder): each member that is a
// std::function or of a type named for one anywhere ("using X = std::function<...>"), and each
// accessor returning a reference to one, by its name. Parameters are no hooks.
std::set<std::string> HakenDerFenster() {
  std::set<std::string> namen;
  const fs::path wurzel = TAV_QUELLEN_DIR;
  std::vector<std::pair<fs::path, bool>> koepfe;  // a header, and whether it is a window's
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(wurzel)) {
    const fs::path rel = fs::relative(e.path(), wurzel);
    const std::string erster = rel.begin()->string();
    if (erster == "tests" || erster.starts_with("build") || erster.starts_with(".") || e.path().extension() != ".h")
      continue;
    koepfe.emplace_back(e.path(), erster == "app" || rel.parent_path().filename() == "ui");
  }
  const auto bezeichner = [](const std::string& t, std::size_t& i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    const std::size_t a = i;
    while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_')) ++i;
    return t.substr(a, i - a);
  };
  const auto weiter = [](const std::string& t, std::size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
  };
  std::vector<std::string> texte;
  std::set<std::string> typen{"std::function"};
  for (const auto& [kopf, fenster] : koepfe) {
    std::ifstream f(kopf);
    std::stringstream text;
    text << f.rdbuf();
    const std::string t = text.str();
    if (fenster) texte.push_back(t);
    // Aliases: "using X = std::function<".
    for (std::size_t pos = t.find("using "); pos != std::string::npos; pos = t.find("using ", pos + 1)) {
      std::size_t i = pos + 6;
      const std::string alias = bezeichner(t, i);
      i = weiter(t, i);
      if (i < t.size() && t[i] == '=' && t.compare(weiter(t, i + 1), 14, "std::function<") == 0) typen.insert(alias);
    }
  }
  for (const std::string& t : texte) {
    for (const std::string& typ : typen) {
      for (std::size_t pos = t.find(typ); pos != std::string::npos; pos = t.find(typ, pos + 1)) {
        // The whole word only, not its alias's own declaration.
        if (pos > 0 && (std::isalnum(static_cast<unsigned char>(t[pos - 1])) || t[pos - 1] == '_' || t[pos - 1] == ':'))
          continue;
        std::size_t i = pos + typ.size();
        if (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_')) continue;
        if (typ == "std::function") {  // past its balanced <...>
          int tiefe = 0;
          for (; i < t.size(); ++i) {
            if (t[i] == '<') ++tiefe;
            if (t[i] == '>' && --tiefe == 0) break;
          }
          ++i;
        }
        i = weiter(t, i);
        const bool referenz = i < t.size() && t[i] == '&';
        if (referenz) ++i;
        const std::string name = bezeichner(t, i);
        if (name.empty()) continue;
        i = weiter(t, i);
        if (referenz && t.compare(i, 2, "()") == 0) i = weiter(t, i + 2);  // an accessor to a hook
        // A member ends with ";" (or an initialiser and ";"); a parameter with "," or ")".
        const std::size_t ende = t.find_first_of(";,)", i);
        if (ende != std::string::npos && t[ende] == ';' && (t[i] == ';' || t[i] == '=' || t[i] == '{'))
          namen.insert(name);
      }
    }
  }
  return namen;
}

// Runs `pruefe` with the modal window `name` (a window of type F) that `oeffne` opens through
// the program's command, then closes it.
template <class F>
void ImFenster(const char* name, const std::function<void()>& oeffne, const std::function<void(F&)>& pruefe) {
  std::string offen;
  test::WhenModal([&](QWidget* dialog) {
    offen = dialog->objectName().toStdString();
    if (auto* f = qobject_cast<F*>(dialog)) pruefe(*f);
    static_cast<QDialog*>(dialog)->reject();
  });
  oeffne();
  EXPECT_EQ(offen, name);
}

// For every window the started program can open, each hook the window calls: set by the
// program's own wiring, never only by a test. The program-wide hook sets are taken apart
// whole (a hook added to one of them without a row here does not compile), the windows' own
// hooks are read while the program's command has the window open, and every hook a window's
// header declares has its row (one added without a row fails).
TEST(Haken, EveryHookAWindowCallsIsSetByTheProgramsWiring) {
  test::AppFixture app;
  Hauptmenu& w = Gestartet(app);
  std::vector<Haken> t;

  {
    const auto& [StatusText, ErgebnisFreigeben, ZeigeErgebnisse, ZeigeErgebnisseModal, InvalidateResults,
                 Klimgen, Momentanleistung] = SimCommandHooks();
    Zeilen(t, "FormSimRun",
           {"StatusText", "ErgebnisFreigeben", "ZeigeErgebnisse", "ZeigeErgebnisseModal", "InvalidateResults",
            "Klimgen", "Momentanleistung"},
           StatusText, ErgebnisFreigeben, ZeigeErgebnisse, ZeigeErgebnisseModal, InvalidateResults, Klimgen,
           Momentanleistung);
    Zeilen(t, "FormOrt", {"StatusText"}, StatusText);  // the shading page's painting hint
  }
  {
    const auto& [Dienste, RefreshSchema, InvalidateResults, ProjektInfo, EinstellungenGeladen] =
        ProjektCommandHooks();
    Zeilen(t, "Projektdialoge", {"Dienste", "RefreshSchema", "InvalidateResults", "ProjektInfo", "EinstellungenGeladen"},
           Dienste, RefreshSchema, InvalidateResults, ProjektInfo, EinstellungenGeladen);
  }
  {
    const auto& [PdfDatei, DruckerDialog, Papier, Status] = DruckHooks();
    (void)Papier;  // a setting, no hook
    Zeilen(t, "Drucken", {"PdfDatei", "DruckerDialog", "Status"}, PdfDatei, DruckerDialog, Status);
  }
  Zeilen(t, "Hauptmenu",
         {"CloseResults", "FormOrt", "FormAnlage", "FormKollektor", "FormOrtEdit", "FormKollektorEdit",
          "KollektorDialogHoehe", "OeffnenDialog", "SpeichernDialog"},
         w.CloseResults, w.FormOrt, w.FormAnlage, w.FormKollektor, w.FormOrtEdit, w.FormKollektorEdit,
         w.KollektorDialogHoehe, w.OeffnenDialog, w.SpeichernDialog);

  const auto befehl = [&w](const char* name) { return [&w, name] { w.findChild<QAction*>(name)->trigger(); }; };
  // The EnEV form, opened by its command.
  ImFenster<TFormEnev>("FormEnev", befehl("Enev"), [&](TFormEnev& f) {
    const auto& [OrtWaehlen, SimRun, Ergebnisse, ProjektGeaendert] = EnevCommandHooks();
    Zeilen(t, "FormEnev", {"OrtWaehlen", "SimRun", "Ergebnisse", "ProjektGeaendert", "OeffnenDialog", "SpeichernDialog"},
           OrtWaehlen, SimRun, Ergebnisse, ProjektGeaendert, f.OeffnenDialog, f.SpeichernDialog);
  });
  // The wizard, opened by its tool button.
  ImFenster<TFormPrjAssistent>(
      "FormPrjAssistent", [&w] { w.findChild<QToolButton*>("SpeedButtonAssistent")->click(); },
      [&](TFormPrjAssistent& f) {
        const auto& [OrtWaehlen, Hilfe] = f.Hooks;
        Zeilen(t, "FormPrjAssistent", {"OrtWaehlen", "Hilfe", "Lauf"}, OrtWaehlen, Hilfe, f.Lauf);
      });
  // The about box, the print set-up and the plant dialog, opened by their menu items.
  ImFenster<TFormProgrammInfo>("FormProgrammInfo", befehl("Info"), [&](TFormProgrammInfo& f) {
    Zeilen(t, "FormProgrammInfo", {"DatenordnerAktion", "Oeffner"}, f.DatenordnerAktion, TFormProgrammInfo::Oeffner());
  });
  ImFenster<TFormKopftext>("FormKopftext", befehl("Druckoptionen"),
                           [&](TFormKopftext& f) { Zeilen(t, "FormKopftext", {"LogoDialog"}, f.LogoDialog); });
  ImFenster<TFormAnlage>("FormAnlage", befehl("Anlage"), [&](TFormAnlage& f) {
    Zeilen(t, "FormAnlage", {"Statuszeile", "luftTemp"}, f.Statuszeile, f.Image1->Daten().luftTemp);
    // The energy-carrier editor, opened by the plant dialog's button.
    auto* knopf = f.findChild<QPushButton*>("EnerBearbeitenSpeedButton");
    ASSERT_NE(knopf, nullptr);
    ImFenster<TFormEnerEdit>("FormEnerEdit", [knopf] { knopf->click(); }, [&](TFormEnerEdit& e) {
      Zeilen(t, "FormEnerEdit", {"NutzgradGeaendert"}, e.NutzgradGeaendert);
    });
  });
  // The results window, as the run window's results button shows it.
  G().run.ErgebnisGueltig = true;
  SimCommandHooks().ZeigeErgebnisse();
  TFormSimErg* erg = nullptr;
  for (QWidget* fenster : QApplication::topLevelWidgets())
    if (fenster->objectName() == "FormSimErg") erg = qobject_cast<TFormSimErg*>(fenster);
  ASSERT_NE(erg, nullptr);
  Zeilen(t, "FormSimErg", {"SchemaBild", "Vektor"}, erg->SchemaBild, erg->SchemaBild ? erg->SchemaBild().Vektor : nullptr);
  erg->close();

  for (const Haken& h : t) EXPECT_TRUE(h.gesetzt) << h.fenster << ": " << h.name << " is not set";
  std::set<std::string> gerudert;
  for (const Haken& h : t) gerudert.insert(h.name);
  const std::set<std::string> deklariert = HakenDerFenster();
  EXPECT_TRUE(deklariert.contains("Statuszeile") && deklariert.contains("OeffnenDialog") && deklariert.contains("Oeffner"))
      << "the headers' hooks were not found";
  for (const std::string& name : deklariert)
    EXPECT_TRUE(gerudert.contains(name)) << name << " is declared as a window's hook but has no row";
  HakenLeeren();
}

// A print that was cancelled or failed leaves no word of the job before it on the main
// window's status line: printed from the instantaneous-output tool, which the program opens
// by its tool button, into a PDF file (or on the printer, where one is installed).
TEST(Haken, ACancelledOrFailedPrintLeavesNoWordOfTheJobBefore) {
  test::AppFixture app;
  Hauptmenu& w = Gestartet(app);
  const TDruckHooks vorher = DruckHooks();
  const QString pdf = QString::fromStdString((app.tmp / "moment.pdf").string());
  QString antwort;  // the file the PDF question answers; empty: cancelled
  DruckHooks().PdfDatei = [&antwort](QWidget*, const QString&) { return antwort; };
  DruckHooks().DruckerDialog = [&antwort](QWidget*, QPrinter& p) {
    p.setOutputFileName(antwort);
    return !antwort.isEmpty();
  };
  ImFenster<TFormMoment>("FormMoment", [&w] { w.findChild<QToolButton*>("SpeedButtonMoment")->click(); },
                         [&](TFormMoment& f) {
                           f.RadioButton3->click();  // 21 June, noon: a day report to print
                           ASSERT_TRUE(f.BitBtnDruck->isEnabled());
                           antwort = pdf;
                           f.BitBtnDruck->click();
                           EXPECT_FALSE(w.statusBar()->currentMessage().isEmpty());
                           antwort.clear();
                           f.BitBtnDruck->click();
                           EXPECT_EQ(w.statusBar()->currentMessage(), "") << "cancelled";
                           if (!DruckerVorhanden()) {
                             antwort = pdf;
                             f.BitBtnDruck->click();
                             antwort = "/nonexistent/folder/moment.pdf";
                             f.BitBtnDruck->click();
                             EXPECT_EQ(w.statusBar()->currentMessage(), "") << "failed";
                             EXPECT_TRUE(app.msgs->Contains("/nonexistent/folder/moment.pdf")) << app.msgs->All();
                           }
                         });
  DruckHooks() = vorher;
  HakenLeeren();
}

// ---- The desktop boundaries ---------------------------------------------------------------

// Every default that reaches the desktop passes the guard first: with a guard that refuses,
// each answers as cancelled without showing anything, and the guard heard its name.
TEST(Haken, EveryDesktopBoundaryPassesTheGuard) {
  test::AppFixture app;
  Hauptmenu& w = Gestartet(app);
  std::vector<std::string> gehoert;
  const DesktopWaechter testlauf = SetDesktopWaechter([&](const char* grenze) {
    gehoert.emplace_back(grenze);
    return false;
  });
  const struct {
    const char* grenze;
    std::function<bool()> abgesagt;  // true: answered as cancelled
  } faelle[] = {
      {"Datei öffnen", [&] { return w.OeffnenDialog("x", "", "", "").isEmpty(); }},
      {"Datei speichern", [&] { return w.SpeichernDialog("x", "", "", "").isEmpty(); }},
      {"Datei öffnen", [&] { return FormEnev(&w)->OeffnenDialog("x", "", "enevxsim.dat", "").isEmpty(); }},
      {"Datei speichern", [&] { return FormEnev(&w)->SpeichernDialog("x", "", "enevxsim.dat", "").isEmpty(); }},
      {"Datei öffnen", [&] { return FormKopftext().LogoDialog(&w, "").isEmpty(); }},
      {"PDF-Datei", [&] { return DruckHooks().PdfDatei(&w, "x.pdf").isEmpty(); }},
      {"Druckerdialog",
       [&] {
         QPrinter p;
         return !DruckHooks().DruckerDialog(&w, p);
       }},
      {"Ordnerauswahl", [&] { return !TFolderBrowser(&w, "x", false, true, "").Execute(); }},
      {"Adresse öffnen", [&] { return !TFormProgrammInfo::Oeffner()("http://example.org"); }},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.grenze);
    gehoert.clear();
    EXPECT_TRUE(c.abgesagt());
    EXPECT_EQ(gehoert, std::vector<std::string>{c.grenze});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  // A document handed to the desktop: refused, so the cover letter names the failure.
  const fs::path brief = app.tmp / "Brief.doc";
  app.tmp.Write("Brief.doc", "x");
  gehoert.clear();
  OpenCoverLetter(brief.string());
  EXPECT_EQ(gehoert, std::vector<std::string>{"Dokument öffnen"});
  EXPECT_TRUE(app.msgs->Contains("Fehler beim Öffnen des Anschreibens!")) << app.msgs->All();
  SetDesktopWaechter(testlauf);
  HakenLeeren();
}

// ---- The EnEV form's exchange file, through the program's wiring ----------------------------

struct DialogAufruf {
  QString caption, ordner, name, filter;
};

// A file dialog answered by script: records the call and answers `antwort` (empty: Cancel).
TFormEnev::DateiDialog Skript(std::vector<DialogAufruf>& aufrufe, const std::string& antwort) {
  return [&aufrufe, antwort](const QString& c, const QString& o, const QString& n, const QString& f) {
    aufrufe.push_back({c, o, n, f});
    return QString::fromStdString(antwort);
  };
}

void Tippe(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  e->insert(text);
  emit e->editingFinished();
}

void Waehle(QGroupBox* gruppe, int item) {
  gruppe->findChild<QButtonGroup*>()->button(item)->click();
}

// What the form shows: every field's text, every choice and DIN button.
std::vector<std::string> Ansicht(TFormEnev& f) {
  std::vector<std::string> a;
  for (QLineEdit* e : f.findChildren<QLineEdit*>()) a.push_back(e->objectName().toStdString() + "=" + e->text().toStdString());
  for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
    if (b->isCheckable()) a.push_back(b->objectName().toStdString() + (b->isChecked() ? " an" : " aus"));
  return a;
}

// Opens the EnEV form through its command, runs `tue` in it and closes it with "Ende".
void MitEnevForm(Hauptmenu& w, const std::function<void(TFormEnev&)>& tue) {
  bool offen = false;
  test::WhenModal([&](QWidget* dialog) {
    auto* f = qobject_cast<TFormEnev*>(dialog);
    ASSERT_NE(f, nullptr);
    offen = true;
    tue(*f);
    f->ButtonEnde->click();
  });
  w.findChild<QAction*>("Enev")->trigger();
  EXPECT_TRUE(offen);
}

class EnevDateien : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Ordner());
    G().settings.EnEVDir = Ordner() + "/";
  }
  void TearDown() override { HakenLeeren(); }
  std::string Ordner() const { return (app.tmp / "austausch").string(); }
  std::string Datei(const std::string& name) const { return Ordner() + "/" + name; }

  test::AppFixture app;
  Hauptmenu& w = Gestartet(app);
  std::vector<DialogAufruf> aufrufe;
};

// "EnEV-Daten speichern" writes the exchange file (".dat" added to a name without one) and
// "EnEV-Daten laden" of that file gives back every figure the form showed; both dialogs start
// in the exchange folder with "enevxsim.dat", which becomes the chosen file's folder.
TEST_F(EnevDateien, SavingAndLoadingGiveBackTheFormsFigures) {
  G().settings.EnEVDir = app.tmp.path().string() + "/";
  std::vector<std::string> gespeichert, geladen;
  MitEnevForm(w, [&](TFormEnev& f) {
    f.SpeichernDialog = Skript(aufrufe, Datei("export"));
    f.OeffnenDialog = Skript(aufrufe, Datei("export.dat"));
    Tippe(f.EditA_N, "240,00");
    Tippe(f.EditAC, "8,00");
    Tippe(f.Edit5, "1,50");
    for (QGroupBox* g : {f.RadioGroupZ, f.RadioGroupV, f.RadioGroupNachheiz, f.RadioGroupS}) Waehle(g, 1);
    gespeichert = Ansicht(f);
    f.BitBtnEnEVExport->click();
    EXPECT_TRUE(fs::exists(Datei("export.dat")));
    EXPECT_EQ(G().settings.EnEVDir, Ordner() + "/");
    Tippe(f.EditA_N, "100");
    Tippe(f.EditAC, "6");
    Tippe(f.Edit5, "2");
    for (QGroupBox* g : {f.RadioGroupZ, f.RadioGroupV, f.RadioGroupNachheiz, f.RadioGroupS}) Waehle(g, 0);
    ASSERT_NE(Ansicht(f), gespeichert);
    f.BitBtnEnEVImport->click();
    geladen = Ansicht(f);
  });
  EXPECT_EQ(geladen, gespeichert);
  ASSERT_EQ(aufrufe.size(), 2u);
  const QString caption[] = {"EnEV-Daten speichern", "EnEV-Daten laden"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(aufrufe[i].caption, caption[i]);
    EXPECT_EQ(aufrufe[i].name, "enevxsim.dat");
    EXPECT_TRUE(aufrufe[i].filter.startsWith("EnEV-Dateien (*.DAT")) << aufrufe[i].filter.toStdString();
  }
  EXPECT_EQ(aufrufe[0].ordner.toStdString(), app.tmp.path().string() + "/");
  EXPECT_EQ(aufrufe[1].ordner.toStdString(), Ordner() + "/");
  TBigIniFile ini(Datei("export.dat"));
  EXPECT_EQ(ini.ReadString(enev::kSektionImport, "Nutzflaeche", ""), "240");
  EXPECT_EQ(ini.ReadString(enev::kSektionImport, "KollektorFlaeche", ""), "8");
  EXPECT_EQ(ini.ReadString(enev::kSektionImport, "qBs", ""), "1,5");
  ini.DiscardChanges();
  // The area shown is the one the form closed with.
  EXPECT_FLOAT_EQ(G().plant.KollektorFlaeche, 8.0f);
  EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
}

// Saving into an existing exchange file replaces only this program's keys: an outside
// program's collector, its own keys and sections stay as they were.
TEST_F(EnevDateien, SavingKeepsTheOutsideProgramsSections) {
  const std::string kollektor =
      "[Kollektor]\r\nHersteller=Fremdwerk\r\nModell=FW 1\r\nQuelle=SPF\r\nEta0=0,8\r\nK1=3,2\r\nK2=0,015\r\n"
      "IAM50=0,92\r\nWkapC=7\r\nVRK=0\r\nAModul=2,3\r\n";
  app.tmp.Write("austausch/enevxsim.dat", kollektor +
                                              "[EnEV -> Sim]\r\nKollektorNeigung=33\r\nEigenerSchluessel=x\r\n"
                                              "[Fremd]\r\na=1\r\n");
  app.msgs->answers = {mrYes};
  MitEnevForm(w, [&](TFormEnev& f) {
    f.SpeichernDialog = Skript(aufrufe, Datei("enevxsim.dat"));
    f.BitBtnEnEVExport->click();
  });
  const std::string text = app.tmp.Read("austausch/enevxsim.dat");
  EXPECT_NE(text.find(kollektor), std::string::npos) << text;
  EXPECT_NE(text.find("[Fremd]\r\na=1\r\n"), std::string::npos) << text;
  TBigIniFile ini(Datei("enevxsim.dat"));
  EXPECT_EQ(ini.ReadString(enev::kSektionImport, "KollektorNeigung", ""), "33");
  EXPECT_EQ(ini.ReadString(enev::kSektionImport, "EigenerSchluessel", ""), "x");
  EXPECT_TRUE(ini.ValueExists(enev::kSektionImport, "Nutzflaeche"));
  EXPECT_TRUE(ini.ValueExists(enev::kSektionParameter, "KollektorFlaeche"));
  ini.DiscardChanges();
  // Only the question before overwriting was shown.
  ASSERT_EQ(app.msgs->shown.size(), 1u) << app.msgs->All();
  EXPECT_EQ(app.msgs->shown[0].text, "Die Datei " + Datei("enevxsim.dat") + " ist schon vorhanden. Überschreiben?");
}

// A cancelled dialog changes neither the project, nor the form, nor the exchange folder, and
// writes nothing.
TEST_F(EnevDateien, ACancelledDialogChangesNothing) {
  app.tmp.Write("austausch/enevxsim.dat", "[EnEV -> Sim]\r\nNutzflaeche=333\r\nKollektorFlaeche=12\r\n");
  const std::string alt = app.tmp.Read("austausch/enevxsim.dat");
  MitEnevForm(w, [&](TFormEnev& f) {
    f.OeffnenDialog = Skript(aufrufe, "");
    f.SpeichernDialog = Skript(aufrufe, "");
    Tippe(f.EditAC, "8");
    f.SpeedButton2->click();  // the DIN value of IAM
    f.RadioButtonGA->click();
    const std::vector<std::string> form = Ansicht(f);
    const PlantState projekt = G().plant;
    const bool geaendert = G().run.ProjektGeaendert;
    for (QPushButton* knopf : {f.BitBtnEnEVImport, f.BitBtnEnEVExport}) {
      SCOPED_TRACE(knopf->objectName().toStdString());
      knopf->click();
      EXPECT_EQ(Ansicht(f), form);
      EXPECT_EQ(G().plant.KollektorFlaeche, projekt.KollektorFlaeche);
      EXPECT_EQ(G().plant.ProjektName, projekt.ProjektName);
      EXPECT_EQ(G().plant.KollIAM50, projekt.KollIAM50);
      EXPECT_EQ(G().run.ProjektGeaendert, geaendert);
      EXPECT_EQ(G().settings.EnEVDir, Ordner() + "/");
    }
  });
  EXPECT_EQ(aufrufe.size(), 2u);
  EXPECT_EQ(app.tmp.Read("austausch/enevxsim.dat"), alt);
  EXPECT_EQ(std::distance(fs::directory_iterator(Ordner()), fs::directory_iterator()), 1);
  EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
}

// A write that fails is named with the file, and the old file stays whole.
TEST_F(EnevDateien, AFailedWriteIsNamedAndLeavesTheOldFile) {
  app.tmp.Write("austausch/enevxsim.dat", "[EnEV -> Sim]\r\nNutzflaeche=333\r\n[Kollektor]\r\nHersteller=A\r\n");
  const std::string alt = app.tmp.Read("austausch/enevxsim.dat");
  app.msgs->answers = {mrYes};
  {
    const test::OhneSchreibrecht gesperrt(Datei("enevxsim.dat"));
    MitEnevForm(w, [&](TFormEnev& f) {
      f.SpeichernDialog = Skript(aufrufe, Datei("enevxsim.dat"));
      f.BitBtnEnEVExport->click();
    });
  }
  EXPECT_EQ(app.tmp.Read("austausch/enevxsim.dat"), alt);
  ASSERT_EQ(app.msgs->shown.size(), 2u) << app.msgs->All();
  EXPECT_TRUE(app.msgs->Contains("Die Datei " + Datei("enevxsim.dat") + " konnte nicht geschrieben werden."))
      << app.msgs->All();
}

// The program's own files by name, each with the kind its refusal names: the start's copy
// list, the names it makes files under, the language files, weather files of each hemisphere
// and side, and the print logo the settings name. The exchange file is the one that takes the
// data.
std::vector<std::pair<std::string, ProgrammDateiArt>> EigeneDateien(const std::string& logo) {
  using A = ProgrammDateiArt;
  std::vector<std::pair<std::string, A>> dateien = {
      {std::string(IniDateiName), A::Einstellungen}, {std::string(ProjekteDatei), A::Projektdatei},
      {std::string(KopfDatei), A::Kopfzeilen},       {std::string(LogoDatei), A::Drucklogo},
      {std::string(KlimgenTextDatei), A::WetterText}, {std::string(FragebogenDatei), A::Unterlage},
      {std::string(AnschreibenDatei), A::Unterlage}, {logo, A::Drucklogo}};
  for (std::string_view name : {OrteDatei, KollDatei, KollDacDatei, OrteNeuDatei, KollNeuDatei, RohrDatei,
                                ProfilDatei, SpeicherDatei, PaketDatei})
    dateien.emplace_back(name, A::Katalog);
  // The rest of the copy list: the energy carriers of every language.
  for (const std::string& name : GelieferteDateien())
    if (name != EnevSimDatei && std::none_of(dateien.begin(), dateien.end(), [&](const auto& d) { return d.first == name; }))
      dateien.emplace_back(name, A::Katalog);
  for (int l = 1; l <= kMaxSprachen; ++l)
    dateien.emplace_back(LanguageFileName(std::string(SprachTabelle[l].Name)), A::Sprachdatei);
  for (const auto& [breite, laenge] : {std::pair{48.0, 7.9}, {-33.9, 18.4}, {40.4, -3.7}, {-34.6, -58.4},
                                       {0.0, 0.0}, {78.2, -179.9}})
    dateien.emplace_back(MakeWetterDateiName(breite, laenge), A::Wetterdatei);
  return dateien;
}

std::string Bytes(const fs::path& datei) {
  std::ifstream f(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// "EnEV-Daten speichern" onto any of the program's own files, in the data folder and in the
// program folder, refuses before the question whether to overwrite, names file and kind, and
// leaves the file byte for byte; so too the settings' print logo where it lies. A user's own
// file of a name like the program's ("Energieausweis.dat") is asked about and written.
TEST_F(EnevDateien, TheProgramsOwnFilesAreRefusedBeforeTheQuestion) {
  const fs::path logo = app.tmp / "logos" / "Firmenlogo.jpg";
  fs::create_directories(logo.parent_path());
  G().settings.DrucklogoDatei = logo.string();
  std::string inhalt(4000, '\0');
  for (std::size_t i = 0; i < inhalt.size(); ++i) inhalt[i] = static_cast<char>(i * 7 % 251);
  std::vector<fs::path> ziele = {logo};
  std::vector<std::string> arten = {T(TX::ProgDateiLogo)};
  for (const std::string& ordner : {G().folders.DatenDir, G().folders.ProgDir})
    for (const auto& [name, art] : EigeneDateien(logo.filename().string())) {
      ziele.push_back(fs::path(ordner) / name);
      arten.push_back(T(ArtText(art)));
    }
  for (const fs::path& ziel : ziele) std::ofstream(ziel, std::ios::binary) << inhalt;
  const fs::path eigene = fs::path(G().folders.DatenDir) / "Energieausweis.dat";
  std::ofstream(eigene, std::ios::binary) << "[Notiz]\r\nText=meins\r\n";
  MitEnevForm(w, [&](TFormEnev& f) {
    for (std::size_t i = 0; i < ziele.size(); ++i) {
      SCOPED_TRACE(ziele[i].string());
      app.msgs->shown.clear();
      f.SpeichernDialog = Skript(aufrufe, ziele[i].string());
      f.BitBtnEnEVExport->click();
      EXPECT_EQ(Bytes(ziele[i]), inhalt);
      ASSERT_EQ(app.msgs->shown.size(), 1u) << app.msgs->All();
      const std::string& text = app.msgs->shown[0].text;
      EXPECT_EQ(app.msgs->shown[0].buttons, mbOKOnly) << text;
      EXPECT_NE(text.find(ziele[i].string() + " ist eine Datei des Programms ("), std::string::npos) << text;
      EXPECT_NE(text.find("(" + arten[i] + ")"), std::string::npos) << text;
    }
    app.msgs->shown.clear();
    app.msgs->answers = {mrYes};
    f.SpeichernDialog = Skript(aufrufe, eigene.string());
    f.BitBtnEnEVExport->click();
  });
  ASSERT_EQ(app.msgs->shown.size(), 1u) << app.msgs->All();
  EXPECT_NE(app.msgs->shown[0].text.find("Überschreiben?"), std::string::npos);
  TBigIniFile ini(eigene.string());
  EXPECT_EQ(ini.ReadString("Notiz", "Text", ""), "meins");
  EXPECT_TRUE(ini.ValueExists(enev::kSektionImport, "Nutzflaeche"));
  ini.DiscardChanges();
}

}  // namespace
}  // namespace tav
