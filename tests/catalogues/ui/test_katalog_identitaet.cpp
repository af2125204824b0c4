// The location and collector dialogs keep the project's entry by identity through every road
// that does not mean to move it (new, edit, delete, sort), whatever another copy of the program
// writes into the same catalogue meanwhile: the outcome is the one the same keys give without
// the other copy (or, where that copy deleted the project's entry, the reader's "not found"
// road), the file holds both copies' changes, and the list in memory is the file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/Energie.h"
#include "catalogues/Kollektoren.h"
#include "catalogues/Profile.h"
#include "catalogues/test_orte_hilfen.h"
#include "catalogues/ui/FormKollektor.h"
#include "catalogues/ui/FormKollektorEdit.h"
#include "catalogues/ui/FormOrt.h"
#include "catalogues/ui/FormEnerEdit.h"
#include "catalogues/ui/FormOrtTeile.h"
#include "catalogues/ui/FormProfilEdit.h"
#include "foundation/CodePage.h"
#include "foundation/TextTable.h"
#include "foundation/ui/ModalDriver.h"
#include "support/Schreibschutz.h"

namespace tav {
namespace {

// What another copy of the program, which read the catalogue when the dialog opened, writes
// while it is open.
enum class Andere { Keine, Neu, Anderer, Gleicher, ProjektWeg };
const char* Name(Andere a) {
  switch (a) {
    case Andere::Keine: return "no other copy";
    case Andere::Neu: return "other added an entry";
    case Andere::Anderer: return "other changed another entry";
    case Andere::Gleicher: return "other changed the project's entry";
    case Andere::ProjektWeg: return "other deleted the project's entry";
  }
  return "";
}

// The roads of the dialogs' catalogue commands.
enum class Weg { Neu, Bearbeiten, LoeschenEigener, LoeschenAnderer, Sortieren, BearbeitenSortieren };
const char* Name(Weg w) {
  switch (w) {
    case Weg::Neu: return "new";
    case Weg::Bearbeiten: return "edit";
    case Weg::LoeschenEigener: return "delete the project's entry";
    case Weg::LoeschenAnderer: return "delete another entry";
    case Weg::Sortieren: return "sort";
    case Weg::BearbeitenSortieren: return "edit, then sort";
  }
  return "";
}

// Five entries "<Wort> 1".."<Wort> 5", the project on entry 2. The locations lie further north
// and the collectors are less efficient the higher their number, so the sorters reverse them.
struct Daten : test::OrteFixture {
  explicit Daten(bool orte) : orte(orte) {
    Texts().LoadDefaults();
    auto& c = s().cat;
    for (int i = 1; i <= 5; ++i) {
      c.Orte[i] = test::BeispielOrt("Stadt " + std::to_string(i), 45.0f + i);
      c.Kollektoren[i] = test::BeispielKollektor("Koll " + std::to_string(i), 0.9f - 0.05f * i);
    }
    c.OrtAnzahl = c.KollektorAnzahl = 5;
    WriteOrte(s(), status);
    WriteKollektoren(s(), status);
    s().plant.OrtNr = 2;
    SelectOrt(s(), 2, env);
    SelectKollektor(s(), 2);
    msgs->shown.clear();
  }
  const bool orte;
  std::string Datei() const { return orte ? "Orte.dat" : "Koll.dat"; }
  std::string Wort() const { return orte ? "Stadt" : "Koll"; }
  int Anzahl(const TavState& t) const { return orte ? t.cat.OrtAnzahl : t.cat.KollektorAnzahl; }
  std::string EintragName(const TavState& t, int i) const {
    return orte ? t.cat.Orte[i].Name : t.cat.Kollektoren[i].Name;
  }
  int Projekt() { return orte ? s().plant.OrtNr : s().plant.KollektorNr; }
  // The name the project holds beside its number (`Standort`, `Kollektor`).
  std::string ProjektName() { return orte ? s().plant.Standort : s().plant.Kollektor; }
  std::string ListenText() { return orte ? OrteText(s()) : KollektorenText(s().cat); }
  std::string DateiText() { return DecodeText(dir.Read(Datei()), CodePage::Cp1252); }

  // The other copy: reads the file as it was when the dialog opened, changes it and writes.
  void AndereKopie(Andere a) {
    if (a == Andere::Keine) return;
    TavState b;
    b.folders.DatenDir = s().folders.DatenDir;
    auto& c = b.cat;
    if (orte) {
      b.plant.Standort = "Stadt 2";
      ReadOrte(b, env);
    } else {
      b.plant.Kollektor = "Koll 2";
      ReadKollektoren(b, status);
    }
    // A name nearer to the project's than any other, where a look-up by name would land.
    if (a == Andere::Neu && orte) c.Orte[++c.OrtAnzahl] = test::BeispielOrt("Stadt 2x", 44.0f);
    if (a == Andere::Neu && !orte) c.Kollektoren[++c.KollektorAnzahl] = test::BeispielKollektor("Koll 2x");
    const int geaendert = a == Andere::Anderer ? 5 : 2;
    if (a == Andere::Anderer || a == Andere::Gleicher) {
      if (orte) c.Orte[geaendert].Hoehe = 777;
      else c.Kollektoren[geaendert].ModulFlaeche = 7.0f;
    }
    if (a == Andere::ProjektWeg) {
      if (orte) {
        for (int i = 2; i < c.OrtAnzahl; ++i) c.Orte[i] = c.Orte[i + 1];
        --c.OrtAnzahl;
      } else {
        for (int i = 2; i < c.KollektorAnzahl; ++i) c.Kollektoren[i] = c.Kollektoren[i + 1];
        --c.KollektorAnzahl;
      }
    }
    ASSERT_TRUE(orte ? WriteOrte(b, status) : WriteKollektoren(b, status));
  }
  // Whether the other copy's change is in the file.
  bool AndereImFile(Andere a) {
    const std::string t = DateiText();
    switch (a) {
      case Andere::Keine: return true;
      case Andere::Neu: return t.find("Name=" + Wort() + " 2x\r\n") != std::string::npos;
      case Andere::Anderer: return t.find(orte ? "Hoehe= 777" : "ModulFlaeche=7,000") != std::string::npos;
      case Andere::Gleicher: return true;  // both changed it: the user's "Yes" put this copy's over it
      case Andere::ProjektWeg: return t.find("Name=" + Wort() + " 2\r\n") == std::string::npos;
    }
    return false;
  }
};

struct Ergebnis {
  std::string projekt;  // the project's entry afterwards
  std::string datei;    // the catalogue as a third program reads it
};

void Taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QWidget* ziel = QApplication::focusWidget();
  ASSERT_NE(ziel, nullptr);
  QKeyEvent druck(QEvent::KeyPress, key, mod);
  QKeyEvent los(QEvent::KeyRelease, key, mod);
  QApplication::sendEvent(ziel, &druck);
  QApplication::sendEvent(ziel, &los);
}

void KlickeMenue(QWidget* dialog, const char* eintrag) {
  auto* menue = dialog->findChild<QMenu*>("PopupMenu2");
  ASSERT_NE(menue, nullptr);
  ASSERT_TRUE(menue->isVisible());
  QAction* a = menue->findChild<QAction*>(eintrag);
  ASSERT_NE(a, nullptr);
  const QPoint p = menue->actionGeometry(a).center();
  QMouseEvent druck(QEvent::MouseButtonPress, p, menue->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent los(QEvent::MouseButtonRelease, p, menue->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(menue, &druck);
  QApplication::sendEvent(menue, &los);
}

// One road through the dialog, the other copy writing while it is open, ended with OK or
// Cancel.
Ergebnis Fahre(Daten& k, Weg weg, Andere andere, bool ok) {
  // Yes to the deletion and to putting this copy's change over the other's.
  k.msgs->answers.assign(8, mrYes);
  TFormOrt ort(k.s(), k.synthese);
  TFormKollektor koll(k.s(), k.status);
  QDialog* dialog = k.orte ? static_cast<QDialog*>(&ort) : &koll;
  QTableWidget* grid = k.orte ? ort.StringGrid1 : koll.StringGrid1;
  const int kopf = k.orte ? 0 : -1;  // grid row of entry i: i, or i - 1 in the collector grid
  test::WhenModal([&](QWidget*) {
    k.AndereKopie(andere);
    const auto zeile = [&](int i) { grid->setCurrentCell(i + kopf, k.orte ? 1 : 0); };
    grid->setFocus();
    switch (weg) {
      case Weg::Neu:
        zeile(1);
        test::WhenModal([](QWidget* e) { test::Click(e, "ButtonOK"); });
        Taste(Qt::Key_Insert);
        break;
      case Weg::Bearbeiten:
      case Weg::BearbeitenSortieren:
        // The location editor renames the project's entry; the collector editor's OK makes
        // entry 3 the project's collector.
        zeile(k.orte ? 2 : 3);
        test::WhenModal([&](QWidget* e) {
          if (k.orte) e->findChild<QLineEdit*>("Edit1")->setText("Stadt 2 umbenannt");
          test::Click(e, "ButtonOK");
        });
        Taste(Qt::Key_Return, Qt::ControlModifier);
        if (weg == Weg::BearbeitenSortieren) {
          ort.OrtSortSpeedButton->click();
          KlickeMenue(dialog, "MenuItem7");
        }
        break;
      case Weg::LoeschenEigener:
      case Weg::LoeschenAnderer:
        zeile(weg == Weg::LoeschenEigener ? 2 : 4);
        Taste(Qt::Key_Delete);
        break;
      case Weg::Sortieren:
        ort.OrtSortSpeedButton->click();
        KlickeMenue(dialog, "MenuItem7");  // by latitude, north first
        break;
    }
    // Modal editors and questions are over: the dialog is in front again.
    if (QApplication::activeModalWidget() != dialog) ADD_FAILURE() << "a window is still open";
    (ok ? (k.orte ? ort.ButtonOK : koll.ButtonOK) : (k.orte ? ort.ButtonCancel : koll.ButtonCancel))->click();
  });
  if (k.orte) ort.Zeige(false);
  else koll.Zeige();
  Ergebnis e;
  const int nr = k.Projekt();
  EXPECT_GE(nr, 1);
  EXPECT_LE(nr, k.Anzahl(k.s()));
  if (nr >= 1 && nr <= k.Anzahl(k.s())) {
    e.projekt = k.EintragName(k.s(), nr);
    // The project's name and number name one entry (not a deleted entry's name beside
    // another's number).
    EXPECT_EQ(k.ProjektName(), e.projekt);
  }
  e.datei = k.DateiText();
  // The list in memory is the file.
  EXPECT_EQ(k.ListenText(), e.datei);
  return e;
}

TEST(KatalogIdentitaet, TheProjectsEntryIsTheOneTheKeysGiveWithoutTheOtherCopy) {
  for (const bool orte : {true, false}) {
    for (const Weg weg : {Weg::Neu, Weg::Bearbeiten, Weg::LoeschenEigener, Weg::LoeschenAnderer, Weg::Sortieren,
                          Weg::BearbeitenSortieren}) {
      // The collector dialog's sort button is hidden: its sorter's road is the headless one
      // (test_sortierer).
      if (!orte && (weg == Weg::Sortieren || weg == Weg::BearbeitenSortieren)) continue;
      for (const bool ok : {true, false}) {
        std::string ohne;
        for (const Andere andere :
             {Andere::Keine, Andere::Neu, Andere::Anderer, Andere::Gleicher, Andere::ProjektWeg}) {
          SCOPED_TRACE(std::string(orte ? "locations" : "collectors") + ", " + Name(weg) + ", " +
                       Name(andere) + (ok ? ", OK" : ", Cancel"));
          Daten k(orte);
          const Ergebnis e = Fahre(k, weg, andere, ok);
          if (andere == Andere::Keine) ohne = e.projekt;
          const std::string eigener = k.Wort() + " 2";
          if (andere == Andere::ProjektWeg && ohne == eigener) {
            // The other copy deleted the entry the project keeps: as a load finds it, by the
            // nearest name, and said.
            EXPECT_NE(e.projekt, eigener);
            if (orte) {
              EXPECT_TRUE(k.msgs->Contains(T(TX::MeldungOrtnichtgefunden))) << k.msgs->All();
            }
          } else {
            EXPECT_EQ(e.projekt, ohne) << k.msgs->All();
          }
          // Both copies' changes are in the file.
          EXPECT_TRUE(k.AndereImFile(andere)) << e.datei;
          const auto da = [&](const std::string& name) {
            return e.datei.find("Name=" + name + "\r\n") != std::string::npos;
          };
          switch (weg) {
            case Weg::Neu: EXPECT_TRUE(da(k.Wort() + " 1 (" + T(TX::neu) + ")")) << e.datei; break;
            case Weg::Bearbeiten:
            case Weg::BearbeitenSortieren:
              if (orte) {
                EXPECT_TRUE(da("Stadt 2 umbenannt")) << e.datei;
              }
              break;
            case Weg::LoeschenEigener: EXPECT_FALSE(da(eigener)) << e.datei; break;
            case Weg::LoeschenAnderer: EXPECT_FALSE(da(k.Wort() + " 4")) << e.datei; break;
            case Weg::Sortieren:
              // Reversed: the fifth entry first.
              EXPECT_LT(e.datei.find("Name=" + k.Wort() + " 5\r\n"), e.datei.find("Name=" + k.Wort() + " 1\r\n"));
              break;
          }
        }
      }
    }
  }
}

// A delete the disk refuses deletes nothing, also when another copy changed the catalogue
// meanwhile (the list is then read as that copy left it): the project keeps its entry, the row
// chosen stays focused, and the list in memory is the file.
TEST(KatalogIdentitaet, ARefusedDeleteKeepsTheProjectAndTheRow) {
  for (const bool orte : {true, false}) {
    for (const Andere andere : {Andere::Keine, Andere::Neu, Andere::Anderer}) {
      for (const int d : {2, 4}) {
        SCOPED_TRACE(std::string(orte ? "locations" : "collectors") + ", " + Name(andere) + ", row " +
                     std::to_string(d));
        Daten k(orte);
        k.msgs->answers.assign(4, mrYes);
        TFormOrt ort(k.s(), k.synthese);
        TFormKollektor koll(k.s(), k.status);
        QTableWidget* grid = orte ? ort.StringGrid1 : koll.StringGrid1;
        std::string fokus;
        test::WhenModal([&](QWidget*) {
          k.AndereKopie(andere);
          grid->setCurrentCell(orte ? d : d - 1, orte ? 1 : 0);
          grid->setFocus();
          {
            const test::OhneSchreibrecht schutz(k.dir / k.Datei());
            Taste(Qt::Key_Delete);
          }
          fokus = grid->item(grid->currentRow(), orte ? 1 : 0)->text().toStdString();
          (orte ? ort.ButtonCancel : koll.ButtonCancel)->click();
        });
        if (orte) ort.Zeige(false);
        else koll.Zeige();
        EXPECT_TRUE(k.msgs->Contains(T(TX::SysEACCES))) << k.msgs->All();
        EXPECT_EQ(fokus, k.Wort() + " " + std::to_string(d));
        EXPECT_EQ(k.EintragName(k.s(), k.Projekt()), k.Wort() + " 2");
        EXPECT_EQ(k.ProjektName(), k.Wort() + " 2");
        EXPECT_EQ(k.ListenText(), k.DateiText());
        EXPECT_TRUE(k.AndereImFile(andere));
        EXPECT_EQ(k.Anzahl(k.s()), andere == Andere::Neu ? 6 : 5);
      }
    }
  }
}

// The editors whose name the user types: a catalogue of three entries "<Wort> 1".."<Wort> 3"
// read by this program, the editor opened on entry 2, and the list as the file holds it.
struct Editor {
  const char* name;
  const char* datei;
  const char* namensFeld;
  std::function<void(TavState&, test::OrteFixture&)> lies;  // writes nothing
  std::function<void(TavState&, const std::string&)> neu;   // appends an entry
  std::function<bool(TavState&, test::OrteFixture&)> schreibe;
  std::function<std::string(const TavState&)> text;
  std::function<QDialog*(TavState&, test::OrteFixture&)> fenster;
  std::function<int(QDialog*, int)> bearbeite;
};

std::vector<Editor> Editoren() {
  std::vector<Editor> e;
  e.push_back({"location editor", "Orte.dat", "Edit1",
               [](TavState& s, test::OrteFixture& f) {
                 s.plant.Standort = "Stadt 2";
                 ReadOrte(s, f.env);
               },
               [](TavState& s, const std::string& n) { s.cat.Orte[++s.cat.OrtAnzahl] = test::BeispielOrt(n); },
               [](TavState& s, test::OrteFixture& f) { return WriteOrte(s, f.status); },
               [](const TavState& s) { return OrteText(s); },
               [](TavState& s, test::OrteFixture& f) -> QDialog* { return new TFormOrtEdit(s, f.status); },
               [](QDialog* d, int nr) { return static_cast<TFormOrtEdit*>(d)->Bearbeite(nr); }});
  e.push_back({"load-profile editor", "Profil.dat", "Edit1",
               [](TavState& s, test::OrteFixture& f) {
                 s.plant.Zapfprofil = "Stadt 2";
                 ReadProfile(s, f.status);
               },
               [](TavState& s, const std::string& n) { s.cat.Profile[++s.cat.ProfilAnzahl] = test::BeispielProfil(n); },
               [](TavState& s, test::OrteFixture& f) { return WriteProfile(s, f.status); },
               [](const TavState& s) { return ProfileText(s.cat); },
               [](TavState& s, test::OrteFixture&) -> QDialog* { return new TFormProfilEdit(s); },
               [](QDialog* d, int nr) { return static_cast<TFormProfilEdit*>(d)->Bearbeite(nr, 10.0); }});
  e.push_back({"energy-carrier editor", "Energie.dat", "Edit40",
               [](TavState& s, test::OrteFixture& f) {
                 s.plant.konvEnergie = "Stadt 2";
                 ReadEnergie(s, "", f.status);
               },
               [](TavState& s, const std::string& n) {
                 s.cat.Energietraeger[++s.cat.EnergieAnzahl] = test::BeispielTraeger(n);
               },
               [](TavState& s, test::OrteFixture& f) { return WriteEnergie(s, f.status); },
               [](const TavState& s) { return EnergieKatalogText(s.cat); },
               [](TavState& s, test::OrteFixture&) -> QDialog* { return new TFormEnerEdit(s); },
               [](QDialog* d, int nr) { return static_cast<TFormEnerEdit*>(d)->Bearbeite(nr); }});
  return e;
}

// A write the disk refuses keeps the editor open with what was typed, also when another copy
// changed the catalogue meanwhile (the list is then read as that copy left it); the message
// names the disk's reason. The next OK writes both copies' changes, and the edited entry is
// the project's.
TEST(KatalogIdentitaet, ARefusedWriteKeepsTheEditorOpenWithTheInput) {
  for (const Editor& ed : Editoren()) {
    for (const bool andere : {false, true}) {
      SCOPED_TRACE(std::string(ed.name) + (andere ? ", other copy added an entry" : ", no other copy"));
      test::OrteFixture f;
      Texts().LoadDefaults();
      TavState& s = f.s();
      for (int i = 1; i <= 3; ++i) ed.neu(s, "Stadt " + std::to_string(i));
      ASSERT_TRUE(ed.schreibe(s, f));
      ed.lies(s, f);
      f.msgs->shown.clear();
      const std::filesystem::path datei = f.dir / ed.datei;
      std::unique_ptr<QDialog> fenster(ed.fenster(s, f));
      bool offenNachFehler = false;
      std::string textNachFehler;
      test::WhenModal([&](QWidget* d) {
        if (andere) {
          TavState b;
          b.folders.DatenDir = s.folders.DatenDir;
          ed.lies(b, f);
          ed.neu(b, "Von der anderen Kopie");
          ASSERT_TRUE(ed.schreibe(b, f));
        }
        auto* name = d->findChild<QLineEdit*>(ed.namensFeld);
        name->setText("Getippt");
        {
          const test::OhneSchreibrecht schutz(datei);
          test::Click(d, "ButtonOK");
          offenNachFehler = d->isVisible();
          textNachFehler = name->text().toStdString();
        }
        test::Click(d, "ButtonOK");
      });
      EXPECT_EQ(ed.bearbeite(fenster.get(), 2), QDialog::Accepted) << f.msgs->All();
      EXPECT_TRUE(offenNachFehler);
      EXPECT_EQ(textNachFehler, "Getippt");
      EXPECT_TRUE(f.msgs->Contains(T(TX::SysEACCES))) << f.msgs->All();
      const std::string jetzt = DecodeText(f.dir.Read(ed.datei), CodePage::Cp1252);
      EXPECT_NE(jetzt.find("=Getippt\r\n"), std::string::npos) << jetzt;
      EXPECT_EQ(jetzt.find("=Stadt 2\r\n"), std::string::npos) << jetzt;
      EXPECT_EQ(jetzt.find("Von der anderen Kopie") != std::string::npos, andere) << jetzt;
      EXPECT_EQ(ed.text(s), jetzt);
    }
  }
}

// OK without a change leaves the file byte for byte as it was, also for an entry whose name is
// longer than the 45 characters the editor lets a user type (the program's own import writes
// such names) and whose values lie at the reader's bounds.
TEST(KatalogIdentitaet, OkWithoutAChangeKeepsTheFileByteForByte) {
  const std::string lang(60, 'L');
  for (const Editor& ed : Editoren()) {
    SCOPED_TRACE(ed.name);
    test::OrteFixture f;
    Texts().LoadDefaults();
    TavState& s = f.s();
    // (In name order: the profile editor's OK sorts the list.)
    for (int i = 1; i <= 3; ++i) ed.neu(s, "Stadt " + std::to_string(i) + (i == 2 ? " " + lang : ""));
    if (std::string(ed.datei) == "Orte.dat") {
      TOrt& o = s.cat.Orte[2];
      o.GeoBreite = -90.0f;
      o.GeoLaenge = 180.0f;
      o.Hoehe = -2000;
      o.Zeitzone = -128;
      o.wsTempZone = 255;
      o.Einstrahlung[1] = 99.99;
      o.LuftTemp[7] = -99.99;
    }
    ASSERT_TRUE(ed.schreibe(s, f));
    ed.lies(s, f);
    const std::string vorher = f.dir.Read(ed.datei);
    f.msgs->shown.clear();
    std::unique_ptr<QDialog> fenster(ed.fenster(s, f));
    test::WhenModal([](QWidget* d) { test::Click(d, "ButtonOK"); });
    EXPECT_EQ(ed.bearbeite(fenster.get(), 2), QDialog::Accepted) << f.msgs->All();
    EXPECT_EQ(f.dir.Read(ed.datei), vorher);
  }
}

}  // namespace
}  // namespace tav
