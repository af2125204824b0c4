// The main window: the close question, the language menu, new projects and their limit,
// the project export's overwrite question, the menu items with their states, and the
// window's picture per plant type.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "catalogues/KatalogDienste.h"
#include "location/Orte.h"
#include "project/ProjektLaden.h"
#include "foundation/Language.h"
#include "foundation/ui/SysUtilsQt.h"
#include "tests/foundation/ui/ModalDriver.h"
#include "tests/app/AppFixture.h"
#include "support/Schreibschutz.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the CRLF line ends stay as written and byte-for-byte
// comparisons hold. A file that cannot be opened yields an empty string, because inserting an
// unopened stream buffer copies nothing.
std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// --- Closing ------------------------------------------------------------------------------

struct CloseFall {
  const char* name;
  // Whether the project is marked changed before closing. Only then is the project renamed, so the
  // save question is expected exactly in these rows.
  bool geaendert;
  int antwort;           // scripted answer of the save question
  bool schreibFehler;    // the project file cannot be written
  // Expected: the new name "Umbenannt" can be found in Projekte.dat after the close.
  bool projektGeschrieben;
  // Expected: Tavrel.ini exists after the close. The test deletes it beforehand, so its existence
  // shows that this close wrote it.
  bool settingsGeschrieben;
  // Expected return value of close(), and also whether the window is hidden afterwards.
  bool geschlossen;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const CloseFall& f, std::ostream* os) { *os << f.name; }

// Runs the same close test once for each CloseFall row of the instantiation below.
class CloseQuestion : public ::testing::TestWithParam<CloseFall> {};

TEST_P(CloseQuestion, WritesAndClosesAsAnswered) {
  const CloseFall& f = GetParam();
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  w.show();
  const fs::path projekte = app.Daten("Projekte.dat");
  const fs::path ini = app.Daten("Tavrel.ini");
  // Removing the ini first makes fs::exists at the end a proof of this close's write, not of an
  // earlier one.
  fs::remove(ini);
  if (f.geaendert) {
    G().plant.ProjektName = "Umbenannt";
    G().run.ProjektGeaendert = true;
  }
  if (f.schreibFehler) {
    // A folder in the place of the project file: no rewrite can succeed.
    fs::remove(projekte);
    fs::create_directory(projekte);
  }
  // Clearing the recorded messages makes shown[0] the first message of the close itself. answers
  // queues the scripted reply for the save question.
  app.msgs->shown.clear();
  app.msgs->answers = {f.antwort};

  // QWidget::close returns whether the widget really closed. A close refused by the handler leaves
  // it visible, and the next check tests that too.
  const bool geschlossen = w.close();

  EXPECT_EQ(geschlossen, f.geschlossen);
  EXPECT_EQ(!w.isVisible(), f.geschlossen);
  // Counts as asked only if the first message is the save question. An empty list means nothing
  // was asked.
  const bool gefragt = !app.msgs->shown.empty() && app.msgs->shown[0].text == "Projektdaten speichern?";
  EXPECT_EQ(gefragt, f.geaendert) << app.msgs->All();
  // The directory in place of Projekte.dat cannot be read as a file, so that row checks instead
  // for at least the question plus the error report.
  if (!f.schreibFehler)
    EXPECT_EQ(Lies(projekte).find("Umbenannt") != std::string::npos, f.projektGeschrieben);
  else
    EXPECT_GE(app.msgs->shown.size(), 2u) << "the failed write is reported";
  EXPECT_EQ(fs::exists(ini), f.settingsGeschrieben);
}

// Traced rows: "Abbrechen" is changed with Cancel, so nothing is written, no ini appears and the
// window stays open. "JaMitSchreibfehler" answers Yes, but the write fails, so the window also
// stays open and no settings are written. The last lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Hauptmenu, CloseQuestion,
    ::testing::Values(CloseFall{"Unveraendert", false, mrYes, false, false, true, true},
                      CloseFall{"Ja", true, mrYes, false, true, true, true},
                      CloseFall{"Nein", true, mrNo, false, false, true, true},
                      CloseFall{"Abbrechen", true, mrCancel, false, false, false, false},
                      CloseFall{"JaMitSchreibfehler", true, mrYes, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Language menu ------------------------------------------------------------------------

TEST(Hauptmenu, LanguageMenuFromTheProgramFolder) {
  // The setup callback writes two language files into the program folder before the window is
  // built. Only english.dat carries a SpracheCaption entry.
  test::AppFixture app([](const test::TempDir& tmp) {
    tmp.Write("prog/english.dat",
              "[Tavrel]\r\nSpracheCaption=&English\r\nHmenuDatei=&File\r\n");
    tmp.Write("prog/francais.dat", "[Tavrel]\r\nHmenuDatei=&Fichier\r\n");
  });
  Hauptmenu& w = *app.window;
  // Indexes the Sprache action array. The test expects the English file at slot 3 and the French
  // file at slot 5.
  const auto item = [&](int i) { return w.Sprache[i]; };
  // German is always there, also without its file; others only with theirs.
  EXPECT_TRUE(item(kDeutschNr)->isVisible());
  EXPECT_EQ(item(kDeutschNr)->text(), "&Deutsch");
  EXPECT_TRUE(item(kDeutschNr)->isChecked());
  EXPECT_TRUE(item(3)->isVisible());
  EXPECT_EQ(item(3)->text(), "&English");
  EXPECT_TRUE(item(5)->isVisible());
  // Although francais.dat has no SpracheCaption entry, its item still reads "&Francais".
  EXPECT_EQ(item(5)->text(), "&Francais");
  // Each listed slot has no file in the program folder and stays hidden.
  for (int i : {1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_FALSE(item(i)->isVisible()) << i;
  EXPECT_EQ(w.Datei->title(), "&Datei");

  // Choosing English retitles the File menu from the file's HmenuDatei entry, checks that item and
  // stores the file's stem "english" in the settings.
  item(3)->trigger();
  EXPECT_EQ(w.Datei->title(), "&File");
  EXPECT_TRUE(item(3)->isChecked());
  EXPECT_EQ(G().settings.Sprache, "english");
  // Switching back restores the German captions without any German file.
  item(kDeutschNr)->trigger();
  EXPECT_EQ(w.Datei->title(), "&Datei");
  // Neither switch may raise a message.
  EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
}

// --- New project --------------------------------------------------------------------------

TEST(NeuesProjekt, ConfirmedWritesAndLoadsTheNewProject) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  // Registered before the trigger, because the dialog opens inside the triggered call. The handler
  // checks the proposal, types a name and confirms.
  test::WhenModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Neues Projekt");
    auto* name = d->findChild<QLineEdit*>("Edit1");
    // The proposal is the standard name plus the number the new project will get: with one project
    // present, that number is 2.
    EXPECT_EQ(name->text(), "Standard-Solaranlage (2)");
    name->setText("Neubau");
    test::Click(d, "ButtonOK");
  });
  w.Neu->trigger();
  // One project grows to two, and the new one becomes the current number 2. It has just been
  // written, so it is not marked as changed, and its section appears in the file.
  EXPECT_EQ(G().cat.ProjektAnzahl, 2);
  EXPECT_EQ(G().settings.ProjektNummer, 2);
  EXPECT_EQ(G().plant.ProjektName, "Neubau");
  EXPECT_FALSE(G().run.ProjektGeaendert);
  EXPECT_NE(Lies(app.Daten("Projekte.dat")).find("[Projekt 2]"), std::string::npos);
}

TEST(NeuesProjekt, CancelledRestoresAndWritesNothing) {
  test::AppFixture app;
  // Snapshot of the file, compared byte for byte after the cancel.
  const std::string vorher = Lies(app.Daten("Projekte.dat"));
  test::WhenModal([](QWidget* d) { test::Click(d, "ButtonCancel"); });
  // Called directly, not through the action. The cancel must leave the count, the current number,
  // the name and the file exactly as they were.
  app.window->NeuesProjekt();
  EXPECT_EQ(G().cat.ProjektAnzahl, 1);
  EXPECT_EQ(G().settings.ProjektNummer, 1);
  EXPECT_EQ(G().plant.ProjektName, "Standard-Solaranlage");
  EXPECT_FALSE(G().run.ProjektGeaendert);
  EXPECT_EQ(Lies(app.Daten("Projekte.dat")), vorher);
}

TEST(NeuesProjekt, The600thProjectDisablesTheCommand) {
  test::AppFixture app;
  // 599 copies of the standard project.
  const std::string datei = Lies(app.Daten("Projekte.dat"));
  // Locates the header of the only project. The body is everything after that header's line end.
  const std::size_t kopf = datei.find("[Projekt 1]");
  ASSERT_NE(kopf, std::string::npos);
  const std::string rumpf = datei.substr(datei.find('\n', kopf) + 1);
  std::string alle;
  // Prefixes the same body with numbered headers, e.g. n = 2 gives "[Projekt 2]\r\n" followed by
  // the body.
  for (int n = 1; n <= 599; ++n) alle += "[Projekt " + std::to_string(n) + "]\r\n" + rumpf;
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before LoadProjekt reads it.
  std::ofstream(app.Daten("Projekte.dat"), std::ios::binary) << alle;
  // Reloads the projects so that ProjektAnzahl reflects the 599 sections just written.
  KatalogDienste d(NullStatus(), app.wetter);
  LoadProjekt(G(), d);
  ASSERT_EQ(G().cat.ProjektAnzahl, 599);
  // FormShow re-evaluates the command state. At 599 projects the command is still enabled.
  app.window->FormShow();
  EXPECT_TRUE(app.window->Neu->isEnabled());
  EXPECT_TRUE(app.window->SpeedButtonNeu->isEnabled());

  test::WhenModal([](QWidget* d) { test::Click(d, "ButtonOK"); });
  // Adding the 600th project disables both the menu item and the tool button.
  app.window->NeuesProjekt();
  EXPECT_EQ(G().cat.ProjektAnzahl, 600);
  EXPECT_EQ(G().settings.ProjektNummer, 600);
  EXPECT_FALSE(app.window->Neu->isEnabled());
  EXPECT_FALSE(app.window->SpeedButtonNeu->isEnabled());

  app.msgs->shown.clear();
  // Calling the method directly gets past the disabled action. It still refuses with one message
  // and leaves the count at 600, so the limit is also checked inside the method.
  app.window->NeuesProjekt();
  ASSERT_EQ(app.msgs->shown.size(), 1u);
  EXPECT_EQ(app.msgs->shown[0].text, "Maximale Anzahl von Einträgen erreicht!");
  EXPECT_EQ(G().cat.ProjektAnzahl, 600);
}

TEST(Hauptmenu, ProjectInfoCancelChangesNothing) {
  test::AppFixture app;
  // The name is edited and the dialog is then cancelled. Afterwards the name is unchanged, the
  // project is not marked as changed, and Abbruch is set.
  test::WhenModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Projekt-Info");
    d->findChild<QLineEdit*>("Edit1")->setText("Anders");
    test::Click(d, "ButtonCancel");
  });
  app.window->Projektinfo->trigger();
  EXPECT_EQ(G().plant.ProjektName, "Standard-Solaranlage");
  EXPECT_FALSE(G().run.ProjektGeaendert);
  EXPECT_TRUE(G().run.Abbruch);
}

// --- Export -------------------------------------------------------------------------------

TEST(Hauptmenu, ExportAsksBeforeOverwritingTheSameNumber) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  const fs::path ziel = app.tmp / "export.dat";
  QString vorschlag;
  // Replaces the save dialog: it records the proposed file name (third argument) and always
  // returns the same target path, so no real dialog opens.
  w.SpeichernDialog = [&](const QString&, const QString&, const QString& name, const QString&) {
    vorschlag = name;
    return QString::fromStdString(ziel.string());
  };
  // Marked as changed before the export, to show that exporting does not count as saving the data
  // folder's copy.
  G().run.ProjektGeaendert = true;
  w.ExportProjekt->trigger();  // new file: no question
  // The proposal is "Tavrel_" plus the project name plus ".dat".
  EXPECT_EQ(vorschlag, "Tavrel_Standard-Solaranlage.dat");
  EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
  EXPECT_NE(Lies(ziel).find("[Projekt 1]"), std::string::npos);
  EXPECT_TRUE(G().run.ProjektGeaendert) << "the data folder's copy is still unsaved";

  // The renamed project is exported to the file that already holds project 1. The question quotes
  // the name stored in the file, not the new one, and No leaves the file's project in place.
  G().plant.ProjektName = "Zweiter Stand";
  app.msgs->answers = {mrNo};
  w.ExportProjekt->trigger();
  ASSERT_EQ(app.msgs->shown.size(), 1u);
  EXPECT_EQ(app.msgs->shown[0].text, "Projekt 1 \"Standard-Solaranlage\" überschreiben?");
  EXPECT_EQ(app.msgs->shown[0].buttons, mbYesNoKeep);  // Enter keeps the file's project
  EXPECT_EQ(Lies(ziel).find("Zweiter Stand"), std::string::npos);

  // Yes overwrites. ImportDir then becomes the target's folder with a trailing slash.
  app.msgs->answers = {mrYes};
  w.ExportProjekt->trigger();
  EXPECT_NE(Lies(ziel).find("Zweiter Stand"), std::string::npos);
  EXPECT_EQ(G().settings.ImportDir, app.tmp.path().string() + "/");

  // The number in any spelling the reader takes is that project: asked, named, kept on "No".
  for (const char* sektion : {"[Projekt 01]", "[projekt  1]"}) {
    SCOPED_TRACE(sektion);
    // Each variant replaces the whole file with one section whose header spells the number
    // differently, under another project name.
    const std::string andere = std::string(sektion) + "\r\nProjektName=Haus am See\r\n\r\n";
    {
      std::ofstream out(ziel, std::ios::binary | std::ios::trunc);
      out << andere;
    }
    app.msgs->shown.clear();
    app.msgs->answers = {mrNo};
    w.ExportProjekt->trigger();
    ASSERT_EQ(app.msgs->shown.size(), 1u) << app.msgs->All();
    EXPECT_EQ(app.msgs->shown[0].text, "Projekt 1 \"Haus am See\" überschreiben?");
    // After No, the file is byte-identical to what was written. The inner block above closed the
    // stream before the export ran.
    EXPECT_EQ(Lies(ziel), andere);
  }
}

// The export writes into none of the program's own files (the same rule as the EnEV save's,
// whose test goes over every kind): a weather file and a catalogue stay byte for byte and the
// refusal names their kind; a file of the user's own beside them is written.
TEST(Hauptmenu, ExportRefusesTheProgramsOwnFiles) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  fs::path ziel;
  // Returns ziel as it stands at trigger time, because it is captured by reference and changed per
  // case.
  w.SpeichernDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    return QString::fromStdString(ziel.string());
  };
  // The explicit length of 10 keeps the embedded zero byte in the string, followed by 300 further
  // bytes.
  const std::string inhalt = std::string("Klimgen\0\x01\x02", 10) + std::string(300, '\x7f');
  const struct {
    std::string name;
    TX art;
  } faelle[] = {{MakeWetterDateiName(48.0, 7.9), TX::ProgDateiWetter}, {std::string(OrteDatei), TX::ProgDateiKatalog}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ziel = app.Daten(f.name);
    {
      std::ofstream out(ziel, std::ios::binary | std::ios::trunc);
      out << inhalt;
    }
    app.msgs->shown.clear();
    w.ExportProjekt->trigger();
    // The program file is untouched, and the single message names its path and kind.
    EXPECT_EQ(Lies(ziel), inhalt);
    ASSERT_EQ(app.msgs->shown.size(), 1u) << app.msgs->All();
    EXPECT_EQ(app.msgs->shown[0].text,
              ziel.string() + " ist eine Datei des Programms (" + T(f.art) + ") und nimmt kein Projekt auf.");
  }
  // A file of another name in the same data folder is not the program's own and receives the
  // project.
  ziel = app.Daten("Energieausweis.dat");
  app.msgs->shown.clear();
  w.ExportProjekt->trigger();
  EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
  EXPECT_NE(Lies(ziel).find("[Projekt 1]"), std::string::npos);
}

// --- Imports ------------------------------------------------------------------------------

struct ImportFall {
  const char* name;
  // Scripted reply to the save question asked before importing.
  int antwort;           // to "Aktuelle Projektdaten speichern?"
  // Expected: the unsaved marker "ungespeichert" reaches the data folder's Projekte.dat.
  bool gespeichert;      // the open project was written first
  // Expected: the import adds the file's one project, bringing the count from 1 to 2.
  bool importiert;
};

void PrintTo(const ImportFall& f, std::ostream* os) { *os << f.name; }

// Runs the import test once for each ImportFall row below.
class ProjectImport : public ::testing::TestWithParam<ImportFall> {};

TEST_P(ProjectImport, ModifiedProjectIsOfferedForSavingFirst) {
  const ImportFall& f = GetParam();
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  // The source is a copy of the data folder's own project file, placed in another folder, so it
  // holds exactly one project.
  const fs::path quelle = app.tmp / "fremd" / "Projekte.dat";
  fs::create_directories(quelle.parent_path());
  fs::copy_file(app.Daten("Projekte.dat"), quelle);
  w.OeffnenDialog = [&](const QString&, const QString&, const QString&, const QString& filter) {
    EXPECT_EQ(filter, "Tavrel-Projektdateien (*.DAT *.dat)");
    return QString::fromStdString(quelle.string());
  };
  // Marks an unsaved change that can be found in the file only if the save question was answered
  // Yes.
  G().plant.Info2 = "ungespeichert";
  G().run.ProjektGeaendert = true;
  app.msgs->answers = {f.antwort};
  w.ImportProjekt->trigger();
  ASSERT_FALSE(app.msgs->shown.empty());
  EXPECT_EQ(app.msgs->shown[0].text, "Aktuelle Projektdaten speichern?");
  const std::string datei = Lies(app.Daten("Projekte.dat"));
  EXPECT_EQ(datei.find("ungespeichert") != std::string::npos, f.gespeichert);
  EXPECT_EQ(G().cat.ProjektAnzahl, f.importiert ? 2 : 1);
  // ImportDir follows the chosen file's folder in every row, Cancel included.
  EXPECT_EQ(G().settings.ImportDir, quelle.parent_path().string() + "/");
}

INSTANTIATE_TEST_SUITE_P(Hauptmenu, ProjectImport,
                         ::testing::Values(ImportFall{"Ja", mrYes, true, true},
                                           ImportFall{"Nein", mrNo, false, true},
                                           ImportFall{"Abbrechen", mrCancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file dialogs of the import and export commands are titled with the command's caption
// without its accelerator mark.
TEST(Hauptmenu, FileDialogTitlesShowNoAccelerator) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  QString titel;
  // Records the title and returns an empty name, as a cancelled dialog would, so none of the
  // commands imports anything.
  const auto merke = [&titel](const QString& t, const QString&, const QString&, const QString&) {
    titel = t;
    return QString();
  };
  w.OeffnenDialog = merke;
  w.SpeichernDialog = merke;
  // The six import and export commands, including the hidden ones.
  for (QAction* a : {w.ImportProjekt, w.ExportProjekt, w.KolldatImport, w.OrtedatImport, w.Meteonorm4dat,
                     w.MN5hourdat}) {
    titel.clear();
    a->trigger();
    EXPECT_EQ(titel, QString(a->text()).remove('&')) << a->objectName().toStdString();
    EXPECT_FALSE(titel.isEmpty() || titel.contains('&')) << titel.toStdString();
  }
  // DialogTitle turns "&&" into a literal "&" and drops a single "&": "A && B &Orte.dat" gives "A
  // & B Orte.dat". QString::remove('&') would drop both characters of "&&", so the two agree only
  // on captions without a doubled mark.
  EXPECT_EQ(DialogTitle("A && B &Orte.dat"), "A & B Orte.dat");
}

TEST(Hauptmenu, WeatherImportMakesTheNewLocationCurrent) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  // Builds a monthly file: header lines, a quoted location name, a coordinate line, three filler
  // lines, then twelve tab-separated rows. For m = 1 the row is "1\t31\t0\t0\t-2.5\t99\t\r\n".
  std::string text = "Meteonorm\r\nVersion 4\r\n\r\n\"Teststadt\"\r\n48.0,-7.9,269,\r\nx\r\ny\r\nz\r\n";
  for (int m = 1; m <= 12; ++m)
    text += std::to_string(m) + "\t" + std::to_string(30 + m) + "\t0\t0\t" + std::to_string(m - 3) +
            ".5\t99\t\r\n";
  app.tmp.Write("meteo.dat", text);
  // A file that the reader rejects.
  app.tmp.Write("kaputt.dat", "nichts\r\n");
  QString datei;
  w.OeffnenDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    return datei;
  };
  // Baselines: the number of locations and how often weather synthesis has run so far.
  const int orte = G().cat.OrtAnzahl;
  const int synthesen = app.wetter.aufrufe;

  // The rejected file raises a message, adds no location, keeps the current location "Freiburg"
  // and leaves the project unchanged.
  datei = QString::fromStdString((app.tmp / "kaputt.dat").string());
  app.msgs->shown.clear();
  w.Meteonorm4dat->trigger();
  EXPECT_FALSE(app.msgs->shown.empty()) << "the reader reports the rejected file";
  EXPECT_EQ(G().cat.OrtAnzahl, orte);
  EXPECT_EQ(G().plant.Standort, "Freiburg");
  EXPECT_FALSE(G().run.ProjektGeaendert);

  // The accepted file appends the location at position orte + 1, makes it current, runs synthesis
  // once more, marks the project changed and remembers the file's folder.
  datei = QString::fromStdString((app.tmp / "meteo.dat").string());
  w.Meteonorm4dat->trigger();
  EXPECT_EQ(G().cat.OrtAnzahl, orte + 1);
  EXPECT_EQ(G().plant.OrtNr, orte + 1);
  EXPECT_EQ(G().plant.Standort, "Teststadt");
  EXPECT_EQ(app.wetter.aufrufe, synthesen + 1) << "the new location gets its own weather years";
  EXPECT_TRUE(G().run.SolarklimadatenOK);
  EXPECT_TRUE(G().run.ProjektGeaendert);
  EXPECT_EQ(G().settings.MeteoDir, app.tmp.path().string() + "/");

  // MeteoImport is false again once the command has finished.
  EXPECT_FALSE(G().run.MeteoImport);
}

// A weather import, hourly or monthly, makes the results stale once a file was chosen,
// whether it took a location or took nothing (a file refused, a full list, a catalogue that
// could not be written: each says why); a cancelled file dialog leaves them as they were.
TEST(Hauptmenu, AWeatherImportMakesTheResultsStaleWhetherOrNotItTookALocation) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  std::string monat = "Meteonorm\r\nVersion 4\r\n\r\n\"Neustadt\"\r\n48.0,-7.9,269,\r\nx\r\ny\r\nz\r\n";
  for (int m = 1; m <= 12; ++m)
    monat += std::to_string(m) + "\t" + std::to_string(30 + m) + "\t0\t0\t" + std::to_string(m) + ".5\t99\t\r\n";
  // Hourly file: a quoted name, a coordinate line, a free line, a column header, then 8760 rows of
  // the hour number, 100 and 5.
  std::string stunde = "\"Neustadt GM\"\n48.0,7.9,269,-1\nfrei\nhy\tG_Gh\tTa\n";
  for (int h = 1; h <= 8760; ++h) stunde += std::to_string(h) + "\t100\t5\n";
  app.tmp.Write("monat.dat", monat);
  app.tmp.Write("stunde.dat", stunde);
  app.tmp.Write("kaputt.dat", "nichts\r\n");
  QString datei;
  w.OeffnenDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    return datei;
  };
  enum class Liste { Frei, Voll, Schreibgeschuetzt };
  const struct {
    const char* fall;
    QAction* befehl;
    const char* datei;  // nullptr: the file dialog cancelled
    Liste liste;
    bool genommen;      // a location taken
  } faelle[] = {
      {"monthly, dialog cancelled", w.Meteonorm4dat, nullptr, Liste::Frei, false},
      {"hourly, dialog cancelled", w.MN5hourdat, nullptr, Liste::Frei, false},
      {"monthly, file refused", w.Meteonorm4dat, "kaputt.dat", Liste::Frei, false},
      {"hourly, file refused", w.MN5hourdat, "kaputt.dat", Liste::Frei, false},
      {"monthly, list full", w.Meteonorm4dat, "monat.dat", Liste::Voll, false},
      {"hourly, list full", w.MN5hourdat, "stunde.dat", Liste::Voll, false},
      {"monthly, catalogue not written", w.Meteonorm4dat, "monat.dat", Liste::Schreibgeschuetzt, false},
      {"hourly, catalogue not written", w.MN5hourdat, "stunde.dat", Liste::Schreibgeschuetzt, false},
      {"monthly, taken", w.Meteonorm4dat, "monat.dat", Liste::Frei, true},
      {"hourly, taken", w.MN5hourdat, "stunde.dat", Liste::Frei, true},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.fall);
    // A null entry gives an empty QString, which the command treats as a cancelled dialog.
    datei = c.datei ? QString::fromStdString((app.tmp / c.datei).string()) : QString();
    // Results are made valid and the command enabled before each case, so any change afterwards
    // comes from this import alone.
    G().run.ErgebnisGueltig = true;
    w.Ergebnis->setEnabled(true);
    app.msgs->shown.clear();
    const int orte = G().cat.OrtAnzahl;
    // Fills the list to kMaxOrte, and the line after the trigger restores the real count so the
    // final count check compares against the baseline.
    if (c.liste == Liste::Voll) G().cat.OrtAnzahl = kMaxOrte;
    {
      // The optional creates the write guard only in the write-protected case. It lives only
      // inside this block, which ends right after the trigger.
      std::optional<test::OhneSchreibrecht> schutz;
      if (c.liste == Liste::Schreibgeschuetzt) schutz.emplace(G().folders.DatenDir);
      c.befehl->trigger();
    }
    if (c.liste == Liste::Voll) G().cat.OrtAnzahl = orte;
    const bool abgebrochen = c.datei == nullptr;
    // Silent exactly when the dialog was cancelled or a location was taken. Every other outcome
    // must explain itself.
    EXPECT_EQ(app.msgs->shown.empty(), abgebrochen || c.genommen) << "an import that took nothing says why";
    // Results stay valid, and the results command stays enabled, only when the dialog was
    // cancelled.
    EXPECT_EQ(G().run.ErgebnisGueltig, abgebrochen);
    EXPECT_EQ(w.Ergebnis->isEnabled(), abgebrochen);
    EXPECT_EQ(G().cat.OrtAnzahl, orte + (c.genommen ? 1 : 0));
  }
}

TEST(Hauptmenu, HelpRevealsTheWeatherImportButtonAfterTheCodeWord) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  // The window is shown because a child's isVisible also needs its window to be visible.
  w.show();
  int hilfe = 0;
  // Replaces the help handler with a counter, so the checks see only the reveal, which happens
  // despite the new wiring.
  w.WireCommand("Hilfe1", [&] { ++hilfe; });
  w.Hilfe1->trigger();
  EXPECT_FALSE(w.SpeedButtonMeteoImport->isVisible());
  G().run.MeteoFreigabe = true;
  // With MeteoFreigabe set, the same help command now reveals the weather import button.
  w.Hilfe1->trigger();
  EXPECT_EQ(hilfe, 2);
  EXPECT_TRUE(w.SpeedButtonMeteoImport->isVisible());
}

TEST(Hauptmenu, StoredPlacementOffEveryScreenComesBack) {
  test::AppFixture app([](const test::TempDir&) {});
  // A stored placement with coordinates of 9000, far off every screen.
  G().settings.HMPos = TFensterPos{false, 700, 9000, 9000, 900};
  app.window->FormShow();
  const QRect g = app.window->geometry();
  // After FormShow the window overlaps the primary screen's available area and is no wider than
  // it.
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(g));
  EXPECT_LE(g.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
}

// A first start has no stored placement: the window opens maximised until the user stores
// another placement by closing it otherwise.
TEST(Hauptmenu, MaximisedByDefaultUntilAnotherPlacementIsStored) {
  test::AppFixture app([](const test::TempDir&) {});
  const struct {
    TFensterPos pos;
    bool maximiert;
  } faelle[] = {
      {TFensterPos{false, 630, 0, 0, 800}, true},     // nothing stored
      {TFensterPos{false, 600, 50, 40, 900}, false},  // a normal placement
      {TFensterPos{true, 600, 50, 40, 900}, true},    // left maximised
  };
  // Large screen for the table rows. The last check switches to a small screen.
  G().screen.KleinerBildschirm = false;
  for (const auto& fall : faelle) {
    G().settings.HMPos = fall.pos;
    // Prints the row's Links value so that a failing row can be identified.
    EXPECT_EQ(app.window->StartsMaximised(), fall.maximiert) << fall.pos.Links;
  }
  // A screen at most 800 pixels wide cuts the window to 800 x 600 instead.
  G().screen.KleinerBildschirm = true;
  G().settings.HMPos = faelle[0].pos;
  // On a small screen, even the nothing-stored placement does not start maximised.
  EXPECT_FALSE(app.window->StartsMaximised());
}

// --- Menus and tool buttons ---------------------------------------------------------------

TEST(Hauptmenu, MenuItemsWithCaptionsShortcutsAndStates) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  struct Item {
    const char* name;
    const char* caption;
    QKeySequence kurz;
    bool sichtbar;
    bool aktiv;
  };
  // Each action is looked up by object name, with its expected caption, shortcut, visibility and
  // enabled state at start.
  const Item items[] = {
      {"Neu", "&Neues Projekt", QKeySequence("Ctrl+N"), true, true},
      {"Projektinfo", "&Projekt-Info", QKeySequence("Ctrl+I"), true, true},
      {"Waehlen", "&Wählen", QKeySequence("Ctrl+O"), true, false},
      {"Speichern", "&Speichern", QKeySequence("Ctrl+S"), true, true},
      {"Loeschen", "&Löschen", {}, true, false},
      {"ImportProjekt", "&Import", {}, true, true},
      {"ExportProjekt", "&Export", {}, true, true},
      {"Datenordner", "Daten&ordner", {}, false, false},
      {"Druckoptionen", "&Druckoptionen", {}, true, false},
      {"Beenden", "&Beenden", {}, true, true},
      {"Momentanleistung", "&Momentanleistung", {}, true, true},
      {"AnlagenSimulation", "&Anlagensimulation", {}, true, true},
      {"Start", "&START", QKeySequence("F5"), true, false},
      {"Ergebnis", "&Ergebnis", QKeySequence("F6"), true, false},
      {"Optionen", "&Optionen", {}, true, false},
      {"Ort", "&Ort", {}, true, false},
      {"Anlage", "&Anlage", {}, true, false},
      {"Energie", "&Energie", {}, true, false},
      {"Kollektor", "&Kollektor", {}, true, false},
      {"AbsorberDrehung", "Absorber-D&rehung", QKeySequence("Ctrl+R"), false, false},
      {"Warmwasser", "&Warmwasser", QKeySequence("Ctrl+W"), true, false},
      {"Solarkreisvolumen", "Solarkreis&volumen", QKeySequence("Ctrl+V"), true, false},
      {"Enev", "&EnEV", QKeySequence("Ctrl+E"), true, false},
      {"KolldatImport", "&Koll.dat", {}, false, true},
      {"OrtedatImport", "&Orte.dat", {}, true, true},
      {"Meteonorm4dat", "&Meteo.dat (MN4)", {}, false, true},
      {"MN5hourdat", "Met&hour.dat (MN5/MN6)", {}, false, true},
      {"Info", "&Info", {}, true, false},
      {"Hilfe1", "     &?", {}, true, false},
      {"GrafikKopieren", "&Grafik kopieren", {}, true, true},
  };
  for (const Item& i : items) {
    auto* a = w.findChild<QAction*>(i.name);
    ASSERT_NE(a, nullptr) << i.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(i.caption)) << i.name;
    EXPECT_EQ(a->shortcut(), i.kurz) << i.name;
    // Hidden actions here are Datenordner, AbsorberDrehung, KolldatImport, Meteonorm4dat and
    // MN5hourdat.
    EXPECT_EQ(a->isVisible(), i.sichtbar) << i.name;
    // Qt counts a hidden item as disabled; what it does shows below.
    if (i.sichtbar) {
      EXPECT_EQ(a->isEnabled(), i.aktiv) << i.name;
    }
  }
  // The hidden imports work (their short-cuts and later menus reach them).
  int dialoge = 0;
  // Counts the dialog calls and returns an empty name, so the hidden imports open their dialog but
  // import nothing.
  w.OeffnenDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    ++dialoge;
    return QString();
  };
  for (QAction* a : {w.KolldatImport, w.Meteonorm4dat, w.MN5hourdat}) a->trigger();
  EXPECT_EQ(dialoge, 3);
  // The simulation mode is checked at start. Choosing Momentanleistung sets RechenModus to 2 and
  // unchecks simulation, as in an exclusive group.
  EXPECT_TRUE(w.AnlagenSimulation->isChecked());
  w.Momentanleistung->trigger();
  EXPECT_EQ(G().run.RechenModus, 2);
  EXPECT_FALSE(w.AnlagenSimulation->isChecked());

  struct Knopf {
    QToolButton* b;
    const char* caption;
    bool sichtbar;
    bool aktiv;
  };
  const Knopf knoepfe[] = {
      {w.SpeedButtonNeu, "", true, true},           {w.SpeedButtonOeffnen, "", true, false},
      {w.SpeedButtonSpeichern, "", true, true},     {w.SpeedButtonAssistent, "Assistent", true, false},
      {w.SpeedButtonOrt, "Ort", true, false},       {w.SpeedButtonAnlage, "Anlage", true, false},
      {w.SpeedButtonKollektor, "Kollektor", true, false},
      {w.SpeedButtonMeteoImport, "", false, true},  {w.SpeedButtonMoment, "&Moment", true, false},
      {w.SpeedButtonSimulation, "&Simulation", true, false},
      {w.SpeedButtonENEV, "EnE&V", true, false},
  };
  // Showing the window is needed for the tool buttons' isVisible checks. Only the weather import
  // button stays hidden.
  w.show();
  for (const Knopf& k : knoepfe) {
    EXPECT_EQ(k.b->text(), QString::fromUtf8(k.caption)) << k.b->objectName().toStdString();
    EXPECT_EQ(k.b->isVisible(), k.sichtbar) << k.b->objectName().toStdString();
    EXPECT_EQ(k.b->isEnabled(), k.aktiv) << k.b->objectName().toStdString();
  }
  EXPECT_EQ(w.SpeedButtonAnlage->toolTip(), "Anlagendaten ändern");
  EXPECT_EQ(w.SpeedButtonENEV->toolTip(), "Berechnung nach DIN 4701-10");
}

TEST(Hauptmenu, WiredCommandEnablesItemAndButtonAndMarksTheButton) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  w.show();
  int aufrufe = 0;
  bool markiert = false;
  // WireCommand attaches the handler to both the menu item and the tool button and enables both.
  // During the call the handler records whether the orange marker sits visibly at the button's x
  // position.
  w.WireCommand("Enev", [&] {
    ++aufrufe;
    markiert = w.ShapeOrange->isVisible() && w.ShapeOrange->x() == w.SpeedButtonENEV->x();
  });
  EXPECT_TRUE(w.Enev->isEnabled());
  EXPECT_TRUE(w.SpeedButtonENEV->isEnabled());
  w.SpeedButtonENEV->click();
  EXPECT_EQ(aufrufe, 1);
  EXPECT_TRUE(markiert);
  // The marker is hidden again once the handler returns.
  EXPECT_FALSE(w.ShapeOrange->isVisible());
  w.Enev->trigger();
  EXPECT_EQ(aufrufe, 2);

  // The results command waits for results; invalidating them takes it away again.
  w.WireCommand("Ergebnis", [] {});
  // The wired results command stays disabled until results are valid.
  EXPECT_FALSE(w.Ergebnis->isEnabled());
  G().run.ErgebnisGueltig = true;
  w.Ergebnis->setEnabled(true);
  int geschlossen = 0;
  w.CloseResults = [&] { ++geschlossen; };
  // Invalidating disables the command, clears the flag and calls CloseResults exactly once.
  w.InvalidateResults();
  EXPECT_FALSE(w.Ergebnis->isEnabled());
  EXPECT_FALSE(G().run.ErgebnisGueltig);
  EXPECT_EQ(geschlossen, 1);

  // A command built here is replaced, not doubled, by a window wired later.
  const std::string vorher = Lies(app.Daten("Projekte.dat"));
  G().plant.ProjektName = "Nicht direkt";
  int speichern = 0;
  // Rewiring Speichern replaces the built-in save. Both triggers reach only the new handler, and
  // the file stays unchanged despite the renamed project.
  w.WireCommand("Speichern", [&] { ++speichern; });
  w.Speichern->trigger();
  w.SpeedButtonSpeichern->click();
  EXPECT_EQ(speichern, 2);
  EXPECT_EQ(Lies(app.Daten("Projekte.dat")), vorher);
}

TEST(Hauptmenu, SetUpChainContinuesWhileDialogsAskForIt) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  std::vector<std::string> folge;
  // Returns a dialog that records its name and sets WeiterModus. name and weiter are captured by
  // value because the returned lambda outlives this call's parameters.
  const auto dialog = [&](const char* name, bool weiter) {
    return [&, name, weiter] {
      folge.push_back(name);
      G().run.WeiterModus = weiter;
    };
  };
  w.FormOrt = dialog("Ort", true);
  // Wraps the Anlage dialog and appends "/Energie" only when called with true. The chain below
  // records plain "Anlage", so it calls it with false.
  w.FormAnlage = [&, d = dialog("Anlage", true)](bool energie) {
    d();
    if (energie) folge.back() += "/Energie";
  };
  w.FormKollektor = dialog("Kollektor", true);
  G().run.RechenModus = 2;
  w.WireCommand("Speichern", [&] { folge.push_back("Speichern"); });
  w.WireCommand("SpeedButtonSimulation", [&] { folge.push_back("Simulation"); });
  w.WireCommand("Enev", [&] { folge.push_back("EnEV"); });
  // Enables the chain's items and the Ort button.
  w.UpdateChainEnabled();
  for (QAction* a : {w.Ort, w.Anlage, w.Energie, w.Kollektor}) EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(w.SpeedButtonOrt->isEnabled());

  // Because each dialog leaves WeiterModus true, one click runs Ort, Anlage, Kollektor, save and
  // simulation in that order. At the end WeiterModus is false and the marker is hidden.
  w.SpeedButtonOrt->click();
  EXPECT_EQ(folge,
            (std::vector<std::string>{"Ort", "Anlage", "Kollektor", "Speichern", "Simulation"}));
  EXPECT_FALSE(G().run.WeiterModus);
  EXPECT_FALSE(w.ShapeOrange->isVisible());
  // The simulation button set its mode, and the radio items followed.
  EXPECT_EQ(G().run.RechenModus, 3);
  EXPECT_TRUE(w.AnlagenSimulation->isChecked());
  EXPECT_FALSE(w.Momentanleistung->isChecked());

  folge.clear();
  // With EnevStart set, the chain ends at EnEV instead of the simulation.
  G().run.EnevStart = true;
  w.Kollektor->trigger();
  EXPECT_EQ(folge, (std::vector<std::string>{"Kollektor", "Speichern", "EnEV"}));
  folge.clear();
  // This replacement records "Energie" when called with true and never sets WeiterModus, so
  // Energie runs that single dialog and the chain goes no further.
  w.FormAnlage = [&](bool energie) { folge.push_back(energie ? "Energie" : "Anlage"); };
  w.Energie->trigger();
  EXPECT_EQ(folge, (std::vector<std::string>{"Energie"}));
}

TEST(Hauptmenu, GraphicCopyPutsTheSchemeOnTheClipboard) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  test::ZeigeUndStarte(w);
  // The scheme must have a picture before copying, or the clipboard comparison would compare empty
  // images.
  ASSERT_FALSE(w.ImageSchema->pixmap().isNull());
  w.GrafikKopieren->trigger();
  // The clipboard receives the scheme's pixmap as an image, and the status bar confirms it.
  EXPECT_EQ(QGuiApplication::clipboard()->image(), w.ImageSchema->pixmap().toImage());
  EXPECT_EQ(w.statusBar()->currentMessage(), "Grafik in Zwischenablage übernommen");
}

TEST(Hauptmenu, GrabPerPlantType) {
  test::AppFixture app;
  Hauptmenu& w = *app.window;
  w.show();
  // One screenshot per plant type 1 to 8, each taken after RefreshSchema redraws the scheme.
  for (int typ = 1; typ <= 8; ++typ) {
    G().plant.AnlagenTypNr = static_cast<std::uint8_t>(typ);
    w.RefreshSchema();
    test::Grab(&w, QString("Hauptmenu-Typ%1").arg(typ));
  }
  for (QMenu* m : {w.Datei, w.Simulation, w.Extra, w.Extra->findChild<QMenu*>("Import")}) {
    // adjustSize gives the menus a size without opening them. The Import submenu is looked up
    // under Extra by its object name.
    m->adjustSize();
    test::Grab(m, "Hauptmenu-Menu" + m->objectName());
  }
}

}  // namespace
}  // namespace tav
