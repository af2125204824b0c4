/*
 * Plant dialog arithmetic with no widgets and no shared state: water energy conversions at water's
 * specific heat, the fresh-water station at fixed temperatures, the insulation slider, a scan of
 * daily temperatures for the pool season, the heating demand check against a climate callback, and
 * what each plant type shows. Nothing is kept between calls.
 */
#include "planning/AnlageRechnen.h"

#include <algorithm>
#include <cmath>

#include "foundation/TavUtil.h"
#include "foundation/TavVar.h"

namespace tav {

namespace {
// Dividing kJ by 3600 gives kWh.
constexpr double kWasser = 4.1868;  // kJ/(kg K)
}

std::optional<double> LiterZuKWh(double liter, double warm, double kalt) {
  // The negated comparison also rejects NaN temperatures.
  if (!(warm > kalt)) return std::nullopt;
  return (warm - kalt) * kWasser * liter / 3600.0;
}

std::optional<double> KWhZuLiter(double kwh, double warm, double kalt) {
  if (!(warm > kalt)) return std::nullopt;
  return kwh * 3600.0 / kWasser / (warm - kalt);
}

// Example: 10000 W gives 36000 kJ/h, about 8598 kg/h, 143.3 kg/min, and at 35 K about 4.09 l/min.
double FWELiterProMin(double watt) { return watt / 1000.0 * 3600.0 / kWasser / 60.0 / 35.0; }

double FWEWatt(double literProMin, double kaltwasser) {
  return literProMin * 1000.0 * 60.0 * kWasser / 3600.0 * (45.0 - kaltwasser);
}

int DaemmungPosition(double kWert) {
  // Example: k 0.3 gives (1.3 - 0.3) * 20 = 20; k 1.3 gives 0, clamped to 1. DaemmungKWert inverts
  // this only within 1..24.
  return std::clamp(static_cast<int>(std::lround((1.3 - kWert) * 20.0)), 1, 24);
}

double DaemmungKWert(int position) { return 1.3 - position / 20.0; }

std::pair<int, int> PoolSaison(const std::function<float(int)>& temperatur, float schwelle) {
  auto warm = [&](int d) { return temperatur(d) > schwelle; };
  // A day exactly at schwelle is neither warm nor cold: it extends a season but never starts one.
  auto kalt = [&](int d) { return temperatur(d) < schwelle; };
  // The season running forwards from its first warm day.
  auto endeAb = [&](int start) {
    for (int d = start + 1; d <= 365; ++d)
      if (kalt(d)) return d - 1;
    return 365;
  };
  int start = 0;
  // Day 365 never starts a season.
  for (int d = 1; d <= 364 && start == 0; ++d)
    if (warm(d)) start = d;
  if (start == 0) return {365, 365};
  const int ende = endeAb(start);
  // Only the first warm day after the first season is tried. If its season reaches day 365, it is
  // paired with the first season's end, giving start > end.
  if (start == 1 && ende < 365) {
    // Warm at the new year: a later season that lasts to the year's end is the same season.
    for (int d = ende + 1; d <= 364; ++d) {
      if (!warm(d)) continue;
      if (endeAb(d) == 365) return {d, ende};
      break;
    }
  }
  return {start, ende};
}

HeizPruefung PruefeHeizbedarf(double qnW, double qaKWh,
                              const std::function<double(double)>& jahresbedarfWh, bool heizkreis) {
  HeizPruefung r;
  if (qnW > 0.0) {
    r.knopfAktiv = true;
    if (qaKWh == 0.0 && !heizkreis) return r;  // no power field to set: nothing to compare
    // The demand in kWh, rounded to tens: 12345678 Wh gives 1235 * 10 = 12350 kWh.
    double qc = std::round(jahresbedarfWh(qnW) / 10000.0) * 10.0;
    if (std::abs(qc - qaKWh) > 0.5 * qaKWh) {
      r.warnung = true;
      const double qn = qc > 0.0 ? qaKWh / qc * qnW : 0.0;
      r.qnormKW = qn / 1000.0;
      // With qc set to the typed demand, a warning always ends green.
      qc = qaKWh;
    }
    r.farbe = std::abs(qc - qaKWh) > 0.25 * qaKWh ? HeizFarbe::Rot : HeizFarbe::Gruen;
    return r;
  }
  if (qaKWh > 0.0) {
    r.knopfAktiv = true;
    const double jahr = jahresbedarfWh(1000.0);
    // Example: 2000000 Wh for a 1000 W design and 10000 kWh typed gives 5 kW.
    r.qnormKW = jahr > 0.0 ? qaKWh / jahr * 1000.0 : 0.0;
  }
  return r;
}

double SparFaktor(int nutzgrad) {
  // 50 % gives 2.0; 25 % gives 4, capped to 3; zero or negative efficiency also ends at the cap.
  const double f = nutzgrad <= 0 ? 1000.0 : 100.0 / nutzgrad;
  return std::min(f, 3.0);
}

int NutzgradBeiTemperatur(float temp, int winter, int fruehlingHerbst, int sommer) {
  // Exactly 5 and 15 °C count as spring or autumn.
  if (temp < 5.0f) return winter;
  if (temp > 15.0f) return sommer;
  return fruehlingHerbst;
}

std::string ViertelstundeText(int i) {
  auto hMin = [](double stunden) {
    // The epsilon keeps floor from dropping a whole hour through rounding error.
    const int h = static_cast<int>(std::floor(stunden + 1e-9));
    const int min = static_cast<int>(std::lround((stunden - h) * 60.0));
    // Minutes are packed as hundredths so the number prints as h.mm.
    return FloatToPointStr(1, 2, h + min / 100.0);
  };
  return hMin(i / 4.0 - 0.25) + " - " + hMin(i / 4.0) + " h";
}

AnlageSicht SichtFuer(const PlantState& p) {
  AnlageSicht s;
  switch (p.AnlagenTypNr) {
    case 1:
      s.anzahl = true;
      // BivSpTyp 0 shows pool, anti-legionella and electric; 2 hides electric; 1 shows electric
      // only.
      s.pool = s.antiLeg = p.BivSpTyp == 0 || p.BivSpTyp == 2;
      s.elektro = p.BivSpTyp == 0 || p.BivSpTyp == 1;
      s.thermosiphon = p.BivSpTyp == 4;
      if (s.thermosiphon) s.antiLeg = false;
      break;
    case 2:
      s.temp2 = s.heizgrenze = s.anzahl = true;
      break;
    case 3:
      s.temp2 = s.heizgrenze = s.anzahl = s.gruppe5 = s.solHeiz = true;
      break;
    case 4:
      s.antiLeg = s.maxTemp2 = s.speicher2 = true;
      s.labelSp2 = TX::FormAnlageLabel26a;
      break;
    case 5:
      s.antiLeg = s.speicher2 = s.kaskade = true;
      s.durchlauf = p.KaskadeTyp == 14;
      if (s.durchlauf) s.antiLeg = false;
      s.labelSp1 = TX::FormAnlageLabel23b;
      s.labelSp2 = TX::FormAnlageLabel26a;
      break;
    case 6:
      s.heizgrenze = s.speicher2 = s.anzahl = s.gruppe6 = s.solHeiz = s.kombi = true;
      // KombiSpTyp 12 hides the pool and gives five connection items.
      s.pool = p.KombiSpTyp != 12;
      s.labelSp1 = TX::FormAnlageLabel23c;
      s.labelSp2 = TX::FormAnlageLabel26b;
      if (p.KombiSpTyp == 12) s.hkItems = 5;
      break;
    case 7:
      s.maxTemp2 = s.heizgrenze = s.speicher2 = s.gruppe6 = s.solHeiz = true;
      s.labelSp2 = TX::FormAnlageLabel26c;
      break;
    case 8:
      s.fwe = s.heizgrenze = s.pool = s.gruppe6 = s.anzahl = s.solHeiz = true;
      // Type 8 also hides fields that are shown by default.
      s.stuetzTemp = s.kaltEditierbar = s.lowFlow = false;
      s.labelSp1 = TX::FormAnlageLabel26c;
      break;
    default:
      break;
  }
  return s;
}

int GesamtVolumen(int typ, int anzahl, int v1, int v2) {
  // Example: type 4, 2 stores of 300 and 200 l gives 1000 l; types 1, 2 and 7 count V1 only.
  const bool zwei = typ == 3 || typ == 4 || typ == 5 || typ == 6 || typ == 8;
  return anzahl * (v1 + (zwei ? v2 : 0));
}

std::string HeizerBildName(const std::string& name) {
  // Both sides are upper-cased, so codes match anywhere in the name regardless of case.
  const std::string text = UpperCaseText(name);
  const auto hat = [&](std::size_t i) {
    for (std::string_view code : HeizerKennung[i])
      if (text.find(UpperCaseText(code)) != std::string::npos) return true;
    return false;
  };
  // Order decides ties: the first code group wins over all others, and a name with codes of the
  // second and third groups gives WQ3.
  if (hat(0)) return "WQ1";
  if (hat(1) && !hat(2)) return "WQ2";
  if (hat(2)) return "WQ3";
  if (hat(3)) return "WQ4";
  return {};
}

}  // namespace tav
