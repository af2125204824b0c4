/*
 * Decides whether a path is one of the program's own files and of which kind. ArtDerProgrammDatei
 * first matches the print logo named in the settings, wherever that file lies. Any other path
 * counts only when its folder is the data folder or the program folder. Such a path is then judged
 * by its file name alone in ArtDesNamens, compared without regard to case. ArtText turns the kind
 * into the text for a message.
 */
#include "catalogues/ProgrammDateien.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "foundation/CodePage.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "location/Orte.h"

namespace tav {

namespace {

namespace fs = std::filesystem;

// False for an empty folder setting. With the error_code overload, fs::equivalent gives false
// rather than throwing when either path is missing or cannot be compared, so a folder that does
// not exist never matches.
bool SelberOrdner(const fs::path& a, const std::string& b) {
  std::error_code ec;
  return !b.empty() && fs::equivalent(a, fs::path(b), ec);
}

// The kind of a delivered file or one made under a fixed name.
ProgrammDateiArt ArtDesNamens(std::string_view name) {
  const auto ist = [&](std::string_view eigene) { return EqualsNoCase(name, eigene); };
  // The first match wins: fixed names, then weather naming, then the language files for positions
  // 1..kMaxSprachen, then the catalogue lists.
  if (ist(ProjekteDatei)) return ProgrammDateiArt::Projektdatei;
  if (ist(IniDateiName)) return ProgrammDateiArt::Einstellungen;
  if (ist(EnevSimDatei)) return ProgrammDateiArt::Austausch;
  if (ist(KopfDatei)) return ProgrammDateiArt::Kopfzeilen;
  if (ist(LogoDatei)) return ProgrammDateiArt::Drucklogo;
  if (ist(KlimgenTextDatei)) return ProgrammDateiArt::WetterText;
  if (ist(FragebogenDatei) || ist(AnschreibenDatei)) return ProgrammDateiArt::Unterlage;
  if (IstWetterDateiName(name)) return ProgrammDateiArt::Wetterdatei;
  for (int l = 1; l <= kMaxSprachen; ++l)
    if (ist(LanguageFileName(std::string(SprachTabelle[l].Name)))) return ProgrammDateiArt::Sprachdatei;
  // What is left of the delivered files, and the catalogue updates the start takes from the
  // program folder, are catalogues.
  std::vector<std::string> kataloge = GelieferteDateien();
  // The two update files are added to the delivered list, so the copies the start takes from the
  // program folder also count as catalogues.
  for (std::string_view k : {OrteNeuDatei, KollNeuDatei}) kataloge.emplace_back(k);
  for (const std::string& k : kataloge)
    if (ist(k)) return ProgrammDateiArt::Katalog;
  // Any other name in either folder is taken as the user's own file.
  return ProgrammDateiArt::Keine;
}

}  // namespace

ProgrammDateiArt ArtDerProgrammDatei(const TavState& s, const std::string& datei) {
  const fs::path pfad(datei);
  const std::string& logo = s.settings.DrucklogoDatei;
  // "NUL" and "FIX" as the logo setting name no file, so they never mark a path as the logo.
  const bool mitLogo = !logo.empty() && logo != "NUL" && logo != "FIX";
  std::error_code ec;
  // Compares the files themselves, so any spelling of the logo's path matches. A logo that does
  // not exist sets ec and gives false.
  if (mitLogo && fs::equivalent(pfad, fs::path(logo), ec)) return ProgrammDateiArt::Drucklogo;
  // A bare file name is taken to lie in the current folder, so it counts only when the working
  // directory is the data folder or the program folder.
  const fs::path ordner = pfad.has_parent_path() ? pfad.parent_path() : fs::path(".");
  if (!SelberOrdner(ordner, s.folders.DatenDir) && !SelberOrdner(ordner, s.folders.ProgDir))
    return ProgrammDateiArt::Keine;
  // The start copies the settings' logo by its name from the program folder into the data folder.
  const std::string name = pfad.filename().string();
  // Catches the copy in the data folder, which carries the logo's file name but has a different
  // full path.
  if (mitLogo && EqualsNoCase(name, fs::path(logo).filename().string())) return ProgrammDateiArt::Drucklogo;
  return ArtDesNamens(name);
}

TX ArtText(ProgrammDateiArt art) {
  switch (art) {
    case ProgrammDateiArt::Katalog: return TX::ProgDateiKatalog;
    case ProgrammDateiArt::Projektdatei: return TX::ProgDateiProjekte;
    case ProgrammDateiArt::Einstellungen: return TX::ProgDateiEinstellungen;
    case ProgrammDateiArt::Austausch: return TX::ProgDateiAustausch;
    case ProgrammDateiArt::Wetterdatei: return TX::ProgDateiWetter;
    case ProgrammDateiArt::WetterText: return TX::ProgDateiWetterText;
    case ProgrammDateiArt::Kopfzeilen: return TX::ProgDateiKopf;
    case ProgrammDateiArt::Drucklogo: return TX::ProgDateiLogo;
    case ProgrammDateiArt::Sprachdatei: return TX::ProgDateiSprache;
    case ProgrammDateiArt::Unterlage: return TX::ProgDateiUnterlage;
    case ProgrammDateiArt::Keine: break;  // a user's file, never named as the program's
  }
  // Reached for Keine, and for a value outside the enum.
  return TX::ProgDateiUnterlage;
}

}  // namespace tav
