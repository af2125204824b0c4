// Accelerators in the main window, its menus and every window its commands open (each page of
// a window with pages). The English captions are ours: no two controls shown together share
// one. The German captions the program's design gives keep their letters, shared or not: Alt
// and a shared letter moves the focus between those controls and presses neither; the
// German captions it does not give share none.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QTimer>
#include <QLineEdit>
#include <set>
#include <QTabWidget>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Befehle.h"
#include "app/FormAnlage.h"
#include "catalogues/ui/FormEnerEdit.h"
#include "catalogues/ui/FormKollektor.h"
#include "catalogues/ui/FormOrtTeile.h"
#include "catalogues/ui/FormProfilEdit.h"
#include "app/ProjektDialoge.h"
#include "enev/ui/FormEnev.h"
#include "foundation/Language.h"
#include "simulation/ui/SimCommands.h"
#include "support/gui/GrabScreen.h"
#include "support/gui/Kuerzel.h"
#include "tests/app/AppFixture.h"
#include "tests/app/JedeAnlagenart.h"
#include "tests/foundation/ui/ModalDriver.h"

// The hook through which the window system's keys reach the accelerators (exported by Qt GUI
// for its test library): true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace tav {
namespace {

namespace fs = std::filesystem;

using test::kEnglischNr;
using test::MitEnglisch;

// The main window in the session's language: German as started, or English from the menu.
struct Fenster {
  explicit Fenster(bool englisch) : app(MitEnglisch), w(*app.window) {
    VerbindeFenster(w);
    w.show();
    if (englisch) w.Sprache[kEnglischNr]->trigger();
  }
  ~Fenster() {
    w.Sprache[kDeutschNr]->trigger();
    SimCommandHooks() = SimHooks{};
    ProjektCommandHooks() = ProjektHooks{};
    EnevCommandHooks() = EnevHooks{};
  }
  std::function<void()> Aktion(const char* name) {
    return [this, name] { w.findChild<QAction*>(name)->trigger(); };
  }
  test::AppFixture app;
  Hauptmenu& w;
};

struct Englisch : Fenster, ::testing::Test {
  Englisch() : Fenster(true) {}
};

struct Deutsch : Fenster, ::testing::Test {
  Deutsch() : Fenster(false) {}
};

struct Kuerzel : Fenster, ::testing::TestWithParam<bool> {
  Kuerzel() : Fenster(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Sprachen, Kuerzel, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "German"; });

// The German captions the program's design gives that share their letter with another
// control shown with them.
const std::set<QString>& VomEntwurf() {
  static const std::set<QString> texte = {
      // Buttons of several dialogs.
      "&OK", "Ab&brechen", "&weiter", "&Bearbeiten", "&Drucken", "&Ende",
      // The plant dialog.
      "&Bivalenter Solarspeicher", "Sch&wimmbad", "Warmwassera&ustritt", "Vol&umen", "&Warmwasser",
      "&Liter -> kWh", "Bearbeite&n", "&Neu", "&Nennleistung", "&Löschen", "&Beckentemperatur",
      "&Umschalttemp.",
      // The collector and location dialogs, the location editor and the shading object.
      "&Ost-West-Kollektorflächen", "Standort&wahl", "Verschattung &berücksichtigen", "&Objekt eintragen",
      "Lösche&n", "&Neu berechnen", "&Land", "geo. &Breite", "geo. &Länge", "Zeitz&one", "&Breite",
      // The results window.
      "Tabelle &Deckungsanteile", "Schwimm&bad", "Ta&belle Ökobilan&z", "&Kurven", "Text P&ool", "Text &2",
      "G&rafik 2", "&Report", "&Solarertrag", "Ök&obilanz", "&Alles", "Z&oom raus", "&Einstrahlung auf Kollektor",
      "&Anlagenleistung", "&Kollektortemperatur", "Temperatur, &Speicher 1, oben", "Temperatur, Speicher &2, unten",
      // The absorber tool and the EnEV form.
      "&Neigung", "E&nde", "&elektrisch", "&Detaillierte Ergebnisse", "EnEV-&Daten laden", "EnEV-&Daten speichern",
  };
  return texte;
}

// In English every caption is ours; in German those the design gives may share a letter.
const std::set<QString>& Gegeben(bool englisch) {
  static const std::set<QString> keine;
  return englisch ? keine : VomEntwurf();
}

TEST_P(Kuerzel, MainWindowAndItsMenusShareNoAccelerator) {
  ASSERT_EQ(G().settings.Sprache, GetParam() ? "english" : "deutsch");
  EXPECT_EQ(test::GeteilteKuerzel(&w, Gegeben(GetParam())), "");
}

TEST_P(Kuerzel, NoTwoControlsOfAWindowShareAnAcceleratorTheDesignDoesNotGive) {
  const std::set<QString>& gegeben = Gegeben(GetParam());
  const struct {
    const char* fenster;
    std::function<void()> befehl;
    bool deutsch = false;  // German in every language
  } faelle[] = {
      {"FormProjektInfo", Aktion("Projektinfo")},
      {"FormProjektSpeichern", Aktion("Speichern")},
      {"FormProjektWaehlen", Aktion("Waehlen")},
      {"FormVerzWechsel", Aktion("Datenordner")},
      {"FormProgrammInfo", Aktion("Info")},
      {"FormKopftext", Aktion("Druckoptionen")},
      {"FormAbsorberDreh", Aktion("AbsorberDrehung")},
      {"FormSolarkreisVol", Aktion("Solarkreisvolumen")},
      {"FormOrt", Aktion("Ort")},
      {"FormKollektor", Aktion("Kollektor")},
      {"FormKollektorEdit", [this] { w.FormKollektorEdit(); }},
      {"FormAnlage", Aktion("Anlage")},
      {"FormSimRun", Aktion("Start")},
      {"FormSimOpt", Aktion("Optionen")},
      {"FormMoment", [this] { w.SpeedButtonMoment->click(); }},
      {"FormPrjAssistent", [this] { w.SpeedButtonAssistent->click(); }},
      {"FormEnev", Aktion("Enev"), true},  // a German legal form
  };
  for (const auto& f : faelle) {
    std::string name, geteilt;
    test::WhenModal([&](QWidget* d) {
      name = d->objectName().toStdString();
      geteilt = test::GeteilteKuerzel(d, f.deutsch ? VomEntwurf() : gegeben);
      if (auto* a = qobject_cast<TFormAnlage*>(d))
        test::JedeAnlagenart(*a, [&] { geteilt += test::GeteilteKuerzel(d, gegeben); });
      // The collector dialog with the east-west field.
      if (auto* k = qobject_cast<TFormKollektor*>(d)) {
        k->CheckBoxOstWest->click();
        geteilt += test::GeteilteKuerzel(d, gegeben);
      }
      static_cast<QDialog*>(d)->reject();
    });
    f.befehl();
    EXPECT_EQ(name, f.fenster);
    EXPECT_EQ(geteilt, "") << f.fenster;
    G().run.RechenModus = 3;
  }
  // The editors and small dialogs the catalogue and plant dialogs open, made in the session's
  // language.
  {
    TFormProfilEdit profil(G());
    TFormEnerEdit energie(G());
    TFormOrtEdit ort(G(), NullStatus());
    TFormSkyObjekt objekt;
    TFormMessdatenE messdaten(G());
    SkyMapGrid karte{};
    const struct {
      QDialog* fenster;
      std::function<int()> zeige;
    } editoren[] = {
        {&profil, [&] { return profil.Bearbeite(1, 8.0); }},
        {&energie, [&] { return energie.Bearbeite(1); }},
        {&ort, [&] { return ort.Bearbeite(1); }},
        {&objekt, [&] { return objekt.Trage(karte); }},
        {&messdaten, [&] { return messdaten.Zeige(); }},
    };
    for (const auto& e : editoren) {
      std::string geteilt;
      bool offen = false;
      test::WhenModal([&](QWidget* d) {
        offen = d == e.fenster;
        geteilt = test::GeteilteKuerzel(d, gegeben);
        static_cast<QDialog*>(d)->reject();
      });
      e.zeige();
      EXPECT_TRUE(offen) << e.fenster->objectName().toStdString();
      EXPECT_EQ(geteilt, "") << e.fenster->objectName().toStdString();
    }
  }
  // The windows that stay open beside the main window.
  w.findChild<QAction*>("Warmwasser")->trigger();
  auto* ww = w.findChild<QWidget*>("FormWarmwasser");
  ASSERT_NE(ww, nullptr);
  EXPECT_EQ(test::GeteilteKuerzel(ww, gegeben), "");
  ww->close();
  G().run.ErgebnisGueltig = true;
  G().plant.Pool = true;  // with the pool page
  SimCommandHooks().ErgebnisFreigeben(true);
  w.Ergebnis->trigger();
  auto* ergebnisse = w.findChild<QWidget*>("FormSimErg");
  ASSERT_NE(ergebnisse, nullptr);
  EXPECT_EQ(test::GeteilteKuerzel(ergebnisse, gegeben), "");
  ergebnisse->close();
}

// Captions whose letter the design gives stand in their windows as given: the plant dialog's
// change-over temperature in German (English from its language file), and the measured-data
// window's buttons, the same in every language.
TEST_P(Kuerzel, TheCaptionsTheDesignGivesStandInTheirWindows) {
  const bool englisch = GetParam();
  const struct {
    const char* fenster;
    std::function<void()> befehl;
    const char* control;
    const char* deutsch;
    const char* english;
  } faelle[] = {
      {"FormAnlage", Aktion("Anlage"), "LabelEdit5", "&Umschalttemp.", "Switch t&emp."},
      {"FormMessdatenE", [] { TFormMessdatenE(G()).Zeige(); }, "ButtonOK", "&OK", "&OK"},
      {"FormMessdatenE", [] { TFormMessdatenE(G()).Zeige(); }, "ButtonCancel", "&Cancel", "&Cancel"},
  };
  for (const auto& f : faelle) {
    std::string name, text;
    test::WhenModal([&](QWidget* d) {
      name = d->objectName().toStdString();
      if (auto* c = d->findChild<QWidget*>(f.control)) {
        if (auto* l = qobject_cast<QLabel*>(c)) text = l->text().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text().toStdString();
      }
      static_cast<QDialog*>(d)->reject();
    });
    f.befehl();
    EXPECT_EQ(name, f.fenster);
    EXPECT_EQ(text, englisch ? f.english : f.deutsch) << f.fenster << " " << f.control;
  }
}

// Alt with a key that is no accelerator never types into a field, whatever the window and the
// kind of field (a number field, a spin box, a term field, a folder name); the key alone still
// types, and so does Ctrl+Alt, the AltGr of some systems.
TEST_F(Englisch, AltWithAKeyThatIsNoAcceleratorNeverTypesIntoAField) {
  const auto text = [](QWidget* feld) {
    if (auto* e = qobject_cast<QLineEdit*>(feld)) return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(feld)) return s->text();
    return QString("?");
  };
  const auto taste = [](QWidget* feld, int key, Qt::KeyboardModifiers mod, const QString& zeichen) {
    QKeyEvent press(QEvent::KeyPress, key, mod, zeichen);
    QApplication::sendEvent(feld, &press);
  };
  // Types into the field of the window in front: Alt and the key, the key alone, Ctrl+Alt.
  const auto pruefe = [&](QWidget* fenster, const char* name, int key, const QString& zeichen) {
    std::string fehler;
    QWidget* feld = nullptr;  // the window's own, not one of an editor it holds
    for (QWidget* k : fenster->findChildren<QWidget*>(name))
      if (k->window() == fenster) feld = k;
    if (!feld) return std::string("no field ") + name;
    for (QWidget* w = feld; w && w != fenster; w = w->parentWidget())  // its page in front
      if (auto* seiten = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        if (seiten->indexOf(w) >= 0) seiten->setCurrentWidget(w);
    feld->setFocus();
    const QString vorher = text(feld);
    taste(feld, key, Qt::AltModifier, zeichen);
    if (text(feld) != vorher) fehler += " Alt typed: " + text(feld).toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(feld)) e->selectAll();
    taste(feld, key, Qt::NoModifier, zeichen);
    if (text(feld) == vorher) fehler += " the key alone typed nothing";
    const QString danach = text(feld);
    taste(feld, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@");
    if (qobject_cast<QLineEdit*>(feld) && text(feld) == danach) fehler += " Ctrl+Alt typed nothing";
    return fehler;
  };
  const struct {
    const char* fenster;
    std::function<void()> befehl;
    const char* feld;
    int key;
    const char* zeichen;
  } faelle[] = {
      {"FormKollektor", Aktion("Kollektor"), "Edit3", Qt::Key_2, "2"},  // azimuth
      {"FormKollektor", Aktion("Kollektor"), "Edit1", Qt::Key_2, "2"},  // area, a term
      {"FormAnlage", Aktion("Anlage"), "Edit2", Qt::Key_2, "2"},
      {"FormAnlage", Aktion("Anlage"), "EditSpAnz", Qt::Key_2, "2"},
      {"FormProjektInfo", Aktion("Projektinfo"), "Edit1", Qt::Key_Q, "q"},  // a name
      {"FormOrtEdit", [] { TFormOrtEdit(G(), NullStatus()).Bearbeite(1); }, "Edit26", Qt::Key_5, "5"},
  };
  for (const auto& f : faelle) {
    std::string name, fehler;
    test::WhenModal([&](QWidget* d) {
      name = d->objectName().toStdString();
      fehler = pruefe(d, f.feld, f.key, f.zeichen);
      static_cast<QDialog*>(d)->reject();
    });
    f.befehl();
    EXPECT_EQ(name, f.fenster);
    EXPECT_EQ(fehler, "") << f.fenster << " " << f.feld;
  }
  // A window beside the main window alike.
  w.findChild<QAction*>("Warmwasser")->trigger();
  auto* ww = w.findChild<QWidget*>("FormWarmwasser");
  ASSERT_NE(ww, nullptr);
  EXPECT_EQ(pruefe(ww, "Edit1", Qt::Key_2, "2"), "");
  ww->close();
}

// Alt and a letter that two buttons shown together share, as the keyboard delivers it: the
// focus goes to one of them, at the next press to the other; neither is pressed, so the
// dialog stays open and no editor opens.
TEST_F(Deutsch, AltWithASharedLetterMovesTheFocusBetweenTheButtonsAndPressesNeither) {
  const struct {
    const char* fenster;
    std::function<void()> befehl;
    const char* seite;  // the page in front
    std::vector<const char*> knoepfe;
  } faelle[] = {
      {"FormAnlage", Aktion("Anlage"), "TabSheet4", {"EnerBearbeitenSpeedButton", "ButtonCancel"}},
      {"FormOrt", Aktion("Ort"), "TabSheet1", {"OrtBearbeitenSpeedButton", "ButtonCancel"}},
      {"FormKollektor", Aktion("Kollektor"), "TabSheet1", {"KollBearbeitenSpeedButton", "ButtonCancel"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fenster);
    std::string name, geoeffnet;
    std::vector<std::string> fokus, texte;
    bool offen = false;
    test::WhenModal([&](QWidget* d) {
      name = d->objectName().toStdString();
      auto* seiten = d->findChild<QTabWidget*>("PageControl1");
      seiten->setCurrentWidget(d->findChild<QWidget*>(f.seite));
      for (const char* k : f.knoepfe) texte.push_back(d->findChild<QAbstractButton*>(k)->text().toStdString());
      // A button pressed after all would open its editor (or close the dialog) a moment later.
      QTimer wache;
      QObject::connect(&wache, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != d) {
          geoeffnet = m->objectName().toStdString();
          static_cast<QDialog*>(m)->reject();
        }
      });
      wache.start(5);
      for (int mal = 0; mal < 2; ++mal) {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : d;
        if (!qt_sendShortcutOverrideEvent(ziel, 0, Qt::Key_B, Qt::AltModifier, "b", false, 1)) {
          QKeyEvent taste(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier, "b");
          QApplication::sendEvent(ziel, &taste);
        }
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
        fokus.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
      }
      wache.stop();
      offen = d->isVisible();
      static_cast<QDialog*>(d)->reject();
    });
    f.befehl();
    EXPECT_EQ(name, f.fenster);
    // Both captions do have that letter.
    for (const std::string& t : texte) EXPECT_EQ(QKeySequence::mnemonic(QString::fromStdString(t)), QKeySequence("Alt+B")) << t;
    EXPECT_TRUE(offen);
    EXPECT_EQ(geoeffnet, "");
    ASSERT_EQ(fokus.size(), 2u);
    EXPECT_NE(fokus[0], fokus[1]);
    for (const std::string& k : fokus)
      EXPECT_TRUE(k == f.knoepfe[0] || k == f.knoepfe[1]) << k;
  }
}

}  // namespace
}  // namespace tav
