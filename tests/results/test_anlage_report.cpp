/*
 * Tests how AnlageReport turns a plant state into report lines. They check the exact text of each
 * tab-separated line, which lines are wholly bold, the tab stops, the print-mode title and the
 * messages shown. Each test starts from test::BaseState, changes a few PlantState fields and
 * builds a report with the long-form and print-mode flags. The results are compared through the
 * helpers here, which reduce a report to line texts. The fixture loads the default texts before
 * every test and collects shown messages, so tests can expect that none, or an exact number,
 * appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/TextTable.h"
#include "results/AnlageReport.h"
#include "results/AnlageFixture.h"
#include "support/ScriptedMessages.h"

namespace tav {
namespace {

// Keeps report order and drops all formatting, so a vector comparison checks the order and the
// count of lines as well as their text.
std::vector<std::string> LineTexts(const TReport& r) {
  std::vector<std::string> out;
  for (const TReportLine& l : r.Lines) out.push_back(l.Text);
  return out;
}

// Collects only lines whose WhollyBold is true. A line with partial emphasis is left out, so the
// bold list can be compared exactly.
std::vector<std::string> BoldTexts(const TReport& r) {
  std::vector<std::string> out;
  for (const TReportLine& l : r.Lines)
    if (l.WhollyBold()) out.push_back(l.Text);
  return out;
}

// Matches whole lines exactly, not substrings. An expected line must therefore include every tab
// and trailing blank.
bool Has(const TReport& r, const std::string& line) {
  const auto t = LineTexts(r);
  return std::find(t.begin(), t.end(), line) != t.end();
}

// Wraps each line in brackets so that trailing blanks and empty lines are visible in a failure
// message.
std::string Dump(const TReport& r) {
  std::string s;
  for (const auto& t : LineTexts(r)) s += "[" + t + "]\n";
  return s;
}

// The messages member lives for the whole test, so any message shown by any report built in it
// lands in messages->shown. SetUp loads the default texts that the expected German strings are
// written against.
struct AnlageReportTest : ::testing::Test {
  test::ScopedMessages messages;
  void SetUp() override { Texts().LoadDefaults(); }
};

// In the long form, blank lines separate the groups. The collector name and its aperture area are
// on separate lines, and the tab stops are 90, 175, 235 and 290.
TEST_F(AnlageReportTest, LongFormLinesAndEmphasis) {
  const auto s = test::BaseState();
  const TReport r = AnlageReport(*s, true, false);
  const std::vector<std::string> expected = {
      "Projekt:\tMuster",
      "",
      "Standort:\tWürzburg        \tgeogr. Breite: 49,8°",
      "",
      "Kollektor:\tSonnenfang 25",
      "Aperturfläche:\t5,00 m²",
      "Kennlinie:\tEta0 = 0,800 / k-Wert = 3,500 W/(m²K)",
      "Neigung:\t45,0°\tSüdabweichung: 0,0°",
      "",
      "Anlagentyp:\tTrinkwassererwärmung mit bivalentem Speicher",
      "Speicher:\t300 Liter",
      "Temperatur:\tmax. 60°C / min. 45°C",
      "",
      "Wärmebedarf:\t8,14 kWh/Tag   =\t200 Liter/Tag von 10°C auf 45°C",
  };
  EXPECT_EQ(LineTexts(r), expected);
  // Indices 0, 2, 4 and 9 are the project, location, collector and plant-type lines. Blank lines
  // and value-only lines such as Speicher are not bold.
  const std::vector<std::string> bold = {expected[0], expected[2], expected[4], expected[9]};
  EXPECT_EQ(BoldTexts(r), bold);
  EXPECT_EQ(r.Tabs, (std::vector<int>{90, 175, 235, 290}));
  EXPECT_TRUE(messages->shown.empty()) << messages->All();
}

// The short form has no blank lines and puts area, shading note and collector name on one line.
// SkyMapAktiv adds " - mit Verschattung", and AntiLegionella adds a tab-indented line after the
// temperature line. Only the project line is bold.
TEST_F(AnlageReportTest, ShortFormLinesAndEmphasis) {
  auto s = test::BaseState();
  s->plant.SkyMapAktiv = true;
  s->plant.AntiLegionella = true;
  const TReport r = AnlageReport(*s, false, false);
  const std::vector<std::string> expected = {
      "Projekt:\tMuster",
      "Standort:\tWürzburg        \tgeogr. Breite: 49,8°",
      "Kollektor:\t5,00 m² - mit Verschattung\tSonnenfang 25",
      "Kennlinie:\tEta0 = 0,800 / k-Wert = 3,500 W/(m²K)",
      "Neigung:\t45,0°\tSüdabweichung: 0,0°",
      "Anlagentyp:\tTrinkwassererwärmung mit bivalentem Speicher",
      "Speicher:\t300 Liter",
      "Temperatur:\tmax. 60°C / min. 45°C",
      "\tAnti-Legionellen-Schaltung",
      "Wärmebedarf:\t8,14 kWh/Tag   =\t200 Liter/Tag von 10°C auf 45°C",
  };
  EXPECT_EQ(LineTexts(r), expected);
  EXPECT_EQ(BoldTexts(r), std::vector<std::string>{expected[0]});
}

// The location is padded to 15 characters and then always followed by one blank. For example, 14
// characters give one fill blank plus the trailing blank. Ödön has 4 characters, so it gets 11
// fill blanks plus 1, and an empty name gives 16 blanks.
TEST_F(AnlageReportTest, LocationFilledToFifteenCharacters) {
  const struct {
    std::string name;
    std::string column;  // between ":\t" and "\tgeogr."
  } cases[] = {
      {"Abcdefghijklmn", "Abcdefghijklmn  "},     // 14: one blank fill, then the blank
      {"Abcdefghijklmno", "Abcdefghijklmno "},    // 15: no fill
      {"Abcdefghijklmnop", "Abcdefghijklmnop "},  // 16: no fill
      {"Ödön", "Ödön            "},                 // counted in characters, not bytes
      {"", "                "},
  };
  for (const auto& c : cases) {
    auto s = test::BaseState();
    s->plant.Standort = c.name;
    // Both forms must produce the same location line.
    for (bool longForm : {false, true}) {
      const TReport r = AnlageReport(*s, longForm, false);
      EXPECT_TRUE(Has(r, "Standort:\t" + c.column + "\tgeogr. Breite: 49,8°"))
          << c.name << "\n" << Dump(r);
    }
  }
}

// With KollK2 at zero, the curve is printed as Eta0 and k-Wert. Any nonzero K2 switches to n0, a1
// and a2, with a2 at four decimals, and the long and short forms then print the identical line.
TEST_F(AnlageReportTest, CharacteristicCurveByK2) {
  auto s = test::BaseState();
  s->plant.KollK2 = 0.0f;
  EXPECT_TRUE(Has(AnlageReport(*s, false, false),
                  "Kennlinie:\tEta0 = 0,800 / k-Wert = 3,500 W/(m²K)"));
  s->plant.KollEta0 = 0.795f;
  s->plant.KollK1 = 3.62f;
  s->plant.KollK2 = 0.0123f;
  const std::string line =
      "Kennlinie:\tn0 = 0,795   a1 = 3,620 W/(m²K)   a2 = 0,0123 W/(m²K²)";
  EXPECT_TRUE(Has(AnlageReport(*s, false, false), line));
  EXPECT_TRUE(Has(AnlageReport(*s, true, false), line));
}

// With OstWestKollektor set, the short form lists both field areas as "5,00 + 7,50" and prints
// tilt and azimuth as slash-separated pairs. The long form prints the total, 12,50, with both
// parts at one decimal in parentheses. Setting SkyMapAktiv appends the shading note after the
// parentheses.
TEST_F(AnlageReportTest, SecondCollectorField) {
  auto s = test::BaseState();
  PlantState& p = s->plant;
  p.OstWestKollektor = true;
  p.KollektorFlaeche = 5.0f;
  p.KollektorFlaeche2 = 7.5f;
  p.KollektorFlaecheGesamt = 12.5f;
  p.KollektorNeigung2 = 30.0f;
  p.KollektorAzimut = -90.0f;
  p.KollektorAzimut2 = 90.0f;
  const TReport shortForm = AnlageReport(*s, false, false);
  EXPECT_TRUE(Has(shortForm, "Kollektor:\t5,00 + 7,50 m²\tSonnenfang 25")) << Dump(shortForm);
  EXPECT_TRUE(Has(shortForm, "Neigung:\t45,0/30,0°\tSüdabweichung: -90,0/90,0°"));
  const TReport longForm = AnlageReport(*s, true, false);
  EXPECT_TRUE(Has(longForm, "Aperturfläche:\t12,50 m²  (5,0 m² + 7,5 m²)")) << Dump(longForm);
  EXPECT_TRUE(Has(longForm, "Kollektor:\tSonnenfang 25"));
  p.SkyMapAktiv = true;
  EXPECT_TRUE(Has(AnlageReport(*s, true, false),
                  "Aperturfläche:\t12,50 m²  (5,0 m² + 7,5 m²) - mit Verschattung"));
}

// Mountings 2, 3 and 4 replace the tilt and azimuth line with a tracking line. Mountings 0 and 5
// print no orientation line, so the plant-type line directly follows the characteristic curve.
TEST_F(AnlageReportTest, OrientationByMounting) {
  const struct {
    std::uint8_t montage;
    std::string line;  // empty: no orientation line
  } cases[] = {
      {2, "Neigung:\t45,0°, horizontal nachgeführt"},
      {3, "Südabweichung:\t0,0°, Neigung nachgeführt"},
      {4, "Kollektorausrichtung:\tautomatisch nachgeführt"},
      {0, ""},
      {5, ""},
  };
  for (const auto& c : cases) {
    auto s = test::BaseState();
    s->plant.KollektorMontage = c.montage;
    const TReport r = AnlageReport(*s, false, false);
    // The line after the characteristic curve.
    const auto t = LineTexts(r);
    const auto it = std::find_if(t.begin(), t.end(),
                                 [](const std::string& l) { return l.rfind("Kennlinie", 0) == 0; });
    ASSERT_NE(it, t.end());
    const std::string next = *(it + 1);
    if (c.line.empty())
      EXPECT_EQ(next.rfind("Anlagentyp", 0), 0u) << int(c.montage);
    else
      EXPECT_EQ(next, c.line) << int(c.montage);
  }
}

// Store lines: the lines between the plant-type line and the demand line.
std::vector<std::string> StoreLines(const TReport& r) {
  // Starts after the first line beginning with Anlagentyp and stops before the first line
  // beginning with Wärmebedarf. If there is no demand line, it runs to the end of the report.
  const auto t = LineTexts(r);
  std::vector<std::string> out;
  bool in = false;
  for (const auto& l : t) {
    if (l.rfind("Anlagentyp", 0) == 0) {
      in = true;
      continue;
    }
    if (l.rfind("Wärmebedarf", 0) == 0) break;
    if (in) out.push_back(l);
  }
  return out;
}

// Each case sets only the fields it needs on top of the base state. The expectations show how the
// volume is split per store: 900 litres over 3 stores gives "3 x 300", and a store count of 0 is
// shown like a count of 1. A type-6 named pair with 800 and 200 litres gives "2 x [400 + 100
// ...]". Cascade volumes are right-aligned to three characters, as in "  80".
TEST_F(AnlageReportTest, StoreLinesByPlantType) {
  const struct {
    const char* what;
    std::function<void(PlantState&)> set;
    std::vector<std::string> lines;
  } cases[] = {
      {"type 1, three named stores",
       [](PlantState& p) {
         p.SpeicherName = "Vitocell";
         p.SpeicherAnz = 3;
         p.Speicher1vol = 900;
       },
       {"Speicher:\tVitocell\t(3 x 300 Liter)", "Temperatur:\tmax. 60°C / min. 45°C"}},
      {"type 2, one named store",
       [](PlantState& p) {
         p.AnlagenTypNr = 2;
         p.SpeicherName = "Vitocell";
       },
       {"Speicher:\tVitocell\t(300 Liter)", "Temperatur:\tmax. 60°C / min. 45°C"}},
      {"store count 0 counts as one",
       [](PlantState& p) {
         p.SpeicherName = "Vitocell";
         p.SpeicherAnz = 0;
       },
       {"Speicher:\tVitocell\t(300 Liter)", "Temperatur:\tmax. 60°C / min. 45°C"}},
      {"type 4, preheating store",
       [](PlantState& p) {
         p.AnlagenTypNr = 4;
         p.Speicher2vol = 200;
         p.Maximaltemp2 = 70;
       },
       {"Speicher 1:\t300 Liter \tTemperatur : max. 60°C / min. 45°C",
        "Speicher 2:\t200 Liter  (Vorwärmspeicher)\tmax. 70°C"}},
      {"type 5, boiler cascade",
       [](PlantState& p) {
         p.AnlagenTypNr = 5;
         p.KaskadeTyp = 13;
         p.Speicher1vol = 80;
         p.Speicher2vol = 400;
       },
       {"Speicher 1:\t  80 Liter\tTemp. min. \t  45°C\t(Boiler)",
        "Speicher 2:\t400 Liter\tTemp. max. \t  60°C\t(Solarspeicher)"}},
      {"type 5, instantaneous heater",
       [](PlantState& p) {
         p.AnlagenTypNr = 5;
         p.KaskadeTyp = 14;
         p.Speicher2vol = 400;
       },
       {"Solarspeicher\t400 Liter, Temp. max.\t60°C", "Durchlauferhitzer\tTemp. min.\t45°C"}},
      {"type 6, two combined stores",
       [](PlantState& p) {
         p.AnlagenTypNr = 6;
         p.SpeicherName = "Kombi";
         p.SpeicherAnz = 2;
         p.Speicher1vol = 800;
         p.Speicher2vol = 200;
       },
       {"Kombipuffer:\tKombi  (2 x [400 + 100 Liter Heiz- + Warmwasser])",
        "Temperatur:\tmax. 60°C / min. 45°C"}},
      {"type 6, unnamed",
       [](PlantState& p) {
         p.AnlagenTypNr = 6;
         p.Speicher1vol = 800;
         p.Speicher2vol = 200;
       },
       {"Kombipuffer:\t800 + 200 Liter (Heiz- + Warmwasser)", "Temperatur:\tmax. 60°C / min. 45°C"}},
      {"type 7",
       [](PlantState& p) {
         p.AnlagenTypNr = 7;
         p.Speicher2vol = 500;
         p.Maximaltemp2 = 90;
       },
       {"Warmwassersp.:\t300 Liter \tTemperatur : max. 60°C / min. 45°C",
        "Pufferspeicher:\t500 Liter \tTemperatur : max. 90°C"}},
      {"type 8, fresh-water module",
       [](PlantState& p) {
         p.AnlagenTypNr = 8;
         p.Warmwassertemp = 50;
         p.FWEdTmin = 5;
         p.FWEnennleistung = 48846;
         p.SpeicherName = "Puffer";
         p.SpeicherAnz = 2;
         p.Speicher1vol = 1000;
       },
       {"Pufferspeicher:\tPuffer\t(2 x 500 Liter)\tTemperatur : max. 60°C / min. 55°C",
        "Frischwassermodul:\t20 Liter/Min bei 10 -> 45°C und 55°C Vorlauftemperatur"}},
  };
  for (const auto& c : cases) {
    auto s = test::BaseState();
    c.set(s->plant);
    // Only the short form is built here. Every case must also leave the message list empty.
    const TReport r = AnlageReport(*s, false, false);
    EXPECT_EQ(StoreLines(r), c.lines) << c.what << "\n" << Dump(r);
    EXPECT_TRUE(messages->shown.empty()) << c.what << ": " << messages->All();
  }
}

// For types 0 and 9, the plant-type line keeps its label with nothing after the tab. The store
// section holds at most empty lines, and the demand line still appears.
TEST_F(AnlageReportTest, UnknownPlantTypeReportedOnceWithoutStoreLines) {
  for (std::uint8_t typ : {0, 9}) {
    auto s = test::BaseState();
    s->plant.AnlagenTypNr = typ;
    s->plant.SolHeizung = true;
    // Created inside the type loop, so each type starts counting from zero. The two reports, one
    // per form, must each show the message once.
    test::ScopedMessages own;
    for (bool longForm : {false, true}) {
      const TReport r = AnlageReport(*s, longForm, false);
      EXPECT_TRUE(Has(r, "Anlagentyp:\t")) << Dump(r);
      const auto stores = StoreLines(r);
      EXPECT_TRUE(std::all_of(stores.begin(), stores.end(),
                              [](const std::string& l) { return l.empty(); }))
          << Dump(r);
      EXPECT_TRUE(Has(r, "Wärmebedarf:\t8,14 kWh/Tag   =\t200 Liter/Tag von 10°C auf 45°C"));
    }
    ASSERT_EQ(own->shown.size(), 2u) << own->All();  // once per report
    EXPECT_EQ(own->shown[0].text, "A_Typ unbekannt");
  }
}

// When the hot-water temperature is not above the 10°C cold-water temperature (equal or below),
// the litre figure is printed as "-". The temperature is right-aligned to two characters, so 5
// appears as " 5".
TEST_F(AnlageReportTest, HotWaterNotWarmerThanColdGivesNoLitres) {
  const struct {
    float warm;
    const char* shown;
  } cases[] = {{10.0f, "10"}, {5.0f, " 5"}};
  for (const auto& c : cases) {
    auto s = test::BaseState();
    s->plant.Warmwassertemp = c.warm;
    const TReport r = AnlageReport(*s, false, false);
    EXPECT_TRUE(Has(r, std::string("Wärmebedarf:\t8,14 kWh/Tag   =\t- Liter/Tag von 10°C auf ") +
                           c.shown + "°C"))
        << Dump(r);
  }
}

// Each case lists exactly the lines after the demand line. The expected values show the unit
// scaling: Heizwaermebedarf 12000000 prints as 12000 kWh/Jahr, Heiztauscherleistung 10000 as 10 kW
// and HeizQnorm 9000 as 9 kW. Type 1 prints nothing even with a heating load, and so does type 7
// with HeizQnorm at zero.
TEST_F(AnlageReportTest, SpaceHeatingLines) {
  const struct {
    const char* what;
    std::uint8_t typ;
    float qnorm;
    bool longForm;
    std::vector<std::string> lines;  // after the demand line
  } cases[] = {
      {"type 1 heats nothing", 1, 9000, true, {}},
      {"type 2", 2, 0, false,
       {"Heizfunktion:\tbei T außen < 12°C und  T speicher > 55°C"}},
      {"type 3", 3, 0, false,
       {"\t12000 kWh/Jahr Heizwärmebedarf",
        "Heizleistung:\t10 kW bei dT = 15 K (prim./sek.),   30°C im Sekundär-Rücklauf",
        "Heizfunktion:\tbei T außen < 12°C  und T speicher,unten > 55°C"}},
      {"type 7 without a heating load", 7, 0, true, {}},
      {"type 7, long form", 7, 9000, true,
       {"\t12000 kWh/Jahr Heizwärmebedarf", "Solares Heizen:\tbei T außen < 12°C ",
        "Heizkreis:\t55/45°C,  9 kW bei -12°C"}},
      {"type 8, short form", 8, 9000, false,
       {"\t12000 kWh/Jahr Heizwärmebedarf",
        "Solares Heizen:\tbei T außen < 12°C \tHeizkreis: 55/45°C,  9 kW bei -12°C"}},
  };
  for (const auto& c : cases) {
    auto s = test::BaseState();
    PlantState& p = s->plant;
    p.AnlagenTypNr = c.typ;
    // SolHeizung is on for every type except 1, so the type-1 case also checks that a plant
    // without solar heating prints no heating lines.
    p.SolHeizung = c.typ != 1;
    p.HeizQnorm = c.qnorm;
    p.Heizgrenztemp = 12;
    p.MaxTempWinter = 55;
    p.Heizwaermebedarf = 12000000;
    p.Heiztauscherleistung = 10000;
    p.HeiztauscherDeltaT = 15;
    p.Heiztemp = 30;
    p.HeizTvor100 = 55;
    p.HeizTrck100 = 45;
    p.HeizTnorm = -12;
    const auto t = LineTexts(AnlageReport(*s, c.longForm, false));
    const auto demand = std::find_if(t.begin(), t.end(), [](const std::string& l) {
      return l.rfind("Wärmebedarf", 0) == 0;
    });
    ASSERT_NE(demand, t.end());
    // Comparing through to the end also ensures that nothing follows the heating lines.
    EXPECT_EQ(std::vector<std::string>(demand + 1, t.end()), c.lines) << c.what;
  }
}

// In print mode, the tab stops widen to 112, 218, 293 and 362. The report gains a bold, underlined
// title and a blank line, and from index 2 on it matches the screen report line for line.
TEST_F(AnlageReportTest, PrintModeWidensTabsAndAddsTitle) {
  auto s = test::BaseState();
  for (bool longForm : {false, true}) {
    const TReport r = AnlageReport(*s, longForm, true);
    EXPECT_EQ(r.Tabs, (std::vector<int>{112, 218, 293, 362}));
    ASSERT_GE(r.Lines.size(), 3u);
    EXPECT_EQ(r.Lines[0].Text, "Tavrel - 3.0 - Energiebilanz der Solarsimulation");
    EXPECT_TRUE(r.Lines[0].WhollyBold() && r.Lines[0].Underlined());
    EXPECT_EQ(r.Lines[1].Text, "");
    EXPECT_EQ(r.Lines[2].Text, "Projekt:\tMuster");
    EXPECT_TRUE(r.Lines[2].WhollyBold());
    EXPECT_FALSE(r.Lines[2].Underlined());
    // The rest is the screen report unchanged.
    const TReport screen = AnlageReport(*s, longForm, false);
    const auto printed = LineTexts(r);
    EXPECT_EQ(std::vector<std::string>(printed.begin() + 2, printed.end()), LineTexts(screen));
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The module count of the printed pages: whole multiples of modules above 1 m² only, never
// one module. The text report names no count, neither on screen nor in its print form.
TEST_F(AnlageReportTest, ModuleCountOnlyOnThePrintedPages) {
  struct Fall {
    double flaeche, modul;
    std::string text;
  };
  // ModulAnzahl gives "  (n Stk)" only for a whole count above one of modules larger than 1 m². A
  // small tolerance applies: 7.505/2.5 = 3.002 is accepted, while 7.52/2.5 = 3.008 is not. A
  // module of exactly 1 m² gives nothing even though 5/1 is whole, and so do zero areas.
  const Fall faelle[] = {
      {5.0, 2.5, "  (2 Stk)"},   {7.5, 2.5, "  (3 Stk)"},    {7.505, 2.5, "  (3 Stk)"},
      {7.52, 2.5, ""},           {2.5, 2.5, ""},             {5.0, 1.0, ""},
      {3.0, 0.5, ""},            {5.0, 0.0, ""},             {0.0, 2.5, ""},
      {3.8, 1.9, "  (2 Stk)"},   {4.0, 1.9, ""},             {5.0, 0.004, ""},  // none: 1 m²
  };
  for (const Fall& f : faelle) EXPECT_EQ(ModulAnzahl(f.flaeche, f.modul), f.text) << f.flaeche << " " << f.modul;
  auto s = test::BaseState();
  // With this module area, ModulAnzahl alone would return "  (2 Stk)". The report must still never
  // contain "Stk" in any of the four form and mode combinations.
  s->plant.KollModulFlaeche = 2.5f;  // 5 m² = two modules
  for (bool longForm : {true, false})
    for (bool printMode : {true, false}) {
      const TReport r = AnlageReport(*s, longForm, printMode);
      // PlainText joins all lines, so this searches the whole report at once.
      EXPECT_EQ(r.PlainText().find("Stk"), std::string::npos) << Dump(r);
    }
  EXPECT_TRUE(Has(AnlageReport(*s, true, true), "Aperturfläche:\t5,00 m²")) << Dump(AnlageReport(*s, true, true));
  const std::string kurz = AnlageReport(*s, false, true).PlainText();
  EXPECT_NE(kurz.find("Kollektor:\t5,00 m²\t"), std::string::npos) << kurz;
  // A cascade plant's solar store on paper carries no boiler label unless its code says so.
  s->plant.AnlagenTypNr = 5;
  s->plant.KaskadeTyp = 14;
  // Cascade code 14 is the instantaneous-heater variant. Its printed long form must not contain
  // the kesselseitig text anywhere.
  EXPECT_EQ(AnlageReport(*s, true, true).PlainText().find(T(TX::kesselseitig)), std::string::npos);
}

}  // namespace
}  // namespace tav
