// Every plant the program can run, generated from its plant types and their store, cascade,
// combi-store and buffer kinds, with pool, two fields and the low-flow circuit: one year each
// on a usual field and on the largest field the start check accepts, with and without a
// heating demand, followed step by step. In every step the plant takes no more heat than its
// field gives and no store node warms by more than the start check's bound; over the year what
// came in equals what went out plus the change of the stores' content; no month books more
// solar heating than heating demand, and none without demand.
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
#include "simulation/PlantParams.h"
#include "simulation/SimRun.h"
#include "simulation/StoreHelpers.h"
#include "support/ScriptedMessages.h"
#include "tests/simulation/PlantStep.h"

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
    }
    inhaltVorher_ = inhalt;
    vorher_ = s.SpTemp;
    hatVorher_ = true;
  }
  double zufuhr = 0.0, abgabe = 0.0, aenderung = 0.0;
  float heissester = -INFINITY;  // the hottest store node of any step
  int fehler = 0;
  std::string erster;

 private:
  static std::string Zahl(double x) {
    std::ostringstream o;
    o << x;
    return o.str();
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
      // A store node above 120 °C stops a heating plant's run with its message.
      if (p.AnlagenTypNr >= 6) {
        EXPECT_LE(obs.heissester, 120.0f);
      }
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

}  // namespace
}  // namespace tav
