// Writing mono 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Writes `samples` (nominally in [-1, 1]; clamped) at `sampleRate`. Returns false on an I/O error.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
