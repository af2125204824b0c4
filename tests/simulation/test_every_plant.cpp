// Every plant the program can run, generated from its plant types and their store, cascade,
// combi-store and buffer kinds, with pool, two fields and the low-flow circuit: one year each
// on a usual field and on the largest field the start check accepts, with and without a
// heating demand, followed step by step. In every step the plant takes no more heat than its
// field gives and no store node warms by more than the start check's bound; a coil returns its
// fluid between the coldest node it passed and its inlet, having given what the fluid lost;
// over the year what came in equals what went out plus the change of the stores' content; no
// month books more solar heating than heating demand, and none without demand. The immersed
// coil's yield converges with the step length.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Sums.h"
#include "foundation/TextTable.h"
#include "simulation/CollectorField.h"
#include "simulation/PlantCommon.h"
#include "simulation/PlantParams.h"
#include "simulation/SimRun.h"
#include "simulation/StoreHelpers.h"
#include "support/ScriptedMessages.h"
#include "tests/simulation/PlantStep.h"
#include "tests/weatherlib/KlimaTestOrte.h"

namespace tav {
namespace {

struct Anlage {
  std::string name;
  int typ = 1;
  std::function<void(PlantState&)> setze;
};

// The circuit each type connects: the six-node combi store its own circuit 5, the other combi
// stores and the buffer with fresh-water station circuit 2, the hot-water store with buffer
// circuit 4.
void Heizkreis(PlantState& p) {
  switch (p.AnlagenTypNr) {
    case 6:
      p.HeizkreisTyp = p.KombiSpTyp == 12 ? 5 : 2;
      break;
    case 7:
      p.HeizkreisTyp = 4;
      break;
    case 8:
      p.HeizkreisTyp = 2;
      break;
    default:
      break;
  }
}

void ZweitesFeld(PlantState& p) {
  p.OstWestKollektor = true;
  p.KollektorFlaeche2 = p.KollektorFlaeche / 2.0f;
  p.KollektorFlaeche /= 2.0f;
  p.KollektorAzimut = -85.0f;
  p.KollektorAzimut2 = 85.0f;
  p.KollektorNeigung2 = p.KollektorNeigung;
}

void Pool(PlantState& p, bool direkt) {
  test::SetzePool(p, true);
  p.PoolWTdir = direkt;
}

// The plants of the table: every plant type, each kind of store the model of the type tells
// apart (types 1 and 2 by the hot-water storage kinds, 5 by its two cascades, 6 by every
// combi store that has a model, 8 by its buffer kinds and the low-flow circuit), and the pool,
// a second field and anti-legionella heating on the models that have them.
std::vector<Anlage> JedeAnlage() {
  std::vector<Anlage> v;
  auto add = [&v](std::string name, int typ, std::function<void(PlantState&)> f = [](PlantState&) {}) {
    v.push_back({std::move(name), typ, std::move(f)});
  };
  auto arten = [](std::uint16_t attr) {
    std::vector<std::uint8_t> k;
    for (std::uint8_t i = 1; i < SpeicherTypen.size(); ++i)
      if (SpeicherTypen[i].Attr == attr) k.push_back(i);
    return k;
  };
  for (int typ = 1; typ <= kAnlagenTypen; ++typ) {
    const std::string t = "Typ" + std::to_string(typ);
    if (typ == 1) {
      for (const std::uint8_t i : arten(1))
        add(t + "_" + std::string(SpeicherTypen[i].Name), typ, [i](PlantState& p) { p.BivSpTyp = i; });
    } else if (typ == 5) {
      for (const std::uint8_t k : {std::uint8_t{13}, std::uint8_t{14}})
        add(t + "_Kaskade" + std::to_string(k), typ, [k](PlantState& p) { p.KaskadeTyp = k; });
    } else if (typ == 6) {
      for (int k = 0; k <= 255; ++k)
        if (KombiSpTypBekannt(k))
          add(t + "_Kombi" + std::to_string(k), typ, [k](PlantState& p) { p.KombiSpTyp = static_cast<std::uint8_t>(k); });
    } else if (typ == 8) {
      for (const std::uint8_t i : arten(8))
        add(t + "_" + std::string(SpeicherTypen[i].Name), typ, [i](PlantState& p) { p.KombiSpeicherWT = i; });
      add(t + "_LowFlow", typ, [](PlantState& p) { p.LFTkreis = true; });
    } else {
      add(t, typ);
    }
  }
  add("Typ1_Pool", 1, [](PlantState& p) { Pool(p, false); });
  for (const bool direkt : {false, true}) {
    const std::string wt = direkt ? "_PoolImSolarkreis" : "_PoolAusSpeicher";
    add("Typ6_Kombi11" + wt, 6, [direkt](PlantState& p) { Pool(p, direkt); });
    add("Typ6_Kombi12" + wt, 6, [direkt](PlantState& p) {
      p.KombiSpTyp = 12;
      Pool(p, direkt);
    });
    add("Typ8" + wt, 8, [direkt](PlantState& p) { Pool(p, direkt); });
  }
  add("Typ1_OstWest", 1, ZweitesFeld);
  add("Typ6_Kombi12_OstWest", 6, [](PlantState& p) {
    p.KombiSpTyp = 12;
    ZweitesFeld(p);
  });
  add("Typ8_OstWest", 8, ZweitesFeld);
  add("Typ1_AntiLegionella", 1, [](PlantState& p) { p.AntiLegionella = true; });
  add("Typ4_AntiLegionella", 4, [](PlantState& p) { p.AntiLegionella = true; });
  return v;
}

void Richte(TavState& g, const Anlage& a, bool groesste, bool heizlast) {
  auto& p = g.plant;
  if (a.typ != 1) test::SetzeAnlage(g, a.typ);
  p.AnlagenTypNr = static_cast<std::uint8_t>(a.typ);
  SetSolHeizung(p, static_cast<std::uint8_t>(a.typ));
  a.setze(p);
  Heizkreis(p);
  p.HeizQnorm = heizlast ? 8000.0f : 0.0f;
  p.Heizwaermebedarf = heizlast ? 15.0e6f : 0.0f;
  if (groesste) {
    // The start check's heating is proportional to the area: scale the fields to just
    // within its bound.
    const float faktor = kMaxSchrittErwaermung / SchrittErwaermung(p) * 0.999f;
    p.KollektorFlaeche *= faktor;
    p.KollektorFlaeche2 *= faktor;
  }
}

// The plant loads its store through the immersed coil.
bool HatKoil(const PlantState& p) { return ModellFuer(p) == AnlageKombi12; }

// Follows every step of a run.
class Schrittpruefer : public SimObserver {
 public:
  bool BeobachtetSchritte() const override { return true; }
  void NachSchritt(const SimContext& c) override {
    const SimState& s = c.s;
    const PlantState& p = c.g.plant;
    if (knoten_.empty()) knoten_ = test::SpeicherKnoten(p, s.geo);
    const float qKoll = c.g.moment.QKoll;
    if (s.QSolar > qKoll * (1.0f + 1e-6f) + 1e-3f) Melde(c, "takes " + Zahl(s.QSolar) + " W of a field's " + Zahl(qKoll));
    if (HatKoil(p) && s.Koil.Geladen) PruefeKoil(c);
    double inhalt = 0.0;
    for (const auto& [i, v] : knoten_) {
      const float t = s.SpTemp[static_cast<std::size_t>(i)];
      inhalt += static_cast<double>(v) * kCWasser * t;
      const float hub = t - vorher_[static_cast<std::size_t>(i)];
      if (hatVorher_ && v > 0.0f && hub > kMaxSchrittErwaermung) {
        Melde(c, "node " + std::to_string(i) + " warms by " + Zahl(hub) + " K");
      }
    }
    // The heating circuit of the buffer plants takes no more than the building needs.
    if (p.AnlagenTypNr >= 6 && s.QHeizAbgabe > s.QHeizBedarf * 1.001f + 0.01f) {
      Melde(c, "heating takes " + Zahl(s.QHeizAbgabe) + " Wh of a demand of " + Zahl(s.QHeizBedarf));
    }
    if (hatVorher_) {
      zufuhr += static_cast<double>(s.QSolar) * s.frame.dt + s.QNachheiz;
      abgabe += static_cast<double>(s.QWW) + s.QVerlust + s.QPool + s.QHeizAbgabe + s.QTauscherVerlust;
      aenderung += inhalt - inhaltVorher_;
    }
    inhaltVorher_ = inhalt;
    vorher_ = s.SpTemp;
    hatVorher_ = true;
  }
  double zufuhr = 0.0, abgabe = 0.0, aenderung = 0.0;
  int fehler = 0;
  std::string erster;

 private:
  static std::string Zahl(double x) {
    std::ostringstream o;
    o << x;
    return o.str();
  }
  // The coil's loop carries what the field makes into the store, within the field's own
  // tolerance; the fluid it returns (the next step's collector inlet) lies between the coldest
  // node it passed and its inlet, and what the coil gave is what the fluid lost on the way.
  void PruefeKoil(const SimContext& c) {
    const SimState& s = c.s;
    const PlantState& p = c.g.plant;
    const float qKoll = c.g.moment.QKoll;
    if (s.QSolar < qKoll - kKollektorToleranz * p.KollektorFlaecheGesamt - 1e-3f) {
      Melde(c, "coil takes " + Zahl(s.QSolar) + " W of its field's " + Zahl(qKoll));
    }
    // Without heat given the returned fluid is the model's designed inlet, not the coil's.
    if (!(s.QSolar > 0.0f)) return;
    const float rueck = c.g.moment.RuecklaufTemp;
    if (rueck < s.Koil.KaeltesterKnoten - 1e-3f || rueck > s.Koil.Eintritt + 1e-3f) {
      Melde(c, "coil returns " + Zahl(rueck) + " °C from an inlet of " + Zahl(s.Koil.Eintritt) +
                   " °C through nodes down to " + Zahl(s.Koil.KaeltesterKnoten) + " °C");
    }
    const double cf = p.KollektorFlaecheGesamt * p.KollektorFlow * 3.8 / 3.6;  // W/K of the solar circuit
    const double verloren = cf * (s.Koil.Eintritt - rueck);
    if (std::fabs(verloren - s.QSolar) > 1e-3 * s.QSolar + 0.1) {
      Melde(c, "coil gives " + Zahl(s.QSolar) + " W where its fluid loses " + Zahl(verloren) + " W");
    }
  }
  void Melde(const SimContext& c, const std::string& was) {
    if (fehler++ == 0) {
      erster = "day " + std::to_string(c.g.moment.SimTag) + " " + Zahl(c.g.moment.Tageszeit) + " h: " + was;
    }
  }
  std::vector<std::pair<int, float>> knoten_;
  std::array<float, 14> vorher_{};
  double inhaltVorher_ = 0.0;
  bool hatVorher_ = false;
};

void PrintTo(const Anlage& a, std::ostream* os) { *os << a.name; }

class EveryPlantAYear : public testing::TestWithParam<Anlage> {};

TEST_P(EveryPlantAYear, TakesNoMoreThanItsFieldGivesAndClosesItsBalance) {
  const Anlage& a = GetParam();
  for (const bool groesste : {false, true}) {
    for (const bool heizlast : {false, true}) {
      test::SimWelt w;
      Richte(*w.g, a, groesste, heizlast);
      const PlantState& p = w.g->plant;
      // A plant that does not heat runs the same year with a heating load.
      if (heizlast && !p.SolHeizung) continue;
      SCOPED_TRACE(testing::Message() << (groesste ? "largest field accepted, " : "usual field, ")
                                      << p.KollektorFlaeche + (p.OstWestKollektor ? p.KollektorFlaeche2 : 0.0f)
                                      << " m², " << (heizlast ? "with" : "without") << " heating demand");
      ASSERT_LE(SchrittErwaermung(p), kMaxSchrittErwaermung);
      test::ScopedMessages msgs;
      Schrittpruefer obs;
      const SimErgebnis e = RunSimulation(*w.g, *w.s, obs);
      EXPECT_EQ(obs.fehler, 0) << obs.erster;
      // The low-flow circuit limits its flow per step to 0.8 of a buffer node, well below what
      // the start check takes: on the largest field its own stop ends the run, and the steps
      // that ran are checked above.
      if (groesste && p.LFTkreis && e == SimErgebnis::Abgebrochen) {
        EXPECT_TRUE(msgs->Contains(T(TX::LowFlowUeberschritten))) << msgs->All();
        continue;
      }
      ASSERT_EQ(e, SimErgebnis::Fertig) << msgs->All();
      EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
      // The anti-legionella exchange (0.99 of the top's heat) and the pipe factor of the two
      // stores and the cascade (0.98) are losses the plants book nowhere.
      const bool bilanz = !p.AntiLegionella && p.AnlagenTypNr != 4 && p.AnlagenTypNr != 5;
      if (bilanz) {
        EXPECT_NEAR(obs.zufuhr, obs.abgabe + obs.aenderung, 1e-3 * obs.zufuhr)
            << "in " << obs.zufuhr << " Wh, out " << obs.abgabe << " Wh, stores " << obs.aenderung << " Wh";
      }
      const auto& r = w.g->results;
      double solHeizen = 0.0;
      for (std::size_t m = 1; m <= 12; ++m) {
        solHeizen += r.SolHeizenMonat[m];
        if (r.HeizbedarfMonat[m] == 0.0f) {
          EXPECT_EQ(r.SolHeizenMonat[m], 0.0f) << "month " << m;
        } else {
          EXPECT_LE(r.SolHeizenMonat[m], r.HeizbedarfMonat[m] * 1.0001f + 1.0f) << "month " << m;
        }
      }
      // With a heating load the buffer plants heat with the sun at all, and the auxiliary
      // energy they book is the hot water's, as the printed balance says: no more than the
      // hot water and the store losses.
      if (heizlast && p.AnlagenTypNr >= 6) {
        EXPECT_GT(solHeizen, 0.0);
        double nachheizung = 0.0, warmwasser = 0.0;
        for (std::size_t m = 1; m <= 12; ++m) {
          nachheizung += r.NachheizungMonat[m];
          warmwasser += r.WWBedarfMonat[m] + r.VerlustMonat[m];
        }
        EXPECT_LE(nachheizung, warmwasser * 1.01);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPlantAYear, testing::ValuesIn(JedeAnlage()),
                         [](const testing::TestParamInfo<Anlage>& info) { return info.param.name; });

// A year of Freiburg's weather as the program's weather library makes it, with the seed the
// weather tests share: clear, hazy and overcast days as a plant meets them.
void FreiburgerJahr(TavState& g) {
  namespace kt = klimgen::test;
  const kt::TestOrt& ort = kt::Ort("Freiburg");
  const auto& jahre = kt::Serie(ort.name);
  ASSERT_EQ(jahre.size(), static_cast<std::size_t>(kWetterSaetze));
  for (int satz = 1; satz <= kWetterSaetze; ++satz) {
    const auto& j = jahre[static_cast<std::size_t>(satz - 1)];
    ASSERT_EQ(j.code, 0);
    for (int h = 0; h < kStundenProJahr; ++h) {
      g.weather.Wetter(satz, WeatherState::kDirektNormal, h) = j.K(KLIM_K_DNI, h);
      g.weather.Wetter(satz, WeatherState::kDiffus, h) = j.K(KLIM_K_DIFFUS, h);
      g.weather.Wetter(satz, WeatherState::kTemperatur, h) = j.K(KLIM_K_TEMP, h);
    }
  }
  auto& loc = g.loc;
  loc.GeoBreite = ort.breite;
  loc.GeoLaenge = ort.laenge;
  loc.OrtZeitzone = static_cast<std::int8_t>(ort.zeitzone);
  loc.OrtHoehe = ort.hoehe;
  for (std::size_t m = 1; m <= 12; ++m) loc.LuftTempMonat[m] = ort.temp[m - 1];
  loc.LuftTempMonat[0] = loc.LuftTempMonat[12];
  loc.LuftTempMonat[13] = loc.LuftTempMonat[1];
}

// The coil and its field are solved together in every step, so the year's yield converges as
// the steps get shorter: the years at 10 and 15 steps per hour lie within 2 % of each other,
// the year at 5 within 3 % of the one at 15. What remains is the store's mixing of nodes less
// than 10 K apart after every loading step (more steps mix more), with a pool 4 %. A pool fed
// from the store takes its heat from node 1 after each loading, and the next step's coil meets
// that node the colder the longer the step: 5 % (4.7 % on this year).
TEST(ImmersedCoil, YieldConvergesWithTheStepLength) {
  int anlagen = 0;
  for (const Anlage& a : JedeAnlage()) {
    std::array<double, 16> ertrag{};
    double grenze5 = 0.03;
    for (const int zoom : {5, 10, 15}) {
      test::SimWelt w(test::WetterParameter{}, false);
      FreiburgerJahr(*w.g);
      Richte(*w.g, a, false, true);
      if (!HatKoil(w.g->plant)) break;
      if (w.g->plant.Pool) grenze5 = w.g->plant.PoolWTdir ? 0.04 : 0.05;
      w.g->plant.ZeitZoom = static_cast<std::uint8_t>(zoom);
      test::ScopedMessages msgs;
      ASSERT_EQ(RunSimulation(*w.g, *w.s, StillerBeobachter()), SimErgebnis::Fertig) << a.name << msgs->All();
      ertrag[static_cast<std::size_t>(zoom)] = w.g->results.SolarertragMonat[13];
    }
    if (ertrag[15] == 0.0) continue;
    ++anlagen;
    SCOPED_TRACE(testing::Message() << a.name << ": " << ertrag[5] / 1000.0 << ", " << ertrag[10] / 1000.0 << " and "
                                    << ertrag[15] / 1000.0 << " kWh at 5, 10 and 15 steps per hour");
    EXPECT_NEAR(ertrag[10] / ertrag[15], 1.0, 0.02);
    EXPECT_NEAR(ertrag[5] / ertrag[15], 1.0, grenze5);
  }
  // The plain store, both pools and the east-west field.
  EXPECT_EQ(anlagen, 4);
}

}  // namespace
}  // namespace tav
