#pragma once
// The program's own files in its data and program folders, which no command writes a file of
// another kind into: the delivered files (by the start's copy list), the files made under
// fixed names (catalogues, project file, settings, print header lines, weather years as
// text), the language files, every weather file (by its naming) and the print logo the
// settings name.

#include <string>

#include "foundation/TavVar.h"
#include "foundation/TextTable.h"

namespace tav {

enum class ProgrammDateiArt {
  Keine,  // not one of the program's files: the user's own
  Katalog,
  Projektdatei,
  Einstellungen,
  Austausch,  // the EnEV exchange file
  Wetterdatei,
  WetterText,
  Kopfzeilen,
  Drucklogo,
  Sprachdatei,
  Unterlage,  // a delivered document
};

// The kind of `datei` (a path): one of the names above in the data folder or the program
// folder (letters in any case, as the program finds its files), or the print logo the
// settings name wherever it lies; else Keine.
ProgrammDateiArt ArtDerProgrammDatei(const TavState& s, const std::string& datei);

// The kind's name for a message ("Wetterdatei").
TX ArtText(ProgrammDateiArt art);

}  // namespace tav
