// The sound effects, one per sound index of the game, each a short recipe for the synthesiser.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Effect {
    int index;         // the game's sound index
    std::string name;  // its enumerator name, also the file name: "Sounds/<name>.wav"
};

constexpr int kEffectRate = 44100;
constexpr double kEffectPeakDbfs = -3.0;

const std::vector<Effect>& Effects();
// Renders effect `name`, normalised to kEffectPeakDbfs.
Buffer RenderEffect(const std::string& name);

}  // namespace soundgen
