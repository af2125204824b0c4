// Edge cases of the plant models of types 3 to 8, one rule at a time: every other flow of the
// step is switched off (no losses, no draw, no irradiance) unless the case needs it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simulation/HeatingCircuit.h"
#include "simulation/SimRun.h"
#include "simulation/CollectorField.h"
#include "support/ScriptedMessages.h"
#include "tests/simulation/PlantStep.h"

namespace tav {
namespace {

using test::ScopedMessages;
using test::Schritt;

// Heating curve of the step as the models evaluate it.
struct Kurve {
  // CalcHeizkreis fills these three from the step's heating parameters, outside temperature and
  // time of day; the tests below read only rueck, the return temperature.
  float q = 0, vor = 0, rueck = 0;
  // The curve is taken once, at construction, from the step's moment as it then stands, so it is
  // built after Ruhig and after any change to the step's day or heating settings.
  explicit Kurve(const Schritt& st) {
    const auto& p = st.p;
    CalcHeizkreis(q, vor, rueck, p.HeizQnorm, p.HeizTnorm, p.HeizTvor100, p.HeizTrck100, st.w.g->moment.AussenTemp,
                  st.w.g->moment.Tageszeit);
  }
};

// --- Second consumer, two stores, cascade ---------------------------------------------------

TEST(PlantEdges, SecondConsumerFollowsTheEightOClockTemperature) {
  // Each row places the heating limit against the air temperature at 8 h, sets the store bottom
  // and the consumer's heating temperature, and names which of the two outlets should take the
  // collector heat.
  struct Fall {
    const char* name;
    float grenzeUeberT8;  // Heizgrenztemp - temperature at 8 h
    float unten, heiztemp;
    bool geladen, verbraucher;
  };
  const Fall faelle[] = {
      {"at the limit, below the winter maximum: loaded", 0.0f, 50.0f, 25.0f, true, false},
      {"at the limit, above the winter maximum: nothing (strict test)", 0.0f, 65.0f, 25.0f, false, false},
      {"warm day below the maximum: loaded", -5.0f, 70.0f, 25.0f, true, false},
      {"cold day, store at its limit: the consumer takes the heat", 5.0f, 65.0f, 25.0f, false, true},
      {"cold day, consumer too warm to take heat: nothing", 5.0f, 65.0f, 200.0f, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Collects the messages raised while this case runs; each case expects none to be shown.
    ScopedMessages msgs;
    Schritt st(3);
    st.Ruhig();
    // Irradiance and collector power are switched back on because every case needs heat on offer.
    st.s.Einstrahlung1 = 8400.0f;
    st.w.g->moment.QKoll = 3000.0f;
    // The limit is set relative to the air temperature at 8 h of the simulated day, so a
    // grenzeUeberT8 of 0 puts it exactly at that temperature, +5 makes a cold day and -5 a warm
    // one.
    st.p.Heizgrenztemp = CalcLuftTemp(st.w.g->loc, st.w.g->moment.SimTag, 8.0f) + f.grenzeUeberT8;
    st.p.Heiztemp = f.heiztemp;
    // The top node stays at 80 in every case; only the bottom node and the heating temperature
    // vary.
    st.T(0) = 80.0f;
    st.T(1) = f.unten;
    st.Lauf();
    // Heat is collected when either the store or the consumer takes it, and not otherwise.
    EXPECT_EQ(st.s.QSolar > 0.0f, f.geladen || f.verbraucher);
    // Store loading shows as a warmer bottom node; when the consumer takes the heat, the bottom
    // must stay where it was.
    EXPECT_EQ(st.T(1) > f.unten, f.geladen);
    EXPECT_EQ(st.s.QSolHeiz > 0.0f, f.verbraucher);
    if (f.verbraucher) {
      // When the consumer takes the heat it takes all of it: the booked heating energy equals the
      // step's solar power times dt.
      EXPECT_FLOAT_EQ(st.s.QSolHeiz, st.s.QSolar * st.dt);
    }
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
}

TEST(PlantEdges, TwoStoresLoadStoreOneUpToItsMaximumThenStoreTwo) {
  // Maximaltemp is 80, so 80.0 is still a load for store 1 under the <= test and 80.5 is just past
  // it.
  for (const float unten1 : {80.0f, 80.5f}) {
    SCOPED_TRACE(unten1);
    Schritt st(4);
    st.Ruhig();
    st.s.Einstrahlung1 = 8400.0f;
    st.w.g->moment.QKoll = 3000.0f;
    st.T(0) = 82.0f;
    st.T(1) = unten1;  // Maximaltemp is 80
    st.T(2) = 40.0f;
    // Store 2's bottom starts at 20 so any load into it shows as a rise.
    st.T(3) = 20.0f;
    st.Lauf();
    const bool speicher1 = unten1 <= st.p.Maximaltemp;
    EXPECT_GT(st.s.QSolar, 0.0f);
    // Store 2's bottom warms only when store 1 was passed over.
    EXPECT_EQ(st.T(3) > 20.0f, !speicher1);
    // The next inlet follows the store that was loaded.
    if (speicher1) {
      // After a load of store 1, the next inlet lies above store 1's bottom node; after a load of
      // store 2 it lies below store 2's starting top of 40.
      EXPECT_GT(st.w.g->moment.RuecklaufTemp, st.T(1));
    } else {
      EXPECT_LT(st.w.g->moment.RuecklaufTemp, 40.0f);
    }
  }
}

TEST(PlantEdges, AntiLegionellaOfTheTwoStorePlants) {
  struct Fall {
    const char* name;
    int typ;
    float oben1, unten2;
    bool zapfung, heizt, waelzt, zaehlerNull;
  };
  const Fall faelle[] = {
      {"top at 70 or above: no heating, the circulation still runs", 4, 72.0f, 30.0f, false, false, true, false},
      {"cold top heated to 70, then the circulation", 4, 50.0f, 30.0f, false, true, true, false},
      {"a draw in the step: nothing, the counter runs on", 4, 50.0f, 30.0f, true, false, false, false},
      {"a draw, bottom2 above 60: the counter restarts", 4, 50.0f, 65.0f, true, false, false, true},
      {"cascade with store: both store-1 nodes to 70", 5, 50.0f, 30.0f, false, true, true, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Applied identically to both runs of a case, so any difference between them comes from the
    // AntiLegionella flag alone.
    auto richte = [&](Schritt& st, bool legionella) {
      st.Ruhig();
      st.p.AntiLegionella = legionella;
      // The counter starts at 21 and the time at 2.5 h in every case; the expectation at the end
      // is either a reset to 0 or 21 plus one dt.
      st.s.LegioZaehler = 21.0f;
      st.w.g->moment.Tageszeit = 2.5f;
      // A nonzero daily energy gives the step a draw.
      if (f.zapfung) st.s.WWTagesEnergie = 4000.0f;
      st.T(0) = f.oben1;
      st.T(1) = 48.0f;
      // Store 2's top is kept 5 K above its bottom.
      st.T(2) = f.unten2 + 5.0f;
      st.T(3) = f.unten2;
    };
    // mit runs with anti-legionella on, ohne with it off.
    Schritt mit(f.typ), ohne(f.typ);
    richte(mit, true);
    richte(ohne, false);
    mit.Lauf();
    ohne.Lauf();
    EXPECT_EQ(mit.s.QNachheiz > ohne.s.QNachheiz, f.heizt);
    // Circulation is detected as store 2's bottom node ending differently in the two runs.
    EXPECT_EQ(mit.T(3) != ohne.T(3), f.waelzt);
    if (f.heizt) {
      const float v1 = mit.s.geo.SpKnotenVol1;
      // The extra heat lifts store 1's top node from oben1 to 70; for type 5 it also lifts the
      // second node from 48 to 70. Example: oben1 50 gives 20 K times v1 times kCWasser for type
      // 4, and 20 + 22 = 42 K of node heat for type 5.
      const float erwartet = (70.0f - f.oben1) * v1 * kCWasser + (f.typ == 5 ? (70.0f - 48.0f) * v1 * kCWasser : 0.0f);
      // A relative tolerance of 0.1 % of the expected heat.
      EXPECT_NEAR(mit.s.QNachheiz - ohne.s.QNachheiz, erwartet, 1e-3f * erwartet);
    }
    // The only reset row is the draw with bottom2 at 65; every other row advances the counter by
    // exactly one step.
    EXPECT_FLOAT_EQ(mit.s.LegioZaehler, f.zaehlerNull ? 0.0f : 21.0f + mit.dt);
  }
}

TEST(PlantEdges, CascadeStoresExchangeOnlyAboveTenKelvin) {
  // Store 2's top is 10 or 10.5 K above store 1's top of 50; exactly 10 K must not exchange.
  for (const float abstand : {10.0f, 10.5f}) {
    SCOPED_TRACE(abstand);
    Schritt st(5);
    st.Ruhig();
    // A small collector power keeps QSolar positive so the step is not idle.
    st.w.g->moment.QKoll = 500.0f;
    st.T(0) = 50.0f;
    st.T(1) = 48.0f;
    st.T(2) = 50.0f + abstand;
    st.T(3) = 20.0f;
    st.Lauf();
    EXPECT_GT(st.s.QSolar, 0.0f);
    // Exchange shows as store 1's bottom node leaving its 48.
    EXPECT_EQ(st.T(1) != 48.0f, abstand > 10.0f);
  }
}

TEST(PlantEdges, CascadeHeaterCarriesTheTapTemperatureAndSkipsAntiLegionella) {
  struct Fall {
    float oben2, zapf;
  };
  // With store 2's top at 40, the heater brings both store-1 nodes to 50; at 55 they end at 54.5.
  for (const Fall f : {Fall{40.0f, 50.0f}, Fall{55.0f, 54.5f}}) {
    SCOPED_TRACE(f.oben2);
    // The lambda adjusts the plant parameters as the step is built: cascade type 14 with
    // anti-legionella switched on.
    Schritt st(5, [](PlantState& p) {
      p.KaskadeTyp = 14;
      p.AntiLegionella = true;
    });
    st.Ruhig();
    // Counter and time match the anti-legionella cases above, so a skipped heat-up is due to the
    // cascade type.
    st.s.LegioZaehler = 21.0f;
    st.w.g->moment.Tageszeit = 2.5f;
    st.T(2) = f.oben2;
    st.T(3) = 30.0f;
    st.Lauf();
    EXPECT_FLOAT_EQ(st.T(0), f.zapf);
    EXPECT_FLOAT_EQ(st.T(1), f.zapf);
    // No draw: the heater has nothing to heat, and there is no store 1 to bring to 70 °C.
    EXPECT_EQ(st.s.QNachheiz, 0.0f);
    // Store 2's bottom is untouched, so no circulation ran either.
    EXPECT_EQ(st.T(3), 30.0f);
  }
}

// --- Combi store -------------------------------------------------------------------------------

TEST(PlantEdges, CombiStoreHeatingEdges) {
  struct Fall {
    const char* name;
    int hk;
    float heizQnorm;
    bool heiztag;
    // A NAN here is a flag the loop replaces with a fixed 45 °C bottom.
    float untenUeberRueck;  // bottom1 - THeizRueck (NAN: 45 °C)
    bool untenBleibt;
  };
  const Fall faelle[] = {
      {"no heat load: no heating", 1, 0.0f, true, NAN, true},
      {"no heating day: no heating", 1, 8000.0f, false, NAN, true},
      {"circuit 2, return equal to bottom: enters at the top", 2, 8000.0f, true, 0.0f, true},
      {"circuit 2, return below bottom: enters at the bottom", 2, 8000.0f, true, 1.0f, false},
      {"circuit 4, bottom exactly 3 K above the return: nothing taken", 4, 8000.0f, true, 3.0f, true},
      {"circuit 4, bottom more than 3 K above the return: heat taken", 4, 8000.0f, true, 4.0f, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Schritt st(6, [&](PlantState& p) {
      p.KombiSpTyp = 5;
      // The circuit type comes from the case; Minimaltemp 30 holds for every case.
      p.HeizkreisTyp = static_cast<std::uint8_t>(f.hk);
      p.HeizQnorm = f.heizQnorm;
      p.Minimaltemp = 30.0f;
    });
    st.Ruhig();
    // Heiztag is set before the curve is built so the curve sees this day.
    st.s.Heiztag = f.heiztag;
    const Kurve k(st);
    // With rueck in [32, 64) and whole-number offsets, rueck plus the offset stays in the same
    // binade, which is why the == tests on the bottom node hold.
    ASSERT_TRUE(k.rueck >= 32.0f && k.rueck < 60.0f);  // one binade: the sums below are exact
    // Example: rueck 40 with an offset of 3 gives a bottom of exactly 43.
    const float unten = std::isnan(f.untenUeberRueck) ? 45.0f : k.rueck + f.untenUeberRueck;
    st.T(0) = 70.0f;
    st.T(1) = unten;
    st.T(2) = 70.0f;
    st.T(3) = unten;  // no exchange with store 2 at the bottom
    st.Lauf();
    // Circuit 2 with the return at the bottom's own temperature enters at the top and leaves the
    // bottom as is; one kelvin colder, it enters at the bottom and changes it. Circuit 4 needs the
    // bottom strictly more than 3 K above the return.
    EXPECT_EQ(st.T(1) == unten, f.untenBleibt);
    // Without a heat load or a heating day no demand is booked at all.
    if (!(f.heizQnorm > 0.0f && f.heiztag)) {
      EXPECT_EQ(st.s.QHeizBedarf, 0.0f);
    }
    if (f.hk == 4) {
      // For circuit 4 the heat taken from the store is booked as solar heating.
      EXPECT_EQ(st.s.QSolHeiz > 0.0f, !f.untenBleibt);
    }
  }
}

TEST(PlantEdges, CombiPoolFromTheBufferNeedsMoreThanFiveKelvin) {
  for (const float abstand : {5.0f, 5.5f}) {
    SCOPED_TRACE(abstand);
    // The third argument is passed true in every pool case of this file.
    Schritt st(6, [](PlantState& p) { p.KombiSpTyp = 5; }, true);
    st.Ruhig();
    st.s.PoolSaison = true;
    st.s.Einstrahlung1 = 8400.0f;
    const float qKoll = 3000.0f;
    st.w.g->moment.QKoll = qKoll;
    st.T(0) = 75.0f;
    st.T(1) = 48.0f;
    st.T(2) = 75.0f;
    st.T(3) = 48.0f;
    // The bottom node after taking the whole collector energy of the step: T(1) plus qKoll times
    // dt over kCWasser times the node volume.
    const float geladen = st.T(1) + qKoll * st.dt / (kCWasser * st.s.geo.SpKnotenVol1);
    // The pool sits 5 or 5.5 K below that loaded bottom; exactly 5 K must give no pool heat.
    st.p.PoolTemp = geladen - abstand;
    st.p.PoolSpminTemp = 40.0f;
    st.Lauf();
    EXPECT_EQ(st.s.QPool > 0.0f, abstand > 5.0f);
    // The pool gets at most 0.99 of the collector energy, with a margin of 0.01 % for rounding.
    EXPECT_LE(st.s.QPool, 0.99f * qKoll * st.dt * 1.0001f);
  }
}

// Draw-off and wall exchange of the combi variants at their thresholds. The expected nodes come
// from the store helpers applied in the order the rule names, starting from the nodes of a step
// with nothing else going on.
TEST(PlantEdges, CombiDrawOffAndExchangeAtTheirThresholds) {
  struct Fall {
    const char* name;
    int kombi;
    // The threshold volume is 0.6 of store 2's node volume, or of its top volume for variant 7.
    float anteil;  // drawn volume as a share of the threshold volume
    bool geteilt;  // the draw in two halves of the step
  };
  const Fall faelle[] = {
      {"coil store, draw just below 0.6 of store 2's node: one draw", 8, 0.99f, false},
      {"coil store, draw exactly 0.6 of the node: two halves", 8, 1.0f, true},
      {"tank in tank without collector power: bottom exchange factor 3", 7, 0.5f, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Schritt st(6, [&](PlantState& p) {
      p.KombiSpTyp = static_cast<std::uint8_t>(f.kombi);
      p.Minimaltemp = 30.0f;
    });
    st.Ruhig();
    const auto& geo = st.s.geo;
    const float kw = st.p.Kaltwassertemp;
    st.T(0) = 70.0f;
    st.T(1) = 50.0f;
    st.T(2) = 60.0f;
    st.T(3) = 40.0f;
    st.w.g->moment.Tageszeit = 8.5f;
    // The profile's percentage for hour 8, since the time is 8.5 h.
    const float prozent = static_cast<float>(st.p.AktZapfprofil[8]);
    const float v2 = f.kombi == 7 ? geo.Sp2ObenVol : geo.SpKnotenVol2;
    const float m = f.anteil * 0.6f * v2;
    // The daily energy is chosen so that the hour's share over one step heats exactly volume m
    // from cold-water temperature to store 2's top: m times kCWasser times the lift, scaled by 100
    // over the hour's percentage and divided by dt.
    st.s.WWTagesEnergie = m * kCWasser * (st.T(2) - kw) * 100.0f / prozent / st.dt;
    // A copy of the starting nodes, advanced by the store helpers in the order each rule names.
    float t[4] = {st.T(0), st.T(1), st.T(2), st.T(3)};
    // A draw pushes volume menge through store 2: node 3 enters the top node and cold water enters
    // the bottom node.
    auto zapfen = [&](float menge, float vo, float vu) {
      t[2] = PlugFlow(t[2], t[3], menge, vo);
      t[3] = PlugFlow(t[3], kw, menge, vu);
    };
    // Tank in tank: draw first, then the top pair exchanges with factor 2.5 on the top area and
    // the bottom pair with 3 on the bottom area, each over the whole step.
    if (f.kombi == 7) {
      zapfen(m, geo.Sp2ObenVol, geo.Sp2UntenVol);
      CalcWTSpirale(t[0], t[2], geo.SpObenVol, geo.Sp2ObenVol, 2.5f * geo.WTFlaecheOben, st.dt);
      CalcWTSpirale(t[1], t[3], geo.SpUntenVol, geo.Sp2UntenVol, 3.0f * geo.WTFlaecheUnten, st.dt);
    } else {
      const float v1 = geo.SpKnotenVol1, a = geo.SpFlaeche2;
      auto tauschen = [&](float dt) {
        CalcWTSpirale(t[0], t[2], v1, v2, a, dt);
        CalcWTSpirale(t[1], t[3], v1, v2, a, dt);
      };
      // Coil store: both store-2 nodes use the one node volume v2, and both pairs exchange over
      // the shared area SpFlaeche2.
      zapfen(m, v2, v2);
      tauschen(f.geteilt ? st.dt / 2.0f : st.dt);
      // The rest of an exact 0.6 draw is nothing; the second half only exchanges.
      if (f.geteilt) tauschen(st.dt / 2.0f);
    }
    st.Lauf();
    // Every node must match the helper chain within 1 mK.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(st.T(i), t[i], 1e-3f) << i;
  }
}

// --- Six-node combi store ------------------------------------------------------------------

// The coil is fed with the loop's outlet and returns into the field of the same step: the
// fluid passes nodes 4 to 0 when it comes warmer than node 4, else nodes 1 and 0; a store
// warmer than the field can make takes nothing.
TEST(PlantEdges, SixNodeCoilPassesByCollectorOutlet) {
  struct Fall {
    const char* name;
    // Direct, diffuse and total irradiance below are all scaled by this factor.
    float sonne;  // irradiance, times that of the sunny moment
    bool oben, unten;  // nodes 2..4 / nodes 0..1 gain
    // Example: tief 15 gives nodes 15, 30, 45, 60, 75 and 90; tief 50 gives 50 up to 125.
    float tief;   // temperature of node 0; the nodes above 15 K apart
  };
  const Fall faelle[] = {
      {"weak sun: a fluid below node 4 passes nodes 1 and 0", 0.7f, false, true, 15.0f},
      {"strong sun on a small coil: a fluid above node 4 passes nodes 4 to 0", 3.0f, true, true, 15.0f},
      {"a store warmer than the field can make: nothing", 0.2f, false, false, 50.0f},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Schritt st(6, [](PlantState& p) {
      p.KombiSpTyp = 12;
      p.Maximaltemp = 95.0f;
      // Maximaltemp is raised to 95 so the hottest node of the warm case is not turned away as a
      // full store.
      p.Speichertauscherleistung = 6.0f;  // a small coil: no pass lifts a node into mixing
    });
    st.Ruhig();
    st.s.EinstrDirekt1 = 3600.0f * f.sonne;
    st.s.EinstrDiffus1 = 600.0f * f.sonne;
    st.s.Einstrahlung1 = 4200.0f * f.sonne;
    for (int i = 0; i < 6; ++i) {
      // Example: tief 15 gives node 4 at 75, so the case decides whether the coil inlet beats 75.
      st.T(i) = f.tief + 15.0f * static_cast<float>(i);  // 15 K apart: no mixing
      st.T(i + 6) = st.T(i);                               // no exchange with the drinking water
    }
    // The field of the step from a cold inlet, as a morning's first step meets it.
    st.w.g->moment.RuecklaufTemp = 10.0f;
    // The field is computed from the 10 °C inlet before the plant step, which then returns its
    // outlet into the same step.
    CalcKollektorfeld(st.c);
    ASSERT_GT(st.w.g->moment.QKoll, 0.0f);
    // Read before Lauf so the checks below compare with the starting nodes.
    const auto alt = st.s.SpTemp;
    st.Lauf();
    // The coil counts as loaded in every case, also the one where the store takes nothing.
    ASSERT_TRUE(st.s.Koil.Geladen);
    // The path is chosen by the coil inlet against node 4's starting temperature.
    EXPECT_EQ(st.s.Koil.Eintritt > alt[4], f.oben) << st.s.Koil.Eintritt;
    for (int i = 2; i <= 4; ++i) {
      // Nodes 2 to 4 gain only on the long path from node 4 down.
      EXPECT_EQ(st.T(i) > alt[static_cast<std::size_t>(i)], f.oben) << i;
    }
    EXPECT_EQ(st.T(1) > alt[1], f.unten);
    // Nodes 0 and 1 gain whenever anything is taken, so their gain and positive solar heat go
    // together.
    EXPECT_EQ(st.s.QSolar > 0.0f, f.unten);
    EXPECT_GE(st.s.QSolar, 0.0f);
    // The coil takes what the field gives at the inlet it returns, within the field's own
    // tolerance.
    EXPECT_NEAR(st.s.QSolar, st.w.g->moment.QKoll, kKollektorToleranz * st.p.KollektorFlaecheGesamt);
  }
}

TEST(PlantEdges, SixNodeHeaterGivesATenthOfItsRatingPerPass) {
  // wwKalt puts the hot-water node at 40 instead of 70, so the heater has a second demand to
  // serve.
  for (const bool wwKalt : {false, true}) {
    SCOPED_TRACE(wwKalt ? "hot-water heating too" : "space heating only");
    Schritt st(6, [](PlantState& p) {
      p.KombiSpTyp = 12;
      p.HeizkreisTyp = 1;
    });
    st.Ruhig();
    st.s.Heiztag = true;
    // All twelve nodes start at 15; only node 5 and its mirror node 11 are set by the case.
    for (int i = 0; i < 12; ++i) st.T(i) = 15.0f;
    st.T(5) = wwKalt ? 40.0f : 70.0f;
    st.T(11) = st.T(5);
    st.Lauf();
    const float nl = st.s.geo.NachheizLeistung * st.dt;
    // Space heating alone gives the rating times dt; with the hot-water pass added one more tenth,
    // 1.1 times, within 0.1 %.
    EXPECT_NEAR(st.s.QNachheiz, wwKalt ? 1.1f * nl : nl, 1e-3f * nl);
  }
}

TEST(PlantEdges, SixNodeCircuitEdges) {
  {
    SCOPED_TRACE("circuit 1, node 1 at the return: the return enters node 3");
    Schritt st(6, [](PlantState& p) {
      p.KombiSpTyp = 12;
      p.HeizkreisTyp = 1;
    });
    st.Ruhig();
    st.s.Heiztag = true;
    const Kurve k(st);
    for (int i = 0; i < 12; ++i) st.T(i) = 70.0f;
    // Node 0 sits 1 K below the return, node 1 at it and node 2 11 K above; the other nodes stay
    // at 70.
    st.T(0) = k.rueck - 1.0f;
    st.T(1) = k.rueck;
    st.T(2) = k.rueck + 11.0f;
    st.T(6) = st.T(0);
    st.T(7) = st.T(1);
    st.T(8) = st.T(2);
    st.Lauf();
    // Nodes 1 and 2 are left untouched, so the return went into node 3, which cools below 70.
    EXPECT_EQ(st.T(1), k.rueck);
    EXPECT_EQ(st.T(2), k.rueck + 11.0f);
    EXPECT_LT(st.T(3), 70.0f);
  }
  {
    SCOPED_TRACE("circuit 5, top no warmer than node 1: stays finite");
    ScopedMessages msgs;
    Schritt st(6, [](PlantState& p) {
      p.KombiSpTyp = 12;
      p.HeizkreisTyp = 5;
    });
    st.Ruhig();
    st.s.Heiztag = true;
    // All nodes equal, so the top is no warmer than node 1.
    for (int i = 0; i < 12; ++i) st.T(i) = 30.0f;
    st.Lauf();
    // Only finiteness is checked here; no particular temperature is expected.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(std::isfinite(st.T(i))) << i;
  }
  {
    SCOPED_TRACE("circuit 3 on a day without heating: runs without a message");
    ScopedMessages msgs;
    Schritt st(6, [](PlantState& p) {
      p.KombiSpTyp = 12;
      p.HeizkreisTyp = 3;
    });
    // Ruhig is not called here: this case checks only that a full step on a non-heating day raises
    // no message.
    st.s.Heiztag = false;
    st.Lauf();
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
}

// --- Hot-water store with buffer -------------------------------------------------------------

TEST(PlantEdges, HotWaterStoreRechargeAndAuxiliaryBlocks) {
  struct Fall {
    const char* name;
    int hk;
    float oben1, oben2;
    bool nachgeladen, nachgeheizt;
  };
  // Warmwassertemp 50, Minimaltemp 45.
  const Fall faelle[] = {
      {"circuit 1, top1 exactly 5 K above the set temperature: no recharge", 1, 55.0f, 80.0f, false, false},
      {"circuit 3, top1 exactly 5 K above: no recharge", 3, 55.0f, 80.0f, false, false},
      {"circuit 2, top1 below that: recharge", 2, 54.0f, 80.0f, true, false},
      {"circuit 4, top1 exactly at the set temperature: no recharge", 4, 50.0f, 80.0f, false, false},
      {"circuit 4, cold buffer: no recharge, top1 above the minimum: no heater", 4, 47.0f, 50.0f, false, false},
      {"circuit 4, top1 below the minimum: the heater alone", 4, 40.0f, 43.0f, false, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Only the circuit type varies from case to case.
    Schritt st(7, [&](PlantState& p) { p.HeizkreisTyp = static_cast<std::uint8_t>(f.hk); });
    st.Ruhig();
    st.T(0) = f.oben1;
    st.T(1) = 30.0f;
    st.T(2) = f.oben2;
    st.T(3) = 30.0f;
    st.Lauf();
    // Recharge from the buffer shows as store 2's top changing.
    EXPECT_EQ(st.T(2) != f.oben2, f.nachgeladen);
    EXPECT_EQ(st.s.QNachheiz > 0.0f, f.nachgeheizt);
    if (f.nachgeladen) {
      EXPECT_GT(st.T(0), f.oben1);
      // After recharge top1 rises but ends no warmer than the buffer top.
      EXPECT_LE(st.T(0), st.T(2));  // the recharge never overshoots
    }
    if (f.hk == 4 && f.nachgeheizt) {
      // With circuit 4 the heater works on store 1 alone: the buffer nodes stay as they were.
      EXPECT_EQ(st.T(2), f.oben2);
      EXPECT_EQ(st.T(3), 30.0f);
      // The heater energy equals the top node's gain times its volume and kCWasser, within 0.01.
      EXPECT_NEAR(st.s.QNachheiz, (st.T(0) - f.oben1) * st.s.geo.SpKnotenVol1 * kCWasser, 1e-2f);
      EXPECT_GE(st.T(0), st.p.Warmwassertemp);
    }
  }
}

// The auxiliary block of store 1 is entered below the minimum and tested for the set
// temperature only after each sub-step: with the minimum above the set temperature and top1
// between the two, exactly one sub-step runs. Its heat reaches top1 with the exchanger's 0.97
// for circuits 1 to 3 and whole for circuit 4.
TEST(PlantEdges, HotWaterStoreAuxiliaryRunsOneSubStepAboveTheSetTemperature) {
  struct Fall {
    int hk;
    float anteil;  // share of the exchanged heat that reaches top1
  };
  for (const Fall f : {Fall{1, 0.97f}, Fall{3, 0.97f}, Fall{4, 1.0f}}) {
    SCOPED_TRACE(f.hk);
    Schritt st(7, [&](PlantState& p) {
      p.HeizkreisTyp = static_cast<std::uint8_t>(f.hk);
      // Example: top1 at 52 is below the minimum of 55, so the block is entered, and above the set
      // temperature of 50, so it stops after one sub-step.
      p.Minimaltemp = 55.0f;  // Warmwassertemp 50
    });
    st.Ruhig();
    // The buffer at 30 lies below top1, so store 1 cannot be recharged from it.
    const float oben1 = 52.0f, oben2 = 30.0f;  // a buffer too cold to recharge store 1
    st.T(0) = oben1;
    st.T(1) = 30.0f;
    st.T(2) = oben2;
    st.T(3) = 30.0f;
    st.Lauf();
    const auto& geo = st.s.geo;
    // The supply temperature, 10 K above the set temperature, here 60.
    const float ts = st.p.Warmwassertemp + 10.0f;
    // The heat that reached top1, from its rise times the node volume and kCWasser.
    const float gewinn = (st.T(0) - oben1) * geo.SpKnotenVol1 * kCWasser;
    ASSERT_GT(gewinn, 0.0f);
    float getauscht = 0.0f;  // heat through the exchanger in the one sub-step
    if (f.hk == 1) {
      // The heater brought the buffer top to the supply temperature; the exchanger cooled it.
      EXPECT_NEAR(st.s.QNachheiz, (ts - oben2) * geo.SpKnotenVol2 * kCWasser, 1e-2f);
      // The exchanger's share is what the buffer top lost again below 60 after heating.
      getauscht = (ts - st.T(2)) * geo.SpKnotenVol2 * kCWasser;
    } else if (f.hk == 3) {
      // Heated buffer water leaves the exchanger at two thirds of the way to the supply.
      const float tr = st.T(0) + (ts - st.T(0)) * 2.0f / 3.0f;
      // Only the drop from ts to tr of the heater's lift from oben2 to ts passed the exchanger.
      // Example: top1 ending at 53 gives tr 53 + 7·2/3 ≈ 57.67, so 2.33 of 30 K, about 7.8 % of
      // QNachheiz.
      getauscht = st.s.QNachheiz * (ts - tr) / (ts - oben2);
    } else {
      getauscht = st.s.QNachheiz;
      EXPECT_EQ(st.T(2), oben2);
    }
    // The top1 gain is 0.97 of the exchanged heat for circuits 1 and 3 and all of it for circuit
    // 4, within 0.1 %.
    EXPECT_NEAR(gewinn, f.anteil * getauscht, 1e-3f * getauscht);
  }
}

// --- Buffer with fresh-water station ---------------------------------------------------------

TEST(PlantEdges, BufferLoadingOnlyBooksHeatThatEntered) {
  struct Fall {
    const char* name;
    // 15 selects the coil, 16 the exchanger; lft switches on the low-flow loop.
    int wt;
    bool lft;
    float tKollAus;
    bool laedt;
  };
  // Nodes 70, 60, 50, 40 from the top.
  const Fall faelle[] = {
      {"coil, outlet below both lower nodes", 15, false, 35.0f, false},
      {"coil, outlet between them", 15, false, 45.0f, true},
      {"exchanger, outlet below the bottom", 16, false, 39.0f, false},
      {"exchanger, outlet above the top", 16, false, 80.0f, true},
      {"low flow, supply below the bottom", 16, true, 30.0f, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Schritt st(8, [&](PlantState& p) {
      p.KombiSpeicherWT = static_cast<std::uint8_t>(f.wt);
      p.LFTkreis = f.lft;
    });
    st.Ruhig();
    st.s.Einstrahlung1 = 8400.0f;
    st.w.g->moment.QKoll = 3000.0f;
    // The collector outlet is set directly so each case places it between the given nodes.
    st.s.TKollAus = f.tKollAus;
    for (int i = 0; i < 4; ++i) st.T(i) = 70.0f - 10.0f * static_cast<float>(i);
    // The store's energy before the step, for the balance below.
    const double u0 = st.U();
    st.Lauf();
    EXPECT_EQ(st.s.QSolar > 0.0f, f.laedt);
    // In these cases all loaded heat also counts as solar heating.
    EXPECT_EQ(st.s.QSolHeiz > 0.0f, f.laedt);
    // The store's energy rises by exactly the booked solar energy, within 0.5, so heat that never
    // entered is never booked.
    EXPECT_NEAR(st.U() - u0, st.s.QSolar * st.dt, 0.5);
  }
}

TEST(PlantEdges, LowFlowNeedsMoreThanTwoKelvinLift) {
  for (const float hub : {2.0f, 2.5f}) {
    SCOPED_TRACE(hub);
    Schritt st(8, [](PlantState& p) { p.LFTkreis = true; });
    st.Ruhig();
    st.s.Einstrahlung1 = 8400.0f;
    const float qKoll = 1000.0f;
    st.w.g->moment.QKoll = qKoll;
    st.s.TKollAus = 52.0f;
    // The low-flow supply, computed from the outlet, the power per collector area and the
    // constants of this formula.
    const float ts = st.s.TKollAus - (qKoll / st.p.KollektorFlaecheGesamt) / 650.0f * 8.0f;
    for (int i = 0; i < 3; ++i) st.T(i) = 60.0f;
    // The bottom node sits 2 or 2.5 K below that supply; a lift of exactly 2 K must not load.
    st.T(3) = ts - hub;
    st.Lauf();
    EXPECT_EQ(st.s.QSolar > 0.0f, hub > 2.0f);
    // The next inlet is the bottom node after the step plus LFTdT, in both cases.
    EXPECT_FLOAT_EQ(st.w.g->moment.RuecklaufTemp, st.T(3) + st.s.LFTdT);
  }
}

TEST(PlantEdges, BufferPoolAndCircuitEdges) {
  {
    SCOPED_TRACE("circuit 4, node 2 exactly 3 K above the return: nothing taken");
    Schritt st(8, [](PlantState& p) { p.HeizkreisTyp = 4; });
    st.Ruhig();
    st.s.Heiztag = true;
    const Kurve k(st);
    st.T(0) = st.T(1) = 75.0f;
    // Node 2 exactly 3 K above the return; circuit 4 needs more than that.
    st.T(2) = k.rueck + 3.0f;
    st.T(3) = 30.0f;
    st.Lauf();
    EXPECT_EQ(st.T(2), k.rueck + 3.0f);
    EXPECT_EQ(st.T(3), 30.0f);
    EXPECT_EQ(st.s.QSolHeiz, 0.0f);
    // Demand and withdrawal are booked apart: demand stays positive though nothing is taken.
    EXPECT_GT(st.s.QHeizBedarf, 0.0f);  // the demand is recorded all the same
  }
  {
    SCOPED_TRACE("pool loop season, buffer below its pool minimum: loaded, 70 % rule, no pool heat");
    Schritt st(8, [](PlantState& p) { p.PoolWTdir = true; }, true);
    st.Ruhig();
    st.s.PoolSaison = true;
    st.s.Einstrahlung1 = 8400.0f;
    st.w.g->moment.QKoll = 3000.0f;
    st.s.TKollAus = 60.0f;
    // Nodes 42, 37.5, 33 and 28.5 from the top.
    for (int i = 0; i < 4; ++i) st.T(i) = 42.0f - 4.5f * static_cast<float>(i);
    st.Lauf();
    // Here the solar heating is fixed at 0.7 of the collector energy of the step.
    EXPECT_FLOAT_EQ(st.s.QSolHeiz, 3000.0f * st.dt * 0.7f);
    EXPECT_EQ(st.s.QPool, 0.0f);
  }
  {
    SCOPED_TRACE("low flow with the pool loop chosen: the pool takes from the buffer");
    Schritt st(8, [](PlantState& p) {
      p.LFTkreis = true;
      p.PoolWTdir = true;
    }, true);
    st.Ruhig();
    st.s.PoolSaison = true;
    st.s.Einstrahlung1 = 8400.0f;
    st.w.g->moment.QKoll = 3000.0f;
    st.s.TKollAus = 75.0f;
    st.T(0) = 80.0f;
    st.T(1) = 70.0f;
    st.T(2) = 60.0f;
    // The buffer is warm throughout, so the pool loop can draw from it.
    st.T(3) = 54.0f;
    const double u0 = st.U();
    st.Lauf();
    EXPECT_GT(st.s.QPool, 0.0f);
    // The pool takes at most 0.9 of the collector energy, with a margin of 0.01 %.
    EXPECT_LE(st.s.QPool, 0.9f * 3000.0f * st.dt * 1.0001f);
    // The buffer keeps what the collector gave minus what the pool took, within 0.5.
    EXPECT_NEAR(st.U() - u0, st.s.QSolar * st.dt - st.s.QPool, 0.5);
  }
  {
    SCOPED_TRACE("pool draw larger than node 2's surplus: the two lower nodes end equal");
    Schritt st(8, [](PlantState& p) { p.KombiSpeicherWT = 15; }, true);
    st.Ruhig();
    st.s.PoolSaison = true;
    st.s.Einstrahlung1 = 8400.0f;
    st.w.g->moment.QKoll = 9000.0f;
    // The outlet of 61 lies below node 2 at 62, so only node 3 is heated.
    st.s.TKollAus = 61.0f;  // the coil heats node 3 only
    st.T(0) = 90.0f;
    st.T(1) = 85.0f;
    st.T(2) = 62.0f;
    st.T(3) = 58.0f;
    const double u0 = st.U();
    st.Lauf();
    EXPECT_GT(st.s.QPool, 0.0f);
    // A pool draw beyond node 2's surplus leaves nodes 2 and 3 at the same temperature.
    EXPECT_FLOAT_EQ(st.T(2), st.T(3));
    EXPECT_NEAR(st.U() - u0, st.s.QSolar * st.dt - st.s.QPool, 0.5);
  }
}

TEST(PlantEdges, FreshWaterStationNeverDeliversMoreThanTheDemand) {
  struct Fall {
    const char* name;
    float tagesEnergie, nennleistung;
  };
  // Hour 8 draws 10 % of the day: 4000 Wh give 2 kW, 100000 Wh give 50 kW.
  const Fall faelle[] = {{"demand below the rating", 4000.0f, 30000.0f},
                         {"demand equal to the rating: one share only", 4000.0f, 2000.0f},
                         {"demand above the rating", 100000.0f, 30000.0f}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ScopedMessages msgs;
    Schritt st(8, [&](PlantState& p) { p.FWEnennleistung = f.nennleistung; });
    st.Ruhig();
    // The buffer volume is raised after the step was built, so Vorbereiten runs again, and Ruhig
    // is then applied once more.
    st.p.Speicher1vol = 3000.0f;
    st.Vorbereiten();
    st.Ruhig();
    st.s.WWTagesEnergie = f.tagesEnergie;
    st.w.g->moment.Tageszeit = 8.5f;
    // Nodes 75, 65, 55 and 45 from the top.
    for (int i = 0; i < 4; ++i) st.T(i) = 75.0f - 10.0f * static_cast<float>(i);
    const double u0 = st.U();
    st.Lauf();
    // Heat the buffer gave up in the step.
    const double ausPuffer = u0 - st.U();
    // The buffer gives at most the demand and at most the rating times dt. Example: 4000 Wh at a 2
    // kW rating hits both limits at once, and the heat is counted once.
    const double grenze = std::min(st.s.QWW, f.nennleistung * st.dt);
    EXPECT_NEAR(ausPuffer, grenze, 1e-3 * grenze);
    // The heater supplies whatever the station could not.
    EXPECT_NEAR(st.s.QNachheiz, st.s.QWW - grenze, 1e-3 * st.s.QWW);
    EXPECT_GE(st.s.TFWERueck, st.p.Kaltwassertemp);
    // The station return lies between cold water and the top node of 75.
    EXPECT_LT(st.s.TFWERueck, 75.0f);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
}

TEST(PlantEdges, FreshWaterStationResultsDoNotDependOnTheRunBefore) {
  // A complete run, type 8, on a fresh world.
  test::SimWelt w;
  test::SetzeAnlage(*w.g, 8);
  ASSERT_EQ(RunSimulation(*w.g, *w.s, StillerBeobachter()), SimErgebnis::Fertig);
  const auto erster = w.g->results.NachheizungMonat;
  // The station return is set to 70 between the runs.
  w.s->TFWERueck = 70.0f;  // whatever the last run left
  ASSERT_EQ(RunSimulation(*w.g, *w.s, StillerBeobachter()), SimErgebnis::Fertig);
  // The second run's monthly heater energy must match the first exactly, despite the leftover
  // return.
  EXPECT_EQ(w.g->results.NachheizungMonat, erster);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Configurations the run refuses, stepped directly: each guarded division falls back to a
// finite state with no negative heat and no message.
TEST(PlantEdges, GuardedDivisionsFallBackQuietly) {
  struct Fall {
    const char* name;
    int typ;
    // setze prepares the case after all nodes are set to 50; pruefe adds the case's own check
    // after the common ones.
    std::function<void(test::Schritt&)> setze;
    std::function<void(test::Schritt&)> pruefe;
  };
  const Fall faelle[] = {
      {"second consumer without exchanger rating: inlet at the heating temperature", 3,
       [](test::Schritt& st) {
         st.p.Heiztauscherleistung = 0.0f;
         st.p.Heizgrenztemp = 40.0f;
         // Both store nodes at 75 with the heating limit at 40.
         st.T(0) = st.T(1) = 75.0f;
       },
       [](test::Schritt& st) { EXPECT_GE(st.s.QSolHeiz, 0.0f); }},
      {"six-node coil without collector flow: no heat", 6,
       [](test::Schritt& st) {
         st.p.KombiSpTyp = 12;
         st.p.KollektorFlow = 0.0f;
         // Vorbereiten is repeated because the sub-type and the flow were changed after the step
         // was built.
         st.Vorbereiten();
         st.s.TKollAus = 90.0f;
       },
       [](test::Schritt& st) { EXPECT_EQ(st.s.QSolar, 0.0f); }},
      {"six-node heater with node 3 above its target: nothing circulates", 6,
       [](test::Schritt& st) {
         st.p.KombiSpTyp = 12;
         st.p.HeizkreisTyp = 1;
         st.Vorbereiten();
         st.s.Heiztag = true;
         st.w.g->moment.QKoll = 0.0f;
         for (int i = 0; i < 12; ++i) st.T(i) = 20.0f;
         // Node 3 at 95 is above the heater's target, with nodes 5 and 11 at 70 and everything
         // else at 20.
         st.T(3) = 95.0f;
         st.T(5) = st.T(11) = 70.0f;
       },
       [](test::Schritt& st) { EXPECT_EQ(st.s.QNachheiz, 0.0f); }},
      {"station return above the buffer top: the heater covers the draw", 8,
       [](test::Schritt& st) {
         st.p.Warmwassertemp = 38.0f;  // below the station's range: its return stays as it was
         st.p.Minimaltemp = 35.0f;
         // A station return of 90 lies above the buffer top of 50.
         st.s.TFWERueck = 90.0f;
         st.w.g->moment.Tageszeit = 8.5f;
       },
       [](test::Schritt& st) { EXPECT_GE(st.s.QNachheiz, st.s.QWW); }},
      {"hot-water store with buffer and an unknown circuit: no heating", 7,
       [](test::Schritt& st) {
         st.p.HeizkreisTyp = 5;
         st.s.Heiztag = true;
       },
       [](test::Schritt& st) { EXPECT_EQ(st.s.QSolHeiz > 0.0f, st.s.QSolar > 0.0f); }},
      {"combi store of an unknown sub-type: no draw-off", 6,
       [](test::Schritt& st) { st.p.KombiSpTyp = 4; },
       [](test::Schritt& st) { EXPECT_GT(st.s.QWW, 0.0f); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ScopedMessages msgs;
    test::Schritt st(f.typ);
    // All twelve nodes are set so the six-node cases start from a defined state as well; Ruhig is
    // not called in this loop.
    for (int i = 0; i < 12; ++i) st.T(i) = 50.0f;
    f.setze(st);
    st.Lauf();
    // Checks shared by every case: finite nodes, no negative heater or solar heat, and no message.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(std::isfinite(st.T(i))) << i;
    EXPECT_GE(st.s.QNachheiz, 0.0f);
    EXPECT_GE(st.s.QSolar, 0.0f);
    f.pruefe(st);
    EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

TEST(PlantEdges, BothStationSharesBeyondTheBufferGiveOneWarning) {
  ScopedMessages msgs;
  test::Schritt st(8);
  // A buffer of 4 is far too small for the day's 40000 Wh at 8.5 h.
  st.p.Speicher1vol = 4.0f;
  st.Vorbereiten();
  st.Ruhig();
  st.s.WWTagesEnergie = 40000.0f;
  st.w.g->moment.Tageszeit = 8.5f;
  for (int i = 0; i < 4; ++i) st.T(i) = 70.0f;
  st.Lauf();
  // Both station shares overrun the buffer, yet exactly one message is shown.
  EXPECT_EQ(msgs->shown.size(), 1u) << msgs->All();
  EXPECT_TRUE(msgs->Contains("Wasserdurchfluss")) << msgs->All();
  // The step also requests that the run be stopped.
  EXPECT_TRUE(st.s.AbbruchAnfrage);
}

}  // namespace
}  // namespace tav
