/*
 * Builds the plant summary as a TReport of text lines: project, location, collector with its
 * characteristic and orientation, plant type, stores, hot-water demand and, when solar heating is
 * on, the heating lines. Writer carries the current bold/underline state, and every line added
 * afterwards takes that state, so the order of Style and Line calls decides the emphasis.
 * StoreLines and HeatingLines each switch on AnlagenTypNr and write their lines through the same
 * Writer. ModulAnzahl stands apart and formats a module-count suffix for an area.
 */
#include "results/AnlageReport.h"

#include <algorithm>
#include <cmath>

#include "foundation/Messages.h"
#include "foundation/Sums.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"

namespace tav {

namespace {

// Texts without a key of their own.
constexpr const char* kTypUnbekannt = "A_Typ unbekannt";
// Coefficient labels used only in the quadratic characteristic line, when KollK2 is not 0.
constexpr const char* kN0 = "n0";
constexpr const char* kA1 = "a1";
constexpr const char* kA2 = "a2";
// Fixed parts of the fresh-water module line in StoreLines (type 8).
constexpr const char* kFrischwasserTemps = " 10 -> 45°C ";
constexpr const char* kFrischwasserVorlauf = " 55°C ";
// Shown in place of the daily litres when hot water is not warmer than cold water.
constexpr const char* kKeineLiter = "-";

// Screen tab stops; in print mode each is multiplied by kDruckTabFaktor and truncated, e.g. 90
// becomes 112 and 175 becomes 218.
constexpr int kTabStops[] = {90, 175, 235, 290};
constexpr double kDruckTabFaktor = 1.25;
// The location column is filled with blanks to this many characters.
constexpr std::size_t kStandortBreite = 15;
// Heat of one litre of water per kelvin, kWh.
constexpr double kWasserKWhProLiterK = 0.001163;

// C and A narrow width and decimals to std::uint8_t and the value to float before formatting; P
// passes them through unchanged.
std::string C(int w, int d, double x) {
  return FloatToCommaStr(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d),
                         static_cast<float>(x));
}
std::string P(int w, int d, double x) { return FloatToPointStr(w, d, x); }
std::string A(int w, int d, double x) {
  return FloatToCommaStrAligned(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d),
                                static_cast<float>(x));
}

// Appends lines in the emphasis set last, as a rich-text control's selection does.
class Writer {
 public:
  // Holds a reference only, so the report must outlive the Writer.
  explicit Writer(TReport& r) : r_(r) {}
  // underline defaults to false, so Style(true) after the underlined heading gives bold without
  // underline.
  void Style(bool bold, bool underline = false) {
    bold_ = bold;
    underline_ = underline;
  }
  void Line(const std::string& text) { AddLine(r_, text, bold_, underline_); }

 private:
  TReport& r_;
  bool bold_ = false;
  bool underline_ = false;
};

// Lines of the stores, by plant type.
void StoreLines(const PlantState& p, Writer& w) {
  // The dialog allows one to three stores; fewer counts as one.
  const int n = std::max<int>(p.SpeicherAnz, 1);
  // v1 is the total volume; with n stores each store is shown as v1 / n, e.g. 900 litres and 3
  // stores print "3 x 300".
  const double v1 = p.Speicher1vol;
  const double v2 = p.Speicher2vol;
  const std::string liter = T(TX::Liter);
  // The temperature column of the two-store and buffer lines.
  const auto tcol = [](double tmax, const std::string& tmin) {
    // The min part is appended only for a non-empty tmin; the buffer line of type 7 passes "" and
    // so shows only the maximum.
    return T(TX::Temperatur) + " : max. " + P(2, 0, tmax) + "°C" +
           (tmin.empty() ? std::string() : " / min. " + tmin + "°C");
  };
  const std::string tmin = P(2, 0, p.Minimaltemp);
  const std::string t1 =
      T(TX::Temperatur) + ":\tmax. " + P(2, 0, p.Maximaltemp) + "°C / min. " + tmin + "°C";
  // Types 1 to 3 share one single-store layout; any type outside 1 to 8 writes no store line and
  // shows a message instead.
  switch (p.AnlagenTypNr) {
    case 1:
    case 2:
    case 3: {
      const std::string head = T(TX::Speicher) + ":\t";
      if (p.SpeicherName.empty())
        w.Line(head + P(2, 0, v1) + " " + liter);
      else if (n == 1)
        w.Line(head + p.SpeicherName + "\t(" + P(2, 0, v1) + " " + liter + ")");
      else
        w.Line(head + p.SpeicherName + "\t(" + P(1, 0, n) + " x " + P(1, 0, v1 / n) + " " +
               liter + ")");
      w.Line(t1);
      break;
    }
    case 4:
      w.Line(T(TX::Speicher) + " 1:\t" + P(2, 0, v1) + " " + liter + " \t" +
             tcol(p.Maximaltemp, tmin));
      w.Line(T(TX::Speicher) + " 2:\t" + P(2, 0, v2) + " " + liter + "  (" +
             T(TX::Vorwaermspeicher) + ")\tmax. " + P(2, 0, p.Maximaltemp2) + "°C");
      break;
    case 5:
      // Cascade type 13 lists both stores with the boiler minimum; any other cascade shows only
      // the solar store (v2) and the instantaneous heater, and v1 is not printed.
      if (p.KaskadeTyp == 13) {
        w.Line(T(TX::Speicher) + " 1:\t" + A(3, 0, v1) + " " + liter + "\t" + T(TX::TempAbk) +
               " min. \t" + P(4, 0, p.Minimaltemp) + "°C\t(" + T(TX::Boiler) + ")");
        w.Line(T(TX::Speicher) + " 2:\t" + A(3, 0, v2) + " " + liter + "\t" + T(TX::TempAbk) +
               " max. \t" + P(4, 0, p.Maximaltemp) + "°C\t(" + T(TX::Solarspeicher) + ")");
      } else {
        w.Line(T(TX::Solarspeicher) + "\t" + P(2, 0, v2) + " " + liter + ", " + T(TX::TempAbk) +
               " max.\t" + P(2, 0, p.Maximaltemp) + "°C");
        w.Line(T(TX::Durchlauferhitzer) + "\t" + T(TX::TempAbk) + " min.\t" +
               P(2, 0, p.Minimaltemp) + "°C");
      }
      break;
    case 6: {
      const std::string head = T(TX::Kombipuffer) + ":\t";
      const std::string hw = T(TX::Heiz_Warmwasser);
      if (p.SpeicherName.empty())
        w.Line(head + P(2, 0, v1) + " + " + P(3, 0, v2) + " " + liter + " (" + hw + ")");
      else if (n == 1)
        w.Line(head + p.SpeicherName + "  (" + P(2, 0, v1) + " + " + P(2, 0, v2) + " " + liter +
               " " + hw + ")");
      else
        w.Line(head + p.SpeicherName + "  (" + P(1, 0, n) + " x [" + P(1, 0, v1 / n) + " + " +
               P(1, 0, v2 / n) + " " + liter + " " + hw + "])");
      w.Line(t1);
      break;
    }
    case 7:
      w.Line(T(TX::WWspeicher) + ":\t" + P(2, 0, v1) + " " + liter + " \t" +
             tcol(p.Maximaltemp, tmin));
      w.Line(T(TX::Pufferspeicher) + ":\t" + P(2, 0, v2) + " " + liter + " \t" +
             tcol(p.Maximaltemp2, ""));
      break;
    case 8: {
      // The module needs the store FWEdTmin above the hot-water temperature.
      const std::string tmax = tcol(p.Maximaltemp, P(2, 0, double(p.Warmwassertemp) + p.FWEdTmin));
      // Named, single and multiple stores follow the same three-way choice as types 1 to 3, with
      // the temperature column appended.
      const std::string head = T(TX::Pufferspeicher) + ":\t";
      if (p.SpeicherName.empty())
        w.Line(head + P(2, 0, v1) + " " + liter + " \t" + tmax);
      else if (n == 1)
        w.Line(head + p.SpeicherName + "\t(" + P(2, 0, v1) + " " + liter + ")\t" + tmax);
      else
        w.Line(head + p.SpeicherName + "\t(" + P(1, 0, n) + " x " + P(1, 0, v1 / n) + " " +
               liter + ")\t" + tmax);
      // Litres per minute the module heats by 35 K at its rated power.
      const double flow = p.FWEnennleistung / 1000.0 * 3600.0 / 4.1868 / 60.0 / 35.0;
      // flow converts the rated power to litres per minute: 40000 W is 40 kW, times 3600 gives
      // 144000 kJ/h, divided by 4.1868 gives about 34394 kg/h, divided by 60 about 573 per minute,
      // and divided by 35 K about 16.4 l/min.
      w.Line(T(TX::Frischwassermodul) + ":\t" + P(1, 0, flow) + " " + T(TX::LiterproMin) + " " +
             T(TX::bei) + kFrischwasserTemps + T(TX::und) + kFrischwasserVorlauf +
             T(TX::MomentVorlauftemp));
      break;
    }
    default:
      // The type line in AnlageReport stays empty for this case, so the message is the only report
      // of the unknown type.
      ShowMessageLines(kTypUnbekannt);
      break;
  }
}

// Lines of the space heating, for the plant types that heat.
void HeatingLines(const PlantState& p, bool longForm, Writer& w) {
  // The annual heat demand is divided by 1000 to print in kWh, e.g. 15000 prints as 15.
  const std::string heizwaerme = "\t" + C(1, 0, p.Heizwaermebedarf / 1000.0) + " " +
                                 T(TX::kWhproJahr) + " " + T(TX::HeizWaermebedarf);
  const std::string grenze =
      T(TX::bei_T_aussen) + " < " + P(2, 0, p.Heizgrenztemp) + "°C ";
  // Type 2 shows only the heating condition, type 3 shows demand, exchanger power and condition,
  // and types 6 to 8 show theirs only with a design load; other types add nothing.
  switch (p.AnlagenTypNr) {
    case 2:
      w.Line(T(TX::Heizfunktion) + ":\t" + grenze + T(TX::und) + "  " + T(TX::T_sp) + " > " +
             P(2, 0, p.MaxTempWinter) + "°C");
      break;
    case 3:
      w.Line(heizwaerme);
      w.Line(T(TX::Heizleistung) + ":\t" + P(1, 0, p.Heiztauscherleistung / 1000.0) + " kW " +
             T(TX::bei) + " dT = " + P(2, 0, p.HeiztauscherDeltaT) + " K " + T(TX::PrimSek) + ", " +
             P(4, 0, p.Heiztemp) + "°C " + T(TX::imSekRuecklauf));
      w.Line(T(TX::Heizfunktion) + ":\t" + T(TX::bei_T_aussen) + " < " +
             P(2, 0, p.Heizgrenztemp) + "°C  " + T(TX::und) + " " + T(TX::T_spu) + " > " +
             P(2, 0, p.MaxTempWinter) + "°C");
      break;
    case 6:
    case 7:
    case 8: {
      // The negated comparison also skips a NaN load, as well as zero and negative ones.
      if (!(p.HeizQnorm > 0.0f)) break;
      w.Line(heizwaerme);
      const std::string kreis = P(2, 0, p.HeizTvor100) + "/" + P(2, 0, p.HeizTrck100) + "°C, " +
                                P(2, 0, p.HeizQnorm / 1000.0) + " kW " + T(TX::bei) + " " +
                                P(2, 0, p.HeizTnorm) + "°C";
      const std::string solar = T(TX::Solares_Heizen) + ":\t" + grenze;
      // The long form puts the solar-heating condition and the heating circuit on separate lines;
      // the short form joins them with a tab.
      if (longForm) {
        w.Line(solar);
        w.Line(T(TX::Heizkreis) + ":\t" + kreis);
      } else {
        w.Line(solar + "\t" + T(TX::Heizkreis) + ": " + kreis);
      }
      break;
    }
    default:
      break;
  }
}

std::string OrientationLine(const PlantState& p) {
  // Mounting 1 is fixed, with second angles for east-west collectors; 2 to 4 describe tracking;
  // any other value gives an empty string, and AnlageReport then writes no orientation line.
  switch (p.KollektorMontage) {
    case 1:
      if (p.OstWestKollektor)
        return T(TX::Neigung) + ":\t" + C(2, 1, p.KollektorNeigung) + "/" +
               C(2, 1, p.KollektorNeigung2) + "°\t" + T(TX::Azimut) + ": " +
               C(2, 1, p.KollektorAzimut) + "/" + C(2, 1, p.KollektorAzimut2) + "°";
      return T(TX::Neigung) + ":\t" + C(2, 1, p.KollektorNeigung) + "°\t" + T(TX::Azimut) + ": " +
             C(2, 1, p.KollektorAzimut) + "°";
    case 2:
      return T(TX::Neigung) + ":\t" + C(2, 1, p.KollektorNeigung) + "°, " + T(TX::VerAchs);
    case 3:
      return T(TX::Azimut) + ":\t" + C(2, 1, p.KollektorAzimut) + "°, " + T(TX::HorAchs);
    case 4:
      return T(TX::KollAusrichtung) + ":\t" + T(TX::AutoNach);
    default:
      return std::string();
  }
}

}  // namespace

// The sections are written in a fixed order, and LongForm inserts blank lines and keeps bold on
// longer; PrintMode adds a heading and scales the tabs.
TReport AnlageReport(const TavState& S, bool LongForm, bool PrintMode) {
  const PlantState& p = S.plant;
  TReport report;
  Writer w(report);
  for (int stop : kTabStops)
    report.Tabs.push_back(PrintMode ? static_cast<int>(std::trunc(stop * kDruckTabFaktor))
                                        : stop);
  // The heading is bold and underlined, followed by an empty line; Style(false) then clears both
  // before the project line.
  if (PrintMode) {
    w.Style(true, true);
    w.Line(S.folders.ProgName + " - " + S.folders.ProgVersion + " - " + T(TX::SolarBilanz));
    w.Line("");
    w.Style(false);
  }
  // In the short form bold ends after the project line; in the long form it continues through the
  // location and collector name until Style(false).
  w.Style(true);

  const std::string m2 = T(TX::m_2);
  const std::string schatten = p.SkyMapAktiv ? " - " + T(TX::mitVerschattung) : std::string();

  w.Line(T(TX::Projekt) + ":\t" + p.ProjektName);
  if (LongForm)
    w.Line("");
  else
    w.Style(false);

  // Utf8Length counts characters, so an umlaut counts once; "Freiburg" (8) takes the first 7
  // characters of Leerraum, and names of 15 or more get none.
  const std::size_t nameLength = Utf8Length(p.Standort);
  const std::string fill =
      nameLength < kStandortBreite ? S.print.Leerraum.substr(0, kStandortBreite - nameLength)
                                   : std::string();
  w.Line(T(TX::Standort) + ":\t" + p.Standort + fill + " \t" + T(TX::geogrBreite) + ": " +
         C(1, 1, S.loc.GeoBreite) + "°");

  if (LongForm) {
    w.Line("");
    w.Line(T(TX::Kollektor) + ":\t" + p.Kollektor);
    w.Style(false);
    if (p.OstWestKollektor)
      w.Line(T(TX::Apertur) + ":\t" + C(1, 2, p.KollektorFlaecheGesamt) + " " + m2 + "  (" +
             C(2, 1, p.KollektorFlaeche) + " " + m2 + " + " + C(2, 1, p.KollektorFlaeche2) + " " +
             m2 + ")" + schatten);
    else
      w.Line(T(TX::Apertur) + ":\t" + C(1, 2, p.KollektorFlaeche) + " " + m2 + schatten);
  } else {
    // The short form puts the area (plus the second area for east-west), shading note and
    // collector name on one line.
    const std::string tail = p.OstWestKollektor ? " + " + C(2, 2, p.KollektorFlaeche2) + " " + m2 : " " + m2;
    w.Line(T(TX::Kollektor) + ":\t" + C(2, 2, p.KollektorFlaeche) + tail + schatten + "\t" +
           p.Kollektor);
  }

  const std::string wm2k = " W/(" + m2 + "K)";
  // With KollK2 at 0 the linear form is shown (eta0 and k value); otherwise all three
  // coefficients, with a2 in W/(m²K²).
  if (p.KollK2 == 0.0f)
    w.Line(T(TX::Kennlinie) + ":\t" + T(TX::Eta0) + " = " + C(3, 3, p.KollEta0) + " / " +
           T(TX::kWert) + " = " + C(3, 3, p.KollK1) + wm2k);
  else
    w.Line(T(TX::Kennlinie) + ":\t" + kN0 + " = " + C(3, 3, p.KollEta0) + "   " + kA1 + " = " +
           C(3, 3, p.KollK1) + wm2k + "   " + kA2 + " = " + C(3, 4, p.KollK2) + " W/(" + m2 +
           "K²)");

  if (std::string orientation = OrientationLine(p); !orientation.empty())
    w.Line(std::move(orientation));
  if (LongForm) {
    w.Line("");
    w.Style(true);
  }

  // An unknown type is reported once, by the store lines below.
  const bool knownType = p.AnlagenTypNr >= 1 && p.AnlagenTypNr <= 8;
  // An unknown type leaves the text after the label empty.
  w.Line(T(TX::Anlagentyp) + ":\t" + (knownType ? PlantTypeText(p, Texts(), true) : std::string()));
  w.Style(false);
  StoreLines(p, w);

  if (p.AntiLegionella) w.Line("\t" + T(TX::AntiLegionella));
  if (LongForm) w.Line("");

  const double dT = double(p.Warmwassertemp) - p.Kaltwassertemp;
  // Litres per day = Wh per day / (dT × 1.163 Wh per litre and kelvin), e.g. 4000 Wh at 35 K gives
  // about 98; at dT ≤ 0 "-" is shown instead of dividing.
  const std::string liter =
      dT > 0.0 ? P(2, 0, p.Warmwasserverbrauch / (dT * kWasserKWhProLiterK * 1000.0)) : kKeineLiter;
  w.Line(T(TX::Waermebedarf) + ":\t" + C(2, 2, p.Warmwasserverbrauch / 1000.0) + " " +
         T(TX::kWhproTag) + "   =\t" + liter + " " + T(TX::LiterproTag) + " " + T(TX::von) + " " +
         P(2, 0, p.Kaltwassertemp) + "°C " + T(TX::auf) + " " + P(2, 0, p.Warmwassertemp) + "°C");

  // Heating lines appear only with SolHeizung set, and then still depend on the plant type.
  if (p.SolHeizung) HeatingLines(p, LongForm, w);
  return report;
}

// Returns a count suffix only for a whole number of at least two modules: 10.0 m² of 2.5 m²
// modules gives n = 4 and "  (4 …)", while 10.2 m² rounds to 4 with 0.2 m² left over and gives
// nothing.
std::string ModulAnzahl(double flaeche, double modulFlaeche) {
  // Modules counted as everywhere else: a module area of 0 counts 1 m² and so prints no count.
  const double m = ModulFlaecheOderEins(static_cast<float>(modulFlaeche));
  // The negated comparison also rejects a NaN module area, and an infinite or NaN area gives no
  // count.
  if (!(m > 1.0) || !std::isfinite(flaeche)) return {};
  const double n = std::round(flaeche / m);
  if (n == 1.0 || n < 1.0 || std::abs(flaeche - n * m) >= 0.01) return {};
  return "  (" + std::to_string(static_cast<long long>(n)) + " " + T(TX::StkAbk) + ")";
}

}  // namespace tav
