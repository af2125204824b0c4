#pragma once
// What a window may change and what it must leave as it was: the data folder's files byte for
// byte and the project's values bit for bit.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/FormAnlage.h"
#include "foundation/TavVar.h"

namespace tav::test {

inline std::map<std::string, std::string> Dateien(const std::filesystem::path& ordner) {
  std::map<std::string, std::string> inhalt;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    inhalt[e.path().filename().string()] = s.str();
  }
  return inhalt;
}

// The project's values as the program keeps them, with the settings the windows write.
inline std::vector<std::pair<std::string, std::string>> Stand() {
  const TavState& g = G();
  auto z = PlantZeilen(g.plant);
  const PlantState& p = g.plant;
  const auto bits = [](float x) {
    std::uint32_t b = 0;
    std::memcpy(&b, &x, 4);
    return std::to_string(b);
  };
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, float>>{
           {"KollektorFlaeche", p.KollektorFlaeche}, {"KollektorFlaeche2", p.KollektorFlaeche2},
           {"KollektorFlaecheGesamt", p.KollektorFlaecheGesamt}, {"KollektorNeigung", p.KollektorNeigung},
           {"KollektorAzimut", p.KollektorAzimut}, {"KollektorFlow", p.KollektorFlow},
           {"Solarkreislaenge", p.Solarkreislaenge}, {"Speichertauscherleistung", p.Speichertauscherleistung},
           {"GeoBreite", g.loc.GeoBreite}, {"GeoLaenge", g.loc.GeoLaenge}})
    z.emplace_back(k, bits(v));
  z.emplace_back("KollektorNr", std::to_string(p.KollektorNr));
  z.emplace_back("OrtNr", std::to_string(p.OrtNr));
  z.emplace_back("Standort", p.Standort);
  z.emplace_back("RohrTyp", p.RohrTyp);
  z.emplace_back("KAfaktor", std::to_string(p.KAfaktor));
  z.emplace_back("SimJahre", std::to_string(g.settings.SimJahre));
  z.emplace_back("ProjektName", p.ProjektName);
  return z;
}

}  // namespace tav::test
