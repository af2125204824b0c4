/*
 * Builds the printed system descriptions and the printed pool and ecology tables as TDruckBlock
 * content, leaving positions that depend on text width to the printer side. A Zeilen object
 * appends lines to one block, numbering them upward from a start line, and small helpers add
 * location, collector, orientation, store, demand and heating lines through it, so the order of
 * calls is the order on the page. The three description builders share the head lines and differ
 * in column stops, start line and the plant-type and heating lines. The two table builders fill
 * year totals only in copies of the result arrays, so g.results is never changed.
 */
#include "results/DruckSeiten.h"

#include <algorithm>
#include <cmath>

#include "foundation/PrintLayout.h"
#include "foundation/Sums.h"
#include "foundation/TavMathe.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"
#include "results/AnlageReport.h"
#include "results/ResultReports.h"

namespace tav {
namespace {

using F = TDruckFeld;

// Turns a month or table slot number (1..13 here) into an array index.
std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

// Comma-decimal text: width and decimals are narrowed to std::uint8_t and the value to float
// before FloatToCommaStr formats it.
std::string C(int w, int d, double x) {
  return FloatToCommaStr(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d), static_cast<float>(x));
}
// Point-decimal text, used for volumes, counts and temperatures.
std::string P(int w, int d, double x) { return FloatToPointStr(w, d, x); }
// Comma-decimal text aligned for table columns.
std::string A(int w, int d, double x) {
  return FloatToCommaStrAligned(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d), static_cast<float>(x));
}
// Whole degrees followed by "°C".
std::string Grad(double t) { return P(2, 0, t) + "°C"; }

// True only for a finite, non-zero divisor; NaN, infinity and 0 all give false, and the callers
// then print a dash field.
bool Teilbar(double d) { return std::isfinite(d) && d != 0.0; }

// Fixed labels of the three-coefficient characteristic.
constexpr const char* kN0 = "n0";
// Printed when KollK2 is non-zero, beside kN0 and kA2.
constexpr const char* kA1 = "a1";
constexpr const char* kA2 = "a2";
// Unit heading of every energy column in the tables.
constexpr const char* kKWh = "[kWh]";
// The ecology table's rules end this word's width past its last column, in every language.
constexpr const char* kEinsparungRegel = "einsparung";
// Shown for the daily litres when hot water is not warmer than cold water.
constexpr const char* kKeineLiter = "-";
// Heat of one litre of water per kelvin, kWh.
constexpr double kWasserKWhProLiterK = 0.001163;

// Lines of a description: the first one larger and raised, the others one below the other.
class Zeilen {
 public:
  // The reference means the block must outlive this object. erste is the number the first Neu
  // takes.
  Zeilen(TDruckBlock& b, int erste) : b_(b), zeile_(erste) {}
  // A new line; its texts follow with Feld.
  Zeilen& Neu() {
    // Each new line takes the next number, so lines follow without gaps. A new line is not raised
    // and has no fields.
    b_.Zeilen.push_back({zeile_++, false, {}});
    return *this;
  }
  // Neu must come first: the field goes into the last line of the block.
  Zeilen& Feld(int spalte, std::string text, bool fett = false, int groesse = 0) {
    b_.Zeilen.back().Felder.push_back({spalte, std::move(text), fett, groesse});
    return *this;
  }
  // A line of a bold label (":" appended) and its value in the first column.
  Zeilen& Label(const std::string& label, std::string wert) {
    // The label sits at the left margin and the value in column 0.
    return Neu().Feld(F::kRand, label + ":", true).Feld(0, std::move(wert));
  }
  // Lets a caller set Ausweich or Indiziert on a field after adding it.
  TDruckFeld& Letztes() { return b_.Zeilen.back().Felder.back(); }
  // "Projekt:" and the project name, 2 points larger, raised a third of a line.
  void Projekt(const std::string& name) {
    // Both the label and the name are drawn with Groesse 2.
    Neu().Feld(F::kRand, T(TX::Projekt) + ":", true, 2).Feld(0, name, false, 2);
    b_.Zeilen.back().Angehoben = true;
  }

 private:
  TDruckBlock& b_;
  int zeile_;
};

// Turns a brace list into the column positions of a block.
std::vector<int> Spalten(std::initializer_list<int> k) { return k; }

// Location and latitude; the latitude at column 1, or at 2 (and further right) when the name
// reaches column 1.
void Standort(Zeilen& z, const TavState& g, bool immerSpalte2) {
  const auto& p = g.plant;
  z.Label(T(TX::Standort), p.Standort);
  // The latitude has one decimal and gets the shading suffix when the sky map is active.
  z.Feld(immerSpalte2 ? 2 : 1, T(TX::geogrBreite) + ":" + C(5, 1, g.loc.GeoBreite) + "°" + VerschattungsZusatz(p));
  // If the location name reaches into the latitude's column, the latitude moves to column 2 rather
  // than sitting just after the name.
  z.Letztes().Ausweich = 2;
}

// The collector area with the module count (or the two fields' areas) 2 points smaller
// after it, and the collector's name in column 1.
void Kollektor(Zeilen& z, const PlantState& p) {
  const std::string m2 = T(TX::m_2);
  // East-west plants show the total area on the label line, then both fields' areas in
  // parentheses, 2 points smaller, directly after it.
  if (p.OstWestKollektor) {
    z.Label(T(TX::Kollektor), C(1, 2, p.KollektorFlaecheGesamt) + " " + m2);
    z.Feld(F::kDanach, "  (" + C(3, 1, p.KollektorFlaeche) + "+" + C(3, 1, p.KollektorFlaeche2) + ")", false, -2);
  } else {
    z.Label(T(TX::Kollektor), C(1, 2, p.KollektorFlaeche) + " " + m2);
    // A single field gets the module count only when ModulAnzahl finds one; for example 10 m² of
    // 2.5 m² modules gives a count of 4.
    if (std::string n = ModulAnzahl(p.KollektorFlaeche, p.KollModulFlaeche); !n.empty())
      z.Feld(F::kDanach, std::move(n), false, -2);
  }
  // The collector name goes in column 1 of the same line as the area.
  z.Feld(1, p.Kollektor);
}

// With KollK2 at zero it prints the two-value form (Eta0 and k-value); otherwise n0, a1 and a2,
// with a2 in W/(m²K²).
void Kennlinie(Zeilen& z, const PlantState& p) {
  const std::string m2 = T(TX::m_2);
  if (p.KollK2 == 0.0f)
    z.Label(T(TX::Kennlinie), T(TX::Eta0) + " = " + C(3, 3, p.KollEta0) + " / " + T(TX::kWert) + " = " +
                                  C(3, 3, p.KollK1) + " W/(" + m2 + "K)");
  else
    z.Label(T(TX::Kennlinie), std::string(kN0) + " = " + C(3, 3, p.KollEta0) + "   " + kA1 + " = " +
                                  C(3, 3, p.KollK1) + " W/(" + m2 + "K)   " + kA2 + " = " + C(4, 4, p.KollK2) +
                                  " W/(" + m2 + "K²)");
}

void Ausrichtung(Zeilen& z, const PlantState& p) {
  // Mounting 1 prints tilt and azimuth, both fields' values for east-west plants. Mountings 2 and
  // 3 print one angle with an axis text, and 4 prints only a text. Any other value adds no line.
  switch (p.KollektorMontage) {
    case 1:
      if (p.OstWestKollektor) {
        z.Label(T(TX::Neigung), C(5, 1, p.KollektorNeigung) + "/" + C(1, 1, p.KollektorNeigung2) + "°");
        z.Feld(1, T(TX::Azimut) + ": " + C(1, 1, p.KollektorAzimut) + "/" + C(1, 1, p.KollektorAzimut2) + "°");
      } else {
        z.Label(T(TX::Neigung), C(1, 1, p.KollektorNeigung) + "°");
        z.Feld(1, T(TX::Azimut) + ": " + C(1, 1, p.KollektorAzimut) + "°");
      }
      break;
    case 2:
      z.Label(T(TX::Neigung), C(1, 1, p.KollektorNeigung) + "°, " + T(TX::VerAchs));
      break;
    case 3:
      z.Label(T(TX::Azimut), C(1, 1, p.KollektorAzimut) + "°, " + T(TX::HorAchs));
      break;
    case 4:
      z.Label(T(TX::KollAusrichtung), T(TX::AutoNach));
      break;
    default:
      break;
  }
}

// Upper and lower store temperatures, whole degrees.
std::string TZeile(const PlantState& p) {
  return "max. " + P(2, 0, p.Maximaltemp) + "°C / min. " + P(2, 0, p.Minimaltemp) + "°C";
}

// A named store with its volume in column 1 (n stores: "n x V/n"), an unnamed one with the
// volume alone.
void BenannterSpeicher(Zeilen& z, const PlantState& p, const std::string& label) {
  // A count of 0 or less is treated as one store, which also keeps the division by n defined.
  const int n = std::max<int>(p.SpeicherAnz, 1);
  const std::string liter = " " + T(TX::Liter);
  // An unnamed store shows only its total volume, never split by count.
  if (p.SpeicherName.empty()) {
    z.Label(label, P(1, 0, p.Speicher1vol) + liter);
    return;
  }
  z.Label(label, p.SpeicherName);
  // Several stores split the total volume: 3 stores with Speicher1vol 900 print "3 x 300" and the
  // litre text.
  z.Feld(1, n == 1 ? P(1, 0, p.Speicher1vol) + liter : P(1, 0, n) + " x " + P(1, 0, p.Speicher1vol / n) + liter);
}

void Speicher(Zeilen& z, const PlantState& p) {
  const std::string liter = " " + T(TX::Liter);
  const double v1 = p.Speicher1vol, v2 = p.Speicher2vol;
  const int n = std::max<int>(p.SpeicherAnz, 1);
  // The plant type chooses the store layout. Types 1–3 get one store and a temperature line, 4
  // gets two stores (the second a preheating store), 5 a cascade, 6 a combined buffer, 7 a
  // hot-water store and a buffer, and 8 a buffer. Other types add no store lines.
  switch (p.AnlagenTypNr) {
    case 1:
    case 2:
    case 3:
      BenannterSpeicher(z, p, T(TX::Speicher));
      z.Neu().Feld(0, TZeile(p));
      break;
    case 4:
      z.Label(T(TX::Speicher) + " 1", P(6, 0, v1) + liter + " ").Feld(1, T(TX::Temperatur) + " :").Feld(2, TZeile(p));
      z.Label(T(TX::Speicher) + " 2", P(1, 0, v2) + liter + "   (" + T(TX::Vorwaermspeicher) + ")")
          .Feld(2, "max. " + Grad(p.Maximaltemp2));
      break;
    case 5:
      // Cascade type 13 prints two stores, the boiler-side one with its minimum and the solar one
      // with its maximum. Any other cascade type prints the solar store and a flow heater.
      if (p.KaskadeTyp == 13) {
        z.Label(T(TX::Speicher) + " 1", P(1, 0, v1) + liter)
            .Feld(1, "min. " + Grad(p.Minimaltemp))
            .Feld(2, "(" + T(TX::Boiler) + ", " + T(TX::kesselseitig) + ")");
        z.Label(T(TX::Speicher) + " 2", P(1, 0, v2) + liter)
            .Feld(1, "max. " + Grad(p.Maximaltemp))
            .Feld(2, "(" + T(TX::Solarspeicher) + ")");
      } else {
        // The solar store of this cascade is no boiler: the heater is a flow heater.
        z.Label(T(TX::Solarspeicher), P(1, 0, v2) + liter).Feld(1, "max. " + Grad(p.Maximaltemp));
        z.Label(T(TX::Durchlauferhitzer), T(TX::TempAbk)).Feld(1, "min. " + Grad(p.Minimaltemp));
      }
      break;
    case 6: {
      // The combined buffer shows v1 + v2 with the heating and hot-water text. A named buffer with
      // n stores splits each part by n, for example 3 x [200 + 400].
      const std::string ltr = " " + T(TX::LtrAbk), hw = T(TX::Heiz_Warmwasser);
      if (p.SpeicherName.empty())
        z.Label(T(TX::Kombipuffer), P(1, 0, v1) + " + " + P(3, 0, v2) + ltr + " (" + hw + ")");
      else if (n == 1)
        z.Label(T(TX::Kombipuffer), p.SpeicherName + "  (" + P(1, 0, v1) + " + " + P(1, 0, v2) + ltr + " " + hw + ")");
      else
        z.Label(T(TX::Kombipuffer), p.SpeicherName + "  (" + P(1, 0, n) + " x [" + P(1, 0, v1 / n) + " + " +
                                        P(1, 0, v2 / n) + ltr + " " + hw + "])");
      z.Neu().Feld(0, TZeile(p));
      break;
    }
    case 7:
      z.Label(T(TX::WWspeicher), P(6, 0, v1) + liter).Feld(1, T(TX::Temperatur) + " :").Feld(2, TZeile(p));
      z.Label(T(TX::Pufferspeicher), P(2, 0, v2) + liter).Feld(2, "max. " + Grad(p.Maximaltemp2));
      break;
    case 8:
      // The minimum printed for this buffer is the hot-water temperature plus FWEdTmin: 50 °C and
      // 5 K give "55°C".
      BenannterSpeicher(z, p, T(TX::Pufferspeicher));
      // The fresh-water module needs the store FWEdTmin above the hot-water temperature.
      z.Neu().Feld(0, T(TX::Temperatur) + " : max. " + Grad(p.Maximaltemp) + " / min. " +
                          Grad(double(p.Warmwassertemp) + p.FWEdTmin));
      break;
    default:
      break;
  }
  // The anti-legionella line appears only for types 1–4, type 7 and cascade type 13, and only when
  // AntiLegionella is set.
  const bool mitSchaltung = (p.AnlagenTypNr >= 1 && p.AnlagenTypNr <= 4) || p.AnlagenTypNr == 7 ||
                            (p.AnlagenTypNr == 5 && p.KaskadeTyp == 13);
  if (p.AntiLegionella && mitSchaltung) z.Neu().Feld(0, T(TX::AntiLegionella));
}

void Waermebedarf(Zeilen& z, const PlantState& p, const std::string& gleich) {
  // Computed in double so that the integer hot-water temperature minus the cold-water temperature
  // keeps its fraction.
  const double dT = double(p.Warmwassertemp) - p.Kaltwassertemp;
  // Litres per day are Wh per day divided by dT · 1.163 Wh per litre and kelvin. For example, 5814
  // Wh at dT = 45 K gives 111 l. A dT of 0 or less prints "-".
  const std::string liter =
      dT > 0.0 ? P(2, 0, p.Warmwasserverbrauch / (dT * kWasserKWhProLiterK * 1000.0)) : kKeineLiter;
  // Wh per day becomes kWh with two decimals. gleich follows the unit, so the litre figure in
  // column 1 reads as its equal.
  z.Label(T(TX::Waermebedarf), C(2, 2, p.Warmwasserverbrauch / 1000.0) + " " + T(TX::kWhproTag) + gleich)
      .Feld(1, liter + " " + T(TX::LiterproTag) + " " + T(TX::von) + " " + P(2, 0, p.Kaltwassertemp) + "°C " +
                   T(TX::auf) + " " + Grad(p.Warmwassertemp));
}

// The outside-temperature condition for solar heating, with the heating limit temperature.
std::string Aussen(const PlantState& p) { return T(TX::bei_T_aussen) + " < " + Grad(p.Heizgrenztemp); }

// The heat demand and the heating circuit of the heating plants 6 to 8, printed whatever its
// design load.
void Heizkreis(Zeilen& z, const PlantState& p) {
  // Annual heat demand, Wh converted to kWh without decimals, on an unlabelled line.
  z.Neu().Feld(0, C(1, 0, p.Heizwaermebedarf / 1000.0) + " " + T(TX::kWhproJahr) + " " + T(TX::HeizWaermebedarf));
  // Flow and return temperatures HeizTvor100/HeizTrck100, and the design load HeizQnorm in kW at
  // the design temperature HeizTnorm.
  z.Label(T(TX::Solares_Heizen), Aussen(p) + " ")
      .Feld(1, T(TX::Heizkreis) + ": " + P(2, 0, p.HeizTvor100) + "/" + P(2, 0, p.HeizTrck100) + "°C, " +
                   P(2, 0, p.HeizQnorm / 1000.0) + " kW " + T(TX::bei) + " " + Grad(p.HeizTnorm));
}

void HeizungBilanz(Zeilen& z, const PlantState& p) {
  // Type 2 prints only the heating-function condition. Type 3 prints demand, exchanger power and
  // condition. Types 6–8 print the heating circuit. Any other type prints nothing.
  switch (p.AnlagenTypNr) {
    case 2:
      z.Label(T(TX::Heizfunktion), Aussen(p) + " " + T(TX::und) + " " + T(TX::T_sp) + " > " + Grad(p.MaxTempWinter));
      break;
    case 3:
      z.Neu().Feld(0, C(1, 0, p.Heizwaermebedarf / 1000.0) + " " + T(TX::kWhproJahr) + " " + T(TX::HeizWaermebedarf));
      z.Label(T(TX::Heizleistung), P(4, 0, p.Heiztauscherleistung / 1000.0) + " kW " + T(TX::bei) + " dT = " +
                                       P(2, 0, p.HeiztauscherDeltaT) + " K " + T(TX::PrimSek) + ", " + P(4, 0, p.Heiztemp) +
                                       "°C " + T(TX::imSekRuecklauf));
      z.Label(T(TX::Heizfunktion), Aussen(p) + "  " + T(TX::und) + " " + T(TX::T_spu) + " > " + Grad(p.MaxTempWinter));
      break;
    case 6:
    case 7:
    case 8:
      Heizkreis(z, p);
      break;
    default:
      break;
  }
}

// The head both small-line descriptions share: project, location, collector, (the
// characteristic on the energy page) and orientation.
void Kopfzeilen(Zeilen& z, const TavState& g, bool bilanz) {
  // On the energy page the latitude prefers column 1 and the characteristic line is added. On the
  // ecology page the latitude always starts at column 2.
  z.Projekt(g.plant.ProjektName);
  Standort(z, g, !bilanz);
  Kollektor(z, g.plant);
  if (bilanz) Kennlinie(z, g.plant);
  Ausrichtung(z, g.plant);
}

// Indexed with plant type minus 1. Callers check that the type lies in 1..8 first.
constexpr TX kAnlagenNamen[] = {TX::Anlage1, TX::Anlage2, TX::Anlage3, TX::Anlage4,
                                TX::Anlage5, TX::Anlage6, TX::Anlage7, TX::Anlage8};

}  // namespace

TDruckBlock DruckAnlageBilanz(const TavState& g) {
  const auto& p = g.plant;
  TDruckBlock b;
  b.Tab = Spalten({90, 185, 250, 270, 310});
  b.Klein = true;
  Zeilen z(b, 9);
  Kopfzeilen(z, g, true);
  // An unknown type keeps the "Anlagentyp" label with an empty value.
  const bool bekannt = p.AnlagenTypNr >= 1 && p.AnlagenTypNr <= 8;
  z.Label(T(TX::Anlagentyp), bekannt ? PlantTypeText(p, Texts(), true) : std::string());
  Speicher(z, p);
  // " =" here; the ecology page passes "  =".
  Waermebedarf(z, p, " =");
  // Heating lines only while SolHeizung is set.
  if (p.SolHeizung) HeizungBilanz(z, p);
  return b;
}

TDruckBlock DruckAnlagePool(const TavState& g) {
  const auto& p = g.plant;
  TDruckBlock b;
  b.Tab = Spalten({96, 185});
  Zeilen z(b, 10);
  z.Projekt(p.ProjektName);
  // Direct or indirect pool heat exchanger, ampersands removed from the form text, as one bold
  // line at the margin.
  z.Neu().Feld(F::kRand, T(TX::PoolWT) + " " + RemoveAmpersands(T(p.PoolWTdir ? TX::FormAnlageWTdirekt : TX::FormAnlageWTindirekt)),
               true);
  Kollektor(z, p);
  Ausrichtung(z, p);
  z.Label(T(TX::Poolinhalt), C(1, 1, p.PoolVol) + " m³");
  // TagDatum prints a dash for a day outside 1..366.
  z.Label(T(TX::Nutzung_vom), TagDatum(p.PoolStart) + "  " + T(TX::bis) + "   " + TagDatum(p.PoolEnde));
  z.Label(T(TX::Pooltemperatur), C(1, 0, p.PoolTemp) + "°");
  // In languages whose label is wider than the first column the value follows the label.
  z.Label(T(TX::Mindesttemperatur) + " " + T(TX::im_Speicher), C(1, 1, p.PoolSpminTemp) + "°C");
  return b;
}

TDruckBlock DruckAnlageOeko(const TavState& g) {
  const auto& p = g.plant;
  TDruckBlock b;
  b.Tab = Spalten({87, 175, 250, 270});
  b.Klein = true;
  Zeilen z(b, 9);
  Kopfzeilen(z, g, false);
  const int typ = p.AnlagenTypNr;
  // Full plant names from kAnlagenNamen rather than PlantTypeText; an unknown type leaves the
  // value empty.
  z.Label(T(TX::Anlagentyp), typ >= 1 && typ <= 8 ? T(kAnlagenNamen[typ - 1]) : std::string());
  Waermebedarf(z, p, "  =");
  if (p.SolHeizung) {
    if (typ == 2)
      z.Label(T(TX::Heizfunktion), Aussen(p) + " " + T(TX::und) + "  " + T(TX::T_sp) + " > " + Grad(p.MaxTempWinter));
    else if (typ == 3)
      z.Label(T(TX::Solares_Heizen), TextMit(TX::AufTemperaturniveau, {Grad(p.Heiztemp)}) + ", " + Aussen(p) + " " +
                                         T(TX::und) + " " + T(TX::T_spu_kurz) + " > " + Grad(p.MaxTempWinter));
    else if (typ >= 6 && typ <= 8)
      Heizkreis(z, p);
  }
  // The conventional energy carrier and, on the next line, its kWh and kg CO2 per unit.
  z.Label(T(TX::KonvEnergie), p.konvEnergie);
  z.Neu().Feld(0, "1 " + p.konvEinheit + " = " + C(1, 1, p.konvKWhinEinheit) + " kWh " + T(TX::Nutzenergie) + " " +
                      T(TX::und) + " " + C(1, 2, p.konvCO2inEinheit) + " kg " + T(TX::CO2Belastung));
  // Marked because the CO2 text may hold subscript or superscript parts.
  z.Letztes().Indiziert = true;
  // Efficiencies for winter, spring/autumn and summer, in whole per cent.
  z.Label(T(TX::Nutzungsgrad), P(2, 0, p.konvNutzgradWinter) + "% / " + P(2, 0, p.konvNutzgradFruehlingHerbst) +
                                   "% / " + P(2, 0, p.konvNutzgradSommer) + "%")
      .Feld(1, T(TX::beiBetriebinWFHS));
  z.Neu().Feld(0, T(TX::Winter5Sommer15), false, -2);
  return b;
}

TDruckBlock DruckPoolBilanz(const TavState& g, int startZeile) {
  const auto& p = g.plant;
  ResultState res = g.results;  // the year sums go into the copy
  CalcYearSums(res);
  const bool H = p.SolHeizung;
  TDruckBlock b;
  // Four stops with heating, three without; the columns take their indices in the order they are
  // added.
  b.Tab = H ? Spalten({65, 130, 185, 250}) : Spalten({65, 130, 190});
  const std::string kelvin = "[" + T(TX::KelvinproTag) + "]";
  TDruckFeldZeile kopf{startZeile, false, {}}, einheit{startZeile + 1, false, {}};
  int s = 0;
  // Adds one heading and its unit at column s and advances s, so afterwards s is the column count.
  const auto spalte = [&](TX titel, const std::string& e) {
    kopf.Felder.push_back({s, T(titel), true});
    einheit.Felder.push_back({s++, e});
  };
  spalte(TX::TabPool, kKWh);
  if (H) spalte(TX::TabHeizung, kKWh);
  spalte(TX::TabTrinkwasser, kKWh);
  spalte(TX::TabErwaermung, kelvin);
  b.Zeilen = {kopf, einheit};

  // Wh that warm the whole pool by one kelvin; no volume leaves the warming empty.
  const double waermekap = p.PoolVol * 1000.0 * g.moment.cWasser;
  // Decimals of the warming column: 3 with heating, 2 without.
  const int breite = H ? 3 : 2;
  // Slots 1..12 are the months and 13 the year, drawn on lines startZeile+2 to startZeile+14.
  for (int m = 1; m <= 13; ++m) {
    const double Pw = res.PoolWaermeMonat[Idx(m)], Hz = res.SolHeizenMonat[Idx(m)];
    // The year row divides by 365 days.
    const double tage = m <= 12 ? MonatsTage[Idx(m)] : 365.0;
    TDruckFeldZeile z{startZeile + 1 + m, false, {{F::kRand, Texts().Monatsnamen[Idx(m)] + ":"}}};
    int c = 0;
    z.Felder.push_back({c++, A(6, 0, Pw / 1000.0), true});
    if (H) z.Felder.push_back({c++, A(7, 0, Hz / 1000.0)});
    // Hot water is what the solar yield leaves after pool and heating heat.
    z.Felder.push_back({c++, A(7, 0, (res.SolarertragMonat[Idx(m)] - Pw - Hz) / 1000.0)});
    // Mean daily warming in K: 900 kWh in a 31-day month on 58,150 Wh/K gives about 0.50. Without
    // a capacity it prints a dash field.
    z.Felder.push_back({c++, Teilbar(waermekap) ? A(breite, 1, SafeDiv(Pw / tage, waermekap)) : LeerFeld(3, 1)});
    b.Zeilen.push_back(std::move(z));
  }
  const std::string spez = T(TX::SpezKollErtrag) + ": ";
  const double flaeche = p.KollektorFlaecheGesamt;
  // Specific yield on startZeile+16: year yield in Wh divided by area · 1000, in kWh/m², bold. A
  // zero area prints a dash field.
  b.Zeilen.push_back({startZeile + 16, false,
                      {{F::kRand, spez},
                       {F::kDanach,
                        Teilbar(flaeche) ? FloatToPointStr(5, 0, SafeDiv(res.SolarertragMonat[13], flaeche * 1000.0)) +
                                               " kWh/" + T(TX::m_2)
                                         : LeerFeld(5),
                        true}}});
  // Rules at the January line and at the year line.
  b.Regeln = {startZeile + 2, startZeile + 14};
  // The rules end RegelText's width past the last column.
  b.RegelSpalte = s - 1;
  b.RegelText = kelvin;
  return b;
}

TDruckBlock DruckOekoBilanz(const TavState& g) {
  constexpr int start = 20;
  const auto& p = g.plant;
  // Slot 13 as the sum of the months, in a copy.
  TMonatsArray ertrag = g.results.SolarertragMonat, einsparung = g.results.BrennstoffMonat;
  // The year slot is rebuilt as the sum of the twelve months in the copies, whatever the state
  // held there.
  ertrag[13] = einsparung[13] = 0.0f;
  for (int m = 1; m <= 12; ++m) {
    ertrag[13] += ertrag[Idx(m)];
    einsparung[13] += einsparung[Idx(m)];
  }
  const double kwh = p.konvKWhinEinheit, co2 = p.konvCO2inEinheit;
  // The CO2 column appears only when the year saving times kg CO2 per unit is non-zero.
  const bool mitCO2 = double(einsparung[13]) * co2 != 0.0;
  // A carrier with exactly 1 kWh per unit is counted in kWh and gets no unit column.
  const bool mitEinheit = kwh != 1.0;

  TDruckBlock b;
  b.Tab = Spalten({65, 130, 190, 270});
  TDruckFeldZeile k1{start, false, {{0, T(TX::TabSolarertrag_a), true}, {1, T(TX::TabEnergieeinsp_a), true}}};
  TDruckFeldZeile k2{start + 1, false, {{0, T(TX::TabSolarertrag_b), true}, {1, T(TX::TabEnergieeinsp_b), true}}};
  TDruckFeldZeile e{start + 2, false, {{0, kKWh}, {1, kKWh}}};
  if (mitEinheit) e.Felder.push_back({2, "[" + p.konvEinheit + "]"});
  if (mitCO2) {
    // The fifth value marks the CO2 heading as Indiziert.
    k1.Felder.push_back({3, T(TX::CO2idx) + "-", true, 0, true});
    k2.Felder.push_back({3, T(TX::TabEinsparung_b), true});
    e.Felder.push_back({3, "[kg]"});
  }
  b.Zeilen = {k1, k2, e};
  for (int m = 1; m <= 13; ++m) {
    // Saving in kWh for the month or, in slot 13, for the year.
    const double S = einsparung[Idx(m)] / 1000.0;
    TDruckFeldZeile z{start + 2 + m, false, {{F::kRand, Texts().Monatsnamen[Idx(m)] + ":"}}};
    z.Felder.push_back({0, A(8, 1, ertrag[Idx(m)] / 1000.0)});
    z.Felder.push_back({1, A(8, 1, S)});
    // A carrier without its kWh per unit leaves its units and its CO2 empty.
    if (mitEinheit) z.Felder.push_back({2, Teilbar(kwh) ? A(7, 1, SafeDiv(S, kwh)) : LeerFeld(7, 1), true});
    // For example, 1200 kWh saved with 10 kWh and 2.7 kg CO2 per unit gives 120 units and 324 kg.
    if (mitCO2) z.Felder.push_back({3, Teilbar(kwh) ? A(7, 1, SafeDiv(S, kwh) * co2) : LeerFeld(7, 1)});
    b.Zeilen.push_back(std::move(z));
  }
  // Rules at the January line (start+3) and the year line (start+15); they end the width of
  // "einsparung" past column 3.
  b.Regeln = {start + 3, start + 15};
  b.RegelSpalte = 3;
  b.RegelText = kEinsparungRegel;
  return b;
}

}  // namespace tav
