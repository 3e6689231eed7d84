// Contact sheets: labelled montages of the generated images, a 1:1 detail strip of the backgrounds
// and a waveform sheet of the sounds, for reviewing everything at a glance; also runs the mock
// screens (MockScreens.h).
#pragma once

#include <string>

namespace artgen {

// Reads the images below `resources` and writes the sheets into `outDir`.
bool WriteContactSheets(const std::string& resources, const std::string& outDir, std::string& error);

}  // namespace artgen
