// The per-day driver and its bookkeeping: hour records, day sums, the day-end split, the
// seven-day history, monthly heating shares, design temperature, EnEV check, start values.
#include <gtest/gtest.h>

#include <cmath>

#include "simulation/CollectorField.h"
#include "simulation/DayDriver.h"
#include "simulation/PlantParams.h"
#include "simulation/SimRun.h"
#include "support/ScriptedMessages.h"
#include "tests/simulation/SimFixture.h"

namespace tav {
namespace {

using test::ScopedMessages;
using test::SimWelt;

// Runs day 172 at latitude 80 N (the sun stays above 13 degrees all day) with a horizontal
// collector and a diffuse sky that rises by 10 W/m² per hour, and returns the time within the
// hour at which each hour record was taken.
TEST(DayDriver, HourRecordsHoldTheFirstStepAtOrAfterTheHalfHour) {
  struct Fall {
    int zoom;
    double bruchteil;
  };
  for (const Fall f : {Fall{5, 0.6}, Fall{6, 0.5}, Fall{7, 4.0 / 7}, Fall{10, 0.5}, Fall{15, 8.0 / 15}}) {
    SCOPED_TRACE(f.zoom);
    SimWelt w({}, false);
    auto& g = *w.g;
    auto& s = *w.s;
    g.loc.GeoBreite = 80.0;
    InitOrtSonne(g.loc);
    g.plant.KollektorNeigung = 0.0f;
    g.plant.KollektorFlaeche = 1.0f;
    g.plant.ZeitZoom = static_cast<std::uint8_t>(f.zoom);
    s.CosNeigung1 = 1.0f;
    SetSpeicherParam(g.plant, s.geo);
    const int tag = 172;
    for (int h = 0; h < 24; ++h) {
      g.weather.Wetter(1, WeatherState::kDiffus, (tag - 1) * 24 + h) = 100.0f + 10.0f * h;
    }
    g.weather.Wetter(1, WeatherState::kDiffus, tag * 24) = 340.0f;
    g.moment.SimTag = tag;
    g.moment.SimMonat = 6;
    g.run.WetterDatensatz = 1;
    s.StundeZaehler = static_cast<std::int16_t>((tag - 1) * 24);
    SimContext c{g, s, StillerBeobachter()};
    RunSimSchritte(c, f.zoom * 24);
    EXPECT_EQ(s.StundeZaehler, tag * 24);
    for (int h = 0; h < 24; ++h) {
      // After the half hour the sky value is DF + (f - 0.5) x 10 / 4.
      const double e = g.results.Stunde(1, 0, (tag - 1) * 24 + h);
      const double bruchteil = (e - 100.0 - 10.0 * h) / 2.5 + 0.5;
      EXPECT_NEAR(bruchteil, f.bruchteil, 1e-3) << h;
    }
  }
}

TEST(DayDriver, AYearHas8760HourRecordsPerWeatherYear) {
  for (int zoom : {5, 6, 15}) {
    SimWelt w;
    w.g->plant.ZeitZoom = static_cast<std::uint8_t>(zoom);
    for (int h = 0; h < kStundenProJahr; ++h) w.g->results.Stunde(1, 3, h) = -999.0f;
    ASSERT_EQ(RunSimulation(*w.g, *w.s, StillerBeobachter()), SimErgebnis::Fertig);
    EXPECT_EQ(w.s->StundeZaehler, 8760) << zoom;
    for (int h = 0; h < kStundenProJahr; ++h) {
      ASSERT_NE(w.g->results.Stunde(1, 3, h), -999.0f) << zoom << " " << h;
    }
  }
}

TEST(DayDriver, SevenDayHistoryAndFourDayMeans) {
  SimState s;
  for (int tag = 1; tag <= 9; ++tag) {
    s.TagEinstrahlung = static_cast<float>(tag);
    s.TagSolarertrag = 2.0f * tag;
    CloseSimTag(s, 4000.0f);
  }
  EXPECT_EQ(s.WocheEinstrahlung[7], 9.0f);
  EXPECT_EQ(s.WocheEinstrahlung[1], 3.0f);
  EXPECT_FLOAT_EQ(s.MittelEinstrahlung, (6 + 7 + 8 + 9) / 4.0f);
  EXPECT_FLOAT_EQ(s.MittelSolarertrag, 2 * (6 + 7 + 8 + 9) / 4.0f);
  EXPECT_FLOAT_EQ(s.MittelWWBedarf, 4000.0f);
  ClearWochenWerte(s);
  CloseSimTag(s, 4000.0f);
  EXPECT_FLOAT_EQ(s.MittelWWBedarf, 1000.0f);  // missing days count as 0
}

TEST(DayDriver, DayEndSplitFollowsTheBookkeepingRules) {
  struct Fall {
    int typ, hk;
    bool heiztag;
    float heizQnorm;
    float ww, verlust, y, pool, solHeiz, nachheiz, heizbedarf, abgabe, abzug;
    float solHeizErw, nachheizErw, yErw;
  };
  const Fall faelle[] = {
      // Heating day: 10 % of the demand, surplus above hot water and pool added up to the
      // demand; then the heat the circuit took (the demand) is the sun's where the heater
      // cannot have given it, and the auxiliary heat is the heater's less its part of it.
      {6, 1, true, 5000, 3000, 1000, 6000, 0, 800, 12000, 10000, 0, 0, 2000, 4000, 6000},
      {6, 2, true, 5000, 3000, 1000, 3000, 0, 800, 12000, 10000, 0, 0, 800, 2800, 3000},
      // A heater that gave less than the heating: the rest was the sun's.
      {6, 1, true, 5000, 3000, 1000, 6000, 0, 800, 0, 10000, 0, 0, 10000, 0, 6000},
      {8, 2, true, 5000, 3000, 1000, 3000, 0, 800, 7000, 10000, 0, 0, 3000, 0, 3000},
      // A yield beyond hot water and the day's demand stays with the hot water; the heater's
      // heat went to the hot water.
      {6, 1, true, 5000, 3000, 1000, 20000, 0, 0, 3000, 10000, 0, 0, 10000, 3000, 20000},
      {8, 1, true, 5000, 3000, 1000, 20000, 2000, 0, 0, 2000, 0, 0, 2000, 0, 20000},
      // Circuit 5 of the six-node store books the heat it took; its solar heating stays within
      // the demand.
      {6, 5, true, 5000, 3000, 1000, 3000, 0, 800, 12000, 10000, 9900, 0, 800, 2900, 3000},
      {6, 5, true, 5000, 3000, 1000, 3000, 0, 800, 0, 10000, 9900, 0, 9900, 0, 3000},
      {6, 5, true, 5000, 3000, 1000, 3000, 0, 800, 12000, 10000, 10100, 0, 800, 2700, 3000},
      {6, 5, true, 5000, 3000, 1000, 3000, 0, 800, 0, 10000, 10100, 0, 10000, 0, 3000},
      // No heating demand that day (a day above the heating limit, or no heating load): no
      // solar heating, whatever the circuit booked, and the heater's heat is the auxiliary.
      {6, 1, false, 5000, 3000, 1000, 6000, 500, 300, 200, 0, 0, 0, 0, 200, 6000},
      {6, 1, false, 0, 3000, 1000, 6000, 500, 300, 200, 0, 0, 0, 0, 200, 6000},
      {6, 5, false, 5000, 3000, 1000, 6000, 0, 4200, 100, 0, 0, 0, 0, 100, 6000},
      {6, 2, true, 0, 3000, 1000, 6000, 0, 0, 500, 0, 0, 0, 0, 500, 6000},
      {7, 4, true, 5000, 3000, 1000, 6000, 0, 2500, 100, 0, 0, 0, 0, 100, 6000},
      {8, 4, true, 5000, 3000, 1000, 6000, 0, 2500, 100, 0, 0, 0, 0, 100, 6000},
      // Circuit type 3: space heat limited to the yield less the pool.
      {6, 3, true, 5000, 3000, 1000, 2000, 500, 2000, 400, 5000, 0, 0, 1500, -100, 2000},
      // Circuits 3 and 4 book at most the day's demand as well.
      {7, 4, true, 5000, 3000, 1000, 6000, 0, 2500, 100, 1000, 0, 0, 1000, 100, 6000},
      {8, 4, true, 5000, 3000, 1000, 6000, 500, 2500, 100, 1000, 0, 0, 1000, 100, 6000},
      {6, 3, true, 5000, 3000, 1000, 6000, 0, 2500, 100, 1000, 0, 0, 1000, 100, 6000},
      // Type 7 with demand: solar heating within 0..demand, the hot water's auxiliary at least 0.
      {7, 1, true, 5000, 3000, 1000, 3000, 0, -50, 0, 500, 0, 0, 0, 1000, 3000},
      {7, 1, true, 5000, 3000, 1000, 6000, 0, 2000, 0, 1000, 0, 0, 1000, 0, 6000},
      // Type 7: the buffer-side losses leave the yield on every day.
      {7, 2, false, 5000, 3000, 1000, 3000, 0, 100, 300, 0, 0, 400, 0, 300, 2600},
      {7, 4, true, 5000, 3000, 1000, 3000, 0, 100, 300, 1000, 0, 400, 100, 300, 2600},
      // Plain hot-water plant: nothing moves.
      {1, 4, true, 0, 3000, 1000, 3000, 0, 0, 200, 0, 0, 0, 0, 200, 3000},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.typ << "/" << f.hk << " " << f.y << " " << f.nachheiz);
    PlantState p;
    p.AnlagenTypNr = static_cast<std::uint8_t>(f.typ);
    p.HeizkreisTyp = static_cast<std::uint8_t>(f.hk);
    p.HeizQnorm = f.heizQnorm;
    SimState s;
    s.Heiztag = f.heiztag;
    s.WWTagesEnergie = f.ww;
    s.QVerlustSumme = f.verlust;
    s.TagSolarertrag = f.y;
    s.TagPoolWaerme = f.pool;
    s.TagSolHeizen = f.solHeiz;
    s.TagNachheizung = f.nachheiz;
    s.TagHeizbedarf = f.heizbedarf;
    s.TagHeizAbgabe = f.abgabe;
    s.TagErtragAbzug = f.abzug;
    TagesAufteilung(p, s);
    EXPECT_FLOAT_EQ(s.TagSolarertrag, f.yErw);
    EXPECT_FLOAT_EQ(s.TagSolHeizen, f.solHeizErw);
    EXPECT_FLOAT_EQ(s.TagNachheizung, f.nachheizErw);
  }
  // The last step of the day counts in full on both sides: the trapezoids leave out half of
  // the heater's 200 Wh and of the circuit's 800 Wh.
  PlantState p;
  p.AnlagenTypNr = 8;
  p.HeizkreisTyp = 2;
  p.HeizQnorm = 5000;
  SimState s;
  s.Heiztag = true;
  s.WWTagesEnergie = 3000;
  s.TagSolarertrag = 3000;
  s.TagSolHeizen = 500;
  s.TagNachheizung = 12000;
  s.AltNachheiz = 200;
  s.TagHeizbedarf = 10000;
  s.AltHeizBedarf = 800;
  TagesAufteilung(p, s);
  EXPECT_FLOAT_EQ(s.TagSolHeizen, 500.0f);
  EXPECT_FLOAT_EQ(s.TagNachheizung, 12100.0f - (10400.0f - 500.0f));
}

// Type 7 carries from day to day what its buffer-side losses took beyond a day's yield, and the
// solar heat its buffer holds until a day's heating demand takes it.
TEST(DayDriver, HotWaterStoreWithBufferCarriesLossesAndStoredSolarHeat) {
  struct Tag {
    float y, abzug, solHeiz, heizbedarf;
    float yErw, solHeizErw;
  };
  const Tag tage[] = {
      {1000, 1500, 3000, 1000, 0, 1000},  // 500 Wh of losses left over; 2000 Wh stored
      {2000, 200, -100, 0, 1300, 0},      // the 500 Wh come off; no demand, 1900 Wh stored
      {0, 0, -300, 5000, 0, 1600},        // the store is taken
      {0, 0, -200, 1000, 0, 0},           // losses beyond the stored heat: nothing booked
      {500, 0, 500, 1000, 500, 300},      // the sun first makes up those losses
  };
  PlantState p;
  p.AnlagenTypNr = 7;
  p.HeizkreisTyp = 4;
  p.HeizQnorm = 5000;
  SimState s;
  for (const Tag& t : tage) {
    SCOPED_TRACE(testing::Message() << t.y << " " << t.solHeiz);
    s.Heiztag = t.heizbedarf > 0.0f;
    s.WWTagesEnergie = 3000;
    s.TagSolarertrag = t.y;
    s.TagErtragAbzug = t.abzug;
    s.TagSolHeizen = t.solHeiz;
    s.TagHeizbedarf = t.heizbedarf;
    s.TagNachheizung = 700;
    TagesAufteilung(p, s);
    EXPECT_FLOAT_EQ(s.TagSolarertrag, t.yErw);
    EXPECT_FLOAT_EQ(s.TagSolHeizen, t.solHeizErw);
    EXPECT_FLOAT_EQ(s.TagNachheizung, 700.0f);
  }
}

TEST(DayDriver, MonthlyHeatingSharesSumToOneAndAreKept) {
  LocationState loc;
  const float luft[14] = {0, -2, 0, 4, 8, 13, 16, 18, 17, 14, 9, 4, 0, -2};
  for (int m = 0; m <= 13; ++m) loc.LuftTempMonat[static_cast<std::size_t>(m)] = luft[m];
  ResultState r;
  CalcHeizbedarfMonat(r, loc, 10000.0f, -12.0f, 15.0f);
  EXPECT_NEAR(r.HeizanteilMonat[13], 1.0f, 1e-5f);
  EXPECT_GT(r.HeizanteilMonat[1], r.HeizanteilMonat[4]);
  EXPECT_EQ(r.HeizanteilMonat[7], 0.0f);
  float summe = 0;
  for (int m = 1; m <= 12; ++m) summe += r.HeizbedarfMonat[static_cast<std::size_t>(m)];
  EXPECT_FLOAT_EQ(r.HeizbedarfMonat[13], summe);
  // A higher heating limit never drops a month's share to 0.
  ResultState hoch;
  CalcHeizbedarfMonat(hoch, loc, 10000.0f, -12.0f, 18.0f);
  for (int m = 1; m <= 12; ++m) {
    if (r.HeizanteilMonat[static_cast<std::size_t>(m)] > 0) {
      EXPECT_GT(hoch.HeizanteilMonat[static_cast<std::size_t>(m)], 0.0f);
    }
  }
  // A second call with a demand present does not recompute.
  const float jan = r.HeizbedarfMonat[1];
  CalcHeizbedarfMonat(r, loc, 50000.0f, -12.0f, 15.0f);
  EXPECT_EQ(r.HeizbedarfMonat[1], jan);
  // No day at or below the limit: all shares 0.
  ResultState warm;
  CalcHeizbedarfMonat(warm, loc, 10000.0f, -12.0f, -30.0f);
  for (int m = 1; m <= 13; ++m) EXPECT_EQ(warm.HeizanteilMonat[static_cast<std::size_t>(m)], 0.0f);
}

TEST(DayDriver, DesignOutdoorTemperatureRoundsHalvesToEven) {
  struct Fall {
    float min1, min2, min3;
    int erw;
  };
  for (const Fall f : {Fall{-12, -13, -12.5f, -12}, Fall{-13, -14, -13.5f, -14}, Fall{-10, -10, -11, -10},
                       Fall{60, 70, 80, 50}}) {
    WeatherState w;
    const float mins[3] = {f.min1, f.min2, f.min3};
    for (int satz = 1; satz <= 3; ++satz) {
      for (int h = 0; h < kStundenProJahr; ++h) w.Wetter(satz, WeatherState::kTemperatur, h) = 55.0f + h % 20;
      w.Wetter(satz, WeatherState::kTemperatur, 1000 * satz) = mins[satz - 1];
    }
    EXPECT_EQ(CalcMinAussenTemp(w), f.erw) << f.min1;
  }
}

TEST(DayDriver, EnevCheckScalesOnlyWhenCalibrating) {
  struct Fall {
    float verlustWh, ziel;
    bool abgleich, skaliere;
    float kErw;
    bool modusErw;
  };
  const Fall faelle[] = {
      {100000, 100, true, true, 0.5f, false},   // within 3 %: calibration ends
      {100000, 102.9f, true, true, 0.5f, false},
      {100000, 200, true, true, 1.0f, true},    // scaled by target / loss
      {100000, 200, false, true, 0.5f, true},   // not calibrating: k kept
      {100000, 200, true, false, 0.5f, true},   // final check only measures
      {0, 200, true, true, 0.5f, false},        // no loss: ratio 1
  };
  for (const auto& f : faelle) {
    RunState run;
    run.EnevSimModus = true;
    run.EnevAbgleich = f.abgleich;
    run.EnevSpeicherverlust = f.ziel;
    ResultState r;
    r.Verlust1Monat[3] = f.verlustWh;
    float k = 0.5f, jahr = 0;
    CheckEnevAbgleich(run, r, k, jahr, f.skaliere);
    EXPECT_FLOAT_EQ(jahr, f.verlustWh / 1000.0f);
    EXPECT_FLOAT_EQ(k, f.kErw) << f.ziel;
    EXPECT_EQ(run.EnevSimModus, f.modusErw) << f.ziel;
  }
}

TEST(DayDriver, BoilerEfficiencyByMorningTemperature) {
  PlantState p;
  p.konvNutzgradWinter = 80;
  p.konvNutzgradFruehlingHerbst = 75;
  p.konvNutzgradSommer = 60;
  struct Fall {
    float t, erw;
  };
  for (const Fall f : {Fall{4.99f, 80}, Fall{5.0f, 75}, Fall{15.0f, 75}, Fall{15.01f, 60}}) {
    EXPECT_EQ(TagesNutzgrad(p, f.t), f.erw) << f.t;
  }
}

TEST(DayDriver, StartTemperaturesByPlantType) {
  struct Fall {
    int typ, kombi;
    std::array<float, 4> erw;
  };
  const Fall faelle[] = {{1, 0, {50, 10, 0, 0}},  {3, 0, {50, 10, 0, 0}},  {4, 0, {50, 50, 30, 10}},
                         {5, 0, {50, 50, 30, 10}}, {6, 5, {50, 15, 50, 15}}, {7, 0, {50, 15, 50, 15}},
                         {8, 0, {55, 50, 45, 40}}};
  for (const auto& f : faelle) {
    PlantState p;
    p.AnlagenTypNr = static_cast<std::uint8_t>(f.typ);
    p.KombiSpTyp = static_cast<std::uint8_t>(f.kombi);
    p.Warmwassertemp = 50;
    p.Kaltwassertemp = 10;
    p.FWEdTmin = 5;
    p.HeizTrck100 = 40;
    SimState s;
    InitSpeicherTemp(p, s);
    EXPECT_TRUE(SetzeStartTemperaturen(p, s));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.SpTemp[static_cast<std::size_t>(k)], f.erw[static_cast<std::size_t>(k)]) << f.typ << " " << k;
    EXPECT_EQ(s.SchichtReihenfolge[1], 1);
  }
  PlantState p;
  p.AnlagenTypNr = 6;
  p.KombiSpTyp = 12;
  p.Warmwassertemp = 60;
  p.Kaltwassertemp = 10;
  SimState s;
  InitSpeicherTemp(p, s);
  SetzeStartTemperaturen(p, s);
  EXPECT_EQ(s.SpTemp[0], 20.0f);
  EXPECT_EQ(s.SpTemp[5], 70.0f);
  EXPECT_EQ(s.SpTemp[6], 15.0f);
  EXPECT_EQ(s.SpTemp[11], 65.0f);
  EXPECT_EQ(s.SchichtReihenfolge, (std::array<std::uint8_t, 7>{0, 6, 5, 3, 1, 4, 2}));
  ScopedMessages msgs;
  p.AnlagenTypNr = 0;
  InitSpeicherTemp(p, s);
  EXPECT_FALSE(SetzeStartTemperaturen(p, s));
  EXPECT_TRUE(msgs->Contains("A_Typ unbekannt"));
  for (float t : s.SpTemp) EXPECT_EQ(t, 0.0f);
}

TEST(DayDriver, LiveValuesNeverDivideByZero) {
  PlantState p;
  SimState s;
  const SimLaufwerte leer = BerechneLaufwerte(p, s);
  for (float v : {leer.Deckungsrate, leer.Wirkungsgrad, leer.MittelWirkungsgrad, leer.MittelDeckung,
                  leer.MittelDeckungWW, leer.MittelPool}) {
    EXPECT_EQ(v, 0.0f);
  }
  s.SummeSolarertrag = 300;
  s.SummeEinstrahlung = 1000;
  s.SummeWWBedarf = 500;
  s.SummeVerlust = 100;
  s.SummeSolHeizen = 60;
  EXPECT_FLOAT_EQ(BerechneLaufwerte(p, s).Deckungsrate, 40.0f);
  EXPECT_FLOAT_EQ(BerechneLaufwerte(p, s).Wirkungsgrad, 30.0f);
  p.SolHeizung = true;
  s.SummeHeizbedarf = 900;
  EXPECT_FLOAT_EQ(BerechneLaufwerte(p, s).Deckungsrate, 20.0f);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

TEST(DayDriver, SecondFieldBesideATrackedFieldFollowsTheSun) {
  SimWelt w({}, false);
  auto& g = *w.g;
  auto& s = *w.s;
  g.loc.GeoBreite = 80.0;
  InitOrtSonne(g.loc);
  g.plant.KollektorMontage = 3;
  g.plant.OstWestKollektor = true;
  g.plant.KollektorFlaeche2 = 3.0f;
  g.plant.KollektorAzimut2 = 60.0f;
  g.plant.KollektorNeigung2 = 30.0f;
  s.SinNeigung2 = 0.5f;
  s.CosNeigung2 = static_cast<float>(std::sqrt(3.0) / 2.0);
  SetSpeicherParam(g.plant, s.geo);
  g.moment.SimTag = 172;
  g.moment.SimMonat = 6;
  SimContext c{g, s, StillerBeobachter()};
  RunSimSchritte(c, 24);
  // The last step (23 h) still has the sun up; field 2 shows its own fixed-plane incidence.
  const double grad = 3.14159265358979323846 / 180.0;
  const double h = s.SonnenHoehe * grad, az = (s.SonnenAzimut - 60.0) * grad;
  ASSERT_GT(s.SonnenHoehe, 1.0);
  EXPECT_NEAR(s.CosEinfall2, std::cos(az) * std::cos(h) * 0.5 + std::sin(h) * std::sqrt(3.0) / 2.0, 1e-5);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A pool season that starts after it ends runs over the new year (southern sites).
TEST(DayDriver, PoolSeasonMayWrapTheYearEnd) {
  struct Fall {
    int start, ende, tag;
    bool saison;
  };
  const Fall faelle[] = {{121, 243, 120, false}, {121, 243, 121, true}, {121, 243, 243, true}, {121, 243, 244, false},
                         {300, 60, 10, true},    {300, 60, 60, true},   {300, 60, 61, false},  {300, 60, 299, false},
                         {300, 60, 300, true},   {300, 60, 365, true}};
  for (const Fall& f : faelle) {
    SimWelt w;
    auto& g = *w.g;
    auto& s = *w.s;
    g.plant.Pool = true;
    g.plant.PoolStart = static_cast<std::uint16_t>(f.start);
    g.plant.PoolEnde = static_cast<std::uint16_t>(f.ende);
    SetSpeicherParam(g.plant, s.geo);
    std::int32_t monat = 1, tagImMonat = 1;
    DayOfYearToMonthDay(f.tag, monat, tagImMonat);
    g.moment.SimTag = static_cast<std::int16_t>(f.tag);
    g.moment.SimMonat = static_cast<std::uint16_t>(monat);
    g.run.WetterDatensatz = 1;
    s.StundeZaehler = static_cast<std::int16_t>((f.tag - 1) * 24);
    SimContext c{g, s, StillerBeobachter()};
    RunSimSchritte(c, 5 * 24);
    EXPECT_EQ(s.PoolSaison, f.saison) << f.start << ".." << f.ende << " day " << f.tag;
  }
}

}  // namespace
}  // namespace tav
