/*
 * Reads, writes and resolves the hot-water draw profile catalogue, where each section holds a
 * name, twelve morning and twelve afternoon hourly shares and twelve monthly factors. LadeListe
 * loads the file through LadeKatalog and LeseProfile, writes the built-in text when the file is
 * missing, and falls back to the built-in text in memory when nothing usable was read.
 * FindeProjektProfil resolves the project's Zapfprofil name to ProfilNr, and SelectProfil copies
 * that entry into PlantState. Zugang bundles path, text and reload callbacks for the shared
 * catalogue services, and its projekt callback finds the current profile again after a rewrite or
 * re-read.
 */
#include "catalogues/Profile.h"

#include <algorithm>
#include <numeric>
#include <cmath>
#include <span>
#include <vector>

#include "foundation/KatalogDiensteDatei.h"
#include "foundation/StatusSink.h"
#include "foundation/Messages.h"
#include "foundation/TavUtil.h"
#include "foundation/TavVar.h"
#include "foundation/TextTable.h"

namespace tav {

namespace {

using namespace katalog;

constexpr std::string_view kDatei = "Profil.dat";
constexpr std::string_view kSchreibfehler = "Schreibfehler (Verbrauchsprofildatei)";
// Twelve monthly factors of 100, used when a section has no Monate line.
constexpr std::string_view kMonateVorgabe = "100 100 100 100 100 100 100 100 100 100 100 100";

// The built-in lines exactly as delivered (their field widths are irregular).
struct BuiltInProfil {
  TX name;
  const char* vormittag;
  const char* nachmittag;
  // With nullptr, ProfileBuiltInText writes no Monate line, so reading the built-in text gives
  // that profile kMonateVorgabe.
  const char* monate;  // nullptr: no line
};

constexpr BuiltInProfil kBuiltIn[] = {
    {TX::Profil1, "Vormittag= 2   0   0   0   0   0   2   3   5   7   7  10",
     "Nachmittag=7   9   5   3   3   5   7   9   6   5   3   2", nullptr},
    {TX::Profil2, "Vormittag=  0   0   0   0   0   0   0  10  10  10  10  10",
     "Nachmittag=10  10  10  10  10   0   0   0   0   0   0   0", nullptr},
    {TX::Profil3, "Vormittag=  12   0   0   0   0   4  14  13   3   2   2   2",
     "Nachmittag=   4   4   3   3   8   7   9   4   2   2   2   0",
     "Monate= 113  45  45 119 113 113 136 113 113  34 113 136"},
    {TX::Profil4, "Vormittag=   0   0   0   0   0   0   0   0   0   8   8  10",
     "Nachmittag=  13  13   4   2   2  12  12  10   6   0   0   0", nullptr},
};

// Values far outside any share or factor are refused before they are rounded to integers.
constexpr float kGrenze = static_cast<float>(kProfilWertGrenze);

// Exactly `count` numbers separated by blanks, each rounded to the nearest integer (halves
// to even). A line with more or fewer values is refused: its values would otherwise be
// shifted into the neighbouring hours.
bool LeseListe(std::string_view text, std::uint8_t count, std::int32_t* ziel) {
  // Each pass skips blanks and takes one token up to the next blank or the end; for example "2 3.5
  // 4.5" with count 3 gives 2, 4, 4.
  std::uint8_t n = 0;
  for (;;) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t ende = std::min(text.find_first_of(" \t"), text.size());
    double w = 0.0;
    // The n == count test comes first, so a thirteenth token refuses the line even when it is not
    // a number.
    if (n == count || !LeseZahl(text.substr(0, ende), w) || !std::isfinite(w) ||
        std::fabs(w) > kGrenze)
      return false;
    ziel[n++] = static_cast<std::int32_t>(std::nearbyint(w));
    text.remove_prefix(ende);
  }
  // Fewer values also fail; a blank or empty text gives n = 0 and is refused for count 12.
  return n == count;
}

// Writes entries 1..12, each right-aligned to width 4 (7 becomes "   7"); entry 0 is never
// written.
void AppendWerte(std::string& out, const std::array<std::int32_t, 13>& werte) {
  for (int i = 1; i <= 12; ++i) {
    std::string t = std::to_string(werte[i]);
    if (t.size() < 4)
      t.insert(0, 4 - t.size(), ' ');
    else
      t.insert(0, 1, ' ');  // a full-width value would run into the one before
    out += t;
  }
}

// Reads the sections of ini into the list (at most 30, unreadable ones left out). What the
// list does not take in is noted under `pfad` (not for the built-in text: no `pfad`).
void LeseProfile(const TBigIniFile& ini, CatalogueState& c, Probleme& probleme,
                 const std::string& pfad = {}) {
  // Null when no path is given, which is the case for the built-in text.
  DateiStaende* staende = pfad.empty() ? nullptr : &c.DateiStaende;
  std::vector<std::string> ausgelassen;
  int n = 0;
  for (int i = 0; i < ini.SectionCount(); ++i) {
    // Tested at the top of the loop, so it fires only when a further section exists; with 35
    // readable sections it fires at i = 30 and notes 5.
    if (n == kMaxProfile) {
      probleme.Add(T(TX::WarnZuvieleE) + " " + std::string(kDatei));
      NotiereLuecke(staende, pfad, LueckeZuviele(ini.SectionCount() - i, kMaxProfile));
      break;
    }
    SektionsLeser l(ini, i);
    TProfil p;
    // The default name counts the entries kept so far, not the section's position in the file.
    p.Name = l.Text("Name", "Profil Nr." + FloatToPointStr(1, 1, n + 1));
    TrimTrailingBlanks(p.Name);
    std::array<std::int32_t, 24> stunden{};
    std::array<std::int32_t, 12> monate{};
    // A missing Vormittag or Nachmittag is read from a non-numeric default and fails, so the
    // section is left out; a missing Monate takes the default instead.
    if (!LeseListe(l.Text("Vormittag", "ERROR"), 12, stunden.data()) ||
        !LeseListe(l.Text("Nachmittag", "ERROR"), 12, stunden.data() + 12) ||
        !LeseListe(l.Text("Monate", std::string(kMonateVorgabe)), 12, monate.data())) {
      probleme.Add("Fehler in " + std::string(kDatei) + ": [" + Zitat(l.Name()) + "]");
      ausgelassen.push_back(l.Name());
      continue;
    }
    // The lists are 1-based: stunden[0..11] become morning hours 1..12 and stunden[12..23]
    // afternoon hours 1..12, and index 0 is left untouched.
    for (int h = 1; h <= 12; ++h) {
      p.Vormittag[h] = stunden[h - 1];
      p.Nachmittag[h] = stunden[h + 11];
      p.Monate[h] = monate[h - 1];
    }
    c.Profile[++n] = std::move(p);
  }
  // Set only after the loop; entries above n from an earlier load stay in the array but fall
  // outside the count.
  c.ProfilAnzahl = n;
  if (!ausgelassen.empty()) NotiereLuecke(staende, pfad, LueckeAusgelassen(ausgelassen));
}

// Parses the same text that InitProfile writes, so the in-memory fallback matches a freshly
// written file; Melde is never called on keine, so its problems are not shown.
void SetBuiltIn(CatalogueState& c) {
  TBigIniFile ini;
  ini.LoadFromStrings(SplitLines(ProfileBuiltInText()));
  Probleme keine("");
  LeseProfile(ini, c, keine);
}

void LadeListe(TavState& s, StatusSink& status) {
  CatalogueState& c = s.cat;
  const std::string pfad = ProfilDateiPfad(s);
  TBigIniFile ini;
  const Ladung l = LadeKatalog(pfad, ini, &s.cat.DateiStaende);
  // When the file is missing, the built-in text is written and then loaded; when it is unreadable,
  // only memory falls back and the file is left as it is.
  if (l != Ladung::Ok) {
    if (l == Ladung::Fehlt) InitProfile(s, status);
    SetBuiltIn(c);
    return;
  }
  Probleme probleme(pfad);
  LeseProfile(ini, c, probleme, pfad);
  if (c.ProfilAnzahl == 0) {
    probleme.Add("Keine Profildaten gefunden");
    // Sections that were all left out are already noted as such, so only a file without sections
    // is noted as having no entry.
    if (ini.SectionCount() == 0) NotiereLuecke(&c.DateiStaende, pfad, LueckeKeinEintrag());
    SetBuiltIn(c);
  }
  probleme.Melde();
}

// Loads the list and notes it as this program now knows the file.
void LadeUndMerke(TavState& s, StatusSink& status) {
  LadeListe(s, status);
  // The base is noted from text rebuilt from the list, not from the file's bytes, so later
  // comparisons use the form this program writes.
  NotiereBasis(&s.cat.DateiStaende, ProfilDateiPfad(s), ProfileText(s.cat));
}

// The project's profile by its name, as a project is loaded.
void FindeProjektProfil(TavState& s) {
  CatalogueState& c = s.cat;
  PlantState& p = s.plant;
  const auto name = [&](int i) -> const std::string& { return c.Profile[i].Name; };
  p.ProfilNr = LetzterMitNamen(c.ProfilAnzahl, p.Zapfprofil, name);
  // "*init*" selects the first entry and overrides any name match.
  if (p.Zapfprofil == "*init*" && c.ProfilAnzahl >= 1) p.ProfilNr = 1;
  // With an empty list, ProfilNr stays -1, SelectProfil refuses it, and the plant keeps its
  // previous values.
  if (p.ProfilNr == -1 && c.ProfilAnzahl >= 1) {
    std::int32_t best = 0;
    p.ProfilNr = NaechsterEintrag(c.ProfilAnzahl, p.Zapfprofil, name, best);
    // "Normal..." profiles were renamed "... Standard": try that spelling as well.
    std::string gross = UpperCaseText(p.Zapfprofil);
    const std::size_t pos = gross.find("NORMAL");
    if (pos != std::string::npos) {
      gross.erase(pos, 6);
      gross += " STANDARD";
      // Compares upper-case names, so "Normal Haushalt" is searched as " HAUSHALT STANDARD",
      // leading blank included; the result is kept only when an entry was found.
      const int standard = NaechsterName(
          c.ProfilAnzahl, gross, [&](int i) { return UpperCaseText(c.Profile[i].Name); }, best);
      if (standard != -1) p.ProfilNr = standard;
    }
    // Reached whenever the exact lookup failed, and names the profile that was substituted.
    MeldeErsatz(p.Zapfprofil, T(TX::Meldung_nichtgefunden), c.Profile[p.ProfilNr].Name);
  }
  SelectProfil(s, p.ProfilNr);
}

KatalogZugang Zugang(TavState& s, StatusSink& status) {
  KatalogZugang k;
  k.pfad = ProfilDateiPfad(s);
  k.sektion = "Profil";
  k.nameKey = "Name";
  k.hoechstens = kMaxProfile;
  k.statusName = std::string(kDatei);
  k.fehlerText = std::string(kSchreibfehler);
  k.text = [&s] { return ProfileText(s.cat); };
  k.lade = [&s, &status] { LadeUndMerke(s, status); };
  k.projekt = [&s](const std::vector<int>& zu) {
    const int alt = s.plant.ProfilNr;
    if (alt < 1) return;  // no profile chosen yet: nothing to find again
    // zu maps an old index to a new one: a positive value means the same entry at a new place, a
    // negative one means the entry at -z is selected again so its values are copied anew, and 0 or
    // an index outside zu means the entry is resolved by name.
    const int z = alt < static_cast<int>(zu.size()) ? zu[static_cast<std::size_t>(alt)] : 0;
    if (z > 0)
      s.plant.ProfilNr = z;  // the same profile, unchanged
    else if (z < 0)
      SelectProfil(s, -z);
    else
      FindeProjektProfil(s);
  };
  return k;
}

}  // namespace

std::string ProfileBuiltInText() {
  std::string out;
  int n = 0;
  for (const BuiltInProfil& p : kBuiltIn) {
    // Section numbers restart at 1 in the order of kBuiltIn.
    out += "[Profil " + std::to_string(++n) + "]\r\n";
    Zeile(out, "Name", T(p.name));
    out += std::string(p.vormittag) + "\r\n";
    out += std::string(p.nachmittag) + "\r\n";
    if (p.monate) out += std::string(p.monate) + "\r\n";
    out += "\r\n";
  }
  return out;
}

void AppendProfilSection(std::string& out, int nummer, const TProfil& p) {
  out += "[Profil " + std::to_string(nummer) + "]\r\n";
  Zeile(out, "Name", p.Name);
  out += "Vormittag=";
  AppendWerte(out, p.Vormittag);
  out += "\r\nNachmittag=";
  AppendWerte(out, p.Nachmittag);
  out += "\r\nMonate=";
  AppendWerte(out, p.Monate);
  out += "\r\n\r\n";
}

std::string ProfileText(const CatalogueState& c) {
  std::string out;
  for (int n = 1; n <= c.ProfilAnzahl; ++n) AppendProfilSection(out, n, c.Profile[n]);
  return out;
}

std::string ProfilDateiPfad(const TavState& s) { return DatenPfad(s, ProfilDatei); }

bool InitProfile(TavState& s, StatusSink& status) {
  const std::string pfad = ProfilDateiPfad(s);
  // Writes the delivered lines with their irregular widths, not the AppendWerte layout.
  return SchreibeKatalog(pfad, ProfileBuiltInText(), std::string(kDatei),
                         std::string(kSchreibfehler), status, &s.cat.DateiStaende);
}

void ReadProfile(TavState& s, StatusSink& status) {
  LadeUndMerke(s, status);
  FindeProjektProfil(s);
}

bool LeseProfileNeuWennGeaendert(TavState& s, StatusSink& status, std::vector<int>* zuordnung) {
  return LiesNeuWennGeaendert(Zugang(s, status), s.cat.DateiStaende, zuordnung);
}

bool SelectProfil(TavState& s, int index) {
  const CatalogueState& c = s.cat;
  if (index < 1 || index > c.ProfilAnzahl) return false;
  PlantState& p = s.plant;
  const TProfil& prof = c.Profile[index];
  p.ProfilNr = index;
  p.Zapfprofil = prof.Name;
  long long summe = 0;
  for (int h = 1; h <= 12; ++h) {
    p.AktZapfprofil[h] = prof.Vormittag[h];
    p.AktZapfprofil[h + 12] = prof.Nachmittag[h];
    // The 24 hourly shares should add up to 100; for the first built-in profile the morning gives
    // 36 and the afternoon 64.
    summe += prof.Vormittag[h] + prof.Nachmittag[h];
    p.WWMonatsfaktor[h] = static_cast<float>(prof.Monate[h]);
  }
  // Index 0 holds the same share as hour 24.
  p.AktZapfprofil[0] = p.AktZapfprofil[24];
  // The message does not stop the selection; the profile stays current and the result is true.
  if (summe != 100) ShowMessageLines(Zitat(p.Zapfprofil) + ": " + T(TX::Summe) + " <> 100%");
  return true;
}

bool WriteProfile(TavState& s, StatusSink& status, std::vector<int>* zuordnung) {
  return SchreibeMitAbgleich(Zugang(s, status), s.cat.DateiStaende, status, zuordnung);
}

std::vector<int> SortProfile(CatalogueState& c) {
  // std::max keeps a negative count from becoming a huge size.
  std::vector<int> folge(static_cast<std::size_t>(std::max(0, c.ProfilAnzahl)));
  std::iota(folge.begin(), folge.end(), 1);
  // The comparator orders names ascending by StrGreaterText, and stable_sort keeps equal names in
  // their earlier order.
  std::stable_sort(folge.begin(), folge.end(), [&c](int a, int b) {
    return StrGreaterText(c.Profile[static_cast<std::size_t>(b)].Name, c.Profile[static_cast<std::size_t>(a)].Name);
  });
  std::vector<TProfil> sortiert;
  for (const int i : folge) sortiert.push_back(c.Profile[static_cast<std::size_t>(i)]);
  // folge[k] is the old index that now sits at position k + 1; the returned mapping is built from
  // it.
  for (std::size_t i = 0; i < sortiert.size(); ++i) c.Profile[i + 1] = std::move(sortiert[i]);
  return ZuordnungAusFolge(folge);
}

}  // namespace tav
