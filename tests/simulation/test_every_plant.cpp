// Every plant the program can run, generated from its plant types and their store, cascade,
// combi-store and buffer kinds, with pool, two fields and the low-flow circuit: one year each
// on a usual field and on the largest field the start check accepts, with and without a
// heating demand, at 5, 10 and 15 steps per hour, followed step by step. In every step the
// plant takes no more heat than its field gives and no store node warms by more than the start
// check's bound; a coil returns its fluid between the coldest node it passed and its inlet,
// having given what the fluid lost; over the year what came in equals what went out plus the
// change of the stores' content, in the steps and in the booked table; the booked auxiliary
// energy is the heater's; no day books solar heating below 0 or above its demand; and the
// yield hardly depends on the step length.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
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

// The steps per hour a plant runs at for each rate of the options: the buffer with fresh-water
// station at no fewer than 10, as the program sets it for that type.
int SchritteProStunde(int typ, int wahl) { return typ == 8 ? std::max(wahl, 10) : wahl; }

void Richte(TavState& g, const Anlage& a, bool groesste, bool heizlast, int zoom) {
  auto& p = g.plant;
  if (a.typ != 1) test::SetzeAnlage(g, a.typ);
  p.AnlagenTypNr = static_cast<std::uint8_t>(a.typ);
  SetSolHeizung(p, static_cast<std::uint8_t>(a.typ));
  a.setze(p);
  p.HeizkreisTyp = HeizkreisDerAnlage(p);
  p.HeizQnorm = heizlast ? 8000.0f : 0.0f;
  p.Heizwaermebedarf = heizlast ? 15.0e6f : 0.0f;
  if (groesste) {
    // The start check's heating is proportional to the area: scale the fields to just
    // within its bound at the fewest steps per hour the plant runs at, so that every step
    // length runs the same plant.
    p.ZeitZoom = static_cast<std::uint8_t>(SchritteProStunde(a.typ, 5));
    const float faktor = kMaxSchrittErwaermung / SchrittErwaermung(p) * 0.999f;
    p.KollektorFlaeche *= faktor;
    p.KollektorFlaeche2 *= faktor;
  }
  p.ZeitZoom = static_cast<std::uint8_t>(zoom);
}

// The plant loads its store through the immersed coil.
bool HatKoil(const PlantState& p) { return ModellFuer(p) == AnlageKombi12; }

// Follows every step of a run and, from the start of the first weather year, sums what the
// steps did, for the year's figures.
class Schrittpruefer : public SimObserver {
 public:
  bool BeobachtetSchritte() const override { return true; }
  void StartJahr(int jahr) override {
    if (jahr != 1) return;
    zufuhr = abgabe = aenderung = nachheizung = heizAbgabe = 0.0;
    inhaltStart_ = inhaltVorher_;
  }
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
      heissester = std::max(heissester, t);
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
      nachheizung += s.QNachheiz;
      heizAbgabe += s.QHeizAbgabe;
    }
    inhaltVorher_ = inhalt;
    vorher_ = s.SpTemp;
    hatVorher_ = true;
  }
  // After each day of the year: the day books solar heating within 0 and its heating demand.
  void ProcessEvents(SimState& s) override {
    if (!(s.TagSolHeizen >= 0.0f && s.TagSolHeizen <= s.TagHeizbedarf) && tagFehler++ == 0) {
      ersterTag = "solar heating " + Zahl(s.TagSolHeizen) + " Wh of a demand of " + Zahl(s.TagHeizbedarf) + " Wh";
    }
  }
  // The stores' change of heat over the year (Wh).
  double Speicheraenderung() const { return inhaltVorher_ - inhaltStart_; }

  double zufuhr = 0.0, abgabe = 0.0, aenderung = 0.0;
  float heissester = -INFINITY;  // the hottest store node of any step
  double nachheizung = 0.0;  // the heater's energy (Wh)
  double heizAbgabe = 0.0;   // heat the heating circuit took (Wh)
  int fehler = 0, tagFehler = 0;
  std::string erster, ersterTag;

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
  double inhaltVorher_ = 0.0, inhaltStart_ = 0.0;
  bool hatVorher_ = false;
};

// The year's booked figures (Wh).
struct Jahr {
  double ertrag = 0, nachheizung = 0, warmwasser = 0, verlust = 0, solHeizen = 0, pool = 0;
  explicit Jahr(const ResultState& r) {
    for (std::size_t m = 1; m <= 12; ++m) {
      ertrag += r.SolarertragMonat[m];
      nachheizung += r.NachheizungMonat[m];
      warmwasser += r.WWBedarfMonat[m];
      verlust += r.VerlustMonat[m];
      solHeizen += r.SolHeizenMonat[m];
      pool += r.PoolWaermeMonat[m];
    }
  }
};

// One year of the plant at the given steps per hour, checked step by step and as a year.
// Returns the year's yield, or a negative value when the run did not finish.
double EinJahr(const Anlage& a, bool groesste, bool heizlast, int zoom) {
  test::SimWelt w;
  Richte(*w.g, a, groesste, heizlast, zoom);
  const PlantState& p = w.g->plant;
  SCOPED_TRACE(testing::Message() << zoom << " steps per hour");
  EXPECT_LE(SchrittErwaermung(p), kMaxSchrittErwaermung);
  test::ScopedMessages msgs;
  Schrittpruefer obs;
  const SimErgebnis e = RunSimulation(*w.g, *w.s, obs);
  EXPECT_EQ(obs.fehler, 0) << obs.erster;
  EXPECT_EQ(obs.tagFehler, 0) << obs.ersterTag;
  // The low-flow circuit limits its flow per step to 0.8 of a buffer node, well below what
  // the start check takes: on the largest field its own stop ends the run, and the steps
  // that ran are checked above.
  if (groesste && p.LFTkreis && e == SimErgebnis::Abgebrochen) {
    EXPECT_TRUE(msgs->Contains(T(TX::LowFlowUeberschritten))) << msgs->All();
    return -1.0;
  }
  EXPECT_EQ(e, SimErgebnis::Fertig) << msgs->All();
  if (e != SimErgebnis::Fertig) return -1.0;
  EXPECT_TRUE(msgs->shown.empty()) << msgs->All();
  // A store node above 120 °C stops a heating plant's run with its message.
  if (p.AnlagenTypNr >= 6) {
    EXPECT_LE(obs.heissester, 120.0f);
  }
  const Jahr j(w.g->results);
  // The anti-legionella exchange (0.99 of the top's heat) and the pipe factor of the two
  // stores and the cascade (0.98) are losses the plants book nowhere.
  const bool bilanz = !p.AntiLegionella && p.AnlagenTypNr != 4 && p.AnlagenTypNr != 5;
  if (bilanz) {
    EXPECT_NEAR(obs.zufuhr, obs.abgabe + obs.aenderung, 1e-3 * obs.zufuhr)
        << "in " << obs.zufuhr << " Wh, out " << obs.abgabe << " Wh, stores " << obs.aenderung << " Wh";
    // The year's table: what came in is what went out, with the stores' change.
    const double herein = j.ertrag + j.nachheizung;
    const double hinaus = j.warmwasser + j.verlust + j.solHeizen + j.pool + obs.Speicheraenderung();
    EXPECT_NEAR(herein, hinaus, 0.006 * herein)
        << "yield " << j.ertrag << " + auxiliary " << j.nachheizung << " Wh against hot water " << j.warmwasser
        << " + losses " << j.verlust << " + solar heating " << j.solHeizen << " + pool " << j.pool << " + stores "
        << obs.Speicheraenderung() << " Wh";
  }
  // The auxiliary energy is the heater's, less its share of the heat the circuit took.
  const bool heizt = heizlast && p.AnlagenTypNr >= 6;
  const double ungedeckt = heizt && p.AnlagenTypNr != 7 ? obs.heizAbgabe - j.solHeizen : 0.0;
  EXPECT_NEAR(j.nachheizung + ungedeckt, obs.nachheizung, std::max(0.01 * obs.nachheizung, 5000.0))
      << "auxiliary " << j.nachheizung << " Wh, circuit " << obs.heizAbgabe << " Wh, solar heating " << j.solHeizen
      << " Wh, heater " << obs.nachheizung << " Wh";
  if (heizt) {
    EXPECT_GT(j.solHeizen, 0.0);
  }
  return j.ertrag;
}

void PrintTo(const Anlage& a, std::ostream* os) { *os << a.name; }

class EveryPlantAYear : public testing::TestWithParam<Anlage> {};

// Each plant on a usual and on the largest field, with and without heating demand, at 5, 10
// and 15 steps per hour: every step and every year checked, and the yield the same whatever
// the step length.
TEST_P(EveryPlantAYear, TakesNoMoreThanItsFieldGivesAndClosesItsBalance) {
  const Anlage& a = GetParam();
  for (const bool groesste : {false, true}) {
    for (const bool heizlast : {false, true}) {
      test::SimWelt probe{test::WetterParameter{}, false};
      Richte(*probe.g, a, groesste, heizlast, 5);
      // A plant that does not heat runs the same year with a heating load.
      if (heizlast && !probe.g->plant.SolHeizung) continue;
      SCOPED_TRACE(testing::Message() << (groesste ? "largest field accepted, " : "usual field, ")
                                      << probe.g->plant.KollektorFlaeche +
                                             (probe.g->plant.OstWestKollektor ? probe.g->plant.KollektorFlaeche2 : 0.0f)
                                      << " m², "
                                      << (heizlast ? "with" : "without") << " heating demand");
      std::map<int, double> ertrag;
      for (const int wahl : {5, 10, 15}) {
        const int zoom = SchritteProStunde(a.typ, wahl);
        if (ertrag.count(zoom) == 0) ertrag[zoom] = EinJahr(a, groesste, heizlast, zoom);
      }
      // The yield hardly depends on the step length on a usual field; the largest field is
      // at the start check's bound for the longest step.
      if (groesste) continue;
      const double y15 = ertrag[15];
      auto vergleiche = [&](int zoom, double grenze) {
        if (ertrag.count(zoom) == 0 || ertrag[zoom] < 0.0 || y15 < 0.0) return;
        EXPECT_NEAR(ertrag[zoom], y15, grenze * y15) << "yield at " << zoom << " against 15 steps per hour";
      };
      const PlantState& p = probe.g->plant;
      const bool typ8Speicher = a.typ == 8 && !p.LFTkreis;
      const bool kombi12Pool = a.typ == 6 && p.KombiSpTyp == 12 && p.Pool;
      // The buffer of type 8 loaded through its coil or exchanger mixes its nodes after each
      // loading up to 4 K apart, a mixing that grows with the number of steps; the program
      // runs that type at 10 steps per hour or more.
      vergleiche(10, typ8Speicher ? 0.06 : 0.02);
      // Combi store 12 with a pool mixes its nodes up to 10 K apart after each step's loading;
      // a pool fed from that store also draws its heat from node 1 after each loading, so the
      // next step's coil meets that node the colder the longer the step (4.4 to 4.7 % measured).
      const double kombi12Grenze = p.PoolWTdir ? 0.04 : 0.05;
      if (a.typ != 8) vergleiche(5, kombi12Pool ? kombi12Grenze : 0.03);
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
      Richte(*w.g, a, false, true, zoom);
      if (!HatKoil(w.g->plant)) break;
      if (w.g->plant.Pool) grenze5 = w.g->plant.PoolWTdir ? 0.04 : 0.05;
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
