// Hot-water plants (plant types 1 and 2): one solar store of two nodes from which hot water
// is drawn, with an auxiliary heater on the top node (AnlageTWW), a store followed by a
// flow-through heater (AnlageTWW4), or a store of unequal nodes with a flow-through heater
// (AnlageTWW3).
#include <algorithm>

#include "simulation/CollectorField.h"
#include "simulation/PlantCommon.h"
#include "simulation/StoreHelpers.h"

namespace tav {

void Speicher1Laden(SimContext& c, bool vonOben) {
  auto& s = c.s;
  const float qKoll = c.g.moment.QKoll;
  const float v = s.geo.SpKnotenVol1;
  float& oben = s.SpTemp[0];
  float& unten = s.SpTemp[1];
  if (vonOben && s.TKollAus > oben) {
    const float hub = s.TKollAus - unten;
    // With no lift over the bottom node, x is set to v + 1 so that the x <= v test fails and the
    // heat goes to the bottom node. Example: qKoll 2000 W, dt 0.25 h and hub 20 K give 1800 /
    // 83.736 ≈ 21.5 litres.
    const float x = hub > 0.0f ? qKoll * s.frame.dt * 3.6f / (hub * 4.1868f) : v + 1.0f;
    if (x <= v) {
      // The old top is kept because oben is overwritten before the bottom node receives the water
      // pushed down out of it.
      const float altOben = oben;
      oben = PlugFlow(oben, s.TKollAus, x, v);
      unten = PlugFlow(unten, altOben, x, v);
      return;
    }
  }
  // This is reached when vonOben is false, when the outlet is not warmer than the top, or when x
  // exceeds v.
  UntenLaden(c, unten, oben, v, qKoll);
}

namespace {

// The hot-water store's loading; books the collector power as the step's yield.
void SpeicherLaden(SimContext& c) {
  c.s.QSolar = c.g.moment.QKoll;
  // Only BivSpTyp 2 loads from the top; every other store type loads the bottom node.
  Speicher1Laden(c, c.g.plant.BivSpTyp == 2);
}

}  // namespace

// qKoll is a reference into the field state, so each pass reads the power that the previous
// CalcKollektorfeld left. Example: PoolWTLeistung 10000 W over PoolWTdT 10 K gives a conductance
// of 1000 W/K. With 3000 W and a pool at 26 °C, the inlet is 29 °C. Without a conductance, the
// inlet is the pool temperature.
void PoolLaden(SimContext& c) {
  auto& s = c.s;
  float& qKoll = c.g.moment.QKoll;
  s.frame.QKollGemerkt = qKoll;
  const float leitwert = s.PoolWTdT > 0.0f ? s.PoolWTLeistung / s.PoolWTdT : 0.0f;
  for (int k = 0; k < 4; ++k) {
    c.g.moment.RuecklaufTemp = c.g.plant.PoolTemp + (leitwert > 0.0f ? qKoll / leitwert : 0.0f);
    CalcKollektorfeld(c);
  }
  // The yield and the pool heat are booked only when the last pass still gives power; otherwise
  // QSolar and QPool are left unchanged.
  if (qKoll > 0.0f) {
    s.QSolar = qKoll;
    s.QPool = qKoll * s.frame.dt;
  }
}

float VerlustUndZapfung(SimContext& c, float umgebung, bool durchlauferhitzer) {
  auto& s = c.s;
  const auto& p = c.g.plant;
  const float v = s.geo.SpKnotenVol1;
  float& oben = s.SpTemp[0];
  float& unten = s.SpTemp[1];
  // Losses come before the draw, so the draw-off sees the cooled nodes.
  BucheVerlust(s, SpeicherVerlust(oben, unten, umgebung, s.SpVerlustKA1, v), true);
  s.QWW = ZapfEnergie(c);
  // Example: with a heater and Minimaltemp 45 °C, a top at 40 °C is treated as Warmwassertemp when
  // computing the volume.
  const float tZapf = durchlauferhitzer && oben <= p.Minimaltemp ? p.Warmwassertemp : oben;
  const float m = ZapfVolumen(c, s.QWW, tZapf);
  // The flow check runs on the uncapped volume before the plug flow caps it at v.
  PruefeDurchfluss(c, m, v);
  ZapfPfropfen(c, oben, unten, m, v);
  return m;
}

void AnlageTWW(SimContext& c) {
  auto& s = c.s;
  auto& f = s.frame;
  const auto& p = c.g.plant;
  const float qKoll = c.g.moment.QKoll;
  const float v = s.geo.SpKnotenVol1;
  float& oben = s.SpTemp[0];
  float& unten = s.SpTemp[1];

  VerlustUndZapfung(c, f.TRaum, false);

  f.QKollGemerkt = qKoll;
  if (s.Einstrahlung1 > 0.0f) {
    // In pool season, the store is loaded only while its bottom is below PoolSpminTemp; otherwise
    // the pool takes the heat.
    if (s.PoolSaison) {
      if (qKoll > 0.0f && unten < p.PoolSpminTemp) {
        SpeicherLaden(c);
      } else {
        PoolLaden(c);
      }
    } else if (!(p.SolHeizung && s.Heiztag)) {
      if (qKoll > 0.0f && oben < p.Maximaltemp) SpeicherLaden(c);
    } else if (qKoll > 0.0f) {
      if (oben < p.MaxTempWinter) {
        SpeicherLaden(c);
      } else {
        s.QSolHeiz = qKoll * f.dt;
        s.QHeizAbgabe = s.QSolHeiz;
        s.QSolar = qKoll;
      }
    }
  }

  SetKollTemp(c, s.QSolar);
  CalcRuecklaufTemp(c, f.QKollGemerkt, unten);
  NachheizungOben(c, oben, v);
  // The bottom node is the one whose temperature above 60 °C resets the counter.
  if (p.AntiLegionella) AntiLegionellaHeizung(c, oben, unten, v, unten);
}

void AnlageTWW4(SimContext& c) {
  auto& s = c.s;
  const auto& p = c.g.plant;
  const float qKoll = c.g.moment.QKoll;
  const float v = s.geo.SpKnotenVol1;
  float& oben = s.SpTemp[0];
  float& unten = s.SpTemp[1];
  // This store stands outdoors.
  const float m = VerlustUndZapfung(c, c.g.moment.AussenTemp, true);

  // Here the limit is tested on the bottom node, not on the top.
  if (qKoll > 0.0f && unten <= p.Maximaltemp) {
    UntenLaden(c, unten, oben, v, qKoll);
    s.QSolar = qKoll;
  }

  SetKollTemp(c, s.QSolar);
  CalcRuecklaufTemp(c, qKoll, unten);

  // SpTemp[2] and [3] hold the heater outlet. Example: Warmwassertemp 55 °C, a top at 40 °C, m 30
  // litres and v 100 give 15 K × 30 litres of heater energy.
  if (oben >= p.Minimaltemp) {
    s.SpTemp[2] = oben - 0.5f;
    s.QNachheiz = 0.0f;
  } else {
    s.SpTemp[2] = p.Warmwassertemp;
    s.QNachheiz = (p.Warmwassertemp - oben) * std::min(m, v) * kCWasser;
  }
  s.SpTemp[3] = s.SpTemp[2];
}

void AnlageTWW3(SimContext& c) {
  auto& s = c.s;
  auto& f = s.frame;
  const auto& p = c.g.plant;
  const float qKoll = c.g.moment.QKoll;
  const float vo = s.geo.SpObenVol;
  const float vu = s.geo.SpUntenVol;
  const float kw = p.Kaltwassertemp;
  float& oben = s.SpTemp[0];
  float& unten = s.SpTemp[1];

  // Each node loses in proportion to its share of the volume.
  const float ka = s.geo.SpFlaeche1 * p.SpeicherkWert * f.dt;
  // The 60/160 and 100/160 shares match the split of SpObenVol and SpUntenVol for BivSpTyp 3.
  BucheVerlust(s,
               KnotenVerlust(oben, f.TRaum, ka * 60.0f / 160.0f, vo) +
                   KnotenVerlust(unten, f.TRaum, ka * 100.0f / 160.0f, vu),
               true);
  s.QNachheiz = 0.0f;

  s.QWW = ZapfEnergie(c);
  if (s.QWW > 0.0f) {
    const float m = ZapfVolumen(c, s.QWW, oben);
    const float altOben = oben, altUnten = unten;
    auto pfropfen = [&](float x) {
      oben = PlugFlow(oben, unten, x, vo);
      unten = PlugFlow(unten, kw, x, vu);
    };
    auto ausSpeicher = [&] { return vo * kCWasser * (altOben - oben) + vu * kCWasser * (altUnten - unten); };
    float qs = 0.0f;
    if (unten < p.Minimaltemp) {
      // A top at or below the minimum has nothing to give; the heater serves the whole draw.
      if (oben > p.Minimaltemp) {
        // Here unten < Minimaltemp < oben, so the divisor is positive. Example: oben 60,
        // Minimaltemp 45, unten 30 and vo 60 give 15 × 60 / 30 = 30 litres.
        const float mMax = (oben - p.Minimaltemp) * vo / (oben - unten);
        if (m < mMax) {
          pfropfen(m);
          qs = s.QWW;
        } else {
          // The draw is capped: the top is pinned at the minimum, and qs is the heat the store
          // actually lost.
          oben = p.Minimaltemp;
          unten = PlugFlow(unten, kw, mMax, vu);
          qs = ausSpeicher();
        }
      }
    } else if (m < vo) {
      pfropfen(m);
      qs = s.QWW;
    } else {
      oben = altUnten;
      unten = PlugFlow(unten, kw, vo, vu);
      qs = ausSpeicher();
    }
    // The heater covers the rest. Its volume is computed at the set temperature and checked
    // against the bottom node.
    const float rest = s.QWW - qs;
    if (rest > 0.0f) {
      const float m2 = ZapfVolumen(c, rest, p.Warmwassertemp);
      PruefeDurchfluss(c, m2, vu);
      // Water above the set temperature needs no heater energy.
      s.QNachheiz = std::max(0.0f, (p.Warmwassertemp - unten) * std::min(m2, vu) * kCWasser);
      unten = PlugFlow(unten, kw, m2, vu);
    }
  }

  f.QKollGemerkt = qKoll;
  // The heat enters the bottom node and then mixes with the top by volume at a 5 K threshold.
  if (qKoll > 0.0f && oben < p.Maximaltemp) {
    unten += qKoll * f.dt / (kCWasser * vu);
    MischKnotenVol(unten, oben, vu, vo, 5.0f);
    s.QSolar = qKoll;
  }

  SetKollTemp(c, s.QSolar);
  CalcRuecklaufTemp(c, f.QKollGemerkt, unten);

  // The heater acts after loading, so solar heat is counted first.
  if (oben <= p.Minimaltemp) {
    s.QNachheiz += (p.Warmwassertemp - oben) * vo * kCWasser;
    oben = p.Warmwassertemp;
  }
}

}  // namespace tav
