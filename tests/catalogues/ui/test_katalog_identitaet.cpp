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
#include <cctype>
#include <filesystem>
#include <memory>
#include <tuple>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/Energie.h"
#include "catalogues/KatalogDialogLogik.h"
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
enum class Andere { Keine, Neu, Anderer, Gleicher, Umbenannt, ProjektWeg, NachfolgerWeg, AlleAndernWeg };
const char* Name(Andere a) {
  switch (a) {
    case Andere::Keine: return "no other copy";
    case Andere::Neu: return "other added an entry";
    case Andere::Anderer: return "other changed another entry";
    case Andere::Gleicher: return "other changed the project's entry";
    case Andere::Umbenannt: return "other renamed the project's entry";
    case Andere::ProjektWeg: return "other deleted the project's entry";
    case Andere::NachfolgerWeg: return "other deleted the entry after the project's";
    case Andere::AlleAndernWeg: return "other deleted every entry but the project's";
  }
  return "";
}
constexpr Andere kAlleAnderen[] = {Andere::Keine,     Andere::Neu,        Andere::Anderer,
                                   Andere::Gleicher,  Andere::Umbenannt,  Andere::ProjektWeg,
                                   Andere::NachfolgerWeg, Andere::AlleAndernWeg};
// The name the other copy gives the project's entry: far from every other name, where a look-up
// by the nearest name would land elsewhere.
constexpr const char* kUmbenannt = "Anders benannt";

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
// The roads through an editor, whose write the disk may refuse (the collector editor's OK of an
// entry in the file writes nothing new).
bool MitEditor(Weg w) { return w == Weg::Neu || w == Weg::Bearbeiten || w == Weg::BearbeitenSortieren; }
bool Schreibt(bool orte, Weg w) { return w == Weg::Neu || (orte && MitEditor(w)); }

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
  std::string Eintrag(int i) const { return Wort() + " " + std::to_string(i); }
  int Anzahl(const TavState& t) const { return orte ? t.cat.OrtAnzahl : t.cat.KollektorAnzahl; }
  std::string EintragName(const TavState& t, int i) const {
    return orte ? t.cat.Orte[i].Name : t.cat.Kollektoren[i].Name;
  }
  int Projekt() { return orte ? s().plant.OrtNr : s().plant.KollektorNr; }
  // The name the project holds beside its number (`Standort`, `Kollektor`).
  std::string ProjektName() { return orte ? s().plant.Standort : s().plant.Kollektor; }
  std::string ListenText() { return orte ? OrteText(s()) : KollektorenText(s().cat); }
  std::string DateiText() { return DecodeText(dir.Read(Datei()), CodePage::Cp1252); }
  bool Da(const std::string& name) { return DateiText().find("Name=" + name + "\r\n") != std::string::npos; }

  // The entries the other copy deletes.
  static std::vector<int> Geloescht(Andere a) {
    switch (a) {
      case Andere::ProjektWeg: return {2};
      case Andere::NachfolgerWeg: return {3};
      case Andere::AlleAndernWeg: return {1, 3, 4, 5};
      default: return {};
    }
  }
  bool VonAndererGeloescht(Andere a, const std::string& name) const {
    for (const int i : Geloescht(a))
      if (name == Eintrag(i)) return true;
    return false;
  }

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
    if (a == Andere::Umbenannt) (orte ? c.Orte[2].Name : c.Kollektoren[2].Name) = kUmbenannt;
    const std::vector<int> weg = Geloescht(a);
    for (auto i = weg.rbegin(); i != weg.rend(); ++i) {
      if (orte) LoescheEintrag(c.Orte, c.OrtAnzahl, *i);
      else LoescheEintrag(c.Kollektoren, c.KollektorAnzahl, *i);
    }
    ASSERT_TRUE(orte ? WriteOrte(b, status) : WriteKollektoren(b, status));
  }
  // Whether the other copy's change is in the file, unless the road changed or deleted the
  // same entry (the user's "Yes" then put this copy's change over it).
  bool AndereImFile(Andere a, Weg weg) {
    const bool eigenerGeaendert =
        weg == Weg::LoeschenEigener || (orte && (weg == Weg::Bearbeiten || weg == Weg::BearbeitenSortieren));
    switch (a) {
      case Andere::Keine: return true;
      case Andere::Neu: return Da(Wort() + " 2x");
      case Andere::Anderer: return DateiText().find(orte ? "Hoehe= 777" : "ModulFlaeche=7,000") != std::string::npos;
      case Andere::Gleicher: return true;
      case Andere::Umbenannt: return eigenerGeaendert || Da(kUmbenannt);
      case Andere::ProjektWeg:
      case Andere::NachfolgerWeg:
      case Andere::AlleAndernWeg:
        for (const int i : Geloescht(a))
          if (Da(Eintrag(i)) && !(i == 2 && eigenerGeaendert)) return false;
        return true;
    }
    return false;
  }
  // The entry a message "... nicht gefunden ... gewählt: <name>" named; empty when none did.
  std::string Gewaehlt() {
    const std::string marke = T(TX::gewaehlt) + ": ";
    std::string name;
    for (const auto& m : msgs->shown)
      if (const auto p = m.text.rfind(marke); p != std::string::npos) {
        name = m.text.substr(p + marke.size());
        name = name.substr(0, name.find_first_of("\r\n"));
      }
    return name;
  }
};

struct Ergebnis {
  std::string projekt;        // the project's entry afterwards
  std::string datei;          // the catalogue as a third program reads it
  std::string fokus;          // the grid's focused entry before the dialog's end
  bool editorOffen = false;   // the editor after the write the disk refused
  std::string editorText;     // its name field then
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

// What the location editor is given to type (the collector editor only shows its entry).
std::string Getippt(Weg w) { return w == Weg::Neu ? "Getippt" : "Stadt 2 umbenannt"; }

// One road through the dialog, the other copy writing while it is open, ended with OK or
// Cancel. `voll`: the disk refuses the editor's first OK; the editor's next OK is then written,
// or with Cancel the editor is cancelled too.
Ergebnis Fahre(Daten& k, Weg weg, Andere andere, bool voll, bool ok) {
  // Yes to the deletion and to putting this copy's change over the other's.
  k.msgs->answers.assign(8, mrYes);
  std::unique_ptr<TFormOrt> ort;
  std::unique_ptr<TFormKollektor> koll;
  if (k.orte) ort = std::make_unique<TFormOrt>(k.s(), k.synthese);
  else koll = std::make_unique<TFormKollektor>(k.s(), k.status);
  QDialog* dialog = k.orte ? static_cast<QDialog*>(ort.get()) : koll.get();
  QTableWidget* grid = k.orte ? ort->StringGrid1 : koll->StringGrid1;
  const int spalte = k.orte ? 1 : 0;
  const int kopf = k.orte ? 0 : -1;  // grid row of entry i: i, or i - 1 in the collector grid
  Ergebnis e;
  const auto editor = [&](QWidget* ed) {
    auto* name = ed->findChild<QLineEdit*>("Edit1");
    // The location editor renames the project's entry; the collector editor's OK makes
    // entry 3 the project's collector.
    if (k.orte) name->setText(QString::fromStdString(Getippt(weg)));
    if (voll) {
      {
        const test::OhneSchreibrecht schutz(k.dir / k.Datei());
        test::Click(ed, "ButtonOK");
      }
      e.editorOffen = ed->isVisible();
      e.editorText = name->text().toStdString();
      if (!e.editorOffen) return;
      if (!ok) {
        if (k.orte) test::Click(ed, "ButtonCancel");
        else ed->close();  // no Cancel button: the window's close box
        return;
      }
    }
    test::Click(ed, "ButtonOK");
  };
  test::WhenModal([&](QWidget*) {
    k.AndereKopie(andere);
    const auto zeile = [&](int i) { grid->setCurrentCell(i + kopf, spalte); };
    grid->setFocus();
    switch (weg) {
      case Weg::Neu:
        zeile(1);
        test::WhenModal(editor);
        Taste(Qt::Key_Insert);
        break;
      case Weg::Bearbeiten:
      case Weg::BearbeitenSortieren:
        zeile(k.orte ? 2 : 3);
        test::WhenModal(editor);
        Taste(Qt::Key_Return, Qt::ControlModifier);
        if (weg == Weg::BearbeitenSortieren) {
          ort->OrtSortSpeedButton->click();
          KlickeMenue(dialog, "MenuItem7");
        }
        break;
      case Weg::LoeschenEigener:
      case Weg::LoeschenAnderer:
        zeile(weg == Weg::LoeschenEigener ? 2 : 4);
        Taste(Qt::Key_Delete);
        break;
      case Weg::Sortieren:
        ort->OrtSortSpeedButton->click();
        KlickeMenue(dialog, "MenuItem7");  // by latitude, north first
        break;
    }
    // Modal editors and questions are over: the dialog is in front again.
    if (QApplication::activeModalWidget() != dialog) ADD_FAILURE() << "a window is still open";
    if (QTableWidgetItem* f = grid->item(grid->currentRow(), spalte)) e.fokus = f->text().toStdString();
    (ok ? (k.orte ? ort->ButtonOK : koll->ButtonOK) : (k.orte ? ort->ButtonCancel : koll->ButtonCancel))->click();
  });
  if (k.orte) ort->Zeige(false);
  else koll->Zeige();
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

// Each dialog's roads, every other copy's change before them, the disk refusing the editor's
// write or not, ended with OK or Cancel. The project ends on its own entry as the same keys
// leave it without the other copy, followed through the other copy's rename; where the user
// deleted it, on its successor (the entry at the deleted row of the list as it is then); where
// the other copy deleted it, on the entry the message named. What was typed is in the file or
// still in the open editor, and a delete that would leave the catalogue empty is refused.
class KatalogIdentitaet : public ::testing::TestWithParam<std::tuple<bool, Weg>> {};

TEST_P(KatalogIdentitaet, TheProjectStaysOnItsOwnEntryWhateverTheOtherCopyWrites) {
  const auto [orte, weg] = GetParam();
  for (const bool voll : {false, true}) {
    if (voll && !Schreibt(orte, weg)) continue;
    for (const bool ok : {true, false}) {
      std::string ohne;
      for (const Andere andere : kAlleAnderen) {
        SCOPED_TRACE(std::string(orte ? "locations" : "collectors") + ", " + Name(weg) + ", " + Name(andere) +
                     (voll ? ", disk refusing the editor's first OK" : "") + (ok ? ", OK" : ", Cancel"));
        Daten k(orte);
        const Ergebnis e = Fahre(k, weg, andere, voll, ok);
        if (andere == Andere::Keine) ohne = e.projekt;
        const std::string eigener = k.Eintrag(2);
        if (andere == Andere::ProjektWeg && ohne == eigener) {
          // The other copy deleted the entry the project keeps: as a load finds it, by the
          // nearest name, and said; the dialog's OK and Cancel alike keep that one.
          EXPECT_NE(e.projekt, eigener);
          EXPECT_EQ(e.projekt, k.Gewaehlt()) << k.msgs->All();
        } else if (andere == Andere::Umbenannt && ohne == eigener) {
          EXPECT_EQ(e.projekt, kUmbenannt) << k.msgs->All();
        } else if (andere == Andere::NachfolgerWeg && weg == Weg::LoeschenEigener) {
          // The successor in the list as it is after both deletes: the entry at the deleted row.
          EXPECT_EQ(e.projekt, k.Eintrag(4)) << k.msgs->All();
        } else if (andere == Andere::AlleAndernWeg && weg == Weg::LoeschenEigener) {
          // Both copies' deletes would leave nothing: refused with the last entry's message.
          EXPECT_EQ(e.projekt, eigener) << k.msgs->All();
          EXPECT_TRUE(k.msgs->Contains(T(orte ? TX::FormOrtFehlerLetzterOrt : TX::WarnungMinimum1))) << k.msgs->All();
          EXPECT_TRUE(k.Da(eigener)) << e.datei;
          EXPECT_EQ(k.Anzahl(k.s()), 1);
        } else if (!k.VonAndererGeloescht(andere, ohne)) {
          EXPECT_EQ(e.projekt, ohne) << k.msgs->All();
        }
        // No message names a replacement for an entry the user deleted himself.
        if (weg == Weg::LoeschenEigener && andere != Andere::ProjektWeg) {
          EXPECT_EQ(k.Gewaehlt(), "") << k.msgs->All();
        }
        // Both copies' changes are in the file.
        EXPECT_TRUE(k.AndereImFile(andere, weg)) << e.datei;
        // What was typed (the collector editor's new copy) is in the file, or was still in the
        // open editor when the disk refused it and is gone only by the user's Cancel.
        const std::string neu = orte ? Getippt(weg) : k.Eintrag(1) + " (" + T(TX::neu) + ")";
        if (voll) {
          EXPECT_TRUE(e.editorOffen) << k.msgs->All();
          if (orte) {
            EXPECT_EQ(e.editorText, Getippt(weg));
          }
          EXPECT_TRUE(k.msgs->Contains(T(TX::SysEACCES))) << k.msgs->All();
        }
        if (Schreibt(orte, weg)) {
          EXPECT_EQ(k.Da(neu), !voll || ok) << e.datei;
        }
        // An editor cancelled after the refused write leaves the focus where the user left
        // it: on the row he added the copy at, or on the entry he edited.
        if (voll && !ok) {
          const std::string verlassen = weg == Weg::Neu ? k.Eintrag(1) : k.Eintrag(orte ? 2 : 3);
          if (verlassen == eigener && andere == Andere::Umbenannt) {
            EXPECT_EQ(e.fokus, kUmbenannt);
          } else if (!k.VonAndererGeloescht(andere, verlassen)) {
            EXPECT_EQ(e.fokus, verlassen);
          }
        }
        switch (weg) {
          case Weg::Neu:
          case Weg::Bearbeiten:
          case Weg::BearbeitenSortieren: break;
          case Weg::LoeschenEigener:
            if (andere != Andere::AlleAndernWeg) {
              EXPECT_FALSE(k.Da(eigener)) << e.datei;
              EXPECT_FALSE(k.Da(kUmbenannt)) << e.datei;
            }
            break;
          case Weg::LoeschenAnderer: EXPECT_FALSE(k.Da(k.Eintrag(4))) << e.datei; break;
          case Weg::Sortieren:
            // Reversed: the fifth entry before the second.
            if (andere != Andere::AlleAndernWeg) {
              EXPECT_LT(e.datei.find("Name=" + k.Eintrag(5) + "\r\n"), e.datei.find("Name=" + k.Eintrag(3) + "\r\n"))
                  << e.datei;
            }
            break;
        }
      }
    }
  }
}

std::string WegName(const ::testing::TestParamInfo<std::tuple<bool, Weg>>& info) {
  std::string n;
  for (const char c : std::string(Name(std::get<1>(info.param))))
    if (std::isalnum(static_cast<unsigned char>(c))) n += c;
  return n;
}

// The collector dialog's sort button is hidden: its sorter's road is the headless one
// (test_sortierer).
INSTANTIATE_TEST_SUITE_P(
    Orte, KatalogIdentitaet,
    ::testing::Combine(::testing::Values(true), ::testing::Values(Weg::Neu, Weg::Bearbeiten, Weg::LoeschenEigener,
                                                                 Weg::LoeschenAnderer, Weg::Sortieren,
                                                                 Weg::BearbeitenSortieren)),
    WegName);
INSTANTIATE_TEST_SUITE_P(Kollektoren, KatalogIdentitaet,
                         ::testing::Combine(::testing::Values(false),
                                            ::testing::Values(Weg::Neu, Weg::Bearbeiten, Weg::LoeschenEigener,
                                                              Weg::LoeschenAnderer)),
                         WegName);

// A delete the disk refuses deletes nothing, also when another copy changed the catalogue
// meanwhile (the list is then read as that copy left it): the project keeps its entry, the row
// chosen stays focused, and the list in memory is the file.
TEST(KatalogIdentitaetSchreiben, ARefusedDeleteKeepsTheProjectAndTheRow) {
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
        EXPECT_TRUE(k.AndereImFile(andere, Weg::LoeschenAnderer));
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
TEST(KatalogIdentitaetSchreiben, ARefusedWriteKeepsTheEditorOpenWithTheInput) {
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
TEST(KatalogIdentitaetSchreiben, OkWithoutAChangeKeepsTheFileByteForByte) {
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
