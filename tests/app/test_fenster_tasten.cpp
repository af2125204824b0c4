// Every window the started program opens answers the keys as its design says, over the table of
// windows that the program's own wiring gives (FensterWege.h): Escape then Enter does what the
// window's Escape target does, and a Cancel leaves every file and value as it was; a button
// reached by Tab and pressed by Enter does what its click does; Tab leaves every grid with its
// row; an arrow steps a number field from the figure typed in it; Enter from every field walks
// on past the speed buttons and does only what the buttons it reaches do; on a project at the
// file reader's bounds, paging through every page and OK keeps every file and value, Tab through
// every field and OK changes only what a leave check changes, and Tab through every field and
// Cancel changes nothing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Befehle.h"
#include "app/ProjektDialoge.h"
#include "catalogues/KatalogDienste.h"
#include "catalogues/Profile.h"
#include "enev/EnevDatei.h"
#include "enev/ui/FormEnev.h"
#include "foundation/TavUtil.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/FeldTasten.h"
#include "foundation/ui/UpDown.h"
#include "project/ProjektDatei.h"
#include "project/ProjektLaden.h"
#include "simulation/PlantParams.h"
#include "simulation/ui/SimCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/app/FensterWege.h"
#include "tests/app/Zustand.h"
#include "support/gui/SeitenTasten.h"
#include "support/gui/Tasten.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using test::Fahre;
using test::Druecke;
using test::Weg;

// What Escape then Enter does from a control, as the window's design gives it: by default
// Escape moves the focus to Cancel (or closes a small tool) and Enter presses it; in the
// instantaneous-output tool it goes to "Ende", which closes with OK (its date field, its radio
// buttons and "Ende" itself close as Cancel); the EnEV form takes Escape in its collector area
// only, to "Ende" (which closes with Cancel).
struct Ziel {
  bool schliesst = true;
  bool ok = false;  // closes with OK (modal result 1), else as Cancel (2, or Qt's rejection)
};

Ziel EscapeZiel(const std::string& fenster, const std::string& feld, bool wahl) {
  if (fenster == "FormEnev") return {feld == "EditAC", false};
  if (fenster == "FormMoment" && feld != "MaskEditDatum" && feld != "ButtonEnde" && !wahl) return {true, true};
  return {};
}

// The started program as main() leaves it, with a second project and results to show; each
// road starts from the stand taken (files and state), and the desktop's boundaries answer as
// cancelled.
class FensterTasten : public ::testing::Test {
 protected:
  void SetUp() override {
    VerbindeFenster(w);
    w.show();
    // The print set-up's header lines as it writes them (it creates the file at its first OK).
    std::ofstream(app.Daten("Kopf.txt"), std::ios::binary) << "Solar GmbH\r\nAm Markt 1\r\n12345 Sonnenstadt\r\nTel. 0123\r\n";
    // The results window is reached once a run has given results.
    G().run.ErgebnisGueltig = true;
    SimCommandHooks().ErgebnisFreigeben(true);
    // A second project, so that the project dialogs have a choice (exported and imported
    // again, the file dialogs answered).
    const QString datei = QString::fromStdString((app.tmp / "zweites.dat").string());
    const auto antwort = [datei](const QString&, const QString&, const QString&, const QString&) { return datei; };
    const Hauptmenu::DateiDialog oeffnen = w.OeffnenDialog, speichern = w.SpeichernDialog;
    w.OeffnenDialog = w.SpeichernDialog = antwort;
    w.ExportProjekt->trigger();
    w.ImportProjekt->trigger();
    w.OeffnenDialog = oeffnen;
    w.SpeichernDialog = speichern;
    ASSERT_GE(G().cat.ProjektAnzahl, 2);
    ASSERT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
    waechter_ = SetDesktopWaechter([this](const char* grenze) {
      grenzen.emplace_back(grenze);
      return false;
    });
    Merke();
  }
  void TearDown() override {
    SetDesktopWaechter(waechter_);
    SimCommandHooks() = SimHooks{};
    ProjektCommandHooks() = ProjektHooks{};
    EnevCommandHooks() = EnevHooks{};
    enev::EnevProgrammStand() = enev::EnevStand{};
  }

  // The stand every road starts from: taken now, put back by Zurueck.
  void Merke() {
    dateien_ = test::Dateien(G().folders.DatenDir);
    zustand_ = G();
    stand_ = test::Stand();
  }
  void Zurueck() {
    const fs::path ordner = G().folders.DatenDir;
    for (const auto& [name, inhalt] : test::Dateien(ordner))
      if (!dateien_.count(name)) fs::remove(ordner / name);
    for (const auto& [name, inhalt] : dateien_) std::ofstream(ordner / name, std::ios::binary) << inhalt;
    G() = zustand_;
    // The results command as a run leaves it.
    SimCommandHooks().ErgebnisFreigeben(G().run.ErgebnisGueltig);
    app.msgs->shown.clear();
    app.msgs->answers.clear();
    grenzen.clear();
  }
  // What differs from the stand taken: the files changed and the values changed.
  std::string Geaendert() const {
    std::string was;
    const auto jetzt = test::Dateien(G().folders.DatenDir);
    for (const auto& [name, inhalt] : jetzt)
      if (!dateien_.count(name) || dateien_.at(name) != inhalt) was += name + " ";
    for (const auto& [name, inhalt] : dateien_)
      if (!jetzt.count(name)) was += name + "(gone) ";
    const auto stand = test::Stand();
    for (std::size_t i = 0; i < stand.size() && i < stand_.size(); ++i)
      if (stand[i] != stand_[i]) was += stand[i].first + " (" + stand_[i].second + " -> " + stand[i].second + ") ";
    return was;
  }
  std::vector<std::string> GeaenderteWerte() const {
    std::vector<std::string> w;
    const auto stand = test::Stand();
    for (std::size_t i = 0; i < stand.size() && i < stand_.size(); ++i)
      if (stand[i] != stand_[i]) w.push_back(stand[i].first);
    return w;
  }

  // The project at the bounds the file reader takes, stored and loaded again.
  void Grenzprojekt(bool gross) {
    TavState& g = G();
    KatalogDienste d = w.Dienste();
    g.plant.KollektorFlaeche = g.plant.KollektorFlaecheGesamt = gross ? 100000.0f : 400.0f;
    g.plant.KollektorAzimut = gross ? -360.0f : 360.0f;
    g.plant.KollektorFlow = 1000.0f;
    g.plant.KAfaktor = 255;
    g.plant.Maximaltemp = 180.0f;
    g.plant.Speicher1vol = 1e7f;
    if (gross) {
      SetAnlgParam(g.plant, 7);
      g.plant.SpeicherAnz = 3;
      g.plant.Speicher2vol = 1e7f;
    }
    // The project's load profile with the largest month factor its file takes.
    TProfil& p = g.cat.Profile[static_cast<std::size_t>(g.plant.ProfilNr)];
    p.Monate[1] = 250;
    // Sorted as the editor's OK leaves it, so that an OK without a change rewrites nothing; the
    // load below finds the project's profile again by its name.
    SortProfile(g.cat);
    ASSERT_TRUE(WriteProfile(g, NullStatus()));
    g.run.ProjektGeaendert = true;
    ASSERT_TRUE(WriteProjektDat(ProjektDateiPfad(g), g, d));
    LoadProjekt(g, d);
    g.run.ProjektGeaendert = false;
    ASSERT_EQ(g.plant.KollektorFlaeche, gross ? 100000.0f : 400.0f);
    ASSERT_EQ(g.plant.KollektorAzimut, gross ? -360.0f : 360.0f);
    ASSERT_EQ(g.plant.WWMonatsfaktor[1], 250.0f);
    Merke();
  }

  const test::Fenstertabelle& Tabelle() {
    if (tabelle_.wege.empty()) {
      tabelle_ = test::Wege(w, [this] { Zurueck(); });
      Zurueck();
    }
    return tabelle_;
  }

  // Runs `tue` in the window at the end of each road, from the stand taken each time, and
  // `danach` once the road is back in the main window (a window finishes its work there).
  void JedesFenster(const std::function<void(const Weg&, QWidget*)>& tue,
                    const std::function<void(const Weg&)>& danach = {}) {
    for (const Weg& weg : Tabelle().wege) {
      SCOPED_TRACE(weg.Name());
      Zurueck();
      EXPECT_TRUE(Fahre(w, weg, [&](QWidget* f) { tue(weg, f); })) << "the road no longer reaches its window";
      if (danach) danach(weg);
    }
    Zurueck();
  }

  test::AppFixture app;
  Hauptmenu& w = *app.window;
  std::vector<std::string> grenzen;

 private:
  DesktopWaechter waechter_;
  test::Fenstertabelle tabelle_;
  std::map<std::string, std::string> dateien_;
  TavState zustand_;
  std::vector<std::pair<std::string, std::string>> stand_;
};


// The controls Tab reaches from the window's focus on, once round the window.
std::vector<QWidget*> Tabfolge(QWidget* fenster) {
  std::vector<QWidget*> folge;
  QWidget* erstes = QApplication::focusWidget();
  if (!erstes || erstes->window() != fenster) return folge;
  folge.push_back(erstes);
  for (int i = 0; i < 120; ++i) {
    Druecke(Qt::Key_Tab);
    QWidget* jetzt = QApplication::focusWidget();
    if (!jetzt || jetzt->window() != fenster || jetzt == erstes) break;
    if (std::find(folge.begin(), folge.end(), jetzt) != folge.end()) break;
    folge.push_back(jetzt);
  }
  return folge;
}

// Where a control sits, for the failure output.
std::string Name(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName().toStdString();
  return "?";
}

// Tabs to the control named `ziel` from the window's focus; true when it has the focus.
bool TabZu(QWidget* fenster, const std::string& ziel) {
  for (int i = 0; i < 120; ++i) {
    QWidget* f = QApplication::focusWidget();
    if (f && Name(f) == ziel && f->window() == fenster) return true;
    Druecke(Qt::Key_Tab);
  }
  return false;
}

using test::KlickeReiter;
using test::Seitenreiter;

// The controls Tab reaches on every page of the window (by name, each once).
std::vector<std::string> AufAllenSeiten(QWidget* fenster, const std::function<bool(QWidget*)>& welche) {
  std::vector<std::string> namen;
  test::JedeSeite(fenster, [&] {
    for (QWidget* c : Tabfolge(fenster))
      if (welche(c) && std::find(namen.begin(), namen.end(), Name(c)) == namen.end()) namen.push_back(Name(c));
  });
  return namen;
}

// Brings the page of the control named `ziel` to the front, as a click on its tab does, and
// tabs to it there.
bool Erreiche(QWidget* fenster, const std::string& ziel) {
  for (QWidget* c : fenster->findChildren<QWidget*>(QString::fromStdString(ziel)))
    if (c->window() == fenster) {
      test::ZeigeSeiteVon(c);
      break;
    }
  return TabZu(fenster, ziel);
}

// ---- The table ------------------------------------------------------------------------------

// Every window the program has built by the end of the roads is reached by one: none can be
// added without the table knowing it.
TEST_F(FensterTasten, TheTableOfWindowsComesFromTheProgramsWiring) {
  const test::Fenstertabelle& t = Tabelle();
  std::set<std::string> erreicht;
  std::string tabelle;
  for (const Weg& weg : t.wege) {
    erreicht.insert(weg.fenster);
    tabelle += weg.Name() + "\n";
  }
  std::cout << "Windows:\n" << tabelle << "Commands that open no window:";
  for (const std::string& b : t.ohne) std::cout << " " << b;
  std::cout << "\n";
  // The main window's menu items and tool buttons that open a window each reach one, and the
  // window is in the table.
  EXPECT_GE(t.alleBefehle.size(), 10u);
  for (const Weg& weg : t.alleBefehle) EXPECT_TRUE(erreicht.count(weg.fenster)) << weg.Name();
  // Windows the program built on the way that no road reached (the message dialog stands for
  // the message service, which the test answers; the measured-data import opens from the
  // location dialog only in a program started with its switch).
  for (QWidget* f : QApplication::topLevelWidgets()) {
    const std::string n = f->objectName().toStdString();
    if (f == &w || !f->inherits("QDialog") || n.empty() || n == "FormIntMessageDialog" || n == "FormMessdatenE")
      continue;
    EXPECT_TRUE(erreicht.count(n)) << n << " is built but no command or button opens it";
  }
}

// ---- Escape then Enter ----------------------------------------------------------------------

// From every control Tab reaches, Escape then Enter does what the window's Escape target does,
// and a Cancel changes no file and no value.
TEST_F(FensterTasten, EscapeThenEnterDoesWhatTheEscapeTargetDoes) {
  for (const Weg& weg : Tabelle().wege) {
    // Tool windows beside the main window (the results window, the help) have no fixed button.
    std::vector<std::string> felder;
    bool dialog = false;
    Zurueck();
    Fahre(w, weg, [&](QWidget* f) {
      dialog = f->inherits("QDialog");
      felder = AufAllenSeiten(f, [](QWidget*) { return true; });
    });
    if (!dialog) continue;
    for (const std::string& feld : felder) {
      SCOPED_TRACE(weg.Name() + ", from " + feld);
      Zurueck();
      bool offen = true, gefunden = false, fokusGeblieben = false;
      int ergebnis = -1;
      std::string geoeffnet;
      Ziel ziel;
      Fahre(w, weg, [&](QWidget* f) {
        if (!Erreiche(f, feld)) return;
        gefunden = true;
        QWidget* fokus = QApplication::focusWidget();
        ziel = EscapeZiel(weg.fenster, feld, fokus->inherits("QRadioButton"));
        auto* d = static_cast<QDialog*>(f);
        d->setResult(-1);
        geoeffnet = test::ImNeuenFenster(
                        [&] {
                          Druecke(Qt::Key_Escape);
                          fokusGeblieben = QApplication::focusWidget() == fokus;
                          // Where Escape does nothing, Enter does what it does in that control.
                          if (f->isVisible() && ziel.schliesst) Druecke(Qt::Key_Return);
                        },
                        [](QWidget*) {})
                        .toStdString();
        offen = f->isVisible();
        ergebnis = d->result();
      });
      EXPECT_TRUE(gefunden) << "Tab does not reach it again";
      EXPECT_EQ(geoeffnet, "");
      EXPECT_EQ(!offen, ziel.schliesst);
      if (!ziel.schliesst) {
        EXPECT_TRUE(fokusGeblieben) << "Escape moved the focus";
      } else if (ziel.ok) {
        EXPECT_EQ(ergebnis, 1);
      } else {
        EXPECT_TRUE(ergebnis == 2 || ergebnis == QDialog::Rejected) << ergebnis;
      }
      EXPECT_EQ(Geaendert(), "");
      EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
    }
  }
  Zurueck();
}

// ---- Buttons by Tab and Enter ---------------------------------------------------------------

// What pressing a button did: whether its window closed and with what result, the window it
// opened, the messages, the desktop boundaries it reached, what it changed.
struct Folge {
  bool zu = false;
  int ergebnis = -1;
  std::string geoeffnet, meldungen, grenzen, geaendert;
  bool operator==(const Folge&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Folge& f) {
  return o << (f.zu ? "closed " : "open ") << f.ergebnis << " [" << f.geoeffnet << "] {" << f.meldungen << "} <"
           << f.grenzen << "> (" << f.geaendert << ")";
}

TEST_F(FensterTasten, EveryButtonReachedByTabAndPressedByEnterDoesWhatItsClickDoes) {
  for (const Weg& weg : Tabelle().wege) {
    std::vector<std::string> knoepfe;
    Zurueck();
    Fahre(w, weg, [&](QWidget* f) {
      knoepfe = AufAllenSeiten(f, [](QWidget* c) { return qobject_cast<QPushButton*>(c) != nullptr; });
    });
    for (const std::string& knopf : knoepfe) {
      SCOPED_TRACE(weg.Name() + ", " + knopf);
      Folge folge[2];
      folge[1].geoeffnet = "(Tab does not reach it again)";
      for (int enter = 0; enter < 2; ++enter) {
        Zurueck();
        bool gedrueckt = false;
        Fahre(w, weg, [&](QWidget* f) {
          auto* d = qobject_cast<QDialog*>(f);
          if (d) d->setResult(-1);
          // Both presses start on the first page: a window that keeps its last page (the plant
          // dialog) would otherwise open the second one where the first left it.
          for (QTabWidget* reiter : Seitenreiter(f))
            for (int i = 0; i < reiter->count(); ++i)
              if (reiter->isTabVisible(i) && reiter->isTabEnabled(i)) {
                KlickeReiter(reiter, i);
                break;
              }
          QAbstractButton* b = test::EigenerKnopf(f, knopf);
          if (!b || (enter && !Erreiche(f, knopf))) return;
          if (!enter) test::ZeigeSeiteVon(b);
          gedrueckt = true;
          Folge& r = folge[enter];
          r.geoeffnet = test::ImNeuenFenster(
                            [&] {
                              if (enter) Druecke(Qt::Key_Return);
                              else b->click();
                            },
                            [](QWidget*) {})
                            .toStdString();
          r.zu = !f->isVisible();
          if (d) r.ergebnis = d->result();
        });
        if (!gedrueckt) break;
        folge[enter].meldungen = app.msgs->All();
        for (const std::string& g : grenzen) folge[enter].grenzen += g + ";";
        folge[enter].geaendert = Geaendert();
      }
      EXPECT_EQ(folge[1], folge[0]) << "Enter (left) against the click (right)";
    }
  }
  Zurueck();
}

// ---- Arrows from the typed figure -------------------------------------------------------------

// The figure a field shows (a spin box's too); false when it shows none.
bool Figur(QWidget* feld, double& wert) {
  QString text;
  if (auto* e = qobject_cast<QLineEdit*>(feld)) text = e->text();
  else if (auto* z = qobject_cast<QAbstractSpinBox*>(feld)) text = z->text();
  std::int32_t code = 0;
  wert = StrToFloatComma(text.trimmed().toStdString(), code);
  return code == 0 && !text.trimmed().isEmpty();
}

QString FigurText(double x) { return QString::number(x, 'f', std::abs(x - std::round(x)) > 1e-6 ? 2 : 0).replace('.', ','); }

// One kind of arrow of a number field: how it is pressed, and the step of the plain up-down or
// spin box it belongs to (the position moved by its increment), 0 where the window steps the
// field by a rule of its own (whole modules of the collector area, tenths of a factor).
struct Pfeil {
  std::string art;
  std::function<void(bool auf)> druecke;
  double schritt;
};

// A number field with arrows, as the window's widget tree holds it: an up-down's associate
// (its arrow buttons, and Up and Down where the up-down takes them), a spin box (its keys and
// its arrow buttons), or a line edit whose Up key steps it (a field the window steps itself).
struct Pfeilfeld {
  QWidget* feld;
  std::vector<Pfeil> pfeile;
  double min = -1e9, max = 1e9;
};

bool Zeigbar(QWidget* w, QWidget* fenster) {
  for (QWidget* p = w; p && p != fenster; p = p->parentWidget()) {
    auto* stapel = qobject_cast<QStackedWidget*>(p->parentWidget());
    auto* seiten = stapel ? qobject_cast<QTabWidget*>(stapel->parentWidget()) : nullptr;
    if (seiten) {
      if (!seiten->isTabVisible(seiten->indexOf(p))) return false;
    } else if (p->isHidden()) {
      return false;
    }
  }
  return w->isEnabled();
}

std::vector<Pfeilfeld> Pfeilfelder(QWidget* fenster) {
  std::vector<Pfeilfeld> felder;
  std::set<QWidget*> schon;
  const auto taste = [](bool auf) { Druecke(auf ? Qt::Key_Up : Qt::Key_Down); };
  for (TUpDown* u : fenster->findChildren<TUpDown*>()) {
    QLineEdit* e = u->Associate();
    if (u->window() != fenster || !e || e->isReadOnly() || !Zeigbar(e, fenster) || !u->isEnabled()) continue;
    Pfeilfeld f{e, {{"arrow buttons", [u](bool auf) { test::Klick(auf ? u->Auf : u->Ab); }, double(u->Increment)}},
                double(u->Min), double(u->Max)};
    if (u->ArrowKeys) f.pfeile.push_back({"Up/Down", taste, double(u->Increment)});
    felder.push_back(f);
    schon.insert(e);
  }
  for (QAbstractSpinBox* z : fenster->findChildren<QAbstractSpinBox*>()) {
    if (z->window() != fenster || z->isReadOnly() || !Zeigbar(z, fenster)) continue;
    double schritt = 1;
    if (auto* d = qobject_cast<QDoubleSpinBox*>(z)) schritt = d->singleStep();
    if (auto* i = qobject_cast<QSpinBox*>(z)) schritt = i->singleStep();
    const auto knopf = [z](bool auf) { test::Klick(z, QPoint(z->width() - 5, auf ? z->height() / 4 : z->height() * 3 / 4)); };
    felder.push_back({z, {{"Up/Down", taste, schritt}, {"arrow buttons", knopf, schritt}}});
    schon.insert(z);
  }
  // A line edit the window steps with Up and Down of its own: found by its answer to Up.
  for (QLineEdit* e : fenster->findChildren<QLineEdit*>()) {
    if (e->window() != fenster || e->isReadOnly() || schon.count(e) || !Zeigbar(e, fenster) ||
        qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
      continue;
    test::ZeigeSeiteVon(e);
    test::Klick(e);
    const QString vorher = e->text();
    double v = 0;
    if (QApplication::focusWidget() != e || !Figur(e, v)) continue;
    Druecke(Qt::Key_Up);
    if (e->text() == vorher) Druecke(Qt::Key_Down);  // a field at the top of its range
    if (e->text() == vorher) continue;
    felder.push_back({e, {{"Up/Down", taste, 0}}});
  }
  return felder;
}

// In every window, every number field with arrows, every kind of its arrows, Up and Down: a
// figure typed and not yet left is stepped as the same figure left and so in force: to the next
// step (the plain up-down's and spin box's: the figure plus or minus its increment), never from
// the figure in force before the typing, and no message is shown.
TEST_F(FensterTasten, AnArrowStepsFromTheTypedFigure) {
  int felder = 0;
  JedesFenster([&](const Weg& weg, QWidget* f) {
    for (Pfeilfeld& pf : Pfeilfelder(f)) {
      QWidget* feld = pf.feld;
      SCOPED_TRACE(weg.fenster + "." + Name(feld));
      ++felder;
      const auto betrete = [&] {
        test::ZeigeSeiteVon(feld);
        test::Klick(feld);
        Druecke(Qt::Key_A, Qt::ControlModifier);
      };
      // A figure, or a lone minus for none.
      const auto tippe = [&](double t) {
        betrete();
        test::Tippe(std::isnan(t) ? QString("-") : FigurText(t));
      };
      const auto figur = [&] {
        double v = std::nan("");
        Figur(feld, v);
        return v;
      };
      for (const Pfeil& pfeil : pf.pfeile) {
        SCOPED_TRACE(pfeil.art);
        betrete();
        const double v0 = figur();
        if (std::isnan(v0)) {
          ADD_FAILURE() << "shows no figure";
          break;
        }
        // One step's size: the arrow's, or what one Up moves the field by.
        double s = pfeil.schritt;
        if (s == 0) {
          pfeil.druecke(true);
          s = std::abs(figur() - v0);
        }
        ASSERT_GT(s, 0.0);
        // A figure a few steps away, a step within the arrows' range and taken by the field.
        double t = v0 + 3 * s;
        if (t + s > pf.max) t = v0 - 3 * s;
        if (t - s < pf.min) t = std::clamp(v0 + 3 * s, pf.min + s, pf.max - s);
        const auto verlasse = [] {
          Druecke(Qt::Key_Tab);
          QApplication::processEvents();  // a check that runs once the focus has moved
        };
        tippe(t);
        app.msgs->shown.clear();
        verlasse();
        if (!app.msgs->shown.empty()) {
          t = v0 - 3 * s;
          app.msgs->shown.clear();
          tippe(t);
          verlasse();
        }
        ASSERT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
        double imKraft[2], getippt[2];
        for (int auf = 1; auf >= 0; --auf) {
          tippe(t);
          verlasse();
          betrete();
          pfeil.druecke(auf);
          imKraft[auf] = figur();
        }
        // The field now holds t - s in force: t typed over it and stepped up, then t typed over
        // t + s and stepped down.
        for (int auf = 1; auf >= 0; --auf) {
          tippe(t);
          pfeil.druecke(auf);
          getippt[auf] = figur();
          EXPECT_EQ(getippt[auf], imKraft[auf]) << "typed " << t << (auf ? ", Up" : ", Down");
          if (pfeil.schritt != 0) {
            EXPECT_DOUBLE_EQ(getippt[auf], t + (auf ? s : -s));
          }
          EXPECT_TRUE(auf ? getippt[auf] > t : getippt[auf] < t) << getippt[auf] << " from " << t;
        }
        EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
        // A text that is no number: the field's own refusal (its figure back, as on leaving
        // it, with at most its one message), and no step.
        const double inKraft = figur();
        tippe(std::nan(""));
        pfeil.druecke(true);
        const double danach = figur();
        EXPECT_FALSE(std::isnan(danach)) << "a text that is no number stands after the arrow";
        EXPECT_NE(danach, inKraft + s) << "a text that is no number was stepped from the figure in force";
        EXPECT_LE(app.msgs->shown.size(), 1u) << app.msgs->All();
        app.msgs->shown.clear();
      }
    }
  });
  EXPECT_GE(felder, 20);
}

// ---- Enter from every field -----------------------------------------------------------------

constexpr const char* kEnterIm = "Enter in ";

// What a walk through a window did: the buttons it pressed (and the grids it pressed Enter in),
// in order, and what came of them.
struct Gang {
  std::vector<std::string> gedrueckt;
  Folge folge;
};

// From every field of every window, Enter again and again (up to 30 times, or until the window
// closes) walks on as Tab does, to the fields, combo and check boxes and the real buttons, and
// never to a speed button; it never closes the window as Cancel, and does nothing but what
// clicking the buttons it pressed does: the same files and values changed, the same messages,
// windows and result.
TEST_F(FensterTasten, EnterFromEveryFieldWalksOnPastTheSpeedButtons) {
  int wege = 0;
  std::map<std::pair<std::string, std::vector<std::string>>, Folge> geklickt;  // by road and buttons
  const auto folge = [&](Folge& r) {
    r.meldungen = app.msgs->All();
    for (const std::string& g : grenzen) r.grenzen += g + ";";
    r.geaendert = Geaendert();
  };
  for (const Weg& weg : Tabelle().wege) {
    std::vector<std::string> felder;
    Zurueck();
    Fahre(w, weg, [&](QWidget* f) {
      felder = AufAllenSeiten(f, [](QWidget* c) {
        const auto* e = qobject_cast<QLineEdit*>(c);
        return (e && !e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(c->parentWidget())) ||
               qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QComboBox*>(c);
      });
    });
    for (const std::string& feld : felder) {
      SCOPED_TRACE(weg.Name() + ", from " + feld);
      Zurueck();
      Gang gang;
      std::string gegangen;
      Fahre(w, weg, [&](QWidget* f) {
        if (!Erreiche(f, feld)) {
          ADD_FAILURE() << "Tab does not reach it";
          return;
        }
        ++wege;
        auto* d = qobject_cast<QDialog*>(f);
        if (d) d->setResult(-1);
        std::vector<QMetaObject::Connection> mithoeren;
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
          if (b->window() == f && !b->objectName().isEmpty())
            mithoeren.push_back(QObject::connect(b, &QAbstractButton::clicked, [&gang, b] {
              gang.gedrueckt.push_back(b->objectName().toStdString());
            }));
        QPointer<QWidget> fenster = f;
        for (int i = 0; i < 30 && fenster && fenster->isVisible(); ++i) {
          // A grid's Enter is its own (on to the next page): the walk goes on from there.
          if (auto* gitter = qobject_cast<QAbstractItemView*>(QApplication::focusWidget()))
            gang.gedrueckt.push_back(kEnterIm + Name(gitter));
          gang.folge.geoeffnet += test::ImNeuenFenster([] { Druecke(Qt::Key_Return); }, [](QWidget*) {}).toStdString();
          QWidget* fokus = QApplication::focusWidget();
          if (!fenster || !fenster->isVisible() || !fokus || fokus->window() != fenster) continue;
          gegangen += Name(fokus) + " ";
          EXPECT_FALSE(IsSpeedButton(fokus)) << "Enter went to the speed button " << Name(fokus);
        }
        for (const auto& c : mithoeren) QObject::disconnect(c);
        gang.folge.zu = !fenster || !fenster->isVisible();
        if (d && gang.folge.zu) gang.folge.ergebnis = d->result();
      });
      folge(gang.folge);
      std::string knoepfe;
      for (const std::string& k : gang.gedrueckt) knoepfe += k + " ";
      SCOPED_TRACE("walk: " + gegangen + "| pressed: " + knoepfe);
      for (const std::string& k : gang.gedrueckt) {
        if (k.starts_with(kEnterIm)) continue;
        QAbstractButton* b = nullptr;
        Zurueck();
        Fahre(w, weg, [&](QWidget* f) { b = test::EigenerKnopf(f, k); });
        EXPECT_FALSE(b && IsSpeedButton(b)) << "Enter pressed the speed button " << k;
      }
      if (gang.folge.zu) {
        EXPECT_EQ(gang.folge.ergebnis, 1) << "closed not as OK";
      }
      // The same buttons clicked, in the same order, from the window as it opens.
      const auto schluessel = std::make_pair(weg.Name(), gang.gedrueckt);
      if (!geklickt.count(schluessel)) {
        Zurueck();
        Folge& r = geklickt[schluessel];
        Fahre(w, weg, [&](QWidget* f) {
          auto* d = qobject_cast<QDialog*>(f);
          if (d) d->setResult(-1);
          QPointer<QWidget> fenster = f;
          for (const std::string& k : gang.gedrueckt) {
            if (!fenster || !fenster->isVisible()) break;
            if (k.starts_with(kEnterIm)) {
              if (Erreiche(f, k.substr(std::string(kEnterIm).size())))
                r.geoeffnet += test::ImNeuenFenster([] { Druecke(Qt::Key_Return); }, [](QWidget*) {}).toStdString();
              continue;
            }
            QAbstractButton* b = test::EigenerKnopf(f, k);
            if (!b) break;
            test::ZeigeSeiteVon(b);
            r.geoeffnet += test::ImNeuenFenster([b] { b->click(); }, [](QWidget*) {}).toStdString();
          }
          // Enter in a field of a one-line input dialog confirms it, as its OK does.
          QAbstractButton* ok = fenster ? test::EigenerKnopf(f, "ButtonOK") : nullptr;
          if (gang.folge.zu && gang.folge.ergebnis == 1 && fenster && fenster->isVisible() && ok) {
            test::ZeigeSeiteVon(ok);
            r.geoeffnet += test::ImNeuenFenster([ok] { ok->click(); }, [](QWidget*) {}).toStdString();
          }
          r.zu = !fenster || !fenster->isVisible();
          if (d && r.zu) r.ergebnis = d->result();
        });
        folge(r);
      }
      EXPECT_EQ(gang.folge, geklickt[schluessel]) << "Enter (left) against the buttons clicked (right)";
    }
  }
  Zurueck();
  EXPECT_GE(wege, 30);
}

// ---- Grids -----------------------------------------------------------------------------------

// Tab from every grid of every page moves the focus out of the grid and keeps its row.
TEST_F(FensterTasten, TabLeavesEveryGridWithTheRowUnchanged) {
  JedesFenster([&](const Weg&, QWidget* f) {
    const auto pruefe = [&](const std::string& seite) {
      for (QAbstractItemView* gitter : f->findChildren<QAbstractItemView*>()) {
        if (gitter->window() != f || !gitter->isVisible() || !gitter->isEnabled() || gitter->inherits("QListView") ||
            gitter->parentWidget()->inherits("QComboBox"))
          continue;
        SCOPED_TRACE(seite + Name(gitter));
        QWidget* vorher = QApplication::focusWidget();
        if (!TabZu(f, Name(gitter))) {
          ADD_FAILURE() << "Tab never reaches the grid";
          continue;
        }
        const int zeile = gitter->currentIndex().row();
        Druecke(Qt::Key_Tab);
        QWidget* danach = QApplication::focusWidget();
        EXPECT_TRUE(danach && danach != gitter && !gitter->isAncestorOf(danach)) << "Tab stayed in the grid";
        EXPECT_EQ(gitter->currentIndex().row(), zeile);
        if (vorher) vorher->setFocus(Qt::OtherFocusReason);
      }
    };
    pruefe("");
    for (QTabWidget* seiten : Seitenreiter(f))
      for (int i = 0; i < seiten->count(); ++i)
        if (seiten->isTabVisible(i) && seiten->isTabEnabled(i) && i != seiten->currentIndex()) {
          KlickeReiter(seiten, i);
          pruefe(seiten->tabText(i).toStdString() + ": ");
        }
  });
}

// ---- OK at the file reader's bounds ---------------------------------------------------------

// Presses the window's OK ("ButtonOK", the name every OK button has); a window without one is
// closed as the user leaves it.
void Ok(QWidget* f) {
  if (QAbstractButton* b = test::EigenerKnopf(f, "ButtonOK"); b && b->isVisible() && b->isEnabled()) {
    EXPECT_EQ(test::ImNeuenFenster([b] { b->click(); }, [](QWidget*) {}), "");
    return;
  }
  test::Schliesse(f);
}

class FensterGrenzen : public FensterTasten, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Projekte, FensterGrenzen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Largest" : "Smallest"; });

// Paging through every page of every window with pages, by its tab and by Ctrl+Tab, then OK,
// leaves every file byte for byte and every value bit for bit.
TEST_P(FensterGrenzen, PagingThroughEveryPageThenOkKeepsEveryFileAndValue) {
  Grenzprojekt(GetParam());
  int mitSeiten = 0;
  bool seiten = false;
  JedesFenster(
      [&](const Weg&, QWidget* f) {
        seiten = false;
        for (QTabWidget* reiter : Seitenreiter(f)) {
          seiten = seiten || test::SichtbareSeiten(reiter).size() > 1;
          for (int i = 0; i < reiter->count(); ++i)
            if (reiter->isTabVisible(i) && reiter->isTabEnabled(i)) KlickeReiter(reiter, i);
          for (int i = 0; i < reiter->count(); ++i) Druecke(Qt::Key_Tab, Qt::ControlModifier);
        }
        if (seiten) Ok(f);
      },
      [&](const Weg& weg) {
        if (!seiten) return;
        ++mitSeiten;
        // The one value the plant dialog's OK stores untouched: the rated heating output its
        // heating check gives while the dialog fills, 0 where no annual heating demand is given.
        if (weg.fenster == "FormAnlage" && GeaenderteWerte() == std::vector<std::string>{"HeizQnorm"} &&
            G().plant.Heizwaermebedarf == 0.0f) {
          EXPECT_EQ(G().plant.HeizQnorm, 0.0f);
          EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
          return;
        }
        EXPECT_EQ(Geaendert(), "");
        EXPECT_TRUE(app.msgs->shown.empty()) << app.msgs->All();
      });
  EXPECT_GE(mitSeiten, 3);
}

// Tab through every field of every page (the leave checks then change what they change), then
// Cancel: no file and no value changed.
TEST_P(FensterGrenzen, TabThroughEveryFieldThenCancelChangesNothing) {
  Grenzprojekt(GetParam());
  int abgebrochen = 0;
  bool abbrechen = false;
  JedesFenster(
      [&](const Weg&, QWidget* f) {
        test::JedeSeite(f, [&] { Tabfolge(f); });
        QAbstractButton* b = test::EigenerKnopf(f, "ButtonCancel");
        abbrechen = b && f->isVisible();
        if (!abbrechen) return;
        test::ZeigeSeiteVon(b);
        EXPECT_EQ(test::ImNeuenFenster([b] { b->click(); }, [](QWidget*) {}), "");
      },
      [&](const Weg&) {
        if (!abbrechen) return;
        ++abgebrochen;
        EXPECT_EQ(Geaendert(), "");
      });
  EXPECT_GE(abgebrochen, 10);
}

// What the leave checks of a window's fields change on a project at the bounds, as their design
// gives it: the collector's area to at most 300 m² and its flow to 150, the options'
// enlargement factor to 3,0, the plant's maximum store temperature to 150 °C, each with its
// message; and the plant's nominal heating power to 0 where the annual heating demand left is 0
// (without a word, as designed).
struct Verlassen {
  const char* wert;
  std::function<float(const PlantState&)> ist;
  float soll;
  bool meldung;  // with a message; else it may change without one, or stay
};

const std::map<std::string, std::vector<Verlassen>>& Verlassenspruefungen() {
  static const std::map<std::string, std::vector<Verlassen>> p = {
      {"FormKollektor",
       {{"KollektorFlaeche", [](const PlantState& p) { return p.KollektorFlaeche; }, 299.9f, true},
        {"KollektorFlaecheGesamt", [](const PlantState& p) { return p.KollektorFlaecheGesamt; }, 299.9f, true},
        {"KollektorFlow", [](const PlantState& p) { return p.KollektorFlow; }, 150.0f, true}}},
      {"FormSimOpt", {{"KAfaktor", [](const PlantState& p) { return float(p.KAfaktor); }, 30.0f, true}}},
      {"FormAnlage",
       {{"Maximaltemp", [](const PlantState& p) { return p.Maximaltemp; }, 150.0f, true},
        {"HeizQnorm", [](const PlantState& p) { return p.HeizQnorm; }, 0.0f, false}}},
  };
  return p;
}

// What OK did: the files and the values it changed, and whether it said anything.
struct NachOk {
  std::set<std::string> dateien, werte;
  bool gemeldet = false;
};

// Tab through every field of every page, then OK, does what OK alone does, but for what a leave
// check changes, with its message; no azimuth turns.
TEST_P(FensterGrenzen, TabThroughEveryFieldThenOkChangesOnlyWhatALeaveCheckChanges) {
  Grenzprojekt(GetParam());
  std::map<std::string, NachOk> nurOk;
  const auto merke = [&](NachOk& n) {
    for (const auto& [name, inhalt] : test::Dateien(G().folders.DatenDir))
      if (Geaendert().find(name + " ") != std::string::npos) n.dateien.insert(name);
    for (const std::string& wert : GeaenderteWerte()) n.werte.insert(wert);
    n.gemeldet = !app.msgs->shown.empty();
  };
  JedesFenster([&](const Weg&, QWidget* f) { Ok(f); }, [&](const Weg& weg) { merke(nurOk[weg.Name()]); });
  JedesFenster(
      [&](const Weg&, QWidget* f) {
        test::JedeSeite(f, [&] { Tabfolge(f); });
        if (f->isVisible()) Ok(f);
      },
      [&](const Weg& weg) {
        NachOk n;
        merke(n);
        const NachOk& ok = nurOk[weg.Name()];
        EXPECT_EQ(n.dateien, ok.dateien);
        static const std::vector<Verlassen> keine;
        const auto& pruefungen =
            Verlassenspruefungen().count(weg.fenster) ? Verlassenspruefungen().at(weg.fenster) : keine;
        for (const std::string& wert : n.werte) {
          if (ok.werte.count(wert)) continue;
          EXPECT_TRUE(std::any_of(pruefungen.begin(), pruefungen.end(), [&](const Verlassen& v) { return v.wert == wert; }))
              << wert << " changed";
        }
        for (const Verlassen& v : pruefungen) {
          if (!v.meldung) {
            if (n.werte.count(v.wert)) {
              EXPECT_EQ(v.ist(G().plant), v.soll) << v.wert;
            }
            continue;
          }
          EXPECT_FLOAT_EQ(v.ist(G().plant), v.soll) << v.wert;
          EXPECT_TRUE(n.gemeldet) << v.wert << " changed without a word";
        }
        EXPECT_EQ(G().plant.KollektorAzimut, GetParam() ? -360.0f : 360.0f);
      });
}

}  // namespace
}  // namespace tav
