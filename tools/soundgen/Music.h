// The music tracks: calm looping table music built from chord progressions, and short stingers.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Track {
    int index;         // the game's music index
    std::string name;  // its enumerator name, also the file name: "Music/<name>.wav"
    bool loops;
};

constexpr int kMusicRate = 22050;
constexpr double kMusicPeakDbfs = -14.0;

const std::vector<Track>& Tracks();
// Renders track `name`, normalised to kMusicPeakDbfs. Looping tracks join end to start seamlessly.
Buffer RenderTrack(const std::string& name);

}  // namespace soundgen
