// Silent player: checks that the asked-for clips exist (so a missing sound is logged headless too)
// and otherwise does nothing.
#include "engine/SilentAudio.h"

#include "engine/Resources.h"

namespace engine {

bool SilentAudio::Preload(const std::string& path) {
    const auto it = known_.find(path);
    if (it != known_.end()) return it->second;
    const bool exists = Resources::AudioFile(path).has_value();
    known_[path] = exists;
    return exists;
}

void SilentAudio::DoPlayEffect(const std::string& path) {
    Preload(path);
}

void SilentAudio::DoPlayMusic(const std::string& path, bool /*loop*/) {
    Preload(path);
}

}  // namespace engine
