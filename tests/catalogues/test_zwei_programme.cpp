// Two programs on one data folder, each holding every catalogue as it read it: a change made
// in the one whose list is stale is applied onto the other's file under the lock (an added
// entry appended, a changed or deleted one found by its name and its values as read), so
// neither change is lost; only where both changed the same entry is the user asked, once. The
// project's entry is found again, never moved onto another one. A window opening on a file
// another program changed reads it again.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>

#include "catalogues/Energie.h"
#include "catalogues/KatalogDialogLogik.h"
#include "catalogues/Kollektoren.h"
#include "catalogues/Profile.h"
#include "foundation/CodePage.h"
#include "foundation/KatalogDiensteDatei.h"
#include "foundation/TextTable.h"
#include "support/Schreibschutz.h"
#include "test_orte_hilfen.h"

namespace tav::test {
namespace {

// One catalogue as the tests drive it: its file with n sound entries "<kurz> i", how a program
// reads it, adds an entry, changes entry i (a figure and nothing else), rewrites it, and what
// its list and its project's entry are.
struct Art {
  const char* name;
  const char* datei;
  std::function<std::string(int)> eintraege;
  std::function<void(OrteFixture&, TavState&, const std::string& projekt)> lies;
  std::function<void(TavState&, const std::string&)> neu;
  std::function<void(TavState&, int, int)> aendere;  // entry, a figure's new value
  std::function<int(const TavState&, int)> wert;    // that figure of entry i
  std::function<bool(OrteFixture&, TavState&)> schreibe;
  std::function<int(const TavState&)> anzahl;
  std::function<std::string(const TavState&, int)> name_;
  std::function<int(const TavState&)> projekt;  // the project's entry
};

std::vector<Art> Arten() {
  std::vector<Art> a;
  a.push_back(Art{
      "locations", "Orte.dat", [](int n) { return KatalogText(n); },
      [](OrteFixture& f, TavState& s, const std::string& p) {
        s.plant.Standort = p;
        OrtUmgebung env{f.status, f.synthese};
        ReadOrte(s, env);
      },
      [](TavState& s, const std::string& n) {
        TOrt o = BeispielOrt(n);
        RoundOrtToWritten(o);
        s.cat.Orte[++s.cat.OrtAnzahl] = o;
      },
      [](TavState& s, int i, int w) { s.cat.Orte[i].Hoehe = w; },
      [](const TavState& s, int i) { return s.cat.Orte[i].Hoehe; },
      [](OrteFixture& f, TavState& s) { return WriteOrte(s, f.status); },
      [](const TavState& s) { return static_cast<int>(s.cat.OrtAnzahl); },
      [](const TavState& s, int i) { return s.cat.Orte[i].Name; },
      [](const TavState& s) { return static_cast<int>(s.plant.OrtNr); }});
  a.push_back(Art{
      "collectors", "Koll.dat",
      [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i) AppendKollektorSection(t, i, BeispielKollektor("Stadt " + std::to_string(i)));
        return t;
      },
      [](OrteFixture& f, TavState& s, const std::string& p) {
        s.plant.Kollektor = p;
        ReadKollektoren(s, f.status);
      },
      [](TavState& s, const std::string& n) { s.cat.Kollektoren[++s.cat.KollektorAnzahl] = BeispielKollektor(n); },
      [](TavState& s, int i, int w) { s.cat.Kollektoren[i].ModulFlaeche = static_cast<float>(w); },
      [](const TavState& s, int i) { return static_cast<int>(s.cat.Kollektoren[i].ModulFlaeche); },
      [](OrteFixture& f, TavState& s) { return WriteKollektoren(s, f.status); },
      [](const TavState& s) { return static_cast<int>(s.cat.KollektorAnzahl); },
      [](const TavState& s, int i) { return s.cat.Kollektoren[i].Name; },
      [](const TavState& s) { return static_cast<int>(s.plant.KollektorNr); }});
  a.push_back(Art{
      "energy carriers", "Energie.dat",
      [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i) AppendEnergieSection(t, i, BeispielTraeger("Stadt " + std::to_string(i), 90));
        return t;
      },
      [](OrteFixture& f, TavState& s, const std::string& p) {
        s.plant.konvEnergie = p;
        ReadEnergie(s, "", f.status);
      },
      [](TavState& s, const std::string& n) { s.cat.Energietraeger[++s.cat.EnergieAnzahl] = BeispielTraeger(n); },
      [](TavState& s, int i, int w) { s.cat.Energietraeger[i].NutzgradWinter = static_cast<std::uint16_t>(w); },
      [](const TavState& s, int i) { return static_cast<int>(s.cat.Energietraeger[i].NutzgradWinter); },
      [](OrteFixture& f, TavState& s) { return WriteEnergie(s, f.status); },
      [](const TavState& s) { return static_cast<int>(s.cat.EnergieAnzahl); },
      [](const TavState& s, int i) { return s.cat.Energietraeger[i].EnergieName; },
      [](const TavState& s) { return static_cast<int>(s.plant.EnergieNr); }});
  a.push_back(Art{
      "load profiles", "Profil.dat",
      [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i) AppendProfilSection(t, i, BeispielProfil("Stadt " + std::to_string(i)));
        return t;
      },
      [](OrteFixture& f, TavState& s, const std::string& p) {
        s.plant.Zapfprofil = p;
        ReadProfile(s, f.status);
      },
      [](TavState& s, const std::string& n) { s.cat.Profile[++s.cat.ProfilAnzahl] = BeispielProfil(n); },
      [](TavState& s, int i, int w) { s.cat.Profile[i].Monate[1] = w; },
      [](const TavState& s, int i) { return static_cast<int>(s.cat.Profile[i].Monate[1]); },
      [](OrteFixture& f, TavState& s) { return WriteProfile(s, f.status); },
      [](const TavState& s) { return static_cast<int>(s.cat.ProfilAnzahl); },
      [](const TavState& s, int i) { return s.cat.Profile[i].Name; },
      [](const TavState& s) { return static_cast<int>(s.plant.ProfilNr); }});
  return a;
}

// Deletes entry i of the catalogue's list.
void Loesche(const Art& art, TavState& s, int i) {
  CatalogueState& c = s.cat;
  const std::string datei = art.datei;
  if (datei == "Orte.dat") LoescheEintrag(c.Orte, c.OrtAnzahl, i);
  else if (datei == "Koll.dat") LoescheEintrag(c.Kollektoren, c.KollektorAnzahl, i);
  else if (datei == "Energie.dat") LoescheEintrag(c.Energietraeger, c.EnergieAnzahl, i);
  else LoescheEintrag(c.Profile, c.ProfilAnzahl, i);
}
// Gives entry i of the catalogue's list another name and changes nothing else.
void Benenne(const Art& art, TavState& s, int i, const std::string& name) {
  CatalogueState& c = s.cat;
  const std::string datei = art.datei;
  if (datei == "Orte.dat") c.Orte[i].Name = name;
  else if (datei == "Koll.dat") c.Kollektoren[i].Name = name;
  else if (datei == "Energie.dat") c.Energietraeger[i].EnergieName = name;
  else c.Profile[i].Name = name;
}

// Two programs, A and B, that read the same six entries; each project uses "Stadt 4".
struct ZweiProgramme : OrteFixture {
  explicit ZweiProgramme(const Art& art) : art(art) {
    dir.Write(art.datei, EncodeCodePage(art.eintraege(6), CodePage::Cp1252));
    b->folders.DatenDir = s().folders.DatenDir;
    art.lies(*this, s(), "Stadt 4");
    art.lies(*this, *b, "Stadt 4");
    msgs->shown.clear();
  }
  TavState& A() { return s(); }
  TavState& B() { return *b; }
  // The entries' names and figures as a third program reads the file now.
  std::vector<std::pair<std::string, int>> ImFile() {
    TavState c;
    c.folders.DatenDir = s().folders.DatenDir;
    art.lies(*this, c, "Stadt 4");
    std::vector<std::pair<std::string, int>> out;
    for (int i = 1; i <= art.anzahl(c); ++i) out.emplace_back(art.name_(c, i), art.wert(c, i));
    return out;
  }
  int Fragen() const {
    int n = 0;
    for (const ShownMessage& m : msgs.messages.shown) n += m.buttons.Has(mbYes) ? 1 : 0;
    return n;
  }
  const Art& art;
  std::unique_ptr<TavState> b = std::make_unique<TavState>();
};

TEST(KatalogZweiProgramme, BothAddAndBothEntriesAreInTheFile) {
  for (const Art& art : Arten()) {
    SCOPED_TRACE(art.name);
    ZweiProgramme f(art);
    const int wert4 = art.wert(f.A(), 4);
    art.neu(f.A(), "Von A");
    ASSERT_TRUE(art.schreibe(f, f.A())) << f.msgs->All();
    art.neu(f.B(), "Von B");
    ASSERT_TRUE(art.schreibe(f, f.B())) << f.msgs->All();
    EXPECT_EQ(f.Fragen(), 0) << f.msgs->All();
    const auto im = f.ImFile();
    ASSERT_EQ(im.size(), 8u);
    EXPECT_EQ(im[6].first, "Von A");
    EXPECT_EQ(im[7].first, "Von B");
    // B holds the file as it is now, and its project still uses "Stadt 4".
    EXPECT_EQ(art.anzahl(f.B()), 8);
    EXPECT_EQ(art.name_(f.B(), art.projekt(f.B())), "Stadt 4");
    EXPECT_EQ(art.wert(f.B(), art.projekt(f.B())), wert4);
    EXPECT_FALSE(f.msgs->Contains("nicht gefunden")) << f.msgs->All();
    EXPECT_FALSE(f.msgs->Contains("nicht in")) << f.msgs->All();
  }
}

TEST(KatalogZweiProgramme, ChangesOfDifferentEntriesAreBothKept) {
  for (const Art& art : Arten()) {
    SCOPED_TRACE(art.name);
    ZweiProgramme f(art);
    art.aendere(f.A(), 3, 33);
    ASSERT_TRUE(art.schreibe(f, f.A())) << f.msgs->All();
    art.aendere(f.B(), 5, 55);
    ASSERT_TRUE(art.schreibe(f, f.B())) << f.msgs->All();
    EXPECT_EQ(f.Fragen(), 0) << f.msgs->All();
    const auto im = f.ImFile();
    ASSERT_EQ(im.size(), 6u);
    EXPECT_EQ(im[2], std::make_pair(std::string("Stadt 3"), 33));
    EXPECT_EQ(im[4], std::make_pair(std::string("Stadt 5"), 55));
    EXPECT_EQ(art.wert(f.B(), 3), 33);
  }
}

// A deletion in one program and a change of another entry in the other: the project of the
// program whose list is stale stays on its entry, which moved up by one.
TEST(KatalogZweiProgramme, AnotherProgramsDeletionKeepsTheProjectOnItsEntry) {
  for (const Art& art : Arten()) {
    SCOPED_TRACE(art.name);
    ZweiProgramme f(art);
    ASSERT_EQ(art.projekt(f.B()), 4);
    // A deletes entry 1.
    TavState& a = f.A();
    Loesche(art, a, 1);
    ASSERT_TRUE(art.schreibe(f, a)) << f.msgs->All();
    art.aendere(f.B(), 6, 66);
    ASSERT_TRUE(art.schreibe(f, f.B())) << f.msgs->All();
    const auto im = f.ImFile();
    ASSERT_EQ(im.size(), 5u);
    EXPECT_EQ(im[0].first, "Stadt 2");
    EXPECT_EQ(im[4], std::make_pair(std::string("Stadt 6"), 66));
    EXPECT_EQ(art.projekt(f.B()), 3);
    EXPECT_EQ(art.name_(f.B(), 3), "Stadt 4");
    EXPECT_EQ(f.Fragen(), 0) << f.msgs->All();
  }
}

// Both change entry 3: one question. "Yes" puts this change over the other's; "No", the
// default, keeps the other's, and the write says it was not made.
TEST(KatalogZweiProgramme, BothChangeTheSameEntryAndTheUserIsAskedOnce) {
  for (const Art& art : Arten()) {
    for (const int antwort : {mrYes, mrNo}) {
      SCOPED_TRACE(std::string(art.name) + (antwort == mrYes ? ", yes" : ", no"));
      ZweiProgramme f(art);
      art.aendere(f.A(), 3, 31);
      ASSERT_TRUE(art.schreibe(f, f.A())) << f.msgs->All();
      art.aendere(f.B(), 3, 32);
      f.msgs->answers.assign({antwort});
      EXPECT_EQ(art.schreibe(f, f.B()), antwort == mrYes) << f.msgs->All();
      EXPECT_EQ(f.Fragen(), 1) << f.msgs->All();
      EXPECT_TRUE(f.msgs->Contains("\"Stadt 3\" wurde inzwischen von einem anderen Programm geändert"))
          << f.msgs->All();
      const auto im = f.ImFile();
      ASSERT_EQ(im.size(), 6u);
      EXPECT_EQ(im[2], std::make_pair(std::string("Stadt 3"), antwort == mrYes ? 32 : 31));
      // The next change of B is written onto the file as it is, without a question.
      f.msgs->shown.clear();
      if (antwort == mrNo) art.lies(f, f.B(), "Stadt 4");
      EXPECT_EQ(art.wert(f.B(), 3), antwort == mrYes ? 32 : 31);
      art.aendere(f.B(), 2, 22);
      EXPECT_TRUE(art.schreibe(f, f.B())) << f.msgs->All();
      EXPECT_EQ(f.Fragen(), 0) << f.msgs->All();
      EXPECT_EQ(f.ImFile()[1], std::make_pair(std::string("Stadt 2"), 22));
    }
  }
}

// A renames the projects' entry: B's project follows it there (by its values, without a word
// about an entry not found), and B's delete of it is asked about once ("No" keeps it).
TEST(KatalogZweiProgramme, AnEntryTheOtherProgramRenamedIsFollowed) {
  for (const Art& art : Arten()) {
    SCOPED_TRACE(art.name);
    ZweiProgramme f(art);
    Benenne(art, f.A(), 4, "Anders benannt");
    ASSERT_TRUE(art.schreibe(f, f.A())) << f.msgs->All();
    art.aendere(f.B(), 6, 66);
    ASSERT_TRUE(art.schreibe(f, f.B())) << f.msgs->All();
    EXPECT_EQ(f.Fragen(), 0) << f.msgs->All();
    EXPECT_EQ(art.name_(f.B(), art.projekt(f.B())), "Anders benannt");
    EXPECT_FALSE(f.msgs->Contains("nicht gefunden")) << f.msgs->All();
    EXPECT_FALSE(f.msgs->Contains("nicht in")) << f.msgs->All();
    EXPECT_EQ(f.ImFile()[5], std::make_pair(std::string("Stadt 6"), 66));
    // A deletes the entry B renamed meanwhile: asked, "No" keeps B's name.
    Benenne(art, f.B(), 3, "Auch anders");
    ASSERT_TRUE(art.schreibe(f, f.B())) << f.msgs->All();
    Loesche(art, f.A(), 3);
    f.msgs->answers.assign({mrNo});
    EXPECT_FALSE(art.schreibe(f, f.A()));
    EXPECT_EQ(f.Fragen(), 1) << f.msgs->All();
    EXPECT_EQ(f.ImFile()[2].first, "Auch anders");
  }
}

// A deletes every entry but the first, B the first: together they would leave the catalogue
// empty (which its reader rebuilds from the built-in list), so B's delete is refused with the
// last entry's message, and B's list is the file with A's deletes.
TEST(KatalogZweiProgramme, DeletesThatTogetherLeaveNothingAreRefused) {
  for (const Art& art : Arten()) {
    SCOPED_TRACE(art.name);
    ZweiProgramme f(art);
    for (int i = 6; i >= 2; --i) Loesche(art, f.A(), i);
    ASSERT_TRUE(art.schreibe(f, f.A())) << f.msgs->All();
    Loesche(art, f.B(), 1);
    EXPECT_FALSE(art.schreibe(f, f.B()));
    const bool orte = std::string(art.datei) == "Orte.dat";
    EXPECT_TRUE(f.msgs->Contains(T(orte ? TX::FormOrtFehlerLetzterOrt : TX::WarnungMinimum1))) << f.msgs->All();
    const auto im = f.ImFile();
    ASSERT_EQ(im.size(), 1u);
    EXPECT_EQ(im[0].first, "Stadt 1");
    EXPECT_EQ(art.anzahl(f.B()), 1);
    EXPECT_EQ(art.name_(f.B(), 1), "Stadt 1");
  }
}

// A program deletes an entry the other one changed meanwhile: asked once; "No" keeps it.
TEST(KatalogZweiProgramme, DeletingAnEntryTheOtherChangedAsksFirst) {
  const Art art = Arten()[1];  // the collectors stand for all: the rule is the shared write's
  ZweiProgramme f(art);
  art.aendere(f.A(), 2, 9);
  ASSERT_TRUE(art.schreibe(f, f.A()));
  TavState& b = f.B();
  for (int i = 2; i < b.cat.KollektorAnzahl; ++i) b.cat.Kollektoren[i] = b.cat.Kollektoren[i + 1];
  --b.cat.KollektorAnzahl;
  EXPECT_FALSE(art.schreibe(f, b));  // nobody there: "No"
  EXPECT_EQ(f.Fragen(), 1) << f.msgs->All();
  EXPECT_EQ(f.ImFile().size(), 6u);
  EXPECT_EQ(f.ImFile()[1], std::make_pair(std::string("Stadt 2"), 9));
}

// An import into the copy whose list is stale: the new entries are written onto the other
// copy's file, the project keeps its entry (found as on load where the other copy deleted it),
// and the list is the file; a read-only catalogue takes nothing and the list is still the file.
TEST(KatalogZweiProgramme, AnImportKeepsTheProjectsEntryOntoTheOtherCopysChange) {
  const auto arten = Arten();
  for (const std::size_t k : {std::size_t{0}, std::size_t{1}}) {  // locations, collectors
    for (const bool weg : {false, true}) {
      for (const bool schreibgeschuetzt : {false, true}) {
        const Art& art = arten[k];
        SCOPED_TRACE(std::string(art.name) + (weg ? ", other deleted the project's entry" : ", other added") +
                     (schreibgeschuetzt ? ", read-only" : ""));
        ZweiProgramme f(art);
        TavState& a = f.A();
        if (weg) {
          if (k == 0) {
            for (int i = 4; i < a.cat.OrtAnzahl; ++i) a.cat.Orte[i] = a.cat.Orte[i + 1];
            --a.cat.OrtAnzahl;
          } else {
            for (int i = 4; i < a.cat.KollektorAnzahl; ++i) a.cat.Kollektoren[i] = a.cat.Kollektoren[i + 1];
            --a.cat.KollektorAnzahl;
          }
        } else {
          art.neu(a, "Stadt 4b");
        }
        ASSERT_TRUE(art.schreibe(f, a));
        TavState quelle;
        quelle.folders.DatenDir = f.dir.path().string() + "/quelle/";
        std::filesystem::create_directories(quelle.folders.DatenDir);
        art.neu(quelle, "Importiert");
        const std::string datei = quelle.folders.DatenDir + art.datei;
        {
          OrteFixture q;
          q.s().folders.DatenDir = quelle.folders.DatenDir;
          ASSERT_TRUE(art.schreibe(q, quelle));
        }
        f.msgs->shown.clear();
        int n = 0;
        {
          std::optional<OhneSchreibrecht> schutz;
          if (schreibgeschuetzt) schutz.emplace(f.dir / art.datei);
          n = k == 0 ? ImportOrte(f.B(), datei, f.status) : ImportKollektoren(f.B(), datei, f.status);
        }
        EXPECT_EQ(n, schreibgeschuetzt ? katalog::kImportNichtGeschrieben : 1) << f.msgs->All();
        const auto im = f.ImFile();
        EXPECT_EQ(art.anzahl(f.B()), static_cast<int>(im.size()));
        for (int i = 1; i <= art.anzahl(f.B()); ++i) EXPECT_EQ(art.name_(f.B(), i), im[static_cast<std::size_t>(i - 1)].first);
        EXPECT_EQ(im.back().first == "Importiert", !schreibgeschuetzt);
        const std::string projekt = art.name_(f.B(), art.projekt(f.B()));
        if (weg) EXPECT_NE(projekt, "Stadt 4");
        else EXPECT_EQ(projekt, "Stadt 4") << f.msgs->All();
      }
    }
  }
}

// A window opening on a catalogue whose file another program changed reads it again: the
// project keeps its entry (found by its name and values), the other's entries are there.
TEST(KatalogZweiProgramme, ChangedFileIsReadAgainBeforeAWindowShowsIt) {
  using Neu = std::function<bool(OrteFixture&, TavState&)>;
  const std::vector<std::pair<const char*, Neu>> lesen = {
      {"locations", [](OrteFixture& f, TavState& s) { return LeseOrteNeuWennGeaendert(s, f.status); }},
      {"collectors", [](OrteFixture& f, TavState& s) { return LeseKollektorenNeuWennGeaendert(s, f.status); }},
      {"energy carriers", [](OrteFixture& f, TavState& s) { return LeseEnergieNeuWennGeaendert(s, f.status); }},
      {"load profiles", [](OrteFixture& f, TavState& s) { return LeseProfileNeuWennGeaendert(s, f.status); }},
  };
  const auto arten = Arten();
  for (std::size_t k = 0; k < arten.size(); ++k) {
    const Art& art = arten[k];
    SCOPED_TRACE(art.name);
    ZweiProgramme f(art);
    EXPECT_FALSE(lesen[k].second(f, f.B()));  // nothing changed: nothing read
    TavState& a = f.A();
    art.neu(a, "Stadt 0");
    art.aendere(a, 2, 21);
    ASSERT_TRUE(art.schreibe(f, a));
    EXPECT_TRUE(lesen[k].second(f, f.B()));
    EXPECT_EQ(art.anzahl(f.B()), 7);
    EXPECT_EQ(art.wert(f.B(), 2), 21);
    EXPECT_EQ(art.name_(f.B(), art.projekt(f.B())), "Stadt 4");
    EXPECT_TRUE(f.msgs->shown.empty()) << f.msgs->All();
  }
}

}  // namespace
}  // namespace tav::test
