// Mock screens for review: phone-sized portrait tables (one per face set), a landscape table and a
// settings dialog, assembled from the generated images the way the game is meant to use them.
#pragma once

#include <string>

namespace artgen {

// Reads the images below `resources` and writes the mock screens into `outDir`.
bool WriteMockScreens(const std::string& resources, const std::string& outDir, std::string& error);

}  // namespace artgen
