// The summary sheet's results of simulated buffer plants (types 6, 7 and 8), with and without
// a heating demand: the solar yield by use adds up to the year's yield, and the hot-water
// figures stand for the hot water alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "foundation/Sums.h"
#include "foundation/TextTable.h"
#include "results/Uebersicht.h"
#include "simulation/SimRun.h"
#include "support/ScriptedMessages.h"
#include "tests/simulation/SimFixture.h"

namespace tav {
namespace {

// The number at the start of a printed value ("  1234 kWh/Jahr", " 83,3%").
double Zahl(const std::string& wert) {
  std::string z;
  for (const char c : wert) {
    if (c == ' ' && z.empty()) continue;
    if (c == ',') {
      z += '.';
    } else if ((c >= '0' && c <= '9') || c == '-') {
      z += c;
    } else {
      break;
    }
  }
  return std::strtod(z.c_str(), nullptr);
}

// The value of the row `text` in the section `abschnitt` (rows follow their section's first
// row until the next section).
double Wert(const TUebersichtErgebnisse& e, TX abschnitt, TX text) {
  bool drin = false;
  for (const auto& z : e.Zeilen) {
    if (!z.Abschnitt.empty()) drin = z.Abschnitt == T(abschnitt);
    if (drin && z.Text == T(text)) return Zahl(z.Wert);
  }
  ADD_FAILURE() << T(abschnitt) << " / " << T(text) << " missing: " << e.PlainText();
  return 0.0;
}

double GesamtErtrag(const TUebersichtErgebnisse& e) {
  bool drin = false;
  for (const auto& z : e.Zeilen) {
    if (!z.Abschnitt.empty()) drin = z.Abschnitt == T(TX::Solarertrag);
    if (drin && z.Text == Texts().GesamtGross) return Zahl(z.Wert);
  }
  return -1.0;  // no total row: the hot-water row is the whole yield
}

bool HatZeile(const TUebersichtErgebnisse& e, TX abschnitt, TX text) {
  bool drin = false;
  for (const auto& z : e.Zeilen) {
    if (!z.Abschnitt.empty()) drin = z.Abschnitt == T(abschnitt);
    if (drin && z.Text == T(text)) return true;
  }
  return false;
}

double Jahr(const TMonatsArray& a) {
  double s = 0.0;
  for (std::size_t m = 1; m <= 12; ++m) s += a[m];
  return s / 1000.0;
}

TEST(ErgebnisUebersicht, TheSolarYieldOfABufferPlantAddsUpAndItsHotWaterRowIsTheHotWaters) {
  struct Fall {
    const char* name;
    int typ;
    bool pool;
    std::function<void(PlantState&)> setze;
  };
  const Fall faelle[] = {
      {"6 combi store, pool from the store", 6, true, [](PlantState& p) { p.HeizkreisTyp = 2; }},
      {"6 six-node combi store", 6, false, [](PlantState& p) {
         p.KombiSpTyp = 12;
         p.HeizkreisTyp = 5;
       }},
      {"7 hot-water store with buffer", 7, false, [](PlantState& p) { p.HeizkreisTyp = 4; }},
      {"8 buffer with fresh-water station, pool", 8, true, [](PlantState& p) { p.HeizkreisTyp = 2; }},
  };
  for (const Fall& f : faelle) {
    for (const bool heizlast : {false, true}) {
      SCOPED_TRACE(testing::Message() << f.name << (heizlast ? ", heating demand" : ", no heating demand"));
      test::ScopedMessages msgs;
      test::SimWelt w;
      TavState& g = *w.g;
      test::SetzeAnlage(g, f.typ, f.pool);
      f.setze(g.plant);
      SetSolHeizung(g.plant, static_cast<std::uint8_t>(f.typ));
      g.plant.HeizQnorm = heizlast ? 8000.0f : 0.0f;
      g.plant.Heizwaermebedarf = heizlast ? 15.0e6f : 0.0f;
      ASSERT_EQ(RunSimulation(g, *w.s, StillerBeobachter()), SimErgebnis::Fertig) << msgs->All();
      const double ertrag = Jahr(g.results.SolarertragMonat), pool = Jahr(g.results.PoolWaermeMonat);
      ASSERT_GT(ertrag, 0.0);
      // As stored the plant heats; the results window shows one without heating load as a
      // plant that does not.
      for (const bool solHeizung : {true, false}) {
        if (heizlast && !solHeizung) continue;
        g.plant.SolHeizung = solHeizung;
        const TUebersichtErgebnisse e = ErgebnisUebersicht(g);
        const double ww = Wert(e, TX::Solarertrag, TX::Warmwasser);
        const double heizung = solHeizung ? Wert(e, TX::Solarertrag, TX::Heizung) : 0.0;
        const double bad = f.pool ? Wert(e, TX::Solarertrag, TX::Schwimmbad) : 0.0;
        const double gesamt = GesamtErtrag(e);
        // Each printed figure is rounded to the kWh.
        if (gesamt >= 0.0) {
          EXPECT_NEAR(gesamt, ertrag, 0.5) << e.PlainText();
          EXPECT_NEAR(ww + heizung + bad, gesamt, 1.5) << e.PlainText();
        } else {
          EXPECT_NEAR(ww, ertrag, 0.5) << e.PlainText();
        }
        if (solHeizung) {
          EXPECT_LE(heizung, Wert(e, TX::Waermebedarf, TX::HeizWaermebedarf) + 0.5) << e.PlainText();
        }
        if (heizlast) continue;
        EXPECT_NEAR(heizung, 0.0, 0.5) << e.PlainText();
        EXPECT_NEAR(ww, ertrag - pool, 1.0) << e.PlainText();
        // The printed hot-water fraction is that row over the hot-water demand.
        const TX abschnitt = solHeizung ? TX::Deckungsraten : TX::Deckungsrate;
        ASSERT_TRUE(HatZeile(e, abschnitt, TX::Warmwasser)) << e.PlainText();
        const double bedarf = Wert(e, TX::Waermebedarf, TX::WWmitSpVerl);
        EXPECT_NEAR(Wert(e, abschnitt, TX::Warmwasser), 100.0 * ww / bedarf, 0.05 + 100.0 / bedarf)
            << e.PlainText();
      }
    }
  }
}

}  // namespace
}  // namespace tav
