#pragma once
// The project file as a whole: the built-in standard project, loading the current project
// with the list of all stored projects, importing the projects of another file, deleting one.
// The file, its keys and its list of projects are ProjektDatei.h's; this unit uses them.
//
// A project file without any section counts as missing (the standard project is written and
// loaded). When the current project number is not in the file, the first project is loaded
// and becomes the current number. Project sections are found by their number however the
// name is written ("Projekt 01", "projekt 1"); a second section of a number, and a section
// that is no project's ("Notizen"), is reported, never listed, and kept in the file.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/TavVar.h"
#include "project/ProjektDatei.h"

namespace tav {

class ProjektKatalogDienste;

// Sets the working variables to the standard project ("Standard-Solaranlage" at "Freiburg")
// and writes it as project 1. False when it could not be written.
bool CreateStandardProjekt(TavState& s, ProjektKatalogDienste& d);
// Fills Projektliste from the file, loads project ProjektNummer (or the first) into the
// working variables, resolves its catalogue names and sets the plant parameters.
void LoadProjekt(TavState& s, ProjektKatalogDienste& d);
// Appends every project of another project file under the smallest free numbers, in one
// rewrite of the project file; the last one imported becomes the current project, its
// catalogue names resolved. A file that is not a project file is refused with a message; a
// missing file, or nothing left to import, changes nothing. When the project file cannot be
// written, nothing is imported: the open project, the list and the file stay as they were,
// and the message names the import file and the open project that stays. True when projects
// were imported (the open project is then another one).
bool ImportProjekt(TavState& s, const std::string& fileName, ProjektKatalogDienste& d);

// Removes section "Projekt " + nummer from the project file at once. A number without a
// section changes nothing. False when the file could not be rewritten.
bool DeleteProjekt(TavState& s, std::int32_t nummer);
// The same for several projects in one rewrite: all of them go, or (false) none.
bool DeleteProjekte(TavState& s, const std::vector<std::int32_t>& nummern);

}  // namespace tav
