#include "foundation/KatalogDiensteDatei.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "foundation/StatusSink.h"
#include "foundation/AtomicFile.h"
#include "foundation/CodePage.h"
#include "foundation/Messages.h"
#include "foundation/TavUtil.h"
#include "foundation/TavVar.h"
#include "foundation/TextTable.h"

namespace tav::katalog {

namespace {

constexpr std::string_view kTeilweiseGelesen =
    "Nicht alle Einträge der Datei konnten gelesen werden; beim Überschreiben geht verloren:";
constexpr std::string_view kTrotzdem = "Datei trotzdem überschreiben?";
// Sections named in a line of the question; a longer list is cut.
constexpr std::size_t kSektionenZeigen = 5;
constexpr char kFehlt[] = "\x01";  // default that tells a missing key from any stored text

std::string_view Getrimmt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

Ladung LadeText(const std::string& pfad, std::string& text, std::uint64_t* stand = nullptr,
                std::string* grund = nullptr) {
  std::error_code ec;
  if (stand) *stand = DateiStand({});
  if (!std::filesystem::exists(pfad, ec)) return Ladung::Fehlt;
  std::string bytes;
  std::string fehler;
  if (!ReadWholeFile(pfad, bytes, &fehler, kMaxKatalogBytes)) {
    ShowMessageLines(fehler);
    if (grund) *grund = fehler;
    return Ladung::Unlesbar;
  }
  if (stand) *stand = DateiStand(bytes);
  if (OhneInhalt(bytes)) return Ladung::Fehlt;
  text = DecodeText(bytes, CodePage::Cp1252);
  return Ladung::Ok;
}

// Runs a step of taking a catalogue in; running out of memory on the way is the file's
// failure with its message, not the program's end.
template <class Schritt>
Ladung OhneSpeicherAbbruch(const std::string& pfad, Schritt&& schritt, std::string* grund = nullptr) {
  try {
    return schritt();
  } catch (const std::bad_alloc&) {
    const std::string text = ReadFailureText(pfad, T(TX::GrundSpeicher));
    ShowMessageLines(text);
    if (grund) *grund = text;
    return Ladung::Unlesbar;
  }
}

// "1 Eintrag", "3 Einträge".
std::string Eintraege(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " Eintrag" : " Einträge");
}

// "[A], [B], ...": the first sections named, a longer list cut (its count is said before it).
std::string SektionsListe(const std::vector<std::string>& sektionen) {
  std::string t;
  for (std::size_t i = 0; i < sektionen.size() && i < kSektionenZeigen; ++i)
    t += (i ? ", [" : "[") + Zitat(sektionen[i]) + "]";
  if (sektionen.size() > kSektionenZeigen) t += ", ...";
  return t;
}

// The state of a file this program read whole or wrote: nothing missing, nothing to read again.
// How often its list was read anew under a window's feet goes on counting.
void GanzGelesen(KatalogDateiStand& st, std::uint64_t stand) {
  const std::uint32_t neuGelesen = st.NeuGelesen;
  st = KatalogDateiStand{};
  st.Stand = stand;
  st.NeuGelesen = neuGelesen;
}

// Asks before a file read only in part is replaced; true when it may be written.
bool DarfUeberschreiben(const DateiStaende* staende, const std::string& pfad) {
  if (!staende) return true;
  const auto it = staende->find(pfad);
  if (it == staende->end() || it->second.Luecken.empty()) return true;
  std::string frage = pfad + ":|" + std::string(kTeilweiseGelesen);
  for (const std::string& l : it->second.Luecken) frage += "|- " + l;
  frage += "|" + std::string(kTrotzdem);
  // "Yes" loses what the question names: Enter, and nobody there to answer, keep the file.
  return Msg().Ask(frage, mbYesNoKeep, mtWarning) == mrYes;
}

// What tells a file that cannot be read apart from another without reading it: which file
// it is (a rewrite renames a new one over it), its size and its last change. 0 when there is
// none.
std::uint64_t MerkmalStand(const std::string& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return 0;
  const std::string merkmale = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
                               std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) +
                               "." + std::to_string(st.st_mtim.tv_nsec);
  return DateiStand(merkmale);
}

}  // namespace

std::string_view ZeichenAnfang(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  char32_t c = 0;
  for (std::size_t i = 0; i < n && NextCodePoint(text, pos, c); ++i) {
  }
  return text.substr(0, pos);
}

std::int32_t NamensDistanz(std::string_view a, std::string_view b) {
  return StringDistance(ZeichenAnfang(a, kNamensVergleich), ZeichenAnfang(b, kNamensVergleich));
}

bool OhneInhalt(std::string_view bytes) { return NurLeerraum(bytes); }

std::string DatenPfad(const TavState& s, std::string_view name) {
  return FindFileNoCase(s.folders.DatenDir, std::string(name)).string();
}

std::uint64_t DateiStand(std::string_view bytes) {
  // FNV-1a: a change by another program is to be noticed, not an attacker kept out.
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ bytes.size();
}

Ladung LadeKatalog(const std::string& pfad, TBigIniFile& ini, DateiStaende* staende) {
  std::uint64_t stand = 0;
  std::string grund;
  const Ladung l = OhneSpeicherAbbruch(
      pfad,
      [&] {
        std::string gelesen;
        const Ladung l = LadeText(pfad, gelesen, &stand, &grund);
        if (l == Ladung::Ok) ini.LoadFromText(gelesen);
        return l;
      },
      &grund);
  if (l == Ladung::Unlesbar) ini.Clear();  // no half-read catalogue
  if (staende) {
    KatalogDateiStand& st = (*staende)[pfad];
    GanzGelesen(st, stand);
    if (l == Ladung::Unlesbar) {
      // Its content is not known, and a rewrite would replace all of it; the question says
      // so. What another program does to it meanwhile is told by the file's marks.
      st.StandBekannt = false;
      st.Stand = MerkmalStand(pfad);
      st.Luecken.push_back("der ganze Inhalt, da die Datei nicht gelesen werden konnte (" +
                           Zitat(grund) + ")");
    }
  }
  return l;
}

void NotiereLuecke(DateiStaende* staende, const std::string& pfad, std::string was) {
  if (staende) (*staende)[pfad].Luecken.push_back(std::move(was));
}

std::string LueckeZuviele(int uebrig, int hoechstens) {
  return Eintraege(static_cast<std::size_t>(uebrig)) + " über der Höchstzahl von " +
         std::to_string(hoechstens);
}

std::string LueckeAusgelassen(const std::vector<std::string>& sektionen) {
  return "wegen fehlerhafter Angaben nicht übernommen: " + Eintraege(sektionen.size()) + " (" +
         SektionsListe(sektionen) + ")";
}

std::string LueckeErsatzwerte(const std::vector<std::string>& sektionen) {
  return "nicht lesbare Angaben (an ihrer Stelle würden Ersatzwerte geschrieben): " +
         Eintraege(sektionen.size()) + " (" + SektionsListe(sektionen) + ")";
}

std::string LueckeKeinEintrag() {
  return "der ganze Text der Datei, da sie keinen lesbaren Eintrag enthält";
}

std::string NichtImportiert(const std::string& quelle, const std::string& katalog) {
  return "Die Daten aus " + quelle + " wurden nicht übernommen, da " + katalog +
         " nicht geschrieben wurde.";
}

std::string ListeVoll(const std::string& katalog, int hoechstens) {
  return T(TX::WarnZuvieleE) + " " + katalog + " " + TextMit(TX::HoechstensEintraege, {std::to_string(hoechstens)});
}

namespace {

// "1 entry", "3 entries" in the session's language (the import's account).
std::string EintraegeText(int n) {
  return n == 1 ? T(TX::EinEintrag) : TextMit(TX::NEintraege, {std::to_string(n)});
}

}  // namespace

int SchliesseImportAb(const ImportBilanz& bilanz, std::string_view was, const std::string& quelle,
                      const std::string& katalog, int hoechstens,
                      const std::function<bool()>& schreibe,
                      const std::function<void()>& zuruecknehmen) {
  // An import whose entries are all there already still rewrites the catalogue, through the
  // same check of another program's change as every rewrite; only an import that found
  // nothing it could take (the list full, every entry unusable) writes nothing.
  const bool schreiben = bilanz.uebernommen > 0 || bilanz.vorhanden > 0;
  const bool geschrieben = schreiben && schreibe();
  if (schreiben && !geschrieben && bilanz.uebernommen > 0) {
    // The catalogue file is as it was (the reason was said or the user declined): so is the
    // list.
    ShowMessageLines(NichtImportiert(quelle, katalog));
    zuruecknehmen();
    return kImportNichtGeschrieben;
  }
  std::string text = TextMit(TX::ImportBilanz, {std::to_string(bilanz.gelesen), std::string(was),
                                                 std::to_string(bilanz.uebernommen)});
  const auto grund = [&text](int anzahl, const std::string& warum) {
    if (anzahl > 0) text += "|- " + EintraegeText(anzahl) + " " + warum;
  };
  grund(bilanz.vorhanden, T(TX::ImportSchonInListe));
  grund(bilanz.fehlerhaft, T(TX::ImportFehlerhaft));
  grund(bilanz.zuviele, TextMit(TX::ImportNichtUebernommen, {ListeVoll(katalog, hoechstens)}));
  // Entries that were all there already still rewrote the catalogue.
  if (!geschrieben) text += "|" + TextMit(TX::KatalogBleibt, {katalog});
  // A list that is full or entries that cannot be read are a problem to see to; entries
  // already there are none.
  if (bilanz.zuviele > 0 || bilanz.fehlerhaft > 0)
    ShowMessageLines(text);
  else
    ShowInfoMessage(text);
  return bilanz.uebernommen;
}

bool Veraltet(const DateiStaende& staende, const std::string& pfad) {
  const auto it = staende.find(pfad);
  return it != staende.end() && it->second.Veraltet;
}

Ladung LadeZeilen(const std::string& pfad, std::vector<std::string>& zeilen) {
  return OhneSpeicherAbbruch(pfad, [&] {
    std::string text;
    const Ladung l = LadeText(pfad, text);
    if (l == Ladung::Ok) {
      zeilen.clear();
      ForEachLine(text, [&zeilen](std::string_view z) {
        if (!z.empty()) zeilen.emplace_back(z);
      });
    }
    return l;
  });
}

bool LeseZahl(std::string_view text, double& wert) {
  text = Getrimmt(text);
  // A blank inside ("4 8,5") is a typing error, not the number 48,5.
  if (text.empty() || text.find_first_of(" \t") != std::string_view::npos) return false;
  std::int32_t code = 0;
  const double w = StrToFloatComma(text, code);
  if (code != 0) return false;
  wert = w;
  return true;
}

bool LeseGanzzahl(std::string_view text, long long& wert) {
  text = Getrimmt(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  long long w = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), w);
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  wert = w;
  return true;
}

float AufGeschrieben(float x, std::uint8_t dezimalen) {
  double w = 0.0;
  if (!LeseZahl(FloatToCommaStr(1, dezimalen, x), w)) return x;
  return static_cast<float>(w);
}

void Probleme::Melde() {
  if (texte_.empty()) return;
  // A long list is shortened on screen; the count says how many there were.
  constexpr std::size_t kZeigen = 15;
  std::string text = datei_ + ":";
  for (std::size_t k = 0; k < texte_.size() && k < kZeigen; ++k) text += "|" + texte_[k];
  if (texte_.size() > kZeigen) text += "|... (" + std::to_string(texte_.size()) + ")";
  ShowMessageLines(text);
  texte_.clear();
}

bool SektionsLeser::Hat(std::string_view key) const {
  return ini_.ReadStringAt(index_, key, kFehlt) != kFehlt;
}

std::string SektionsLeser::Text(std::string_view key, const std::string& vorgabe) const {
  return ini_.ReadStringAt(index_, key, vorgabe);
}

std::string SektionsLeser::TextOhneRand(std::string_view key, const std::string& vorgabe) const {
  return std::string(Getrimmt(Text(key, vorgabe)));
}

float SektionsLeser::Zahl(std::string_view key, float vorgabe) {
  return Zahl(key, vorgabe, -3.0e38, 3.0e38);
}

float SektionsLeser::Zahl(std::string_view key, float vorgabe, double min, double max) {
  const std::string t = ini_.ReadStringAt(index_, key, kFehlt);
  if (t == kFehlt) return vorgabe;
  double w = 0.0;
  if (!LeseZahl(t, w) || !(w > -3.0e38 && w < 3.0e38)) {
    MarkiereFehler(std::string(key) + " = " + Zitat(Getrimmt(t), 40) + " ist keine Zahl");
    return vorgabe;
  }
  if (!(w >= min && w <= max)) {
    MarkiereFehler(std::string(key) + " = " + Zitat(Getrimmt(t), 40) + " liegt nicht zwischen " +
                   IniFloatToStr(min) + " und " + IniFloatToStr(max));
    return vorgabe;
  }
  return static_cast<float>(w);
}

long long SektionsLeser::Ganzzahl(std::string_view key, long long vorgabe, long long min,
                                  long long max) {
  const std::string t = ini_.ReadStringAt(index_, key, kFehlt);
  if (t == kFehlt) return vorgabe;
  long long w = 0;
  if (!LeseGanzzahl(t, w) || w < min || w > max) {
    fehlerhaft_ = true;
    return vorgabe;
  }
  return w;
}

bool SektionsLeser::Wahr(std::string_view key, bool vorgabe) {
  const std::string t = ini_.ReadStringAt(index_, key, kFehlt);
  if (t == kFehlt || Getrimmt(t).empty()) return vorgabe;
  long long w = 0;
  if (!LeseGanzzahl(t, w)) {
    fehlerhaft_ = true;
    return vorgabe;
  }
  return w != 0;
}

std::string SektionsLeser::FehlerText() const {
  return ReplaceHashMark(T(TX::ZahlenangabenPruefen), Zitat(Name()));
}

TextEncoding KatalogKodierung(const std::string& pfad, const std::string& text) {
  std::string bytes;
  std::error_code ec;
  if (std::filesystem::exists(pfad, ec)) ReadWholeFile(pfad, bytes);
  TextEncoding kodierung = TextEncoding::Cp1252;
  DecodeText(bytes, CodePage::Cp1252, &kodierung);
  return EncodingForWrite(text, kodierung, EncodingEvident(bytes));
}

bool KatalogBytes(const std::string& pfad, const std::string& text, std::string& bytes,
                  std::string& meldung) {
  std::string problem;
  if (EncodeTextExact(text, KatalogKodierung(pfad, text), bytes, &problem)) return true;
  meldung = NotWrittenText(pfad, problem);
  return false;
}

bool SchreibeKatalog(const std::string& pfad, const std::string& text,
                     const std::string& statusName, const std::string& fehlerText,
                     StatusSink& status, DateiStaende* staende) {
  return SchreibeKatalogStand(pfad, text, statusName, fehlerText, status, staende, true) ==
         Schreiben::Geschrieben;
}

Schreiben SchreibeKatalogStand(const std::string& pfad, const std::string& text,
                               const std::string& statusName, const std::string& fehlerText,
                               StatusSink& status, DateiStaende* staende, bool veraltetMelden) {
  std::string bytes;
  std::string fehler;
  if (!KatalogBytes(pfad, text, bytes, fehler)) {
    ShowMessageLines(fehlerText + "|" + fehler);
    return Schreiben::Fehler;
  }
  // Asked before the lock is taken: no other program waits while the question is open.
  if (!DarfUeberschreiben(staende, pfad)) return Schreiben::Fehler;
  // Another program on the same data folder rewrites its catalogues under the same lock;
  // messages wait until it is given up.
  const FileWriteLock sperre(pfad);
  if (!sperre.Ok()) {
    ShowMessageLines(fehlerText + "|" + sperre.Error());
    return Schreiben::Fehler;
  }
  // What was written (or found there already) is the file now, read whole.
  const auto geschrieben = [&] {
    if (staende) {
      KatalogDateiStand& st = (*staende)[pfad];
      GanzGelesen(st, DateiStand(bytes));
      st.Basis = text;
      st.BasisBekannt = true;
    }
    return Schreiben::Geschrieben;
  };
  if (staende) {
    const auto bekannt = staende->find(pfad);
    std::error_code ec;
    // A file deleted meanwhile holds nothing that the rewrite could lose. Also after the
    // user's "Yes" to replacing a file read in part: that answer was about the file as it was
    // read, not about what another program wrote since (perhaps while the question was open).
    if (bekannt != staende->end() && std::filesystem::exists(pfad, ec)) {
      std::string jetzt;
      const bool gelesen = ReadWholeFile(pfad, jetzt, &fehler, kMaxKatalogBytes);
      // Another program wrote exactly this text (two first starts writing the same
      // built-in catalogue): nothing to lose, nothing to write.
      if (gelesen && jetzt == bytes) return geschrieben();
      if (bekannt->second.StandBekannt && !gelesen) {
        // What is there now cannot be read (a folder, no permission): not replaced either.
        ShowMessageLines(fehlerText + "|" + fehler);
        return Schreiben::Fehler;
      }
      const std::uint64_t stand =
          bekannt->second.StandBekannt ? DateiStand(jetzt) : MerkmalStand(pfad);
      if (stand != bekannt->second.Stand) {
        bekannt->second.Veraltet = true;
        if (veraltetMelden)
          ShowMessageLines(fehlerText + "|" + TextMit(TX::KatalogFremdGeaendert, {pfad}));
        return Schreiben::Veraltet;
      }
    }
  }
  status.Status(ReplaceHashMark(T(TX::DateiSchreiben), statusName));
  const bool ok = WriteFileAtomic(pfad, bytes, &fehler);
  status.Status("");
  if (!ok) {
    ShowMessageLines(fehlerText + "|" + fehler);
    return Schreiben::Fehler;
  }
  return geschrieben();
}

void NotiereBasis(DateiStaende* staende, const std::string& pfad, std::string text) {
  if (!staende) return;
  const auto it = staende->find(pfad);
  if (it == staende->end() || !it->second.StandBekannt) return;
  it->second.Basis = std::move(text);
  it->second.BasisBekannt = true;
}

std::vector<std::string> KatalogEintraege(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t ende = text.find('\n', pos);
    ende = ende == std::string_view::npos ? text.size() : ende + 1;
    const std::string_view zeile = text.substr(pos, ende - pos);
    if (!zeile.empty() && zeile.front() == '[')
      out.emplace_back();
    else if (!out.empty())
      out.back() += zeile;
    pos = ende;
  }
  return out;
}

std::string EintragsName(std::string_view eintrag, std::string_view nameKey) {
  std::size_t pos = 0;
  while (pos < eintrag.size()) {
    std::size_t ende = eintrag.find('\n', pos);
    if (ende == std::string_view::npos) ende = eintrag.size();
    std::string_view zeile = eintrag.substr(pos, ende - pos);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (zeile.size() > nameKey.size() && zeile[nameKey.size()] == '=' &&
        EqualsNoCase(zeile.substr(0, nameKey.size()), nameKey))
      return std::string(zeile.substr(nameKey.size() + 1));
    pos = ende + 1;
  }
  return {};
}

namespace {

// The entries of `a` with no equal in `b`, each of `b` standing for one entry of `a` only.
std::vector<std::size_t> OhnePartner(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b) {
  std::vector<bool> vergeben(b.size(), false);
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    bool da = false;
    for (std::size_t j = 0; j < b.size() && !da; ++j)
      if (!vergeben[j] && b[j] == a[i]) vergeben[j] = da = true;
    if (!da) out.push_back(i);
  }
  return out;
}

// The first entry equal to `e`, the last of the name `name`; npos when none.
std::size_t Gleiches(const std::vector<std::string>& liste, const std::string& e) {
  const auto it = std::find(liste.begin(), liste.end(), e);
  return it == liste.end() ? std::string::npos : static_cast<std::size_t>(it - liste.begin());
}
std::size_t LetztesNamens(const std::vector<std::string>& liste, const std::string& name,
                          std::string_view nameKey) {
  std::size_t nr = std::string::npos;
  for (std::size_t j = 0; j < liste.size(); ++j)
    if (EintragsName(liste[j], nameKey) == name) nr = j;
  return nr;
}

// The entry without its name line.
std::string OhneName(std::string_view eintrag, std::string_view nameKey) {
  std::string out;
  std::size_t pos = 0;
  while (pos < eintrag.size()) {
    std::size_t ende = eintrag.find('\n', pos);
    ende = ende == std::string_view::npos ? eintrag.size() : ende + 1;
    const std::string_view zeile = eintrag.substr(pos, ende - pos);
    if (!(zeile.size() > nameKey.size() && zeile[nameKey.size()] == '=' &&
          EqualsNoCase(zeile.substr(0, nameKey.size()), nameKey)))
      out += zeile;
    pos = ende;
  }
  return out;
}

// The entry of `liste` that is `eintrag` of `basis` changed by another program: the last of
// its name, else the one entry with all its values that `basis` does not hold (renamed);
// npos when none.
std::size_t Geaendertes(const std::vector<std::string>& liste, const std::string& eintrag,
                        const std::vector<std::string>& basis, std::string_view nameKey) {
  const std::size_t k = LetztesNamens(liste, EintragsName(eintrag, nameKey), nameKey);
  if (k != std::string::npos) return k;
  const std::string werte = OhneName(eintrag, nameKey);
  std::size_t treffer = std::string::npos;
  for (std::size_t j = 0; j < liste.size(); ++j)
    if (OhneName(liste[j], nameKey) == werte && Gleiches(basis, liste[j]) == std::string::npos) {
      if (treffer != std::string::npos) return std::string::npos;
      treffer = j;
    }
  return treffer;
}

bool FrageAbgleich(const std::string& pfad, const std::string& name, bool geloescht,
                   TX frage) {
  const std::string text = pfad + ":|" +
                           TextMit(geloescht ? TX::KatalogAbgleichGeloescht : TX::KatalogAbgleichGeaendert,
                                   {Zitat(name)}) +
                           "|" + T(frage);
  // Either answer gives up one program's change: "No", the default, gives up the one made
  // here, which the user can make again.
  return Msg().Ask(text, mbYesNoKeep, mtWarning) == mrYes;
}

std::string KatalogText(const std::vector<std::string>& eintraege, const std::string& sektion) {
  std::string out;
  for (std::size_t i = 0; i < eintraege.size(); ++i)
    out += "[" + sektion + " " + std::to_string(i + 1) + "]\r\n" + eintraege[i];
  return out;
}

}  // namespace

std::vector<int> Zuordnung(const std::vector<std::string>& alt, const std::vector<std::string>& neu,
                           std::string_view nameKey) {
  std::vector<int> zu(alt.size() + 1, 0);
  std::vector<bool> vergeben(neu.size(), false);
  for (std::size_t i = 0; i < alt.size(); ++i)
    for (std::size_t j = 0; j < neu.size(); ++j)
      if (!vergeben[j] && neu[j] == alt[i]) {
        vergeben[j] = true;
        zu[i + 1] = static_cast<int>(j + 1);
        break;
      }
  for (std::size_t i = 0; i < alt.size(); ++i) {
    if (zu[i + 1] != 0) continue;
    const std::string name = EintragsName(alt[i], nameKey);
    for (std::size_t j = neu.size(); j-- > 0;)
      if (!vergeben[j] && EintragsName(neu[j], nameKey) == name) {
        zu[i + 1] = -static_cast<int>(j + 1);
        break;
      }
  }
  for (std::size_t i = 1; i < zu.size(); ++i)
    if (zu[i] < 0) vergeben[static_cast<std::size_t>(-zu[i] - 1)] = true;
  // An entry renamed and nothing else: its values unchanged, the only one left of them on
  // either side (a copy with the same values stands for no rename).
  const auto gleicheWerte = [&](const std::string& a, const std::string& b) {
    return OhneName(a, nameKey) == OhneName(b, nameKey);
  };
  for (std::size_t i = 0; i < alt.size(); ++i) {
    if (zu[i + 1] != 0) continue;
    std::size_t treffer = neu.size(), anzahl = 0;
    for (std::size_t j = 0; j < neu.size(); ++j)
      if (!vergeben[j] && gleicheWerte(alt[i], neu[j])) {
        treffer = j;
        ++anzahl;
      }
    if (anzahl != 1) continue;
    std::size_t partner = 0;
    for (std::size_t k = 0; k < alt.size(); ++k)
      if (zu[k + 1] == 0 && gleicheWerte(alt[k], neu[treffer])) ++partner;
    if (partner != 1) continue;
    vergeben[treffer] = true;
    zu[i + 1] = -static_cast<int>(treffer + 1);
  }
  return zu;
}

Abgleich GleicheAb(const std::vector<std::string>& basis, const std::vector<std::string>& unsere,
                   const std::vector<std::string>& jetzt, std::string_view nameKey,
                   const std::string& pfad) {
  Abgleich a;
  a.eintraege = jetzt;
  std::vector<std::size_t> weg = OhnePartner(basis, unsere);   // changed or deleted here
  std::vector<std::size_t> neu = OhnePartner(unsere, basis);   // changed or added here
  // A changed entry: the entry as it was and as it is, paired by name, else the one left of
  // each (an entry renamed).
  std::vector<std::pair<std::size_t, std::size_t>> paare;
  for (auto w = weg.begin(); w != weg.end();) {
    const std::string name = EintragsName(basis[*w], nameKey);
    const auto n = std::find_if(neu.begin(), neu.end(), [&](std::size_t i) {
      return EintragsName(unsere[i], nameKey) == name;
    });
    if (n == neu.end()) {
      ++w;
      continue;
    }
    paare.emplace_back(*w, *n);
    neu.erase(n);
    w = weg.erase(w);
  }
  if (weg.size() == 1 && neu.size() == 1) {
    paare.emplace_back(weg.front(), neu.front());
    weg.clear();
    neu.clear();
  }
  std::vector<std::string>& m = a.eintraege;
  for (const auto& [w, n] : paare) {
    if (const std::size_t j = Gleiches(m, basis[w]); j != std::string::npos) {
      m[j] = unsere[n];
      continue;
    }
    const std::string name = EintragsName(basis[w], nameKey);
    const std::size_t k = Geaendertes(m, basis[w], basis, nameKey);
    if (k != std::string::npos && m[k] == unsere[n]) continue;  // the same change there
    if (!FrageAbgleich(pfad, name, k == std::string::npos, TX::KatalogAbgleichSpeichern)) {
      a.alles = false;
      continue;
    }
    if (k != std::string::npos)
      m[k] = unsere[n];
    else
      m.push_back(unsere[n]);
  }
  for (const std::size_t w : weg) {
    if (const std::size_t j = Gleiches(m, basis[w]); j != std::string::npos) {
      m.erase(m.begin() + static_cast<std::ptrdiff_t>(j));
      continue;
    }
    const std::string name = EintragsName(basis[w], nameKey);
    const std::size_t k = Geaendertes(m, basis[w], basis, nameKey);
    if (k == std::string::npos) continue;  // deleted there as well
    if (!FrageAbgleich(pfad, name, false, TX::KatalogAbgleichLoeschen)) {
      a.alles = false;
      continue;
    }
    m.erase(m.begin() + static_cast<std::ptrdiff_t>(k));
  }
  for (const std::size_t n : neu)
    if (Gleiches(m, unsere[n]) == std::string::npos) m.push_back(unsere[n]);
  return a;
}

bool SchreibeMitAbgleich(const KatalogZugang& k, DateiStaende& staende, StatusSink& status,
                         std::vector<int>* zuordnung) {
  if (zuordnung) zuordnung->clear();
  std::string unsere = k.text();
  const std::vector<std::string> vorher = KatalogEintraege(unsere);
  Schreiben r = SchreibeKatalogStand(k.pfad, unsere, k.statusName, k.fehlerText, status,
                                     &staende, false);
  if (r == Schreiben::Geschrieben && zuordnung) {
    zuordnung->assign(vorher.size() + 1, 0);
    for (std::size_t i = 1; i <= vorher.size(); ++i) (*zuordnung)[i] = static_cast<int>(i);
  }
  if (r != Schreiben::Veraltet) return r == Schreiben::Geschrieben;
  const auto veraltet = [&] {
    staende[k.pfad].Veraltet = true;
    ShowMessageLines(k.fehlerText + "|" + TextMit(TX::KatalogFremdGeaendert, {k.pfad}));
    return false;
  };
  if (!staende[k.pfad].StandBekannt || !staende[k.pfad].BasisBekannt) return veraltet();
  // The list is now the file as it is; the project's entry and the caller's entries are found
  // in it again.
  const auto neuGelesen = [&](bool ok) {
    ++staende[k.pfad].NeuGelesen;
    const std::vector<int> zu = Zuordnung(vorher, KatalogEintraege(staende[k.pfad].Basis), k.nameKey);
    k.projekt(zu);
    if (zuordnung) *zuordnung = zu;
    // A caller puts back what it changed in the list when the change is not in the file: the
    // list is then read again when next used.
    if (!ok) staende[k.pfad].Veraltet = true;
    return ok;
  };
  std::string basis = staende[k.pfad].Basis;
  // The other program may write once more between reading and writing: the change is then
  // applied to that, a few times at most.
  constexpr int kVersuche = 3;
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    k.lade();
    const KatalogDateiStand& st = staende[k.pfad];
    if (!st.BasisBekannt) return veraltet();  // cannot be read now: said by the reader
    const std::vector<std::string> jetzt = KatalogEintraege(st.Basis);
    const Abgleich a = GleicheAb(KatalogEintraege(basis), KatalogEintraege(unsere), jetzt,
                                 k.nameKey, k.pfad);
    if (a.eintraege == jetzt) return neuGelesen(a.alles);
    if (a.eintraege.empty()) {
      ShowMessageLines(k.letzter.empty() ? T(TX::WarnungMinimum1) : k.letzter);
      return neuGelesen(false);
    }
    if (static_cast<int>(a.eintraege.size()) > k.hoechstens) {
      ShowMessageLines(k.fehlerText + "|" + ListeVoll(k.pfad, k.hoechstens));
      return neuGelesen(false);
    }
    const std::string text = KatalogText(a.eintraege, k.sektion);
    r = SchreibeKatalogStand(k.pfad, text, k.statusName, k.fehlerText, status, &staende, false);
    if (r == Schreiben::Fehler) return neuGelesen(false);
    if (r == Schreiben::Geschrieben) {
      k.lade();
      return neuGelesen(a.alles);
    }
    basis = st.Basis;
    unsere = text;
  }
  k.lade();
  neuGelesen(false);
  return veraltet();
}

bool LiesNeuWennGeaendert(const KatalogZugang& k, DateiStaende& staende,
                          std::vector<int>* zuordnung) {
  const auto it = staende.find(k.pfad);
  if (it == staende.end()) return false;
  if (!it->second.Veraltet) {
    std::error_code ec;
    std::uint64_t stand = DateiStand({});
    if (!it->second.StandBekannt) {
      stand = MerkmalStand(k.pfad);
    } else if (std::filesystem::exists(k.pfad, ec)) {
      std::string bytes;
      // What cannot be read now is said when the list is read again.
      stand = ReadWholeFile(k.pfad, bytes, nullptr, kMaxKatalogBytes) ? DateiStand(bytes) : 0;
    }
    if (stand == it->second.Stand) return false;
  }
  const std::vector<std::string> vorher =
      it->second.BasisBekannt ? KatalogEintraege(it->second.Basis) : std::vector<std::string>{};
  k.lade();
  ++staende[k.pfad].NeuGelesen;
  const std::vector<int> zu = Zuordnung(vorher, KatalogEintraege(staende[k.pfad].Basis), k.nameKey);
  k.projekt(zu);
  if (zuordnung) *zuordnung = zu;
  return true;
}

int Nach(const std::vector<int>& zuordnung, int alt) {
  if (alt < 1 || alt >= static_cast<int>(zuordnung.size())) return 0;
  return std::abs(zuordnung[static_cast<std::size_t>(alt)]);
}

int NachOderFolgender(const std::vector<int>& zuordnung, int alt) {
  if (const int nr = Nach(zuordnung, alt)) return nr;
  const int n = static_cast<int>(zuordnung.size()) - 1;
  for (int i = alt + 1; i <= n; ++i)
    if (const int nr = Nach(zuordnung, i)) return nr;
  for (int i = std::min(alt, n + 1) - 1; i >= 1; --i)
    if (const int nr = Nach(zuordnung, i)) return nr;
  return 1;
}

int Wiedereinfuegen(const std::vector<int>& zuordnung, int alt) {
  for (int i = alt - 1; i >= 1; --i)
    if (const int nr = Nach(zuordnung, i)) return nr + 1;
  return 1;
}

std::vector<int> ZuordnungOhne(int anzahl, int d) {
  std::vector<int> zu(static_cast<std::size_t>(std::max(0, anzahl)) + 1, 0);
  for (int i = 1; i <= anzahl; ++i) zu[static_cast<std::size_t>(i)] = i < d ? i : i == d ? 0 : i - 1;
  return zu;
}

std::vector<int> ZuordnungMitNeuem(int anzahl, int s) {
  std::vector<int> zu(static_cast<std::size_t>(std::max(0, anzahl)) + 1, 0);
  for (int i = 1; i <= anzahl; ++i) zu[static_cast<std::size_t>(i)] = i < s ? i : i + 1;
  return zu;
}

std::vector<int> ZuordnungAusFolge(const std::vector<int>& folge) {
  std::vector<int> zu(folge.size() + 1, 0);
  for (std::size_t i = 0; i < folge.size(); ++i)
    if (folge[i] >= 1 && static_cast<std::size_t>(folge[i]) < zu.size())
      zu[static_cast<std::size_t>(folge[i])] = static_cast<int>(i) + 1;
  return zu;
}

std::vector<int> Verkettet(const std::vector<int>& erst, const std::vector<int>& dann) {
  std::vector<int> zu(erst.size(), 0);
  for (std::size_t i = 1; i < erst.size(); ++i) {
    const int z = Nach(dann, std::abs(erst[i]));
    const bool nurName = erst[i] < 0 || (z != 0 && dann[static_cast<std::size_t>(std::abs(erst[i]))] < 0);
    zu[i] = nurName ? -z : z;
  }
  return zu;
}

std::uint32_t NeuGelesen(const DateiStaende& staende, const std::string& pfad) {
  const auto it = staende.find(pfad);
  return it == staende.end() ? 0 : it->second.NeuGelesen;
}

void MeldeErsatz(const std::string& gesucht, const std::string& grund,
                 const std::string& gewaehlt) {
  ShowMessageLines("\"" + Zitat(gesucht) + "\" " + grund + "\r\n" + T(TX::gewaehlt) + ": " + Zitat(gewaehlt));
}

void Zeile(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  out += value;
  out += "\r\n";
}

}  // namespace tav::katalog
