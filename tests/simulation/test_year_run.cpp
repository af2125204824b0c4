// Whole-year runs of the hot-water plant: energy balance, monotonic responses, averaging,
// year totals, cancel and pause, configuration errors, the silent run and EnEV calibration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/TextTable.h"
#include "simulation/CollectorField.h"
#include "foundation/Sums.h"
#include "simulation/PlantCommon.h"
#include "simulation/SimRun.h"
#include "simulation/StoreHelpers.h"
#include "simulation/WerteBereiche.h"
#include "support/ScriptedMessages.h"
#include "tests/simulation/SimFixture.h"

namespace tav {
namespace {

using test::ScopedMessages;
using test::SimWelt;
using test::WetterParameter;

double SpeicherEnergie(const SimState& s, int knoten, float v) {
  double u = 0;
  for (int k = 0; k < knoten; ++k) u += v * kCWasser * s.SpTemp[static_cast<std::size_t>(k)];
  return u;
}

// Checks after every simulated day that the store's energy change equals what came in and
// went out: solar yield + auxiliary heat - hot water - losses (- solar space heat - pool).
class BilanzBeobachter : public SimObserver {
 public:
  explicit BilanzBeobachter(const TavState& g) : g_(g) {}
  void ProcessEvents(SimState& s) override {
    const float v = s.geo.SpKnotenVol1;
    const double u = SpeicherEnergie(s, 2, v);
    // The day's trapezoid leaves out half of the last step's auxiliary heat.
    const double nachheiz = s.TagNachheizung + s.QNachheiz / 2.0;
    if (tage > 0) {
      const double zufluss = s.TagSolarertrag + nachheiz - s.WWTagesEnergie - s.QVerlustSumme - s.TagSolHeizen -
                             s.TagPoolWaerme;
      maxFehler = std::max(maxFehler, std::fabs((u - uVorher) - zufluss));
      umsatz = std::max(umsatz, double(s.TagSolarertrag + nachheiz));
    }
    uVorher = u;
    ++tage;
    for (int k = 0; k < 2; ++k) {
      tMin = std::min(tMin, s.SpTemp[static_cast<std::size_t>(k)]);
      tMax = std::max(tMax, s.SpTemp[static_cast<std::size_t>(k)]);
    }
    (void)g_;
  }
  int tage = 0;
  double uVorher = 0, maxFehler = 0, umsatz = 0;
  float tMin = 1e9f, tMax = -1e9f;

 private:
  const TavState& g_;
};

SimErgebnis Lauf(SimWelt& w, SimObserver& obs) { return RunSimulation(*w.g, *w.s, obs); }
SimErgebnis Lauf(SimWelt& w) { return RunSimulation(*w.g, *w.s, StillerBeobachter()); }

float Jahr(const TMonatsArray& a) { return a[13]; }

TEST(YearRun, DailyStoreBalanceClosesAndTemperaturesStayBounded) {
  struct Fall {
    const char* name;
    std::function<void(TavState&)> setze;
  };
  const Fall faelle[] = {
      {"bottom loading", [](TavState&) {}},
      {"top loading", [](TavState& g) { g.plant.BivSpTyp = 2; }},
      {"winter space heating", [](TavState& g) {
         g.plant.AnlagenTypNr = 2;
         g.plant.SolHeizung = true;
         g.plant.MaxTempWinter = 40.0f;
       }},
      {"pool", [](TavState& g) {
         g.plant.Pool = true;
         g.plant.PoolStart = 120;
         g.plant.PoolEnde = 250;
         g.plant.PoolTemp = 24.0f;
         g.plant.PoolSpminTemp = 45.0f;
       }},
      {"large draw, small store", [](TavState& g) {
         g.plant.Speicher1vol = 150.0f;
         g.plant.ZeitZoom = 15;
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ScopedMessages msgs;
    SimWelt w;
    f.setze(*w.g);
    BilanzBeobachter obs(*w.g);
    ASSERT_EQ(Lauf(w, obs), SimErgebnis::Fertig) << msgs->All();
    EXPECT_EQ(obs.tage, 365);
    EXPECT_LT(obs.maxFehler, 1e-4 * obs.umsatz + 0.5);
    EXPECT_GE(obs.tMin, w.g->plant.Kaltwassertemp - 0.01f);
    EXPECT_LE(obs.tMax, std::max(w.g->plant.Maximaltemp, 70.0f) + 15.0f);
    const auto& r = w.g->results;
    EXPECT_GT(Jahr(r.SolarertragMonat), 0.0f);
    EXPECT_NEAR(Jahr(r.WWBedarfMonat), 365 * 4000.0f, 1.0f);
    // Year slot = sum of the months for every array the run fills.
    for (const TMonatswert k : ResultState::SummenArrays) {
      const auto& a = r.SimMonatswerte(k);
      double summe = 0;
      for (int m = 1; m <= 12; ++m) summe += a[static_cast<std::size_t>(m)];
      EXPECT_NEAR(a[13], summe, 1e-3 * std::fabs(summe) + 1e-3) << k;
    }
    // The conventional energy replaced needs a boiler efficiency of at most 100 %.
    EXPECT_GE(Jahr(r.BrennstoffMonat), Jahr(r.SolarertragMonat));
    // The field converts at most the optical efficiency of the irradiation.
    EXPECT_LE(Jahr(r.SolarertragMonat), w.g->plant.KollEta0 * Jahr(r.KollEinstrahlungMonat));
    // The hot-water side's solar fraction stays within 0..1 (the store's content aside).
    const float anteil = (Jahr(r.SolarertragMonat) - Jahr(r.SolHeizenMonat) - Jahr(r.PoolWaermeMonat)) /
                         (Jahr(r.WWBedarfMonat) + Jahr(r.VerlustMonat));
    EXPECT_GE(anteil, 0.0f);
    EXPECT_LE(anteil, 1.01f);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
}

// A step adds the collector's heat of the whole step at once; the controller acts between
// steps. Collector areas on the wizard's 350 l store, from a usual one to 9999.99 m²: every
// plant the start check takes closes its daily store balance, keeps the store below boiling
// and yields no less with more area (the extreme ones once heated the store to 2500 °C and
// left weeks without yield); the others are refused by name before anything runs. More
// steps per hour resolve larger fields.
TEST(YearRun, CollectorFieldsFarBeyondTheStoreAreRefusedAndAcceptedOnesStayPhysical) {
  struct Fall {
    float flaeche;
    int zoom;
    bool angenommen;
  };
  const Fall faelle[] = {{6.0f, 5, true},      {11.4f, 5, true},    {30.0f, 5, true},
                         {60.0f, 5, true},     {100.0f, 5, true},   {150.0f, 5, false},
                         {1000.0f, 5, false},  {9999.99f, 5, false}, {150.0f, 15, true},
                         {300.0f, 15, true},   {9999.99f, 15, false}};
  float vorher = 0.0f;
  int zoomVorher = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.flaeche << " m², " << f.zoom << " steps per hour");
    ScopedMessages msgs;
    SimWelt w;
    w.g->plant.Speicher1vol = 350.0f;
    w.g->plant.KollektorFlaeche = f.flaeche;
    w.g->plant.ZeitZoom = static_cast<std::uint8_t>(f.zoom);
    EXPECT_EQ(SchrittErwaermung(w.g->plant) <= kMaxSchrittErwaermung, f.angenommen);
    BilanzBeobachter obs(*w.g);
    const SimErgebnis e = Lauf(w, obs);
    if (!f.angenommen) {
      EXPECT_EQ(e, SimErgebnis::Konfigurationsfehler);
      EXPECT_EQ(obs.tage, 0);
      ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
      const std::string genannt = "(" + WertText(f.flaeche) + " m²) ist für den Speicher (350 l) zu groß";
      EXPECT_TRUE(msgs->Contains(genannt)) << msgs->All();
      // More steps are a remedy only below the most the simulation options set.
      EXPECT_EQ(msgs->Contains("mehr Zeitschritte pro Stunde (Simulationsoptionen)"), f.zoom < 15) << msgs->All();
      EXPECT_TRUE(msgs->Contains("eine kleinere Kollektorfläche oder ein größerer Speicher")) << msgs->All();
      EXPECT_FALSE(msgs->Contains("ZeitZoom")) << msgs->All();
      continue;
    }
    ASSERT_EQ(e, SimErgebnis::Fertig) << msgs->All();
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
    EXPECT_LT(obs.maxFehler, 1e-4 * obs.umsatz + 0.5);
    EXPECT_LT(obs.tMax, 100.0f);
    const float ertrag = Jahr(w.g->results.SolarertragMonat);
    if (f.zoom == zoomVorher) {
      EXPECT_GE(ertrag, vorher);
    }
    vorher = ertrag;
    zoomVorher = f.zoom;
  }
}

// The hot-water plant with a summer pool of `m3` that its field heats, on 50 m².
void MitPool(TavState& g, float m3) {
  test::SetzeAnlage(g, 1, true);
  g.plant.PoolVol = m3;
  g.plant.KollektorFlaeche = 50.0f;
}

// The combi plant with store variant `kombiSpTyp` on `m2`.
std::function<void(TavState&)> Kombi(std::uint8_t kombiSpTyp, float m2) {
  return [=](TavState& g) {
    test::SetzeAnlage(g, 6);
    g.plant.KombiSpTyp = kombiSpTyp;
    g.plant.KollektorFlaeche = m2;
  };
}

// Each plant is judged by the node into which its model puts the collector heat, which for
// several models is far smaller than half of store 1: the fields below heat that node by more
// than 100 K in a step of full sun, and half of store 1 by less. A pool is not judged, whether
// the field or the store heats it: its temperature is the set one, which no step changes. The
// message names the store the user sizes, with its numbers as the program writes them, and
// its remedy only what can be changed where it appears: no variable's name, more steps only
// below the most the simulation options set, none in the wizard's run.
TEST(YearRun, FieldsTooLargeForTheNodeTheirModelLoadsAreRefusedWithARemedyToFollow) {
  struct Fall {
    const char* name;
    std::function<void(TavState&)> setze;
    const char* genannt;  // empty: accepted
    bool still = false;   // the wizard's run
  };
  const Fall faelle[] = {
      {"6/12 immersed coil: a sixth of store 1", Kombi(12, 80.0f),
       "Die Kollektorfläche (80 m²) ist für den Speicher (600 l) zu groß"},
      {"6/7 tank in tank: the lower node of the inner store", Kombi(7, 60.0f),
       "Die Kollektorfläche (60 m²) ist für den Speicher (150 l) zu groß"},
      {"8 buffer: a quarter of it", [](TavState& g) {
         test::SetzeAnlage(g, 8);
         g.plant.KollektorFlaeche = 300.0f;
       },
       "Die Kollektorfläche (300 m²) ist für den Speicher (800 l) zu groß"},
      {"4 two stores: half of the smaller store 2", [](TavState& g) {
         test::SetzeAnlage(g, 4);
         g.plant.Speicher2vol = 100.0f;
         g.plant.KollektorFlaeche = 50.0f;
       },
       "Die Kollektorfläche (50 m²) ist für den Speicher (100 l) zu groß"},
      {"1 with a small pool the field heats", [](TavState& g) { MitPool(g, 0.05f); }, ""},
      {"1 with an ordinary pool the field heats", [](TavState& g) { MitPool(g, 50.0f); }, ""},
      {"the project file's largest area", [](TavState& g) { g.plant.KollektorFlaeche = 100000.0f; },
       "Die Kollektorfläche (100000 m²) ist für den Speicher (300 l) zu groß"},
      {"6/11 with a small pool heated from the store", [](TavState& g) {
         test::SetzeAnlage(g, 6, true);
         g.plant.PoolVol = 0.05f;
         g.plant.KollektorFlaeche = 50.0f;
       },
       ""},
      {"the wizard's run at 5 steps", [](TavState& g) { g.plant.KollektorFlaeche = 150.0f; },
       "Die Kollektorfläche (150 m²) ist für den Speicher (300 l) zu groß", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ScopedMessages msgs;
    SimWelt w;
    f.setze(*w.g);
    if (!*f.genannt) {
      EXPECT_EQ(PruefeKonfiguration(*w.g), "");
      continue;
    }
    EXPECT_EQ(f.still ? RunSimSilent(*w.g, *w.s) : Lauf(w), SimErgebnis::Konfigurationsfehler);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    EXPECT_TRUE(msgs->Contains(f.genannt)) << msgs->All();
    const std::string abhilfe = std::string("Abhilfe: ") + (f.still ? "" : "mehr Zeitschritte pro Stunde (Simulationsoptionen), ") +
                                "eine kleinere Kollektorfläche oder ein größerer Speicher";
    EXPECT_TRUE(msgs->Contains(abhilfe)) << msgs->All();
    EXPECT_FALSE(msgs->Contains("e+")) << msgs->All();
    EXPECT_FALSE(msgs->Contains("ZeitZoom")) << msgs->All();
  }
}

TEST(YearRun, ZeroIrradianceGivesNoYieldAndAuxiliaryCoversDemandAndLosses) {
  SimWelt w;
  for (int satz = 1; satz <= 3; ++satz) {
    for (int h = 0; h < kStundenProJahr; ++h) {
      w.g->weather.Wetter(satz, WeatherState::kDirektNormal, h) = 0.0f;
      w.g->weather.Wetter(satz, WeatherState::kDiffus, h) = 0.0f;
    }
  }
  ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
  const auto& r = w.g->results;
  for (int m = 1; m <= 13; ++m) {
    EXPECT_EQ(r.SolarertragMonat[static_cast<std::size_t>(m)], 0.0f);
    EXPECT_EQ(r.KollEinstrahlungMonat[static_cast<std::size_t>(m)], 0.0f);
  }
  const float bedarf = Jahr(r.WWBedarfMonat) + Jahr(r.VerlustMonat);
  // The heater's energy balances demand and losses up to the change in the store's content.
  EXPECT_NEAR(Jahr(r.NachheizungMonat), bedarf, 1e-3f * bedarf);
}

// Annual solar yield of the fixture plant after a change.
float Ertrag(const std::function<void(TavState&)>& aendere, const WetterParameter& wetter = {}) {
  SimWelt w(wetter);
  aendere(*w.g);
  EXPECT_EQ(Lauf(w), SimErgebnis::Fertig);
  return Jahr(w.g->results.SolarertragMonat);
}

TEST(YearRun, YieldRespondsMonotonicallyToCollectorAndStore) {
  struct Reihe {
    const char* name;
    std::function<void(TavState&, float)> setze;
    float werte[3];
    bool steigend;  // yield non-decreasing in the value
  };
  const Reihe reihen[] = {
      {"area", [](TavState& g, float x) { g.plant.KollektorFlaeche = x; }, {3.0f, 6.0f, 9.0f}, true},
      {"Eta0", [](TavState& g, float x) { g.plant.KollEta0 = x; }, {0.6f, 0.7f, 0.8f}, true},
      {"K1", [](TavState& g, float x) { g.plant.KollK1 = x; }, {2.0f, 3.5f, 5.0f}, false},
      {"K2", [](TavState& g, float x) { g.plant.KollK2 = x; }, {0.0f, 0.015f, 0.03f}, false},
  };
  for (const auto& r : reihen) {
    SCOPED_TRACE(r.name);
    float vorher = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float y = Ertrag([&](TavState& g) { r.setze(g, r.werte[i]); });
      if (i > 0) {
        if (r.steigend) {
          EXPECT_GE(y, vorher);
        } else {
          EXPECT_LE(y, vorher);
        }
      }
      vorher = y;
    }
  }
}

TEST(YearRun, LossCoefficientRaisesLossesAndAuxiliaryHeat) {
  float verlustVorher = 0, nachheizVorher = 0;
  for (float k : {0.2f, 0.6f, 1.2f}) {
    SimWelt w;
    w.g->plant.SpeicherkWert = k;
    ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
    const auto& r = w.g->results;
    EXPECT_GT(Jahr(r.VerlustMonat), verlustVorher);
    EXPECT_GT(Jahr(r.NachheizungMonat), nachheizVorher);
    verlustVorher = Jahr(r.VerlustMonat);
    nachheizVorher = Jahr(r.NachheizungMonat);
    EXPECT_FLOAT_EQ(w.g->plant.SpeicherkWert, k);  // an ordinary run never calibrates
  }
}

TEST(YearRun, MoreDrawOffMoreAuxiliaryAndColderWeatherLessYield) {
  SimWelt wenig, viel;
  viel.g->plant.Warmwasserverbrauch = 8000.0f;
  ASSERT_EQ(Lauf(wenig), SimErgebnis::Fertig);
  ASSERT_EQ(Lauf(viel), SimErgebnis::Fertig);
  EXPECT_GT(Jahr(viel.g->results.NachheizungMonat), Jahr(wenig.g->results.NachheizungMonat));

  WetterParameter kalt;
  kalt.tempMittel = -5.0;
  const float warmErtrag = Ertrag([](TavState&) {});
  const float kaltErtrag = Ertrag([](TavState&) {}, kalt);
  EXPECT_LT(kaltErtrag, warmErtrag);
  WetterParameter trueb;
  trueb.truebung = 0.5;
  EXPECT_LT(Ertrag([](TavState&) {}, trueb), warmErtrag);
}

TEST(YearRun, ThreeIdenticalYearsAgreeWithOneYear) {
  SimWelt eins, drei;
  drei.g->settings.SimJahre = 3;
  ASSERT_EQ(Lauf(eins), SimErgebnis::Fertig);
  ASSERT_EQ(Lauf(drei), SimErgebnis::Fertig);
  for (int m = 1; m <= 13; ++m) {
    const auto i = static_cast<std::size_t>(m);
    // Only the store's state at the start of years 2 and 3 differs.
    EXPECT_NEAR(drei.g->results.SolarertragMonat[i], eins.g->results.SolarertragMonat[i],
                1e-3f * eins.g->results.SolarertragMonat[i] + 1.0f);
    EXPECT_NEAR(drei.g->results.NachheizungMonat[i], eins.g->results.NachheizungMonat[i],
                1e-3f * eins.g->results.NachheizungMonat[i] + 1.0f);
  }
  // Each weather year filled its own hourly records.
  for (int jahr = 1; jahr <= 3; ++jahr) EXPECT_GT(drei.g->results.Stunde(jahr, 0, 166 * 24 + 12), 0.0f) << jahr;
}

// Looks at the result arrays when the first weather year starts, right after the pre-run.
class VorlaufBeobachter : public SimObserver {
 public:
  explicit VorlaufBeobachter(const TavState& g) : g_(g) {}
  void StartJahr(int jahr) override {
    if (jahr != 1) return;
    rest = 0.0;
    for (const TMonatswert k : ResultState::SummenArrays) {
      for (int m = 1; m <= 13; ++m) rest += std::fabs(g_.results.SimMonatswerte(k)[static_cast<std::size_t>(m)]);
    }
    anteile = g_.results.HeizanteilMonat[13];
  }
  double rest = -1.0;  // stays negative unless the first year started
  float anteile = 0.0f;

 private:
  const TavState& g_;
};

TEST(YearRun, PreRunLeavesNoResultsButKeepsTheHeatingShares) {
  ScopedMessages msgs;
  SimWelt w;
  test::SetzeAnlage(*w.g, 6);
  VorlaufBeobachter obs(*w.g);
  ASSERT_EQ(Lauf(w, obs), SimErgebnis::Fertig) << msgs->All();
  EXPECT_EQ(obs.rest, 0.0);
  EXPECT_NEAR(obs.anteile, 1.0f, 1e-5f);
  EXPECT_NEAR(w.g->results.HeizanteilMonat[13], 1.0f, 1e-5f);
  // A month without demand never shows negative solar space heat.
  for (int m = 1; m <= 12; ++m) {
    const auto i = static_cast<std::size_t>(m);
    if (w.g->results.HeizbedarfMonat[i] < 1.0f) {
      EXPECT_GE(w.g->results.SolHeizenMonat[i], 0.0f) << m;
    }
  }
}

class AbbruchBeobachter : public SimObserver {
 public:
  explicit AbbruchBeobachter(int nachTagen) : nachTagen_(nachTagen) {}
  void ProcessEvents(SimState& s) override {
    if (++tage == nachTagen_) s.AbbruchAnfrage = true;
  }
  int tage = 0;

 private:
  int nachTagen_;
};

TEST(YearRun, CancelledRunLeavesPartialSumsWithoutYearTotals) {
  ScopedMessages msgs;
  SimWelt w;
  w.g->settings.SimJahre = 3;
  AbbruchBeobachter obs(100);  // the request after day 100 stops after day 101 (11 April)
  msgs->answers.push_back(2);   // the message closed without its button
  ASSERT_EQ(Lauf(w, obs), SimErgebnis::Abgebrochen);
  EXPECT_EQ(obs.tage, 100);
  EXPECT_TRUE(msgs->Contains("Rechnung abgebrochen !"));
  EXPECT_EQ(Msg().DialogAntwort, 2);
  const auto& r = w.g->results;
  EXPECT_EQ(w.g->moment.SimMonat, 4);
  EXPECT_EQ(r.SolarertragMonat[4], 0.0f);
  EXPECT_EQ(r.KollEinstrahlungMonat[4], 0.0f);
  EXPECT_GT(r.WWBedarfMonat[4], 0.0f);
  EXPECT_NEAR(r.WWBedarfMonat[1], 31 * 4000.0f, 1.0f);  // not averaged
  EXPECT_GT(r.SolarertragMonat[3], 0.0f);
  for (const TMonatswert k : ResultState::SummenArrays) EXPECT_EQ(r.SimMonatswerte(k)[13], 0.0f) << k;
  EXPECT_EQ(r.SolarertragMonat[5], 0.0f);
}

// The second field's irradiance is kept hour by hour beside the total of both fields: an
// east field gets more in the morning, the west field in the afternoon; a single field
// leaves the channel empty.
TEST(YearRun, SecondFieldIrradianceIsAnHourlyChannel) {
  SimWelt w;
  auto& p = w.g->plant;
  p.OstWestKollektor = true;
  p.KollektorAzimut = -90.0f;
  p.KollektorAzimut2 = 90.0f;
  p.KollektorFlaeche2 = p.KollektorFlaeche;
  p.KollektorNeigung2 = p.KollektorNeigung;
  p.KollektorFlaecheGesamt = p.KollektorFlaeche + p.KollektorFlaeche2;
  ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
  const auto& r = w.g->results;
  double summe2 = 0.0;
  for (int i = 0; i < kStundenProJahr; ++i) {
    const float gesamt = r.Stunde(1, 0, i), feld2 = r.Stunde(1, 11, i);
    ASSERT_GE(feld2, 0.0f) << i;
    ASSERT_LE(feld2, gesamt + 1e-3f) << i;
    summe2 += feld2;
  }
  EXPECT_GT(summe2, 0.0);
  const int tag = (172 - 1) * 24;
  const auto feld1 = [&](int h) { return r.Stunde(1, 0, tag + h) - r.Stunde(1, 11, tag + h); };
  EXPECT_GT(feld1(8), r.Stunde(1, 11, tag + 8));
  EXPECT_GT(r.Stunde(1, 11, tag + 17), feld1(17));

  SimWelt einzeln;
  ASSERT_EQ(Lauf(einzeln), SimErgebnis::Fertig);
  for (int i = 0; i < kStundenProJahr; ++i) ASSERT_EQ(einzeln.g->results.Stunde(1, 11, i), 0.0f) << i;
}

// The cancel message is the language's: an English user reads it in English.
TEST(YearRun, CancelMessageComesFromTheTextTable) {
  ScopedMessages msgs;
  SimWelt w;
  Texts().Set(TX::MeldungRechnungabgebrochen, "Calculation cancelled !");
  AbbruchBeobachter obs(3);
  const SimErgebnis e = Lauf(w, obs);
  Texts().LoadDefaults();
  ASSERT_EQ(e, SimErgebnis::Abgebrochen);
  ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
  EXPECT_EQ(msgs->shown[0].text, "Calculation cancelled !");
}

class PauseBeobachter : public SimObserver {
 public:
  void StartJahr(int jahr) override { jahre += jahr; }
  void ShowLaufwerte(const SimLaufwerte& w, const SimState&) override {
    ++anzeigen;
    EXPECT_TRUE(std::isfinite(w.Deckungsrate) && std::isfinite(w.MittelPool));
  }
  void ProcessEvents(SimState& s) override {
    if (++tage == 10) s.PauseAktiv = true;
  }
  void PauseSlice(SimState& s, int ms) override {
    EXPECT_EQ(ms, 20);
    if (++scheiben == 3) s.PauseAktiv = false;
  }
  int tage = 0, scheiben = 0, jahre = 0, anzeigen = 0;
};

TEST(YearRun, PauseWaitsInSlicesUntilResumed) {
  SimWelt w, ohnePause;
  PauseBeobachter obs;
  ASSERT_EQ(Lauf(w, obs), SimErgebnis::Fertig);
  ASSERT_EQ(Lauf(ohnePause), SimErgebnis::Fertig);
  EXPECT_EQ(obs.scheiben, 3);
  EXPECT_EQ(obs.jahre, 1);
  EXPECT_EQ(obs.anzeigen, 365 / 3 + 1 + 1);  // every third day, day 365, the end
  EXPECT_EQ(Jahr(w.g->results.SolarertragMonat), Jahr(ohnePause.g->results.SolarertragMonat));
}

TEST(YearRun, ConfigurationErrorsAreReportedOnceAndNothingRuns) {
  struct Fall {
    const char* erwartet;
    std::function<void(TavState&)> setze;
  };
  const Fall faelle[] = {
      {"A_Typ unbekannt", [](TavState& g) { g.plant.AnlagenTypNr = 9; }},
      {"ZeitZoom", [](TavState& g) { g.plant.ZeitZoom = 1; }},
      {"Kollektorfläche", [](TavState& g) { g.plant.KollektorFlaeche = 0.0f; }},
      {"zweiten Kollektorfelds", [](TavState& g) { g.plant.OstWestKollektor = true; }},
      {"Volumenstrom", [](TavState& g) { g.plant.KollektorFlow = 0.0f; }},
      {"Speicher 1", [](TavState& g) { g.plant.Speicher1vol = 0.0f; }},
      {"Speicher 2", [](TavState& g) { g.plant.AnlagenTypNr = 6; g.plant.HeizTvor100 = 70; g.plant.HeizTrck100 = 50; }},
      {"Nutzungsgrad", [](TavState& g) { g.plant.konvNutzgradSommer = 0; }},
      {"SpeicherkWert = -0,5", [](TavState& g) { g.plant.SpeicherkWert = -0.5f; }},
      // Values no dialog takes are named with their value and range.
      {"KollektorFlaeche = -5 liegt nicht zwischen 0 und 100000", [](TavState& g) { g.plant.KollektorFlaeche = -5.0f; }},
      {"KollektorFlaeche = INF", [](TavState& g) { g.plant.KollektorFlaeche = INFINITY; }},
      {"KollektorNeigung = 400", [](TavState& g) { g.plant.KollektorNeigung = 400.0f; }},
      {"Warmwasserverbrauch = -8000", [](TavState& g) { g.plant.Warmwasserverbrauch = -8000.0f; }},
      {"Solarkreislaenge = -20", [](TavState& g) { g.plant.Solarkreislaenge = -20.0f; }},
      {"Kaltwassertemp = -300", [](TavState& g) { g.plant.Kaltwassertemp = -300.0f; }},
      {"Warmwassertemp = NAN", [](TavState& g) { g.plant.Warmwassertemp = NAN; }},
      {"Warmwassertemp = 1000000000", [](TavState& g) {
         test::SetzeAnlage(g, 8);
         g.plant.Warmwassertemp = 1e9f;
       }},
      {"Speicher1vol = 3,4E38", [](TavState& g) { g.plant.Speicher1vol = 3.4e38f; }},
      {"Eta0 = 5", [](TavState& g) { g.plant.KollEta0 = 5.0f; }},
      {"Eta0 = -1", [](TavState& g) { g.plant.KollEta0 = -1.0f; }},
      {"K1 = -10", [](TavState& g) { g.plant.KollK1 = -10.0f; }},
      {"Warmwassertemperatur", [](TavState& g) { g.plant.Warmwassertemp = g.plant.Kaltwassertemp; }},
      {"HK_Typ unbekannt", [](TavState& g) {
         g.plant.AnlagenTypNr = 7;
         g.plant.Speicher2vol = 500;
         g.plant.HeizkreisTyp = 5;
         g.plant.HeizTvor100 = 70;
         g.plant.HeizTrck100 = 50;
       }},
      {"Heizkurve", [](TavState& g) {
         g.plant.AnlagenTypNr = 8;
         g.plant.Speicher2vol = 500;
         g.plant.HeizTvor100 = 50;
         g.plant.HeizTrck100 = 50;
       }},
      {"unbekannter Kombipuffer", [](TavState& g) {
         test::SetzeAnlage(g, 6);
         g.plant.KombiSpTyp = 4;
       }},
      {"HK_Typ unbekannt", [](TavState& g) {
         test::SetzeAnlage(g, 6);
         g.plant.KombiSpTyp = 12;
         g.plant.HeizkreisTyp = 3;
       }},
      {"HK_Typ unbekannt", [](TavState& g) {
         test::SetzeAnlage(g, 6);
         g.plant.HeizkreisTyp = 5;
       }},
      {"Speicherknoten ohne Volumen", [](TavState& g) {
         test::SetzeAnlage(g, 6);
         g.plant.KombiSpTyp = 9;
         g.plant.Speicher2vol = g.plant.Speicher1vol;
       }},
      {"Heizungs-Wärmetauschers", [](TavState& g) {
         test::SetzeAnlage(g, 3);
         g.plant.Heiztauscherleistung = 0.0f;
       }},
      {"Frischwasserstation", [](TavState& g) {
         test::SetzeAnlage(g, 8);
         g.plant.FWEnennleistung = 0.0f;
       }},
      {"Heizkurve", [](TavState& g) {
         test::SetzeAnlage(g, 7);
         g.plant.HeizTrck100 = 18.0f;
       }},
      {"Norm-Außentemperatur", [](TavState& g) {
         test::SetzeAnlage(g, 6);
         g.plant.HeizTnorm = 21.0f;
       }},
      {"Norm-Außentemperatur", [](TavState& g) {
         g.plant.AnlagenTypNr = 2;
         g.plant.SolHeizung = true;
         g.plant.HeizTnorm = 20.0f;
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.erwartet);
    ScopedMessages msgs;
    SimWelt w;
    f.setze(*w.g);
    const float kWert = w.g->plant.SpeicherkWert;
    EXPECT_EQ(Lauf(w), SimErgebnis::Konfigurationsfehler);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    EXPECT_TRUE(msgs->Contains(f.erwartet)) << msgs->All();
    EXPECT_FALSE(w.g->run.SimGestartet);
    EXPECT_EQ(w.g->plant.SpeicherkWert, kWert);
  }
}

// Values each within its range whose order makes a run meaningless are refused, naming both
// values; at the edge of each order, and where a plant type does not use the value, it runs.
TEST(YearRun, OrdersThatMakeTheRunMeaninglessAreRefusedNamingBothValues) {
  struct Fall {
    const char* was;
    std::function<void(TavState&)> setze;
    std::vector<const char*> erwartet;  // empty: the run goes ahead
  };
  const Fall faelle[] = {
      {"hot water above the store's limit", [](TavState& g) { g.plant.Warmwassertemp = 75.0f; },
       {"Warmwassertemperatur (75 °C)", "Maximaltemperatur des Speichers (70 °C)"}},
      {"the same with fresh-water station",
       [](TavState& g) {
         test::SetzeAnlage(g, 8);
         g.plant.Warmwassertemp = 90.0f;
       },
       {"Warmwassertemperatur (90 °C)", "Maximaltemperatur des Speichers (80 °C)"}},
      {"auxiliary set point above the store's limit",
       [](TavState& g) {
         g.plant.Warmwassertemp = 60.0f;
         g.plant.Maximaltemp = 60.0f;
         g.plant.Minimaltemp = 65.5f;
       },
       {"Minimaltemperatur (65,5 °C)", "Maximaltemperatur (60 °C)"}},
      {"collector flow that carries no heat", [](TavState& g) { g.plant.KollektorFlow = 1e-30f; },
       {"Volumenstrom im Kollektorkreis (1E-30 l/(m²h))", "kleiner als 1 l/(m²h)"}},
      {"collector flow just below the least", [](TavState& g) { g.plant.KollektorFlow = 0.99f; },
       {"(0,99 l/(m²h))", "kleiner als 1 l/(m²h)"}},
      {"hot water at the store's limit", [](TavState& g) { g.plant.Maximaltemp = g.plant.Warmwassertemp; }, {}},
      {"the least collector flow", [](TavState& g) { g.plant.KollektorFlow = kMinKollektorFlow; }, {}},
      {"fresh-water station without an auxiliary set point",
       [](TavState& g) {
         test::SetzeAnlage(g, 8);
         g.plant.Minimaltemp = g.plant.Maximaltemp + 10.0f;
       },
       {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    ScopedMessages msgs;
    SimWelt w;
    f.setze(*w.g);
    w.g->moment.LetzterSimTag = w.g->moment.ErsterSimTag + 2;
    const SimErgebnis e = Lauf(w);
    if (f.erwartet.empty()) {
      EXPECT_EQ(e, SimErgebnis::Fertig) << msgs->All();
      continue;
    }
    EXPECT_EQ(e, SimErgebnis::Konfigurationsfehler);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    for (const char* teil : f.erwartet) EXPECT_TRUE(msgs->Contains(teil)) << teil << " in " << msgs->All();
    EXPECT_FALSE(w.g->run.SimGestartet);
  }
}

// The heating curve gives its design flow at the design outdoor temperature; a plant whose
// curve asks more than the stores' stop of 120 °C at the coldest hour the run meets is refused
// before anything runs, naming the dialog's fields: the heater would bring the buffer there.
// Plants that heat no buffer from the curve, or heat nothing, run; so do the usual design
// temperatures with the standard flow even at the coldest hour the project file takes.
TEST(YearRun, AHeatingCurveAboveTheStoresStopAtTheColdestHourIsRefused) {
  struct Fall {
    const char* was;
    int satz;          // the weather year that gets the coldest hour
    float kaelteste;   // its temperature
    float tNorm, vorlauf;
    int jahre = 1;
    bool gemessen = false;  // measured irradiance: the location's daily curve, coldest -9,5 °C
    float qNorm = 8000.0f;
    bool abgelehnt = false;  // for types 6 to 8; the others never
  };
  const Fall faelle[] = {
      {"design flow 121 °C at the coldest hour", 1, -10.0f, -10.0f, 121.0f, 1, false, 8000.0f, true},
      {"design flow 119 °C at the coldest hour", 1, -10.0f, -10.0f, 119.0f},
      {"a colder hour in a year the run leaves out", 2, -30.0f, -4.0f, 119.0f},
      {"the same hour in a run of three years", 2, -30.0f, -4.0f, 119.0f, 3, false, 8000.0f, true},
      {"measured irradiance, 121 °C", 1, -30.0f, -9.5f, 121.0f, 1, true, 8000.0f, true},
      {"measured irradiance, 119 °C", 1, -30.0f, -9.5f, 119.0f, 1, true},
      {"no design power", 1, -10.0f, 16.0f, 55.0f, 1, false, 0.0f},
      {"-12 °C, 55 °C at -60 °C", 1, -60.0f, -12.0f, 55.0f},
      {"-16 °C, 55 °C at -60 °C", 1, -60.0f, -16.0f, 55.0f},
  };
  auto richte = [](SimWelt& w, int typ, float tNorm, float vorlauf) {
    auto& p = w.g->plant;
    if (typ > 1) test::SetzeAnlage(*w.g, typ);
    SetSolHeizung(p, static_cast<std::uint8_t>(typ));
    p.HeizTnorm = tNorm;
    p.HeizTvor100 = vorlauf;
    p.HeizTrck100 = vorlauf - 15.0f;
  };
  for (int typ = 1; typ <= kAnlagenTypen; ++typ) {
    const bool heiztPuffer = typ >= 6 && typ <= 8;
    for (const auto& f : faelle) {
      SCOPED_TRACE(testing::Message() << "type " << typ << ", " << f.was);
      SimWelt w;
      richte(w, typ, f.tNorm, f.vorlauf);
      w.g->weather.Wetter(f.satz, WeatherState::kTemperatur, 400) = f.kaelteste;
      w.g->settings.SimJahre = static_cast<std::uint8_t>(f.jahre);
      w.g->run.MessdatenAktiv = f.gemessen;
      w.g->plant.HeizQnorm = f.qNorm;
      const std::string fehler = PruefeKonfiguration(*w.g);
      EXPECT_EQ(!fehler.empty(), heiztPuffer && f.abgelehnt) << fehler;
    }
    // A design outdoor temperature of +16 °C, which the dialog takes: refused by name.
    ScopedMessages msgs;
    SimWelt w;
    richte(w, typ, 16.0f, 55.0f);
    w.g->moment.LetzterSimTag = w.g->moment.ErsterSimTag + 2;
    const SimErgebnis e = Lauf(w);
    if (!heiztPuffer) {
      EXPECT_EQ(e, SimErgebnis::Fertig) << typ << msgs->All();
      continue;
    }
    EXPECT_EQ(e, SimErgebnis::Konfigurationsfehler) << typ;
    EXPECT_FALSE(w.g->run.SimGestartet);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    for (const char* teil : {"Auslegungstemp. 16 °C", "Vorlauf Heizkreis(e) 55 °C", "über den 120 °C"})
      EXPECT_TRUE(msgs->Contains(teil)) << teil << " in " << msgs->All();
  }
}

// A negative area is named as such, not as an area of 0; the edges of the ranges, as a file
// gives them to the float working values, run.
TEST(YearRun, ANegativeAreaIsNotCalledZeroAndTheEdgesOfTheRangesRun) {
  {
    ScopedMessages msgs;
    SimWelt w;
    w.g->plant.KollektorFlaeche = -6.0f;
    EXPECT_EQ(Lauf(w), SimErgebnis::Konfigurationsfehler);
    EXPECT_FALSE(msgs->Contains("ist 0")) << msgs->All();
  }
  ScopedMessages msgs;
  SimWelt w;
  w.g->plant.KollK2 = -0.1f;
  w.g->plant.KollektorNeigung = 90.0f;
  w.g->plant.Maximaltemp = 200.0f;
  w.g->moment.LetzterSimTag = w.g->moment.ErsterSimTag + 30;
  EXPECT_EQ(Lauf(w), SimErgebnis::Fertig) << msgs->All();
}

// The start check speaks the session's language, heading and every line alike, and so do the
// missing weather under the same heading and the notice of raised steps per hour; the German
// session keeps its words.
TEST(YearRun, TheStartCheckAndItsNoticesSpeakTheSessionsLanguage) {
  struct DeutscheTexte {
    ~DeutscheTexte() { Texts().LoadDefaults(); }
  } deutsch;
  const struct {
    const char* fall;
    std::function<void(TavState&)> setze;
    const char* de;
    const char* en;
  } faelle[] = {
      {"no collector area, no store", [](TavState& g) {
         g.plant.KollektorFlaeche = 0.0f;
         g.plant.Speicher1vol = 0.0f;
       },
       "Die Simulation kann nicht starten:\nDie Kollektorfläche ist 0\nDas Volumen von Speicher 1 ist 0",
       "The simulation cannot start:\nThe collector area is 0\nThe volume of store 1 is 0"},
      {"a value out of its range", [](TavState& g) { g.plant.KollektorNeigung = 95.5f; },
       "Die Simulation kann nicht starten:\nKollektorNeigung = 95,5 liegt nicht zwischen 0 und 90",
       "The simulation cannot start:\nKollektorNeigung = 95,5 is outside the range 0 to 90"},
      {"a flow too small", [](TavState& g) { g.plant.KollektorFlow = 0.5f; },
       "Die Simulation kann nicht starten:\nDer Volumenstrom im Kollektorkreis (0,5 l/(m²h)) ist kleiner als "
       "1 l/(m²h): er führt die Wärme des Kollektors nicht ab",
       "The simulation cannot start:\nThe flow rate in the solar circuit (0,5 l/(m²h)) is below 1 l/(m²h): it "
       "cannot carry the heat away from the collector"},
      {"hot water above the store's limit", [](TavState& g) { g.plant.Warmwassertemp = 75.0f; },
       "Die Simulation kann nicht starten:\nDie Warmwassertemperatur (75 °C) liegt über der Maximaltemperatur des "
       "Speichers (70 °C)",
       "The simulation cannot start:\nThe hot water temperature (75 °C) is above the store's maximum temperature "
       "(70 °C)"},
      {"a field too large for its store", [](TavState& g) {
         g.plant.Speicher1vol = 350.0f;
         g.plant.KollektorFlaeche = 1000.0f;
       },
       "Die Simulation kann nicht starten:\nDie Kollektorfläche (1000 m²) ist für den Speicher (350 l) zu groß",
       "The simulation cannot start:\nThe collector area (1000 m²) is too large for the store (350 l)"},
  };
  for (const bool englisch : {false, true}) {
    if (englisch) {
      ASSERT_TRUE(Texts().LoadTexts(std::filesystem::path(TAV_LANG_DIR) / "english.dat"));
    }
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.fall) + (englisch ? " (English)" : " (German)"));
      ScopedMessages msgs;
      SimWelt w;
      f.setze(*w.g);
      EXPECT_EQ(Lauf(w), SimErgebnis::Konfigurationsfehler);
      ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
      // The step's refusal goes on with its numbers and remedies.
      EXPECT_EQ(msgs->shown[0].text.rfind(englisch ? f.en : f.de, 0), 0u) << msgs->All();
    }
    ScopedMessages msgs;
    SimWelt w{WetterParameter{}, false};
    w.g->plant.Standort = "Nordpolferne";
    w.g->run.SolarklimadatenOK = false;
    EXPECT_EQ(WetterFehlt(*w.g), englisch ? "No weather data for Nordpolferne" : "Keine Wetterdaten für Nordpolferne");
    SimContext c{*w.g, *w.s, StillerBeobachter()};
    w.g->plant.ZeitZoom = 5;
    CheckLowFlow(c, 81.0f, 100.0f);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    EXPECT_EQ(msgs->shown[0].text,
              englisch ? "Flow rate exceeded in the low-flow circuit!\nThe calculation steps per hour (ZeitZoom) have "
                         "been raised from 5 to 10."
                       : "Volumenstromüberschreitung im Low-Flow-Kreis!\nDie Rechenschritte pro Stunde (ZeitZoom) "
                         "wurden von 5 auf 10 erhöht.");
  }
}

// Results that stop being numbers (here an endless irradiance on 14 March) end the run
// that day with a message naming what and when; no table of them is left, also not in the
// silent run.
TEST(YearRun, AResultThatIsNoFiniteNumberEndsTheRunThatDay) {
  for (const bool still : {false, true}) {
    SCOPED_TRACE(still ? "silent" : "window");
    ScopedMessages msgs;
    SimWelt w;
    const int stunde = (31 + 28 + 13) * 24 + 12;
    for (int satz = 1; satz <= kWetterSaetze; ++satz)
      w.g->weather.Wetter(satz, WeatherState::kDirektNormal, stunde) = INFINITY;
    const SimErgebnis e = still ? RunSimSilent(*w.g, *w.s) : Lauf(w);
    EXPECT_EQ(e, SimErgebnis::Ungueltig);
    ASSERT_EQ(msgs->shown.size(), 1u) << msgs->All();
    EXPECT_TRUE(msgs->Contains("am 14.3. abgebrochen")) << msgs->All();
    EXPECT_TRUE(msgs->Contains("keine endliche Zahl")) << msgs->All();
    const ResultState& r = w.g->results;
    for (int k = 1; k <= kMonatswerteAnzahl; ++k)
      for (int m = 1; m <= 13; ++m) {
        const float v = r.SimMonatswerte(k)[static_cast<std::size_t>(m)];
        EXPECT_EQ(v, 0.0f) << k << " " << m;
      }
  }
}

TEST(YearRun, AFlowBeyondTheStoreStopsTheRunWithOneWarning) {
  ScopedMessages msgs;
  SimWelt w;
  test::SetzeAnlage(*w.g, 4);
  w.g->plant.Speicher1vol = 20.0f;
  // A field the tiny store can take within a step, so that the run starts; the draw is
  // beyond the store whatever the sun did before.
  w.g->plant.KollektorFlaeche = 5.0f;
  w.g->plant.Warmwasserverbrauch = 30000.0f;
  EXPECT_EQ(Lauf(w), SimErgebnis::Abgebrochen);
  EXPECT_TRUE(msgs->Contains("Wasserdurchfluss")) << msgs->All();
  EXPECT_EQ(msgs->shown.size(), 2u) << msgs->All();  // the warning and the cancel
}

TEST(YearRun, SilentRunRestoresModeAndFlags) {
  SimWelt w;
  w.g->run.RechenModus = 3;
  w.s->PauseAktiv = true;  // a silent run never waits
  ASSERT_EQ(RunSimSilent(*w.g, *w.s), SimErgebnis::Fertig);
  EXPECT_EQ(w.g->run.RechenModus, 3);
  EXPECT_FALSE(w.g->run.SimLaeuft);
  EXPECT_GT(Jahr(w.g->results.SolarertragMonat), 0.0f);
}

TEST(YearRun, EnevCalibrationConvergesWithinCap) {
  // First learn the simulated annual store-1 loss.
  SimWelt probe;
  ASSERT_EQ(Lauf(probe), SimErgebnis::Fertig);
  const float verlust = Jahr(probe.g->results.Verlust1Monat) / 1000.0f;
  ASSERT_GT(verlust, 0.0f);
  struct Fall {
    float ziel;
    int laeufeMin, laeufeMax;
  };
  for (const Fall f : {Fall{verlust, 2, 2}, Fall{2.0f * verlust, 3, 8}}) {
    SCOPED_TRACE(f.ziel);
    ScopedMessages msgs;
    SimWelt w;
    w.g->run.EnevSimModus = true;
    w.g->run.EnevAbgleich = true;
    w.g->run.EnevSpeicherverlust = f.ziel;
    ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
    EXPECT_GE(w.s->EnevDurchlaeufe, f.laeufeMin);
    EXPECT_LE(w.s->EnevDurchlaeufe, f.laeufeMax);
    EXPECT_FALSE(w.g->run.EnevSimModus);
    EXPECT_NEAR(w.s->Verlust1Jahr / f.ziel, 1.0, 0.05);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
  // A target far beyond what any loss coefficient gives (the losses saturate once the
  // store sits at room temperature): the cap ends the chain with a message.
  ScopedMessages msgs;
  SimWelt w;
  w.g->run.EnevSimModus = true;
  w.g->run.EnevAbgleich = true;
  w.g->run.EnevSpeicherverlust = 1e7f;
  ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
  EXPECT_EQ(w.s->EnevDurchlaeufe, kMaxEnevDurchlaeufe);
  EXPECT_TRUE(msgs->Contains("konvergiert nicht")) << msgs->All();
  EXPECT_FALSE(std::isnan(Jahr(w.g->results.NachheizungMonat)));
}

// The hot-water store with buffer carries losses and stored solar heat from day to day in its
// books; each run (and each calibration pass) starts them at 0, whatever a run before left.
TEST(YearRun, ARunOfTheBufferPlantStartsItsCarriedHeatAtZero) {
  SimWelt frisch;
  test::SetzeAnlage(*frisch.g, 7);
  ASSERT_EQ(Lauf(frisch), SimErgebnis::Fertig);
  ASSERT_GT(Jahr(frisch.g->results.SolHeizenMonat), 0.0f);
  SimWelt w;
  test::SetzeAnlage(*w.g, 7);
  w.s->PufferSolarwaerme = 1.0e6f;
  w.s->ErtragAbzugRest = 1.0e6f;
  ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
  EXPECT_EQ(w.g->results.SolarertragMonat, frisch.g->results.SolarertragMonat);
  EXPECT_EQ(w.g->results.SolHeizenMonat, frisch.g->results.SolHeizenMonat);
}

TEST(YearRun, SouthernSiteFacingTheEquatorMatchesItsNorthernMirror) {
  // Weather of a southern site: the same clear sky half a year later.
  SimWelt nord, sued;
  auto& wn = nord.g->weather;
  auto& ws = sued.g->weather;
  for (int tag = 1; tag <= 365; ++tag) {
    const int quelle = (tag - 1 + 182) % 365 + 1;
    for (int h = 0; h < 24; ++h) {
      for (int k = 0; k < 3; ++k) {
        ws.Wetter(1, k, (tag - 1) * 24 + h) = wn.Wetter(1, k, (quelle - 1) * 24 + h);
      }
    }
  }
  sued.g->loc.GeoBreite = -48.0;
  for (int m = 0; m <= 13; ++m) sued.g->loc.LuftTempMonat[static_cast<std::size_t>(m)] = 10.0f;
  nord.g->loc.LuftTempMonat.fill(10.0f);
  ASSERT_EQ(Lauf(nord), SimErgebnis::Fertig);
  ASSERT_EQ(Lauf(sued), SimErgebnis::Fertig);
  const float yn = Jahr(nord.g->results.SolarertragMonat);
  const float ys = Jahr(sued.g->results.SolarertragMonat);
  EXPECT_NEAR(ys / yn, 1.0, 0.03);
  // Southern summer is in January.
  EXPECT_GT(sued.g->results.SolarertragMonat[1], sued.g->results.SolarertragMonat[7]);
}

TEST(YearRun, WithoutTimeZoneAfternoonSunStandsInTheWest) {
  // Time zone "none given": east- and west-facing fields of a symmetric clear sky gain alike.
  float ertrag[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    SimWelt w;
    w.g->loc.OrtZeitzone = 25;
    w.g->loc.GeoLaenge = 20.0;
    w.g->plant.KollektorAzimut = i == 0 ? -90.0f : 90.0f;
    ASSERT_EQ(Lauf(w), SimErgebnis::Fertig);
    ertrag[i] = Jahr(w.g->results.SolarertragMonat);
  }
  EXPECT_GT(ertrag[0], 0.0f);
  EXPECT_NEAR(ertrag[1] / ertrag[0], 1.0, 0.1);
}

}  // namespace
}  // namespace tav
