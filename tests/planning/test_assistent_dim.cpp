// The wizard's sizing without its window: the pure rules as tables, the ring and the heating
// loop against a fake engine, and the real engine on the clear-sky fixture, where the
// wizard's fraction must be the one a normal run of the sized project gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "planning/AssistentDim.h"
#include "foundation/Sums.h"
#include "simulation/PlantParams.h"
#include "simulation/SimRun.h"
#include "tests/catalogues/test_orte_hilfen.h"
#include "tests/simulation/SimFixture.h"

namespace tav {
namespace {

TEST(AssistentDimRegeln, ScaleAreaTo95) {
  TMonatsArray ertrag{}, d1{}, d2{};
  // No yield at all: the area stays.
  EXPECT_FLOAT_EQ(ScaleAreaTo95(ertrag, d1, d2, 6.0f), 6.0f);
  for (int m = 1; m <= 12; ++m) {
    d1[m] = 100.0f;
    d2[m] = 0.0f;
    ertrag[m] = 50.0f;
  }
  ertrag[7] = 120.0f;  // best month 120 %
  EXPECT_FLOAT_EQ(ScaleAreaTo95(ertrag, d1, d2, 6.0f), 6.0f * 95.0f / 120.0f);
  // A month without demand counts as 95 %, so a weak plant is not enlarged beyond that.
  for (int m = 1; m <= 12; ++m) ertrag[m] = 10.0f;
  d1[3] = 0.0f;
  EXPECT_FLOAT_EQ(ScaleAreaTo95(ertrag, d1, d2, 6.0f), 6.0f);
}

TEST(AssistentDimRegeln, ModulesStoresAndGuards) {
  struct Fall {
    float ziel, modul;
    bool kombi;
    float erwartet;
  };
  for (const Fall& f : {Fall{6.1f, 2.5f, false, 5.0f}, Fall{6.1f, 2.5f, true, 6.1f},
                        Fall{5.2f, 2.5f, true, 5.0f}, Fall{1.0f, 2.5f, false, 2.5f},
                        Fall{6.1f, 0.0f, false, 6.0f}}) {  // no module area: 1 m² modules
    SCOPED_TRACE(testing::Message() << f.ziel << " / " << f.modul << (f.kombi ? " combi" : ""));
    EXPECT_NEAR(AufModule(f.ziel, f.modul, f.kombi), f.erwartet, 1e-5);
  }
  EXPECT_EQ(ModulAnzahl(1e9f, 2.0f), kMaxModule);
  EXPECT_EQ(ModulAnzahl(0.1f, 2.0f), 1);
  EXPECT_EQ(ModulAnzahl(5.0f, 0.0f), 5);

  // Flat plate 5 m²: 125..500 litres.
  EXPECT_FLOAT_EQ(SpeicherSchritt(150.0f, false, 5.0f, false), 150.0f);  // 100 < 125: taken back
  EXPECT_FLOAT_EQ(SpeicherSchritt(200.0f, false, 5.0f, false), 150.0f);
  EXPECT_FLOAT_EQ(SpeicherSchritt(500.0f, true, 5.0f, false), 500.0f);
  EXPECT_FLOAT_EQ(SpeicherSchritt(450.0f, true, 5.0f, false), 500.0f);
  EXPECT_FLOAT_EQ(SpeicherSchritt(550.0f, true, 5.0f, true), 600.0f);  // tubes: up to 600

  EXPECT_NEAR(FWENennleistung(9000.0f), 48846.0f, 0.5f);   // 20 l/min
  EXPECT_NEAR(FWENennleistung(46000.0f), 50 * 60000.0 * 4.1868 / 3600.0 * 35.0, 1.0);
  EXPECT_NEAR(WarmwasserKWhTag(45, 55), 2.355075, 1e-9);
  EXPECT_NEAR(WarmwasserKWhTag(45, 55) * 365, 860.0, 0.5);
  // First guess: (1.4 * 4000 / 2300 + 1.4) * 1000 / 1000 kWh/m².
  EXPECT_NEAR(ErsteFlaeche(4000.0f, 1000.0f, false), 1.4 * 4000 / 2300 + 1.4, 1e-4);
  EXPECT_NEAR(ErsteFlaeche(4000.0f, 1000.0f, true), 0.8 * 4000 / 2300 + 0.8, 1e-4);
  EXPECT_EQ(ErsteFlaeche(4000.0f, 0.0f, false), 0.0f);

  EXPECT_TRUE(HeizSchleifeEnde(2.1f, 20, 10.0f, 1000.0f));   // beyond the factor
  EXPECT_FALSE(HeizSchleifeEnde(2.0f, 20, 10.0f, 1000.0f));  // exactly the factor
  EXPECT_TRUE(HeizSchleifeEnde(1.2f, 20, 10.0f, 450.0f));    // store below 50 l/m²
}

TEST(AssistentDimRegeln, CombiStorePairsByHotWaterUnits) {
  struct Fall {
    float kWhTag;
    int anz;
    float v1, v2;
  };
  for (const Fall& f : {Fall{46.0f, 3, 860, 50}, Fall{9.2f, 1, 860, 50}, Fall{9.1f, 1, 620, 40},
                        Fall{23.0f, 2, 860, 50}}) {
    SCOPED_TRACE(f.kWhTag);
    auto g = std::make_unique<TavState>();
    g->plant.AnlagenTypNr = 6;
    g->plant.KollektorFlaeche = 10.0f;
    g->plant.WWBedarfEinheiten = static_cast<float>(f.kWhTag / 2.3);
    AssistentDim d;
    SizeHeatingStorage(*g, d);
    EXPECT_EQ(g->plant.SpeicherAnz, f.anz);
    EXPECT_FLOAT_EQ(g->plant.Speicher1vol, f.anz * f.v1);
    EXPECT_FLOAT_EQ(g->plant.Speicher2vol, f.anz * f.v2);
  }
  // Other types: 45 l per m² and factor to 50 litres, at least 100.
  auto g = std::make_unique<TavState>();
  g->plant.AnlagenTypNr = 8;
  g->plant.KollektorFlaeche = 7.0f;
  AssistentDim d;
  d.FlaechenFaktor = 1.0f;
  SizeHeatingStorage(*g, d);
  EXPECT_FLOAT_EQ(g->plant.Speicher1vol, 300.0f);
  g->plant.KollektorFlaeche = 1.0f;
  SizeHeatingStorage(*g, d);
  EXPECT_FLOAT_EQ(g->plant.Speicher1vol, 100.0f);
}

// A saturating yield model: monthly demand 300 kWh, yield = demand × (1 − e^(−A·c)) with a
// seasonal c; space heating takes a share of the yield in winter. The hourly channel holds
// noon peaks so the daily curve has a shape.
struct FakeEngine {
  int laeufe = 0;
  bool operator()(TavState& g) {
    ++laeufe;
    auto& r = g.results;
    const float a = g.plant.KollektorFlaeche;
    for (int m = 1; m <= 12; ++m) {
      const float c = 0.05f + 0.1f * static_cast<float>(std::sin(3.14159 * (m - 0.5) / 12.0));
      r.WWBedarfMonat[m] = 300000.0f;
      r.VerlustMonat[m] = 20000.0f + 10.0f * g.plant.Speicher1vol;
      r.SolarertragMonat[m] = 300000.0f * (1.0f - std::exp(-a * c));
      r.SolHeizenMonat[m] = (m <= 3 || m >= 10) ? 0.3f * r.SolarertragMonat[m] : 0.0f;
    }
    for (int h = 0; h < kStundenProJahr; ++h) r.Stunde(1, 1, h) = (h % 24 == 12) ? 1000.0f * a : 0.0f;
    return true;
  }
};

std::unique_ptr<TavState> FakeWelt() {
  auto g = std::make_unique<TavState>();
  g->plant.KollektorFlaeche = 6.1f;
  g->plant.KollModulFlaeche = 2.5f;
  g->plant.Speicher1vol = 300.0f;
  g->plant.KAfaktor = 20;
  g->run.WetterDatensatz = 1;
  return g;
}

TEST(AssistentDimLaeufe, RingOfVariants) {
  auto g = FakeWelt();
  FakeEngine fake;
  StillerLauf lauf = std::ref(fake);
  AssistentDim d;
  ASSERT_TRUE(SizeHotWaterSystem(*g, d, false, lauf));
  EXPECT_EQ(fake.laeufe, 2);
  const float a0 = g->plant.KollektorFlaeche;
  EXPECT_NEAR(std::fmod(a0, 2.5f), 0.0f, 1e-4);  // whole modules
  EXPECT_FLOAT_EQ(d.Ring[0][0], a0);
  // The daily curve sums to the monthly yields: curves and fractions use the same figures.
  CalcYearSums(g->results);
  EXPECT_NEAR(d.Ring[0][366], g->results.SolarertragMonat[13] / 1000.0f, 0.05f);
  EXPECT_NEAR(FractionForArea(d, a0), d.Ring[0][366] / d.Jahresbedarf * 100.0f, 1e-3);

  // Five steps up fill records 1..5, the sixth overwrites record 1.
  for (int i = 1; i <= 6; ++i) StepAreaVariant(*g, d, true, g->plant.KollektorFlaeche, lauf);
  EXPECT_EQ(fake.laeufe, 8);
  EXPECT_EQ(d.VariantenPos, 1);
  EXPECT_FLOAT_EQ(d.Ring[1][0], a0 + 6 * 2.5f);
  EXPECT_FLOAT_EQ(d.Ring[0][0], a0);  // the reference stays
  // Back to an area already in the ring: nothing runs, its own fraction is shown.
  StepAreaVariant(*g, d, false, g->plant.KollektorFlaeche, lauf);
  EXPECT_EQ(fake.laeufe, 8);
  EXPECT_GT(FractionForArea(d, g->plant.KollektorFlaeche), FractionForArea(d, a0));
  EXPECT_FALSE(AreaNotInRing(d, a0 + 5 * 2.5f));
  EXPECT_TRUE(AreaNotInRing(d, a0 + 1 * 2.5f));  // overwritten
  // A store step runs the reference again and the current area.
  StepStoreVariant(*g, d, true, lauf);
  EXPECT_EQ(fake.laeufe, 10);
  EXPECT_EQ(d.Ring[2][0], 0.0f);

  // An area step goes from the area handed in (the field's), by whole 2,5 m² modules: from a
  // module's area one module on, from between two modules to the next one in that direction.
  const struct {
    float von;
    bool hoch;
    float danach;
  } schritte[] = {{20.0f, true, 22.5f}, {20.0f, false, 17.5f}, {21.0f, true, 22.5f}, {21.0f, false, 20.0f}};
  for (const auto& c : schritte) {
    SCOPED_TRACE(std::to_string(c.von) + (c.hoch ? " up" : " down"));
    EXPECT_FLOAT_EQ(StepAreaVariant(*g, d, c.hoch, c.von, lauf), c.danach);
    EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, c.danach);
    EXPECT_FALSE(AreaNotInRing(d, c.danach));
  }
}

// Back from the heating support gives the project its own heating figures and stores again:
// a hot-water plant sized afterwards keeps none of the abandoned combi plant's.
TEST(AssistentDimLaeufe, LeavingTheHeatingSupportPutsTheProjectsHeatingBack) {
  auto g = FakeWelt();
  g->plant.Warmwasserverbrauch = 50000.0f;  // 50 kWh a day: three combi stores
  g->plant.Heizwaermebedarf = 12e6f;
  g->plant.HeizTnorm = -12.0f;
  g->plant.Heizgrenztemp = 15.0f;
  g->plant.HeizQnorm = 6000.0f;
  g->plant.SpeicherAnz = 1;
  g->plant.Speicher2vol = 0.0f;
  const PlantState projekt = g->plant;
  AssistentDim d;
  d.ZielFlaeche = 10.0f;
  PrepareSolarHeating(*g, d, 1, 100000000.0f, 20.0f);
  ASSERT_EQ(g->plant.AnlagenTypNr, 6);
  ASSERT_EQ(g->plant.SpeicherAnz, 3);
  ASSERT_FLOAT_EQ(g->plant.Heizwaermebedarf, 1e11f);
  VerlasseHeizung(*g, projekt);
  AssistentEingaben e;
  e.WWkWhTag = 50.0f;
  ApplyWizardInputs(*g, e);
  const PlantState& p = g->plant;
  EXPECT_EQ(p.AnlagenTypNr, 1);
  EXPECT_EQ(p.SpeicherAnz, projekt.SpeicherAnz);
  EXPECT_EQ(p.KombiSpTyp, projekt.KombiSpTyp);
  for (float PlantState::*wert : {&PlantState::Heizwaermebedarf, &PlantState::HeizQnorm, &PlantState::HeizTnorm,
                                  &PlantState::Heizgrenztemp, &PlantState::HeizTvor100, &PlantState::HeizTrck100,
                                  &PlantState::FWEnennleistung, &PlantState::Speicher2vol})
    EXPECT_EQ(p.*wert, projekt.*wert);
}

TEST(AssistentDimLaeufe, NoYieldKeepsTheFirstGuess) {
  auto g = FakeWelt();
  int laeufe = 0;
  AssistentDim d;
  EXPECT_FALSE(SizeHotWaterSystem(*g, d, false, [&](TavState&) { return ++laeufe, true; }));
  EXPECT_EQ(laeufe, 1);
  EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, 6.1f);
  EXPECT_EQ(d.Ring[0][0], 0.0f);
  // A run that cannot start leaves old results behind: they must not be sized from.
  FakeEngine fake;
  fake(*g);
  EXPECT_FALSE(SizeHotWaterSystem(*g, d, false, [](TavState&) { return false; }));
  EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, 6.1f);
  EXPECT_EQ(d.Ring[0][0], 0.0f);
}

TEST(AssistentDimLaeufe, HeatingLoopStopsAtTheFactorAndBacksOffOneModule) {
  struct Fall {
    float modul;
    int ka;
  };
  for (const Fall& f : {Fall{2.5f, 20}, Fall{2.0f, 15}, Fall{0.0f, 20}}) {
    SCOPED_TRACE(f.modul);
    auto g = FakeWelt();
    g->plant.KollModulFlaeche = f.modul;
    g->plant.KAfaktor = static_cast<std::uint16_t>(f.ka);
    g->plant.Warmwasserverbrauch = 6000.0f;
    g->plant.Heizwaermebedarf = 8e6f;
    g->plant.AnlagenTypNr = 6;
    FakeEngine fake;
    AssistentDim d;
    d.ZielFlaeche = 5.0f;
    d.SpezErtragTWW = 0.0f;  // the specific yield never falls below: the factor stops it
    const float a = SizeHeatingSupport(*g, d, std::ref(fake));
    const float modul = f.modul > 0.0f ? f.modul : 1.0f;
    // The last area within the factor, whole modules.
    const float grenze = d.ZielFlaeche * f.ka / 10.0f;
    EXPECT_LE(a, grenze + 1e-4f);
    EXPECT_GT(a + modul, grenze - 1e-4f);
    EXPECT_LT(fake.laeufe, kMaxHeizSchritte + 2);
    EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, a);
    EXPECT_GT(d.DeckungHeizung, 0.0f);
    EXPECT_LE(d.DeckungHeizung, 100.0f);
  }
}

// A run refused after the first (its results cleared, as the engine leaves them after a run
// whose figures stopped being numbers) leaves no figures behind: no ring record, no fraction
// of zeros, the plant as before where the refused run was to decide it.
TEST(AssistentDimLaeufe, ARefusedLaterRunIsNoResult) {
  struct Verweigert {
    FakeEngine fake;
    int nummer = 0, verweigern = 0;  // the run to refuse, 1-based
    bool operator()(TavState& g) {
      if (++nummer == verweigern) {
        g.results = ResultState{};
        return false;
      }
      return fake(g);
    }
  };
  {
    SCOPED_TRACE("the design run");
    auto g = FakeWelt();
    Verweigert v;
    v.verweigern = 2;
    AssistentDim d;
    EXPECT_FALSE(SizeHotWaterSystem(*g, d, false, std::ref(v)));
    EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, 6.1f);
    EXPECT_FLOAT_EQ(d.ZielFlaeche, 6.1f);
    EXPECT_EQ(d.Ring[0][0], 0.0f);
  }
  auto g = FakeWelt();
  Verweigert v;
  StillerLauf lauf = std::ref(v);
  AssistentDim d;
  ASSERT_TRUE(SizeHotWaterSystem(*g, d, false, lauf));
  const AssistentDim nachAuslegung = d;
  {
    SCOPED_TRACE("an area step");
    v.verweigern = v.nummer + 1;
    const float a = StepAreaVariant(*g, d, true, g->plant.KollektorFlaeche, lauf);
    EXPECT_TRUE(AreaNotInRing(d, a));
    EXPECT_EQ(d.VariantenPos, nachAuslegung.VariantenPos);
    EXPECT_EQ(d.Ring, nachAuslegung.Ring);
    EXPECT_EQ(d.Deckungsrate, nachAuslegung.Deckungsrate);
  }
  {
    // The stepped volume stays for the next step to go on from; no record of the store
    // before passes for it.
    SCOPED_TRACE("a store step");
    const float vorher = g->plant.Speicher1vol;
    v.verweigern = v.nummer + 1;
    EXPECT_EQ(StepStoreVariant(*g, d, true, lauf), vorher + 50.0f);
    EXPECT_EQ(g->plant.Speicher1vol, vorher + 50.0f);
    EXPECT_TRUE(AreaNotInRing(d, g->plant.KollektorFlaeche));
    EXPECT_TRUE(AreaNotInRing(d, d.ZielFlaeche));
    EXPECT_EQ(StepStoreVariant(*g, d, true, lauf), vorher + 100.0f);
    EXPECT_FALSE(AreaNotInRing(d, d.ZielFlaeche));
    EXPECT_EQ(d.Ring[0][0], d.ZielFlaeche);
  }
  {
    SCOPED_TRACE("the heating loop");
    g->plant.Heizwaermebedarf = 8e6f;
    g->plant.AnlagenTypNr = 6;
    d.ZielFlaeche = 5.0f;
    d.SpezErtragTWW = 0.0f;
    // The loop's second run (10 m²) is refused: the loop stops there and backs off one
    // module, rather than taking the cleared results for a yield and going on.
    v.verweigern = v.nummer + 2;
    const float a = SizeHeatingSupport(*g, d, lauf);
    EXPECT_FLOAT_EQ(a, 5.0f + 2.5f);
    EXPECT_TRUE(std::isfinite(d.DeckungHeizung));
    // A heating variant refused on its own shows no fractions.
    v.verweigern = v.nummer + 1;
    EXPECT_FALSE(RunHeatingVariant(*g, d, lauf));
    EXPECT_TRUE(std::isnan(d.Deckungsrate));
    EXPECT_TRUE(std::isnan(d.DeckungTWW));
    EXPECT_TRUE(std::isnan(d.DeckungHeizung));
    EXPECT_EQ(d.Ring[1][0], 0.0f);
  }
  {
    SCOPED_TRACE("a typed heating area");
    ASSERT_TRUE(RunTypedHeatingArea(*g, d, 7.5f, lauf));
    const AssistentDim gerechnet = d;
    v.verweigern = v.nummer + 1;
    EXPECT_FALSE(RunTypedHeatingArea(*g, d, 12.5f, lauf));
    // Not taken: the area that ran and its figures and curve stand; the run is counted.
    EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, 7.5f);
    EXPECT_EQ(d.Ring, gerechnet.Ring);
    EXPECT_EQ(d.Deckungsrate, gerechnet.Deckungsrate);
    EXPECT_EQ(d.DeckungHeizung, gerechnet.DeckungHeizung);
    EXPECT_EQ(d.Laeufe, gerechnet.Laeufe + 1);
  }
}

TEST(AssistentDimLaeufe, ZeroDemandsAreGuarded) {
  auto g = FakeWelt();
  g->plant.Heizwaermebedarf = 0.0f;
  AssistentDim d;
  RunHeatingVariant(*g, d, [](TavState& s) {
    s.results = ResultState{};
    return true;
  });
  EXPECT_EQ(d.Deckungsrate, 0.0f);
  EXPECT_EQ(d.DeckungTWW, 0.0f);
  EXPECT_EQ(d.DeckungHeizung, 0.0f);
  EXPECT_EQ(HeizleistungFuer(*g, 30.0f), 0.0f);  // design temperature above the heating limit
}

// The real engine on the clear-sky fixture: the wizard's fraction for its design is the one a
// normal run of the sized project shows, and the silent runs leave the run flags alone.
TEST(AssistentDimEngine, DesignFractionMatchesANormalRun) {
  test::SimWelt w;
  TavState& g = *w.g;
  for (int m = 1; m <= 12; ++m) g.loc.EinstrahlungMonat[m] = 1.0 + 3.0 * std::sin(3.14159 * (m - 0.5) / 12.0);
  g.plant.KollModulFlaeche = 2.0f;
  g.run.RechenModus = 3;
  g.run.EnevAbgleich = false;
  AssistentDim d;
  ASSERT_TRUE(SizeHotWaterSystem(g, d, false, EchterStillerLauf()));
  EXPECT_EQ(g.run.RechenModus, 3);
  EXPECT_FALSE(g.run.SimLaeuft);
  const float anzeige = FractionForArea(d, g.plant.KollektorFlaeche);
  EXPECT_GT(anzeige, 20.0f);
  EXPECT_LT(anzeige, 100.0f);
  EXPECT_NEAR(std::fmod(g.plant.KollektorFlaeche, 2.0f), 0.0f, 1e-4);

  auto s = std::make_unique<SimState>();
  ASSERT_EQ(RunSimulation(g, *s, StillerBeobachter()), SimErgebnis::Fertig);
  const auto& r = g.results;
  const float normal = r.SolarertragMonat[13] / (r.WWBedarfMonat[13] + r.VerlustMonat[13]) * 100.0f;
  EXPECT_NEAR(anzeige, normal, 0.05f);

  // Heating support on this hot-water project (no heating circuit yet): every run starts,
  // the area grows within the factor and the heating gets a share.
  PrepareSolarHeating(g, d, 1, 12000.0f, 15.0f);
  EXPECT_EQ(PruefeKonfiguration(g), "");
  EXPECT_EQ(g.plant.AnlagenTypNr, 6);
  const float a = SizeHeatingSupport(g, d, EchterStillerLauf());
  EXPECT_GE(a, d.ZielFlaeche);
  EXPECT_LE(a, d.ZielFlaeche * g.plant.KAfaktor / 10.0f + 1e-3f);
  EXPECT_GT(d.DeckungHeizung, 0.0f);
  EXPECT_GT(d.DeckungTWW, 0.0f);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Three catalogue collectors and packages for each of them; the makers spell the collectors
// a little differently, or as the end of the catalogue name.
std::unique_ptr<TavState> PaketWelt() {
  auto g = FakeWelt();
  CatalogueState& c = g->cat;
  c.Kollektoren.resize(4);
  const char* namen[] = {"", "Sonnenfang FK 2.5", "Rohrwerk VR 30", "Nullmodul X"};
  const float module[] = {0.0f, 2.5f, 3.0f, 0.0f};
  for (int k = 1; k <= 3; ++k) {
    c.Kollektoren[static_cast<std::size_t>(k)].Name = namen[k];
    c.Kollektoren[static_cast<std::size_t>(k)].ModulFlaeche = module[k];
  }
  c.Kollektoren[2].VRK = true;
  c.KollektorAnzahl = 3;
  auto paket = [](const char* name, const char* koll, int anz, int v1, int v2, const char* spTyp, int typ) {
    TPaket p;
    p.Name = name;
    p.Kollektor = koll;
    p.KollAnz = static_cast<std::uint16_t>(anz);
    p.Speicher = "Speicher " + std::string(name);
    p.SpVol1 = static_cast<std::uint16_t>(v1);
    p.SpVol2 = static_cast<std::uint16_t>(v2);
    p.BivSpTyp = spTyp;
    p.TypNr = static_cast<std::uint8_t>(typ);
    return p;
  };
  c.Solarpakete = {paket("A", "FK 2.5", 2, 300, 0, "SL", 1), paket("B", "Sonnenfang FK2.5", 4, 750, 150, "WT", 6),
                   paket("C", "Rohrwerk VR30", 3, 400, 0, "XYZ", 1), paket("D", "VR 30", 5, 800, 0, "XYZ", 6),
                   paket("E", "Nullmodul X", 2, 300, 0, "CL", 1)};
  c.PaketAnzahl = 5;
  return g;
}

std::string Gelistet(const CatalogueState& c) {
  std::string s;
  for (const TPaket& p : c.Solarpakete)
    if (p.Anzeigen) s += p.Name;
  return s;
}

TEST(AssistentPakete, NearestCollectorToleranceAndFallBack) {
  auto g = PaketWelt();
  CatalogueState& c = g->cat;
  WaehlePakete(c, "", false, true);
  // The maker's short text matches the end of the catalogue name.
  EXPECT_EQ(c.Solarpakete[0].Text, "Sonnenfang FK 2.5");
  EXPECT_EQ(c.Solarpakete[1].Text, "Sonnenfang FK 2.5");
  EXPECT_EQ(c.Solarpakete[2].Text, "Rohrwerk VR 30");
  EXPECT_EQ(c.Solarpakete[3].Text, "Rohrwerk VR 30");
  struct Fall {
    const char* koll;
    bool kombi, alle;
    const char* liste;
  } faelle[] = {
      {"Sonnenfang FK 2.5", false, false, "A"},  // the plant kind filters
      {"Sonnenfang FK 2.5", true, false, "B"},
      {"Rohrwerk VR 30", true, false, "D"},
      {"Rohrwerk VR 30", false, true, "ACE"},    // all collectors
      {"Ganz anderer Kollektor", false, false, "ACE"},  // none near: every hot-water package
      {"Ganz anderer Kollektor", true, false, "BD"},
  };
  for (const Fall& f : faelle) {
    const int n = WaehlePakete(c, f.koll, f.kombi, f.alle);
    EXPECT_EQ(Gelistet(c), f.liste) << f.koll << " " << f.kombi;
    EXPECT_EQ(n, static_cast<int>(std::string(f.liste).size()));
  }
}

TEST(AssistentPakete, ApplyingAPackageSetsThePlant) {
  auto g = PaketWelt();
  WaehlePakete(g->cat, "", false, true);
  AssistentEingaben e;
  e.ProjektName = "Paket";
  e.Neigung = 35.0f;
  e.Azimut = -10.0f;
  e.WWkWhTag = 8.0f;
  e.TWarm = 50.0f;
  e.KAfaktor = 2.0f;
  PlantState& p = g->plant;
  p.AntiLegionella = true;
  p.Speicher2vol = 77.0f;
  p.OstWestKollektor = true;

  AssistentDim d;
  ASSERT_TRUE(ApplySolarPackage(*g, d, e, g->cat.Solarpakete[0]));
  EXPECT_TRUE(d.PaketModus);
  EXPECT_EQ(p.KollektorNr, 1);
  EXPECT_FLOAT_EQ(p.KollektorFlaeche, 5.0f);  // 2 modules of 2.5 m²
  EXPECT_EQ(p.AnlagenTypNr, 1);
  EXPECT_EQ(p.BivSpTyp, 2);                   // "SL"
  EXPECT_EQ(p.SpeicherName, "Speicher A");
  EXPECT_FLOAT_EQ(p.Speicher1vol, 300.0f);
  EXPECT_FLOAT_EQ(p.Speicher2vol, 77.0f);     // a package without second volume keeps it
  EXPECT_TRUE(p.AntiLegionella);              // not the package's business
  EXPECT_FALSE(p.OstWestKollektor);
  EXPECT_FLOAT_EQ(p.Warmwasserverbrauch, 8000.0f);
  EXPECT_FLOAT_EQ(p.Warmwassertemp, 50.0f);
  EXPECT_FLOAT_EQ(p.Maximaltemp, 70.0f);
  EXPECT_FLOAT_EQ(p.Solarkreislaenge, 12.5f);
  EXPECT_EQ(p.KAfaktor, 20);
  EXPECT_EQ(p.ZeitZoom, 15);

  ASSERT_TRUE(ApplySolarPackage(*g, d, e, g->cat.Solarpakete[3]));  // combi, unknown arrangement
  EXPECT_EQ(p.AnlagenTypNr, 6);
  EXPECT_EQ(p.KombiSpTyp, 11);
  EXPECT_FLOAT_EQ(p.KollektorFlaeche, 15.0f);
  EXPECT_TRUE(p.KollVRK);

  // A package without modules is refused untouched.
  const PlantState vorher = p;
  TPaket leer = g->cat.Solarpakete[0];
  leer.KollAnz = 0;
  EXPECT_FALSE(ApplySolarPackage(*g, d, e, leer));
  EXPECT_EQ(p.KollektorNr, vorher.KollektorNr);
  EXPECT_EQ(p.KollektorFlaeche, vorher.KollektorFlaeche);
  EXPECT_EQ(p.AnlagenTypNr, vorher.AnlagenTypNr);
}

TEST(AssistentPakete, PackageDesignKeepsThePackagesArea) {
  auto g = PaketWelt();
  WaehlePakete(g->cat, "", false, true);
  AssistentEingaben e;
  e.WWkWhTag = 10.0f;
  AssistentDim d;
  ASSERT_TRUE(ApplySolarPackage(*g, d, e, g->cat.Solarpakete[0]));
  FakeEngine fake;
  ASSERT_TRUE(SizeHotWaterFromPackage(*g, d, false, std::ref(fake)));
  EXPECT_EQ(fake.laeufe, 2);
  EXPECT_FLOAT_EQ(g->plant.KollektorFlaeche, 5.0f);
  EXPECT_FLOAT_EQ(d.Ring[0][0], 5.0f);  // the package's own run is the reference curve
  EXPECT_GT(d.ErtragTWW, 0.0f);
  EXPECT_NEAR(std::fmod(d.ZielFlaeche, 2.5f), 0.0f, 1e-4f);
}

// A package applied is the package, whatever plant it is applied over: a type change adapts
// the volumes of the plant before, never the package's. Leaving package mode leaves nothing of
// it: the first guess then gives what it gives without a package ever taken.
TEST(AssistentPakete, APackageIsThePackageOverEveryPlantTypeAndLeavesNothing) {
  struct Fall {
    int alterTyp;
    int paket;  // index: 0 = "A" (type 1, 300 l), 1 = "B" (type 6, 750 + 150 l)
  };
  for (const Fall& f : {Fall{1, 0}, Fall{6, 0}, Fall{1, 1}, Fall{6, 1}}) {
    SCOPED_TRACE(testing::Message() << "plant type " << f.alterTyp << ", package " << f.paket);
    auto g = PaketWelt();
    WaehlePakete(g->cat, "", false, true);
    PlantState& p = g->plant;
    p.AnlagenTypNr = static_cast<std::uint8_t>(f.alterTyp);
    p.Speicher1vol = 600.0f;
    p.Speicher2vol = f.alterTyp == 6 ? 200.0f : 0.0f;
    p.SpeicherName = "Speicher des Projekts";
    p.KombiSpTyp = 12;
    p.SpeicherAnz = 2;
    const auto vorher = std::make_unique<TavState>(*g);
    const TPaket& paket = g->cat.Solarpakete[static_cast<std::size_t>(f.paket)];
    const bool kombi = paket.TypNr == 6;  // the wizard lists combi packages with the combi box
    AssistentEingaben e;
    e.WWkWhTag = 10.0f;
    AssistentDim d;
    ASSERT_TRUE(ApplySolarPackage(*g, d, e, paket, kombi));
    EXPECT_EQ(p.AnlagenTypNr, paket.TypNr);
    EXPECT_EQ(p.SpeicherName, paket.Speicher);
    EXPECT_FLOAT_EQ(p.Speicher1vol, paket.SpVol1);
    if (paket.SpVol2 != 0) {
      EXPECT_FLOAT_EQ(p.Speicher2vol, paket.SpVol2);
    }
    EXPECT_EQ(p.KollektorNr, 1);
    EXPECT_FLOAT_EQ(p.KollektorFlaeche, paket.KollAnz * 2.5f);

    // Back and on without a package: as if none had been taken.
    VerlassePaketModus(*g, d);
    EXPECT_FALSE(d.PaketModus);
    ApplyWizardInputs(*g, e);
    ApplyWizardInputs(*vorher, e);
    EXPECT_EQ(p.SpeicherName, "");
    EXPECT_EQ(p.Speicher1vol, vorher->plant.Speicher1vol);
    EXPECT_EQ(p.Speicher2vol, vorher->plant.Speicher2vol);
    EXPECT_EQ(p.KombiSpTyp, vorher->plant.KombiSpTyp);
    EXPECT_EQ(p.SpeicherAnz, vorher->plant.SpeicherAnz);
    EXPECT_EQ(p.AnlagenTypNr, 1);
    // The first guess is the guess: no second volume of a combi store added to it.
    EXPECT_FLOAT_EQ(p.Speicher1vol, std::max(50.0f, std::round(p.KollektorFlaeche) * 50.0f));
  }
}

// The wizard's combi store and a package's get the heating circuit the plant dialog gives
// them (5 for combi store 12, 2 for the other combi stores and for type 8), also over a project
// on combi store 12 and its circuit 5; leaving the package gives that store its circuit again.
TEST(AssistentPakete, CombiStoresOfTheWizardAndOfPackagesGetTheirCircuit) {
  const auto kreis = [](const PlantState& p) { return p.AnlagenTypNr == 6 && p.KombiSpTyp == 12 ? 5 : 2; };
  const auto kombi12 = [](PlantState& p) {
    p.AnlagenTypNr = 6;
    p.KombiSpTyp = 12;
    p.HeizkreisTyp = 5;
  };
  // The heating page: type 6 with the wizard's combi store, or type 8.
  for (int gesichertTyp : {1, 6, 8}) {
    auto g = PaketWelt();
    kombi12(g->plant);
    AssistentDim d;
    d.ZielFlaeche = 6.0f;
    PrepareSolarHeating(*g, d, static_cast<std::uint8_t>(gesichertTyp), 9000.0f, 15.0f);
    EXPECT_EQ(g->plant.HeizkreisTyp, kreis(g->plant)) << "project type " << gesichertTyp;
  }
  // A combi package of each arrangement code.
  for (const tSpInfo& sp : SpeicherTypen) {
    auto g = PaketWelt();
    TPaket paket = g->cat.Solarpakete[1];  // "B", type 6
    paket.BivSpTyp = std::string(sp.Name);
    PlantState& p = g->plant;
    kombi12(p);
    AssistentEingaben e;
    e.WWkWhTag = 10.0f;
    AssistentDim d;
    ASSERT_TRUE(ApplySolarPackage(*g, d, e, paket, true));
    EXPECT_EQ(p.HeizkreisTyp, kreis(p)) << sp.Name;
    VerlassePaketModus(*g, d);
    EXPECT_EQ(p.KombiSpTyp, 12) << sp.Name;
    EXPECT_EQ(p.HeizkreisTyp, 5) << sp.Name;
  }
}

// The heating page sizes a package's plant as any other: the design area, plant type 6 (8 when
// the project was type 8), the store sized for them without the package's name, the loop from
// the design area. Its area arrows then keep the store in package mode and size it without.
// Package "D": five vacuum-tube modules of 3 m² (15 m²), 800 l; design area 6 m², so the loop
// runs 9 and 12 m² (factor 2.0) and stops at 15 m².
TEST(AssistentPakete, TheHeatingPageSizesAPackageAnewAndItsArrowsKeepTheStore) {
  struct Fall {
    bool paketModus;
    std::uint8_t gesichertTyp;
    int typ;
    float v1, v2;      // after the loop (12 m², factor 2.0)
    float v1Pfeil;     // after one module up (15 m², factor 2.5)
  };
  // Combi store: 10 kWh a day are 4.35 units of 2.3 kWh, so one store of 860 + 50 l. Type 8:
  // area x factor x 45 l x 1.5 for vacuum tubes, to 50 l.
  for (const Fall& f : {Fall{true, 1, 6, 860, 50, 860}, Fall{false, 1, 6, 860, 50, 860},
                        Fall{true, 8, 8, 1600, 0, 1600}, Fall{false, 8, 8, 1600, 0, 2550}}) {
    SCOPED_TRACE(testing::Message() << (f.paketModus ? "package" : "no package") << ", project type "
                                    << int(f.gesichertTyp));
    auto g = PaketWelt();
    WaehlePakete(g->cat, "", true, true);
    PlantState& p = g->plant;
    AssistentEingaben e;
    e.KollektorNr = 2;
    e.WWkWhTag = 10.0f;
    AssistentDim d;
    if (f.paketModus) ASSERT_TRUE(ApplySolarPackage(*g, d, e, g->cat.Solarpakete[3], true));
    else ApplyWizardInputs(*g, e);
    FakeEngine fake;
    const StillerLauf lauf = std::ref(fake);
    ASSERT_TRUE(f.paketModus ? SizeHotWaterFromPackage(*g, d, true, lauf) : SizeHotWaterSystem(*g, d, true, lauf));
    d.ZielFlaeche = 6.0f;
    d.SpezErtragTWW = 0.0f;  // the specific yield never stops the loop: the factor does

    PrepareSolarHeating(*g, d, f.gesichertTyp, 9000.0f, 15.0f);
    EXPECT_FLOAT_EQ(p.KollektorFlaeche, 6.0f);
    EXPECT_FLOAT_EQ(d.FlaechenFaktor, 1.0f);
    EXPECT_EQ(p.AnlagenTypNr, f.typ);
    if (f.typ == 6) {
      EXPECT_EQ(p.KombiSpTyp, SpeicherTypen[StandardKombiSpTyp].Code);
    }
    EXPECT_EQ(p.SpeicherName, "");

    const int laeufe = fake.laeufe;
    EXPECT_FLOAT_EQ(SizeHeatingSupport(*g, d, lauf), 12.0f);
    EXPECT_EQ(fake.laeufe, laeufe + 3);  // 9 and 12 m², then the design again
    EXPECT_FLOAT_EQ(p.Speicher1vol, f.v1);
    if (f.typ == 6) {
      EXPECT_FLOAT_EQ(p.Speicher2vol, f.v2);
    }
    EXPECT_EQ(p.SpeicherName, "");

    EXPECT_FLOAT_EQ(StepHeatingVariant(*g, d, true, g->plant.KollektorFlaeche, lauf), 15.0f);
    EXPECT_FLOAT_EQ(p.Speicher1vol, f.v1Pfeil);
    EXPECT_EQ(fake.laeufe, laeufe + 4);
    EXPECT_FLOAT_EQ(d.Ring[1][0], 15.0f);
  }
}

// A collector entry without a module area (0 in the catalogue) is counted and stepped at
// 1 m² a module on every path of the wizard: the design, both pages' arrows, the heating loop
// and a package on it. A collector of 1,9 m² modules steps 1,9 m² on the same paths.
TEST(AssistentPakete, ACollectorWithoutModuleAreaCountsOneSquareMetreAModule) {
  struct Fall {
    float modul, schritt;
  };
  for (const Fall& f : {Fall{0.0f, 1.0f}, Fall{0.004f, 1.0f}, Fall{1.9f, 1.9f}}) {
    SCOPED_TRACE(f.modul);
    const auto ganz = [&f](float a) {
      const double n = a / f.schritt;
      return n > 0.5 && std::fabs(n - std::round(n)) < 1e-4;
    };
    auto g = PaketWelt();
    g->cat.Kollektoren[3].ModulFlaeche = f.modul;  // "Nullmodul X", package E: two modules
    WaehlePakete(g->cat, "", false, true);
    AssistentEingaben e;
    e.WWkWhTag = 10.0f;
    AssistentDim paket;
    ASSERT_TRUE(ApplySolarPackage(*g, paket, e, g->cat.Solarpakete[4]));
    PlantState& p = g->plant;
    EXPECT_EQ(p.KollektorNr, 3);
    EXPECT_NEAR(p.KollektorFlaeche, 2.0f * f.schritt, 1e-5f);

    FakeEngine fake;
    const StillerLauf lauf = std::ref(fake);
    ASSERT_TRUE(SizeHotWaterFromPackage(*g, paket, false, lauf));
    EXPECT_NEAR(p.KollektorFlaeche, 2.0f * f.schritt, 1e-5f);  // the package's area again
    // Out of package mode the same paths size the store with the area.
    AssistentDim d;
    ASSERT_TRUE(SizeHotWaterSystem(*g, d, false, lauf));
    const float a0 = p.KollektorFlaeche;
    EXPECT_TRUE(ganz(a0)) << a0;
    EXPECT_FLOAT_EQ(d.ZielFlaeche, a0);

    // Hot-water arrows: one module up is a variant of its own, one down is the design again.
    EXPECT_NEAR(StepAreaVariant(*g, d, true, g->plant.KollektorFlaeche, lauf), a0 + f.schritt, 1e-4f);
    EXPECT_NEAR(d.Ring[1][0], a0 + f.schritt, 1e-4f);
    EXPECT_NEAR(StepAreaVariant(*g, d, false, g->plant.KollektorFlaeche, lauf), a0, 1e-4f);

    // Heating: the loop adds whole modules; its arrows step one module and run it.
    p.AnlagenTypNr = 6;
    p.Heizwaermebedarf = 8e6f;
    d.SpezErtragTWW = 0.0f;
    const float ah = SizeHeatingSupport(*g, d, lauf);
    EXPECT_TRUE(ganz(ah)) << ah;
    EXPECT_GE(ah, a0);
    const int laeufe = fake.laeufe;
    EXPECT_NEAR(StepHeatingVariant(*g, d, true, g->plant.KollektorFlaeche, lauf), ah + f.schritt, 1e-4f);
    EXPECT_EQ(fake.laeufe, laeufe + 1);
    EXPECT_NEAR(d.Ring[1][0], ah + f.schritt, 1e-4f);
    EXPECT_NEAR(d.FlaechenFaktor, (ah + f.schritt) / d.ZielFlaeche, 1e-5f);
    EXPECT_NEAR(StepHeatingVariant(*g, d, false, g->plant.KollektorFlaeche, lauf), ah, 1e-4f);
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The real engine on the clear-sky fixture, a project that heats (the fixture's combi plant)
// taking a package: a combi package's hot-water page shows the hot water's fraction, the same
// whatever heating load the project had before the wizard, and the one a normal run of the
// package without heating demand gives as its hot-water share; its design stands on that
// share. A hot-water package shows its whole yield's fraction, as a normal run does.
TEST(AssistentDimEngine, ACombiPackagesHotWaterPageShowsTheHotWatersFraction) {
  struct Last {
    float kWh;   // the project's annual heating demand before the wizard
    float qNorm; // its design heat load, W
  };
  const Last lasten[] = {{0.0f, 0.0f}, {9000.0f, 5000.0f}, {15000.0f, 8300.0f}};
  for (const std::uint8_t typ : {std::uint8_t{6}, std::uint8_t{1}}) {
    SCOPED_TRACE(testing::Message() << "package type " << int(typ));
    std::vector<float> anzeige, ziel, ertrag;
    for (const Last& last : lasten) {
      SCOPED_TRACE(last.kWh);
      test::SimWelt w;
      TavState& g = *w.g;
      test::SetzeAnlage(g, 6);
      g.plant.Heizwaermebedarf = last.kWh * 1000.0f;
      g.plant.HeizQnorm = last.qNorm;
      for (int m = 1; m <= 12; ++m) g.loc.EinstrahlungMonat[m] = 1.0 + 3.0 * std::sin(3.14159 * (m - 0.5) / 12.0);
      CatalogueState& c = g.cat;
      c.Kollektoren.resize(2);
      TKollektor& k = c.Kollektoren[1];
      k = test::BeispielKollektor("Flach 2");
      k.ModulFlaeche = 2.0f;
      c.KollektorAnzahl = 1;
      TPaket paket;
      paket.Name = "Paket";
      paket.Kollektor = k.Name;
      paket.KollAnz = 4;
      paket.Speicher = "Paketspeicher";
      paket.SpVol1 = 600;
      paket.SpVol2 = typ == 6 ? 150 : 0;
      paket.BivSpTyp = "";
      paket.TypNr = typ;
      c.Solarpakete = {paket};
      c.PaketAnzahl = 1;
      WaehlePakete(c, k.Name, typ == 6, false);
      AssistentEingaben e;
      e.KollektorNr = 1;
      e.WWkWhTag = 8.0f;
      e.TWarm = 50.0f;
      AssistentDim d;
      ASSERT_TRUE(ApplySolarPackage(g, d, e, c.Solarpakete[0], typ == 6));
      ASSERT_TRUE(SizeHotWaterFromPackage(g, d, typ == 6, EchterStillerLauf()));
      // The project's heating figures were put aside for those runs only.
      EXPECT_EQ(g.plant.Heizwaermebedarf, last.kWh * 1000.0f);
      EXPECT_EQ(g.plant.HeizQnorm, last.qNorm);
      EXPECT_FLOAT_EQ(g.plant.KollektorFlaeche, 8.0f);
      anzeige.push_back(FractionForArea(d, g.plant.KollektorFlaeche));
      ziel.push_back(d.ZielFlaeche);
      ertrag.push_back(d.ErtragTWW);
      EXPECT_NEAR(d.SpezErtragTWW, d.ErtragTWW / d.ZielFlaeche, 1e-3f);

      // A normal run of the package without heating demand.
      g.plant.Heizwaermebedarf = 0.0f;
      g.plant.HeizQnorm = 0.0f;
      auto s = std::make_unique<SimState>();
      ASSERT_EQ(RunSimulation(g, *s, StillerBeobachter()), SimErgebnis::Fertig);
      const ResultState& r = g.results;
      const float tww = r.SolarertragMonat[13] - (typ == 6 ? r.SolHeizenMonat[13] : 0.0f);
      EXPECT_NEAR(anzeige.back(), tww / (r.WWBedarfMonat[13] + r.VerlustMonat[13]) * 100.0f, 0.05f);
      EXPECT_GT(anzeige.back(), 10.0f);
      EXPECT_LT(anzeige.back(), 100.0f);
    }
    for (std::size_t i = 1; i < anzeige.size(); ++i) {
      EXPECT_NEAR(anzeige[i], anzeige[0], 0.001f * anzeige[0]);
      EXPECT_NEAR(ziel[i], ziel[0], 0.001f * ziel[0]);
      EXPECT_NEAR(ertrag[i], ertrag[0], 0.001f * ertrag[0]);
    }
  }
}

}  // namespace
}  // namespace tav
