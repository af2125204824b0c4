/*
 * Writes the text reports shown on screen and copied: the energy balance, the ecology description
 * and table, and the pool description and table. It also provides shared lines and fields that the
 * printed pages use too, such as LeerFeld, TagDatum and VerschattungsZusatz. Each table sets
 * r.Tabs, scaled up when copy is set, adds its header lines, then builds thirteen tab-separated
 * rows (months 1–12 and the year) with TLineBuilder. The table writers change g.results: two call
 * CalcYearSums on it, and the two ecology tables reset slot 13 of yield and fuel and add the
 * months into it as they go. The description writers reset r, so they must run before the table
 * that is appended to the same report.
 */
#include "results/ResultReports.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/Messages.h"
#include "foundation/Sums.h"
#include "foundation/TavMathe.h"
#include "foundation/TavUtil.h"
#include "foundation/TextTable.h"

namespace tav {
namespace {

// Texts that the reports carry as they stand (no text-table entries).
constexpr const char* kCO2 = "CO2-";
constexpr const char* kKg = "[kg]";
constexpr const char* kKWh = "[kWh]";
constexpr const char* kProzent = "[%]";
constexpr const char* kStrich = "\xE2\x80\x93";  // en dash
constexpr const char* kLowFlow = "), Low-Flow";
// Message shown when the plant type lies outside 1..8.
constexpr const char* kUnbekannt = "A_Typ unbekannt";

std::string A(int w, int d, double x) {
  return FloatToCommaStrAligned(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d), static_cast<float>(x));
}
std::string C(int w, int d, double x) {
  return FloatToCommaStr(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d), static_cast<float>(x));
}
std::string P(int w, int d, double x) { return FloatToPointStr(w, d, x); }

std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

bool Teilbar(double divisor) { return std::isfinite(divisor) && divisor != 0.0; }

// A(w, d) of num / den, or the dash field when there is no divisor.
std::string Anteil(int w, double num, double den, double faktor = 100.0) {
  if (!Teilbar(den)) return LeerFeld(w);
  const double v = faktor * num / den;
  return std::isfinite(v) ? A(w, 0, v) : LeerFeld(w);
}

// The hot-water fraction in per cent, A(w, 0): a month whose solar heat exceeds its
// hot-water demand shows above 100, as the printed balance and the charts show it; a balance
// below 0 stands at 0; the dash field without a demand.
std::string Deckungsanteil(int w, double num, double den) {
  if (!Teilbar(den)) return LeerFeld(w);
  const double f = num / den;
  // For example, 120 over 100 shows 120 and −5 over 100 shows 0.
  return std::isfinite(f) ? A(w, 0, 100.0 * std::max(f, 0.0)) : LeerFeld(w);
}

std::string Monatskopf(int m) {
  // Cut to 16 code points rather than bytes, so a multi-byte UTF-8 letter is never split.
  std::string s = Texts().Monatsnamen[Idx(m)] + ":";
  if (Utf8Length(s) > 16) s = CodePointsToUtf8(Utf8ToCodePoints(s).substr(0, 16));
  return s;
}

// Zero or negative n gives an empty string.
std::string Blanks(int n) { return n > 0 ? std::string(Idx(n), ' ') : std::string(); }

// "[unit]" of the carrier, empty for a carrier measured in kWh, padded with blanks.
std::string EinheitFeld(const PlantState& p) {
  // A factor of exactly 1 kWh per unit means the carrier is counted in kWh, so no unit is shown.
  const std::string u = p.konvKWhinEinheit == 1.0f ? std::string() : "[" + p.konvEinheit + "]";
  // Padded to 14 blanks minus two per code point, since two blanks are one digit wide: "[l]" gets
  // 8 blanks, and a unit of 7 or more code points gets none.
  return u + Blanks(14 - 2 * static_cast<int>(Utf8Length(u)));
}

std::vector<int> Stops(std::initializer_list<int> l) { return std::vector<int>(l); }

void TitelZeile(TReport& r, const TavState& g, TX titel) {
  // Program name, version and title in the first line; only copies get it.
  AddLine(r, g.folders.ProgName + " " + g.folders.ProgVersion + " - " + T(titel), true, true);
  AddLine(r, "");
}

void SpezErtragZeile(TReport& r, const TavState& g) {
  const float flaeche = g.plant.KollektorFlaecheGesamt;
  // Year yield in Wh divided by area · 1000: 3,500,000 Wh on 10 m² gives 350 kWh/m². A zero or
  // non-finite area gives the en dash.
  const std::string y = Teilbar(flaeche) ? P(5, 0, g.results.SolarertragMonat[13] / (flaeche * 1000.0)) + " kWh/" + T(TX::m_2)
                                         : std::string(kStrich);
  TLineBuilder().Add(T(TX::SpezKollErtrag) + ": ").Add(y, true).AppendTo(r);
}

}  // namespace

// For example, width 4 without decimals gives 6 blanks and the dash, width 3 with decimals gives 3
// blanks, and width 1 gives the dash alone.
std::string LeerFeld(int Width, int Decimals) {
  // Two blanks are one digit wide, the decimal comma half of one.
  return Blanks(2 * (Width - 1) - (Decimals > 0 ? 1 : 0)) + kStrich;
}

double Begrenzt(double q, AnteilGrenze g) {
  // Every limit other than Keine raises a negative share to 0, so −0.2 becomes 0.
  if (g != AnteilGrenze::Keine) q = std::max(q, 0.0);
  // Only Bruch also caps at 1, so 1.3 becomes 1.0.
  if (g == AnteilGrenze::Bruch) q = std::min(q, 1.0);
  return q;
}

std::string TagDatum(int tagImJahr) {
  // A day outside 1..366 prints the one-digit dash field.
  if (tagImJahr < 1 || tagImJahr > 366) return LeerFeld(1);
  std::int32_t monat = 1, tag = 1;
  DayOfYearToMonthDay(tagImJahr, monat, tag);
  // Day and month go to DateToDotStr, with -1 in the year place.
  return DateToDotStr(tag, monat, -1);
}

std::string VerschattungsZusatz(const PlantState& p) {
  return p.SkyMapAktiv ? " - " + T(TX::mitVerschattung) : std::string();
}

// East-west plants show both field areas as "a + b m²", followed by the shading suffix and, after
// a tab, the collector name.
std::string KollektorZeileKurz(const TavState& g) {
  const auto& p = g.plant;
  const std::string tail = p.OstWestKollektor ? " + " + C(2, 2, p.KollektorFlaeche2) + " " + T(TX::m_2) : " " + T(TX::m_2);
  return T(TX::Kollektor) + ":\t" + C(2, 2, p.KollektorFlaeche) + tail + VerschattungsZusatz(p) + "\t" + p.Kollektor;
}

std::string AusrichtungZeile(const PlantState& p) {
  // Same cases as the printed orientation line. An unknown mounting returns an empty string, and
  // the callers then skip the line.
  switch (p.KollektorMontage) {
    case 1:
      if (p.OstWestKollektor)
        return T(TX::Neigung) + ":\t" + C(2, 1, p.KollektorNeigung) + "/" + C(2, 1, p.KollektorNeigung2) + "°\t" +
               T(TX::Azimut) + ": " + C(2, 1, p.KollektorAzimut) + "/" + C(2, 1, p.KollektorAzimut2) + "°";
      return T(TX::Neigung) + ":\t" + C(2, 1, p.KollektorNeigung) + "°" + "\t" + T(TX::Azimut) + ": " +
             C(2, 1, p.KollektorAzimut) + "°";
    case 2: return T(TX::Neigung) + ":\t" + C(2, 1, p.KollektorNeigung) + "°, " + T(TX::VerAchs);
    case 3: return T(TX::Azimut) + ":\t" + C(2, 1, p.KollektorAzimut) + "°, " + T(TX::HorAchs);
    case 4: return T(TX::KollAusrichtung) + ":\t" + T(TX::AutoNach);
    default: return std::string();
  }
}

std::string WarmwasserZeile(const PlantState& p, const std::string& gleich) {
  const double dt = p.Warmwassertemp - p.Kaltwassertemp;
  // Litres per day = Wh per day / (dt · 1.163 Wh per litre and kelvin). A dt of 0 or less prints
  // the en dash.
  const std::string liter = dt > 0.0 ? P(2, 0, p.Warmwasserverbrauch / (dt * 0.001163 * 1000.0)) : std::string(kStrich);
  return T(TX::Waermebedarf) + ":\t" + C(2, 2, p.Warmwasserverbrauch / 1000.0) + " " + T(TX::kWhproTag) + gleich + "\t" +
         liter + " " + T(TX::LiterproTag) + " " + T(TX::von) + " " + P(2, 0, p.Kaltwassertemp) + "°C " + T(TX::auf) +
         " " + P(2, 0, p.Warmwassertemp) + "°C";
}

// ---------------------------------------------------------------------------------------

void ReportEnergiebilanz(TReport& r, TavState& g, bool copy) {
  const auto& p = g.plant;
  auto& res = g.results;
  std::array<std::int32_t, 13> faktoren{};
  // Monthly hot-water factors are rounded to whole numbers. F adds the demand column when
  // AnyMonthNot100 finds any month not at 100.
  for (int m = 1; m <= 12; ++m) faktoren[Idx(m)] = static_cast<std::int32_t>(std::lround(p.WWMonatsfaktor[Idx(m)]));
  const bool F = AnyMonthNot100(faktoren);
  // Only heating plants other than type 2 get a heating column and a second fraction column; type
  // 2 gets a surplus column instead.
  const bool H = p.SolHeizung && p.AnlagenTypNr != 2;
  // Stop count: 5 base stops, 2 more with solar heating and 1 more with F; heating and F together
  // give all 8.
  const std::size_t N = 5 + (p.SolHeizung ? 2 : 0) + (F ? 1 : 0);

  AddLine(r, "");
  std::vector<int> tabs = p.SolHeizung ? Stops({60, 105, 146, 193, 242, 290, 330, 370}) : Stops({60, 110, 160, 217, 268, 322});
  // Keeps the first N stops.
  tabs.resize(std::min(N, tabs.size()));
  // Copies widen the stops by 1.2, rounded.
  r.Tabs = copy ? ScaleTabsRound(tabs, 1.2) : tabs;

  std::string l1 = T(TX::Monat), l2, l3;
  // Adds one column to all three header lines at once, so the lines stay aligned.
  auto spalte = [&](const std::string& a, const std::string& b, const std::string& c) {
    l1 += "\t" + a;
    l2 += "\t" + b;
    l3 += "\t" + c;
  };
  spalte(T(TX::TabSolarertrag_a), T(TX::TabSolarertrag_b), kKWh);
  if (p.SolHeizung && p.AnlagenTypNr != 2) spalte(T(TX::TabSolHeizen_a), T(TX::TabSolHeizen_b), kKWh);
  if (p.SolHeizung && p.AnlagenTypNr == 2) spalte(T(TX::TabUeberschuss_a), T(TX::TabUeberschuss_b), kKWh);
  spalte(T(TX::TabEinstrahlung_a), T(TX::TabEinstrahlung_b), kKWh);
  spalte(T(TX::TabFremdenergie_a), T(TX::TabFremdenergie_b), kKWh);
  if (F) spalte(T(TX::TabTWWbedarf_a), T(TX::TabTWWbedarf_b), kKWh);
  if (!H) {
    spalte(PadLeftNbsp(T(TX::TabDeckungsrate_a), 8), PadLeftNbsp(T(TX::TabDeckungsrate_b), 8), kProzent);
  } else {
    // One heading over both fraction columns.
    l1 += "\t" + PadLeftNbsp(T(TX::Deckungsrate), 14);
    l2 += "\t" + T(TX::TabDeckungsrateWW_b) + "\t" + T(TX::TabDeckungsrateHz_b);
    l3 += std::string("\t") + kProzent + "\t" + kProzent;
  }
  spalte(T(TX::TabWirkungsgrad_a), T(TX::TabWirkungsgrad_b), std::string(kProzent) + "    ");
  // Every "[" in the unit line gets two blanks before it.
  l3 = ReplaceAll(l3, "[", "  [");
  if (H) {
    // The one fraction heading spans both fraction columns: its line has no stop between
    // them, so the next heading stands over its own column whatever the heading's length.
    const std::vector<int> alle = r.Tabs;
    // The stop is removed only for the heading line and restored at once, so the lower headings
    // and the month rows keep every stop.
    r.Tabs.erase(r.Tabs.begin() + static_cast<std::ptrdiff_t>(N - 2));
    AddLine(r, l1, true);
    r.Tabs = alle;
  } else {
    AddLine(r, l1, true);
  }
  AddLine(r, l2, true);
  AddLine(r, l3, false, true);
  // Fills the year slot of each monthly result array in g.results itself.
  CalcYearSums(res);

  for (int i = 1; i <= 13; ++i) {
    const double S = res.SolarertragMonat[Idx(i)], Hz = res.SolHeizenMonat[Idx(i)], Pw = res.PoolWaermeMonat[Idx(i)];
    // Demand D is hot-water demand plus losses; it is the divisor of the hot-water fraction.
    const double I = res.KollEinstrahlungMonat[Idx(i)], D = res.WWBedarfMonat[Idx(i)] + res.VerlustMonat[Idx(i)];
    TLineBuilder z(false, i == 12);
    z.Add(Monatskopf(i)).Tab().Add(A(6, 0, S / 1000.0), true);
    if (p.SolHeizung) z.Cell(A(6, 0, Hz / 1000.0));
    z.Cell(A(7, 0, I / 1000.0)).Cell(A(7, 0, res.NachheizungMonat[Idx(i)] / 1000.0));
    if (F) z.Cell(A(7, 0, D / 1000.0));
    // Hot-water fraction: yield minus pool heat, and minus heating heat when the plant heats, over
    // D.
    z.Cell(Deckungsanteil(4, p.SolHeizung ? S - Hz - Pw : S - Pw, D));
    if (H) {
      const double anteil = res.HeizanteilMonat[Idx(i)];
      const double bedarf = p.Heizwaermebedarf * anteil;
      double f = 0.0;  // no heating demand: no heating share
      // Months with a heating share below 0.002 show 0. Otherwise, for example, share 0.1 of
      // 8,000,000 Wh is 800,000 Wh, and 600,000 Wh of solar heating gives 75, capped at 100.
      if (anteil >= 0.002 && Teilbar(bedarf)) f = std::min(1.0, Hz / bedarf);
      z.Cell(A(4, 0, 100.0 * f));
    }
    // Efficiency: yield over collector irradiation in per cent.
    z.Cell(Anteil(4, S, I));
    z.AppendTo(r);
  }
  AddLine(r, "");

  // The footnote is added only to copies of heating plants. An unknown type there shows a message
  // instead.
  if (p.SolHeizung && copy) {
    const int typ = p.AnlagenTypNr;
    if (typ == 2 || typ == 3) {
      AddLine(r, "*: " + T(TX::SolUeber) + " (" + T(TX::Teil_d_SolErtrag) + ")");
      AddLine(r, "");
    } else if (typ >= 6 && typ <= 8) {
      AddLine(r, "*: " + T(TX::Teil_d_SolErtrag));
      AddLine(r, "");
    } else if (typ < 1 || typ > 8) {
      ShowMessageLines(kUnbekannt);
    }
  }
  if (p.Pool) {
    AddLine(r, T(TX::PoolkWhpera) + ": " + C(7, 0, res.PoolWaermeMonat[13] / 1000.0) + " " + T(TX::kWhproJahr));
  } else if (H) {
    // The total fraction divides year yield by hot-water demand, losses and the year's heating
    // share of the heat demand, and is capped at 100 %.
    const double den = res.WWBedarfMonat[13] + res.VerlustMonat[13] + p.Heizwaermebedarf * res.HeizanteilMonat[13];
    // The total fraction keeps its decimal point.
    const std::string f = Teilbar(den) ? P(5, 1, 100.0 * std::min(1.0, res.SolarertragMonat[13] / den)) + "%" : kStrich;
    AddLine(r, T(TX::fsavTWWHz) + ": " + f);
  }
  AddLine(r, "");
  SpezErtragZeile(r, g);
}

// ---------------------------------------------------------------------------------------

void WriteOekoTabelle(TReport& r, TavState& g, bool copy) {
  const auto& p = g.plant;
  auto& res = g.results;
  // Slot 13 is cleared and rebuilt from the months inside the loop. Because months 1..12 are added
  // first, the year row reads a complete sum.
  res.SolarertragMonat[13] = 0.0f;
  res.BrennstoffMonat[13] = 0.0f;
  AddLine(r, "");
  const std::vector<int> tabs = p.SolHeizung ? Stops({65, 115, 160, 210, 270}) : Stops({65, 130, 185, 245});
  // Copies widen the stops by 1.3, rounded.
  r.Tabs = copy ? ScaleTabsRound(tabs, 1.3) : tabs;
  const std::string einheit = EinheitFeld(p);
  if (!p.SolHeizung) {
    AddLine(r, T(TX::Monat) + "\t" + T(TX::TabSolarertrag_a) + "\t" + T(TX::TabEnergieeinsp_a) + "\t\t" + kCO2, true);
    AddLine(r, "\t" + T(TX::TabSolarertrag_b) + "\t" + T(TX::TabEnergieeinsp_b) + "\t\t" + T(TX::TabEinsparung_b), true);
    AddLine(r, std::string("\t") + kKWh + "\t" + kKWh + "\t" + einheit + "\t" + kKg + "    ", true);
  } else {
    AddLine(r, T(TX::Monat) + "\t" + T(TX::Solarertrag) + "\t\t" + T(TX::TabEnergieeinsp_a) + "\t\t" + kCO2, true);
    AddLine(r, "\t" + T(TX::TabDeckungsrateWW_b) + "\t" + T(TX::gesamt) + "\t" + T(TX::TabEinsparung_b) + "\t\t" +
                   T(TX::TabEinsparung_b),
            true);
    AddLine(r, std::string("\t") + kKWh + "\t" + kKWh + "\t" + kKWh + "\t" + einheit + "\t" + kKg + "    ", true);
  }

  const float kwh = p.konvKWhinEinheit;
  for (int m = 1; m <= 13; ++m) {
    if (m <= 12) {
      res.SolarertragMonat[13] += res.SolarertragMonat[Idx(m)];
      res.BrennstoffMonat[13] += res.BrennstoffMonat[Idx(m)];
    }
    const double S = res.SolarertragMonat[Idx(m)], E = res.BrennstoffMonat[Idx(m)] / 1000.0;
    // A carrier with a zero or non-finite factor leaves the unit and CO2 cells empty.
    const bool mitTraeger = Teilbar(kwh);
    // Quantity in carrier units: 1200 kWh at 10 kWh per unit gives 120.
    const double Q = mitTraeger ? E / kwh : 0.0;
    const std::string q = mitTraeger && kwh != 1.0f ? A(5, 0, Q) : std::string();
    // CO2 is the quantity times kg per unit. For a kWh carrier the quantity equals the kWh saved.
    const std::string co2 = mitTraeger ? A(5, 0, Q * p.konvCO2inEinheit) : std::string();
    // The carrier quantity is the figure in bold; for a kWh carrier it is the saving itself.
    const bool qFett = !q.empty();
    TLineBuilder z(false, m == 12);
    z.Add(Monatskopf(m)).Tab();
    // With heating, the first column is the hot-water part: yield minus solar heating.
    if (p.SolHeizung) z.Add(A(6, 0, (S - res.SolHeizenMonat[Idx(m)]) / 1000.0)).Tab();
    z.Add(A(6, 0, S / 1000.0)).Cell(A(6, 0, E), !qFett).Cell(q, qFett).Cell(co2);
    z.AppendTo(r);
  }
  AddLine(r, "");
}

// ---------------------------------------------------------------------------------------

void ReportOekoAnlage(TReport& r, const TavState& g, bool copy) {
  const auto& p = g.plant;
  // Starts the report afresh; any lines already in r are dropped.
  r = TReport();
  const std::vector<int> tabs = Stops({80, 165, 225, 280});
  // Copies widen the stops by 1.25, truncated.
  r.Tabs = copy ? ScaleTabsTrunc(tabs, 1.25) : tabs;
  if (copy) TitelZeile(r, g, TX::OekoBilanz);
  AddLine(r, T(TX::Projekt) + ":\t" + p.ProjektName, true);
  AddLine(r, T(TX::Standort) + ":\t" + p.Standort + "\t" + T(TX::geogrBreite) + ": " + C(2, 1, g.loc.GeoBreite) + "°" +
                 VerschattungsZusatz(p));
  const std::string tail = p.OstWestKollektor ? " + " + C(2, 2, p.KollektorFlaeche2) + " " + T(TX::m_2) : " " + T(TX::m_2);
  AddLine(r, T(TX::Apertur) + ":\t" + C(2, 2, p.KollektorFlaeche) + tail + "\t" + p.Kollektor);
  if (const std::string a = AusrichtungZeile(p); !a.empty()) AddLine(r, a);

  const int typ = p.AnlagenTypNr;
  std::string typText;
  if (typ >= 1 && typ <= 8) {
    // AnlagenKurzNamen is indexed by the type itself, not by the type minus 1.
    typText = Texts().AnlagenKurzNamen[Idx(typ)];
    // Types 6–8 add the heating-circuit type in parentheses. Type 8 with LFTkreis closes as "(n),
    // Low-Flow".
    if (typ >= 6) typText += " (" + P(1, 0, p.HeizkreisTyp) + (typ == 8 && p.LFTkreis ? kLowFlow : ")");
  } else {
    // An unknown type shows a message and leaves the type text empty, apart from any pool suffix.
    ShowMessageLines(kUnbekannt);
  }
  if (p.Pool) typText += ", " + T(TX::TabPool);
  AddLine(r, T(TX::Anlagentyp) + ":\t" + typText);
  AddLine(r, WarmwasserZeile(p, "  ="));

  // Deliberate: the heating lines only while the plant heats, as in the system description
  // and on the printed page; a plant whose heating is off would be described with a heating
  // function the run never simulated.
  if (p.SolHeizung) {
    AddLine(r, "\t" + C(1, 0, p.Heizwaermebedarf / 1000.0) + " " + T(TX::kWhproJahr) + " " + T(TX::HeizWaermebedarf));
    // Here the heating limit is printed with width 1.
    const std::string aussen = T(TX::bei_T_aussen) + " < " + P(1, 0, p.Heizgrenztemp) + "°C";
    if (typ == 2) {
      AddLine(r, T(TX::Heizfunktion) + ":\t" + aussen + " " + T(TX::und) + "  " + T(TX::T_sp) + " > " +
                     P(2, 0, p.MaxTempWinter) + "°C");
    } else if (typ == 3) {
      AddLine(r, T(TX::Heizleistung) + ":\t" + P(1, 0, p.Heiztauscherleistung / 1000.0) + " kW " + T(TX::bei) +
                     " dT = " + P(2, 0, p.HeiztauscherDeltaT) + " K " + T(TX::PrimSek) + ", " + P(4, 0, p.Heiztemp) + "°C " +
                     T(TX::imSekRuecklauf));
      AddLine(r, T(TX::Heizfunktion) + ":\t" + aussen + "  " + T(TX::und) + " " + T(TX::T_spu) + " > " +
                     P(2, 0, p.MaxTempWinter) + "°C");
    } else if (typ >= 6 && typ <= 8) {
      AddLine(r, T(TX::Solares_Heizen) + ":\t" + aussen + " \t" + T(TX::Heizkreis) + ": " + P(2, 0, p.HeizTvor100) +
                     "/" + P(2, 0, p.HeizTrck100) + "°C, " + P(2, 0, p.HeizQnorm / 1000.0) + " kW " + T(TX::bei) + " " +
                     P(2, 0, p.HeizTnorm) + "°C");
    }
  }
  AddLine(r, T(TX::KonvEnergie) + ":\t" + p.konvEnergie, true);
  // Efficiencies for winter, spring/autumn and summer, three-digit width.
  AddLine(r, T(TX::Nutzungsgrad) + ":\t" + P(3, 0, p.konvNutzgradWinter) + "% / " + P(3, 0, p.konvNutzgradFruehlingHerbst) +
                 "% / " + P(3, 0, p.konvNutzgradSommer) + "% " + T(TX::beiBetriebinWFHS));
}

void ReportOekoBilanz(TReport& r, TavState& g, bool copy) {
  const auto& p = g.plant;
  auto& res = g.results;
  // Same rebuilding of slot 13 as in WriteOekoTabelle, done on g.results itself.
  res.SolarertragMonat[13] = 0.0f;
  res.BrennstoffMonat[13] = 0.0f;
  AddLine(r, "");
  const std::vector<int> tabs = Stops({60, 135, 185, 245, 300});
  // Copies widen the stops by 1.3, rounded.
  r.Tabs = copy ? ScaleTabsRound(tabs, 1.3) : tabs;
  AddLine(r, T(TX::Monat) + "\t" + T(TX::TabSolarertrag_a) + "\t" + T(TX::TabEnergieeinsp_a) + "  \t\t" + kCO2, true);
  AddLine(r, "\t" + T(TX::TabSolarertrag_b) + "\t" + T(TX::TabEnergieeinsp_b) + "\t\t" + T(TX::TabEinsparung_b), true);
  AddLine(r, std::string("\t") + kKWh + "\t" + kKWh + "\t" + EinheitFeld(p) + "\t" + kKg + "    ", true, true);

  const float kwh = p.konvKWhinEinheit;
  for (int i = 1; i <= 13; ++i) {
    if (i <= 12) {
      res.SolarertragMonat[13] += res.SolarertragMonat[Idx(i)];
      res.BrennstoffMonat[13] += res.BrennstoffMonat[Idx(i)];
    }
    // Saving in kWh, one decimal in the cells.
    const double S = res.BrennstoffMonat[Idx(i)] / 1000.0;
    const bool mitTraeger = Teilbar(kwh);
    // Units of the carrier only when it is not counted in kWh. In that case the unit figure is
    // bold instead of the kWh saving.
    const std::string v = mitTraeger && kwh != 1.0f ? A(7, 1, S / kwh) : std::string();
    const std::string co2 = mitTraeger ? A(7, 1, S / kwh * p.konvCO2inEinheit) : std::string();
    const bool vFett = !v.empty();
    TLineBuilder z(false, i == 12);
    z.Add(Monatskopf(i)).Tab().Add(A(7, 1, res.SolarertragMonat[Idx(i)] / 1000.0));
    z.Cell(A(7, 1, S), !vFett).Cell(v, vFett).Cell(co2);
    z.AppendTo(r);
  }
  AddLine(r, "");
}

// ---------------------------------------------------------------------------------------

void ReportPoolAnlage(TReport& r, const TavState& g, bool copy) {
  const auto& p = g.plant;
  // Starts the report afresh.
  r = TReport();
  const std::vector<int> tabs = Stops({120, 195, 245, 310});
  // Copies widen the stops by 1.25, truncated.
  r.Tabs = copy ? ScaleTabsTrunc(tabs, 1.25) : tabs;
  if (copy) TitelZeile(r, g, TX::PoolBilanz);
  AddLine(r, T(TX::Projekt) + ":\t" + p.ProjektName, true);
  AddLine(r, T(TX::PoolWT) + " " + RemoveAmpersands(T(p.PoolWTdir ? TX::FormAnlageWTdirekt : TX::FormAnlageWTindirekt)));
  AddLine(r, KollektorZeileKurz(g));
  if (const std::string a = AusrichtungZeile(p); !a.empty()) AddLine(r, a);
  AddLine(r, T(TX::Poolinhalt) + ":\t" + C(1, 1, p.PoolVol) + " m³");
  AddLine(r, T(TX::Nutzung_vom) + ":\t" + TagDatum(p.PoolStart) + "  " + T(TX::bis) + "   " + TagDatum(p.PoolEnde));
  AddLine(r, T(TX::Pooltemperatur) + ":\t" + C(1, 0, p.PoolTemp) + "°");
  AddLine(r, T(TX::Mindesttemperatur) + " " + T(TX::im_Speicher) + ": " + C(1, 1, p.PoolSpminTemp) + "°");
  AddLine(r, "");
}

void ReportPoolBilanz(TReport& r, TavState& g, bool copy) {
  const auto& p = g.plant;
  auto& res = g.results;
  AddLine(r, "");
  // Six stops with heating, five without.
  const std::vector<int> tabs = p.SolHeizung ? Stops({52, 114, 165, 228, 237, 285}) : Stops({55, 120, 180, 230, 285});
  r.Tabs = copy ? ScaleTabsRound(tabs, 1.3) : tabs;
  std::string l1 = T(TX::Monat) + "\t" + T(TX::TabPool) + "\t", l2 = std::string("\t") + kKWh + "\t" + kKWh + "\t";
  if (p.SolHeizung) {
    l1 += T(TX::TabHeizung) + "\t";
    l2 += std::string(kKWh) + "\t";
  }
  l1 += T(TX::TabTrinkwasser) + "\t" + T(TX::TabErwaermung);
  l2 += "[" + T(TX::KelvinproTag) + "]    ";
  AddLine(r, l1, true);
  AddLine(r, l2, true, true);
  // Fills the year slots of g.results, which the year row reads.
  CalcYearSums(res);

  const double waermekap = p.PoolVol * 1000.0 * 1.163;  // Wh per K of the pool water
  for (int i = 1; i <= 13; ++i) {
    const double Pw = res.PoolWaermeMonat[Idx(i)], Hz = res.SolHeizenMonat[Idx(i)];
    const double tage = i <= 12 ? MonatsTage[Idx(i)] : 365.0;
    // Warming decimals: 2 with heating, 3 without.
    const int breite = p.SolHeizung ? 2 : 3;
    // Daily warming in K: 900,000 Wh over 31 days on a 50 m³ pool (58,150 Wh/K) gives about 0.50.
    // Without volume it prints a dash field.
    std::string erwaermung = Teilbar(waermekap) ? A(breite, 1, Pw / tage / waermekap) : LeerFeld(3, 1);
    TLineBuilder z(false, i == 12);
    z.Add(Monatskopf(i)).Tab().Add(A(7, 0, Pw / 1000.0), true);
    if (p.SolHeizung) z.Cell(A(6, 0, Hz / 1000.0));
    // Hot water is the yield left after pool and heating heat.
    z.Cell(A(6, 0, (res.SolarertragMonat[Idx(i)] - Pw - Hz) / 1000.0)).Cell(erwaermung);
    z.AppendTo(r);
  }
  AddLine(r, "");
  // The specific-yield line closes the table.
  SpezErtragZeile(r, g);
}

}  // namespace tav
