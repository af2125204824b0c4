// Imports of outside weather files as new locations: monthly files and hourly files, built
// here from the format description.

#include <gtest/gtest.h>

#include <optional>

#include "location/Wetter.h"
#include "catalogues/test_orte_hilfen.h"
#include "foundation/CodePage.h"
#include "support/Schreibschutz.h"

namespace tav::test {
namespace {

// Builds the text of a monthly import file; each case changes one field before calling Text(). The
// header holds latitude, longitude and altitude, each followed by a comma, and the longitude is
// west-positive. Index 0 of monat stays empty, so month m sits at monat[m].
struct MonatsDatei {
  std::string name = "\"Teststadt\"";
  std::string kopf = "48.0,-7.9,269,";
  std::string monat[13];  // [1..12]
  MonatsDatei() {
    // Each month line has the month number, a monthly irradiation of 30 + m, two zeros, a
    // temperature of m − 3 plus one half, and 99, every field followed by a tab. For m = 1 this
    // gives "1\t31\t0\t0\t-2.5\t99\t", and for m = 12 the temperature is 9.5.
    for (int m = 1; m <= 12; ++m)
      monat[m] = std::to_string(m) + "\t" + std::to_string(30 + m) + "\t0\t0\t" +
                 std::to_string(m - 3) + ".5\t99\t";
  }
  std::string Text() const {
    // Assembles the file with CRLF line ends: two heading lines and an empty line, then the quoted
    // name, the header, three filler lines and the twelve month lines in order.
    std::string t = "Meteonorm\r\nVersion 4\r\n\r\n" + name + "\r\n" + kopf + "\r\nx\r\ny\r\nz\r\n";
    for (int m = 1; m <= 12; ++m) t += monat[m] + "\r\n";
    return t;
  }
};

// Builds the text of an hourly import file. The name carries a two-letter country suffix, and the
// coordinates line is in the comma form with time zone −1. One data line is written per hour of
// the year, and the default texts give 8764 lines in all.
struct StundenDatei {
  std::string name = "\"Teststadt GM\"";
  std::string kopf = "48.0,7.9,269,-1";
  std::string spalten = "hy\tG_Gh\tTa";
  std::vector<std::string> stunden;
  StundenDatei() {
    // Each hour line holds a running number starting at 1, an irradiance of 100 and the month
    // number as temperature. Every day therefore sums to 2400 Wh/m², and each month's mean
    // temperature equals its number.
    for (int m = 1; m <= 12; ++m)
      for (int h = 0; h < MonatsTage[m] * 24; ++h)
        stunden.push_back(std::to_string(stunden.size() + 1) + "\t100\t" + std::to_string(m));
  }
  std::string Text() const {
    // Lines end in LF only: name, coordinates, one free line, the column header, then the hours.
    std::string t = name + "\n" + kopf + "\nfrei\n" + spalten + "\n";
    for (const auto& z : stunden) t += z + "\n";
    return t;
  }
};

class WetterImport : public ::testing::Test {
 protected:
  OrteFixture f;
  std::string orteVorher;
  // Loads the catalogue for a project at "Freiburg", which leaves six entries. Messages from that
  // load are cleared, so each test sees only the import's own messages. The bytes of Orte.dat are
  // kept so that ErwarteUnveraendert can compare against them.
  void SetUp() override {
    f.s().plant.Standort = "Freiburg";
    ReadOrte(f.s(), f.env);
    f.msgs->shown.clear();
    orteVorher = f.dir.Read("Orte.dat");
  }
  // Every call overwrites the same import.txt and returns its full path, so the path a message
  // names can be checked.
  std::string Datei(const std::string& text) {
    f.dir.Write("import.txt", text);
    return (f.dir / "import.txt").string();
  }
  // A successful import appends its location, so the newest entry is the one at index OrtAnzahl.
  const TOrt& Neu() const { return f.state->cat.Orte[f.state->cat.OrtAnzahl]; }
  // A refused import must leave both the count in memory and the file's bytes exactly as SetUp
  // found them.
  void ErwarteUnveraendert() {
    EXPECT_EQ(f.s().cat.OrtAnzahl, 6);
    EXPECT_EQ(f.dir.Read("Orte.dat"), orteVorher);
  }
};

TEST_F(WetterImport, MonthlyFileAddsALocation) {
  // Catalogue entry 7 becomes the project's location at once. The header's west-positive longitude
  // of −7.9 is stored as 7.9, and that eastern longitude receives time zone 1.
  ASSERT_TRUE(ReadMeteoDatei(f.s(), Datei(MonatsDatei().Text()), f.status)) << f.msgs->All();
  ASSERT_EQ(f.s().cat.OrtAnzahl, 7);
  EXPECT_EQ(f.s().plant.OrtNr, 7);
  const TOrt& o = Neu();
  EXPECT_EQ(o.Name, "Teststadt");
  EXPECT_FLOAT_EQ(o.GeoBreite, 48.0f);
  EXPECT_FLOAT_EQ(o.GeoLaenge, 7.9f);  // west-positive in the file
  EXPECT_EQ(o.Hoehe, 269);
  EXPECT_EQ(o.Zeitzone, 1);
  EXPECT_EQ(o.Land, "");
  EXPECT_EQ(o.PLZ, "");
  EXPECT_EQ(o.wsTempZone, 6);
  EXPECT_DOUBLE_EQ(o.Einstrahlung[1], 1.0);    // 31 kWh/m² in 31 days
  // 32 / 28 is about 1.1429, yet the stored value must equal 1.14 exactly.
  EXPECT_DOUBLE_EQ(o.Einstrahlung[2], 1.14);   // 32 / 28 as written
  EXPECT_DOUBLE_EQ(o.LuftTemp[1], -2.5);
  EXPECT_DOUBLE_EQ(o.LuftTemp[12], 9.5);
  // The new entry is written to the file as well, as section 7, with its name on the first line.
  EXPECT_NE(f.dir.Read("Orte.dat").find("[Ort 7]\r\nName=Teststadt\r\n"), std::string::npos);
}

// Another copy of the program changed the catalogue since it was read: the imported location
// is written onto that copy's file and becomes the project's, wherever it lands; a write the
// disk refuses takes nothing, and the project keeps its own entry (or, deleted by the other
// copy, the one a load finds). Memory and file agree in every case.
TEST(WetterImportZweiProgramme, AnotherCopysChangeAndARefusedWriteKeepTheProjectsEntry) {
  // Keine means no other copy changes the file. Neu means the other copy appends "Freiberg".
  // ProjektWeg means the other copy deletes the project's own entry.
  enum class Andere { Keine, Neu, ProjektWeg };
  for (const Andere andere : {Andere::Keine, Andere::Neu, Andere::ProjektWeg}) {
    for (const bool schreibgeschuetzt : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(andere)) + (schreibgeschuetzt ? ", read-only" : ""));
      OrteFixture f;
      f.s().plant.Standort = "Freiburg";
      ReadOrte(f.s(), f.env);
      const std::string projekt = f.s().cat.Orte[f.s().plant.OrtNr].Name;
      if (andere != Andere::Keine) {
        // A second state that reads the same data folder and writes the catalogue back, as another
        // running copy of the program would.
        TavState b;
        b.folders.DatenDir = f.s().folders.DatenDir;
        b.plant.Standort = projekt;
        ReadOrte(b, f.env);
        auto& c = b.cat;
        if (andere == Andere::Neu) c.Orte[++c.OrtAnzahl] = BeispielOrt("Freiberg");
        if (andere == Andere::ProjektWeg) {
          // Moves every later entry down by one, so the project's entry drops out and the count
          // shrinks by one.
          for (int i = b.plant.OrtNr; i < c.OrtAnzahl; ++i) c.Orte[i] = c.Orte[i + 1];
          --c.OrtAnzahl;
        }
        ASSERT_TRUE(WriteOrte(b, f.status));
      }
      f.dir.Write("import.txt", MonatsDatei().Text());
      f.msgs->shown.clear();
      {
        // The guard exists only inside this block, so the checks below read the file after it has
        // been released.
        std::optional<OhneSchreibrecht> schutz;
        if (schreibgeschuetzt) schutz.emplace(f.dir / "Orte.dat");
        // The import must succeed exactly when the file can be written.
        EXPECT_EQ(ReadMeteoDatei(f.s(), (f.dir / "import.txt").string(), f.status), !schreibgeschuetzt)
            << f.msgs->All();
      }
      // The file is decoded as code page 1252 and must equal the text that memory would write, in
      // all six combinations.
      const std::string datei = DecodeText(f.dir.Read("Orte.dat"), CodePage::Cp1252);
      EXPECT_EQ(OrteText(f.s()), datei);
      // "Freiberg" appears only when the other copy added it, which shows the import was merged
      // onto that copy's file rather than writing over it.
      EXPECT_EQ(datei.find("Name=Freiberg\r\n") != std::string::npos, andere == Andere::Neu);
      const std::string jetzt = f.s().cat.Orte[f.s().plant.OrtNr].Name;
      if (!schreibgeschuetzt)
        EXPECT_EQ(jetzt, "Teststadt");
      else if (andere == Andere::ProjektWeg)
        EXPECT_NE(jetzt, projekt);
      else
        EXPECT_EQ(jetzt, projekt) << f.msgs->All();
    }
  }
}

TEST_F(WetterImport, MonthlyFileEastLongitude) {
  MonatsDatei d;
  // Changes only the longitude's sign: the file's positive value means west, so the stored
  // longitude is −7.9 and the zone is −1.
  d.kopf = "48.0,7.9,269,";
  ASSERT_TRUE(ReadMeteoDatei(f.s(), Datei(d.Text()), f.status));
  EXPECT_FLOAT_EQ(Neu().GeoLaenge, -7.9f);
  EXPECT_EQ(Neu().Zeitzone, -1);
}

TEST_F(WetterImport, MonthlyHeaderWithDecimalCommasAndBlanksIsReadAsWritten) {
  // The first header uses decimal commas with a blank after each separating comma; the other two
  // use points. All three must give the same numbers.
  for (const char* kopf : {"48,5, -7,9, 269,", "48.5, -7.9, 269,", "48.5,-7.9,269,"}) {
    SCOPED_TRACE(kopf);
    MonatsDatei d;
    d.kopf = kopf;
    ASSERT_TRUE(ReadMeteoDatei(f.s(), Datei(d.Text()), f.status)) << f.msgs->All();
    EXPECT_FLOAT_EQ(Neu().GeoBreite, 48.5f);
    EXPECT_FLOAT_EQ(Neu().GeoLaenge, 7.9f);
    EXPECT_EQ(Neu().Hoehe, 269);
  }
}

TEST_F(WetterImport, BadMonthlyFilesChangeNothing) {
  const struct {
    const char* fall;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*aendern)(MonatsDatei&);
    const char* meldung;
  } faelle[] = {
      {"no comma after the altitude", [](MonatsDatei& d) { d.kopf = "48.0,-7.9,269"; }, "Fehler in"},
      {"latitude south", [](MonatsDatei& d) { d.kopf = "-33.9,-18.4,10,"; }, "Fehler in"},
      {"altitude 0", [](MonatsDatei& d) { d.kopf = "48.0,-7.9,0,"; }, "Fehler in"},
      {"month line without tab", [](MonatsDatei& d) { d.monat[5] = "5 150 0 0 12.5"; }, "Fehler in"},
      {"no tab after the temperature",
       [](MonatsDatei& d) { d.monat[7] = "7\t150\t0\t0\t12.5"; }, "Fehler in"},
      {"temperature not a number", [](MonatsDatei& d) { d.monat[3] = "3\t90\t0\t0\tx\t"; },
       "String enthält keine Zahl"},
      {"blank inside the temperature", [](MonatsDatei& d) { d.monat[3] = "3\t90\t0\t0\t1 2,5\t"; },
       "String enthält keine Zahl"},
      {"empty name", [](MonatsDatei& d) { d.name = "\"  \""; }, "Fehler in"},
      // Decimal commas without blanks cannot be told from the separators: refused, never
      // read as latitude 48, longitude 5, altitude 7.
      {"decimal commas without blanks", [](MonatsDatei& d) { d.kopf = "48,5,7,9,269,"; }, "Kopfzeile"},
      {"text after the altitude", [](MonatsDatei& d) { d.kopf = "48.0,-7.9,269,x"; }, "Kopfzeile"},
      {"a blank inside a number", [](MonatsDatei& d) { d.kopf = "48.0, -7 9, 269,"; }, "Fehler in"},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.fall);
    f.msgs->shown.clear();
    MonatsDatei d;
    c.aendern(d);
    // After each refusal, the expected message fragment must appear and neither memory nor
    // Orte.dat may change.
    EXPECT_FALSE(ReadMeteoDatei(f.s(), Datei(d.Text()), f.status));
    EXPECT_TRUE(f.msgs->Contains(c.meldung)) << f.msgs->All();
    ErwarteUnveraendert();
  }
  f.msgs->shown.clear();
  // A file that does not exist is refused in the same way, and the message names it.
  EXPECT_FALSE(ReadMeteoDatei(f.s(), (f.dir / "fehlt.txt").string(), f.status));
  EXPECT_TRUE(f.msgs->Contains("fehlt.txt nicht gefunden")) << f.msgs->All();
  ErwarteUnveraendert();
}

TEST_F(WetterImport, FullListRefusesBothImports) {
  // Fills indices 7 up to kMaxOrte after the six loaded entries, so the list has no free slot.
  for (int n = 7; n <= kMaxOrte; ++n) f.s().cat.Orte[n] = BeispielOrt("Voll " + std::to_string(n));
  f.s().cat.OrtAnzahl = kMaxOrte;
  EXPECT_FALSE(ReadMeteoDatei(f.s(), Datei(MonatsDatei().Text()), f.status));
  EXPECT_FALSE(ReadMN5Datei(f.s(), Datei(StundenDatei().Text()), f.status));
  EXPECT_EQ(f.s().cat.OrtAnzahl, kMaxOrte);
  // Each of the two importers shows exactly one message, and the file stays untouched.
  ASSERT_EQ(f.msgs->shown.size(), 2u);
  // The message names the catalogue that is full and its limit.
  for (const auto& m : f.msgs->shown)
    EXPECT_NE(m.text.find("Zuviele Einträge in " + f.orteDatei() + " (höchstens 600 Einträge)"),
              std::string::npos)
        << m.text;
  EXPECT_EQ(f.dir.Read("Orte.dat"), orteVorher);
}

TEST_F(WetterImport, HourlyFileAddsALocation) {
  ASSERT_TRUE(ReadMN5Datei(f.s(), Datei(StundenDatei().Text()), f.status)) << f.msgs->All();
  ASSERT_EQ(f.s().cat.OrtAnzahl, 7);
  EXPECT_EQ(f.s().plant.OrtNr, 7);
  const TOrt& o = Neu();
  EXPECT_EQ(o.Name, "Teststadt");
  EXPECT_EQ(o.Land, "D");
  EXPECT_FLOAT_EQ(o.GeoBreite, 48.0f);
  EXPECT_FLOAT_EQ(o.GeoLaenge, 7.9f);
  EXPECT_EQ(o.Hoehe, 269);
  // The comma form counts the zone west-positive, so the −1 in the file is stored as 1.
  EXPECT_EQ(o.Zeitzone, 1);  // short comma form: west positive
  for (int m = 1; m <= 12; ++m) {
    // 100 W/m² over 24 hours is 2.4 kWh/m² per day. The mean temperature of month m equals m,
    // because every one of its hour lines gives m.
    EXPECT_DOUBLE_EQ(o.Einstrahlung[m], 2.4) << m;
    EXPECT_DOUBLE_EQ(o.LuftTemp[m], m) << m;
  }
  EXPECT_NE(f.dir.Read("Orte.dat").find("[Ort 7]\r\nName=Teststadt\r\nLand=D\r\n"),
            std::string::npos);
}

TEST_F(WetterImport, HourlyFileVariants) {
  const struct {
    const char* fall;
    void (*aendern)(StundenDatei&);
    bool ok;
    const char* meldung;
  } faelle[] = {
      {"8763 lines", [](StundenDatei& d) { d.stunden.pop_back(); }, false, " (Header)"},
      {"8765 lines", [](StundenDatei& d) { d.stunden.push_back(""); }, false, " (Header)"},
      {"other header", [](StundenDatei& d) { d.spalten = "hy\tG_Gh\tTa\tFF"; }, false, " (Header)"},
      {"header in brackets", [](StundenDatei& d) { d.spalten = "<hy>\t<G_Gh>\t< Ta >"; }, true, ""},
      {"irradiance 1200", [](StundenDatei& d) { d.stunden[4000] = "1\t1200\t5"; }, true, ""},
      {"irradiance 1201", [](StundenDatei& d) { d.stunden[4000] = "1\t1201\t5"; }, false,
       "Datenzeile '1\t1201\t5' nicht plausibel"},
      {"temperature -40", [](StundenDatei& d) { d.stunden[10] = "1\t0\t-40"; }, true, ""},
      {"temperature -41", [](StundenDatei& d) { d.stunden[10] = "1\t0\t-41"; }, false,
       "Datenzeile '1\t0\t-41' nicht plausibel"},
      {"a fourth field", [](StundenDatei& d) { d.stunden[10] = "1\t0\t5\t7"; }, false,
       "nicht plausibel"},
      {"blank inside the temperature", [](StundenDatei& d) { d.stunden[10] = "1\t0\t1 5"; }, false,
       "nicht plausibel"},
      {"latitude 23.9", [](StundenDatei& d) { d.kopf = "23.9,7.9,269,-1"; }, false,
       "Problem beim Import von"},
      {"long blank-separated line", [](StundenDatei& d) { d.kopf = "48,000    7,900     269     -1"; },
       true, ""},
      {"decimal commas without blanks", [](StundenDatei& d) { d.kopf = "48,5,7,9,269,-1"; }, false,
       "Kopfdaten des Standorts passen nicht"},
      {"five numbers", [](StundenDatei& d) { d.kopf = "48.0,7.9,269,-1,5"; }, false,
       "Kopfdaten des Standorts passen nicht"},
      {"a blank inside a number", [](StundenDatei& d) { d.kopf = "48,0 7 9 269 -1"; }, false,
       "Kopfdaten des Standorts passen nicht"},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.fall);
    f.msgs->shown.clear();
    StundenDatei d;
    c.aendern(d);
    const std::string datei = Datei(d.Text());
    EXPECT_EQ(ReadMN5Datei(f.s(), datei, f.status), c.ok) << f.msgs->All();
    // A successful case appended an entry and rewrote the file, so both are reset before the next
    // case runs.
    if (c.ok) {
      EXPECT_TRUE(f.msgs->shown.empty()) << f.msgs->All();
      // Take it back for the next case.
      f.s().cat.OrtAnzahl = 6;
      f.dir.Write("Orte.dat", orteVorher);
      f.s().cat.DateiStaende.clear();  // as if read again: the file is no other program's change
      continue;
    }
    EXPECT_TRUE(f.msgs->Contains(c.meldung)) << f.msgs->All();
    // The failure message must also carry the path of the imported file.
    EXPECT_TRUE(f.msgs->Contains(datei)) << f.msgs->All();
    ErwarteUnveraendert();
  }
}

// The coordinates line comes in two forms, and the form alone says how the time zone counts:
// separated by commas it is west positive (reversed on import), separated by blanks east
// positive. The length of the line says nothing: a comma line with more digits and a short
// blank line keep the sign of their form.
TEST_F(WetterImport, HourlyHeaderForms) {
  const struct {
    const char* fall;
    const char* kopf;
    float breite, laenge;
    int zeitzone;
  } faelle[] = {
      {"comma form, short", "48.0,7.9,269,-1", 48.0f, 7.9f, 1},
      {"comma form, long", "48.012345,-7.845678,250,-1", 48.0f, -7.8f, 1},  // stored to 0.1°
      {"blank form, long", "48,000    7,900     269     -1", 48.0f, 7.9f, -1},
      {"blank form, short", "48,5 7,9 269 -1", 48.5f, 7.9f, -1},
      {"commas with blanks behind them", "48,5, 7,9, 269, 1", 48.5f, 7.9f, -1},
      {"blanks around the line", "  48.0,-3.7,269,1  ", 48.0f, -3.7f, -1},
  };
  // In the comma form a zone of −1 or 1 turns into 1 or −1; in the blank form it is kept. Blanks
  // around the whole line are dropped before the form is judged.
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.fall);
    StundenDatei d;
    d.kopf = c.kopf;
    ASSERT_TRUE(ReadMN5Datei(f.s(), Datei(d.Text()), f.status)) << f.msgs->All();
    EXPECT_FLOAT_EQ(Neu().GeoBreite, c.breite);
    EXPECT_FLOAT_EQ(Neu().GeoLaenge, c.laenge);
    EXPECT_EQ(Neu().Zeitzone, c.zeitzone);
  }
  // Some numbers separated by commas, others by blanks only: no form, so no sign either.
  f.msgs->shown.clear();
  // Captured after the loop's imports, so the check below shows that the mixed line adds nothing.
  const auto anzahl = f.s().cat.OrtAnzahl;
  StundenDatei d;
  d.kopf = "48.0, 7.9 269 -1";
  EXPECT_FALSE(ReadMN5Datei(f.s(), Datei(d.Text()), f.status));
  EXPECT_TRUE(f.msgs->Contains("Kopfdaten des Standorts passen nicht: \"48.0, 7.9 269 -1\"")) << f.msgs->All();
  EXPECT_EQ(f.s().cat.OrtAnzahl, anzahl);
}

TEST_F(WetterImport, HourlyCountryCodes) {
  const struct {
    const char* zeile;
    const char* name;
    const char* land;
  } faelle[] = {
      {"\"Berlin GM\"", "Berlin", "D"},  {"\"Wien AU\"", "Wien", "A"},
      {"\"Paris FR\"", "Paris", "F"},    {"\"Roma IT\"", "Roma", "I"},
      {"\"Madrid SP\"", "Madrid", "E"},  {"\"Bern XX\"", "Bern", "XX"},
      {"\"Oslo\"", "Oslo", ""},          {"\"\"", "48.0,7.9,269,-1", ""},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.zeile);
    StundenDatei d;
    d.name = c.zeile;
    ASSERT_TRUE(ReadMN5Datei(f.s(), Datei(d.Text()), f.status)) << f.msgs->All();
    EXPECT_EQ(Neu().Name, c.name);
    EXPECT_EQ(Neu().Land, c.land);
  }
}

TEST_F(WetterImport, RepeatedImportsGetDistinctNames) {
  const std::string datei = Datei(MonatsDatei().Text());
  // Importing the same file again appends " (Meteo)" to the name that is already taken, each time
  // one more.
  for (const char* erwartet : {"Teststadt", "Teststadt (Meteo)", "Teststadt (Meteo) (Meteo)"}) {
    ASSERT_TRUE(ReadMeteoDatei(f.s(), datei, f.status));
    EXPECT_EQ(Neu().Name, erwartet);
  }
}

TEST_F(WetterImport, UniqueNamesAlsoWhereTheSimpleRuleRepeatsItself) {
  TavState& s = f.s();
  const std::string lang(40, 'L');
  const std::string lang32 = lang.substr(0, 32) + " (Meteo)";
  // Entries 7 to 9 come after the six from SetUp: a name already carrying the suffix, its bare
  // form, and a 40-character name.
  s.cat.Orte[7] = BeispielOrt("X (Meteo)");
  s.cat.Orte[8] = BeispielOrt("X");
  s.cat.Orte[9] = BeispielOrt(lang);
  s.cat.OrtAnzahl = 9;
  EXPECT_EQ(UniqueMeteoName(s, "Neu"), "Neu");
  // The list order does not matter: "X (Meteo)" is taken already.
  EXPECT_EQ(UniqueMeteoName(s, "X"), "X (Meteo) (Meteo)");
  // A long name is cut to 32 characters before " (Meteo)" is appended.
  EXPECT_EQ(UniqueMeteoName(s, lang), lang32);
  s.cat.Orte[++s.cat.OrtAnzahl] = BeispielOrt(lang32);
  // Cutting would give the same name again; a counted suffix keeps it distinct.
  const std::string dritter = UniqueMeteoName(s, lang);
  EXPECT_EQ(dritter, lang.substr(0, 32) + " (Meteo 2)");
  s.cat.Orte[++s.cat.OrtAnzahl] = BeispielOrt(dritter);
  // With "(Meteo 2)" taken as well, the counted suffix goes on to 3.
  EXPECT_EQ(UniqueMeteoName(s, lang), lang.substr(0, 32) + " (Meteo 3)");
}

}  // namespace
}  // namespace tav::test
