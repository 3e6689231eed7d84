// Contact sheets: montages of the generated images, for reviewing the art at a glance, plus a
// phone-sized mock table that shows faces, backs and background together as the game lays them out.
#pragma once

#include <string>

namespace artgen {

// Reads the images below `resources` and writes the sheets into `outDir`.
bool WriteContactSheets(const std::string& resources, const std::string& outDir, std::string& error);

}  // namespace artgen
