// The audio front end shared by every player: volumes, mutes, the music track and the record of
// what was played; and the choice of player at start-up (the host opens the device).
#include "engine/Audio.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/SilentAudio.h"

namespace engine {
namespace {
// Enough for the driver to read between commands without growing without bound in a window.
constexpr size_t kMaxPlayedKept = 1000;

struct AudioState {
    std::unique_ptr<Audio> player;
};

std::unique_ptr<Audio>& Current() {
    return EngineContext::Current().Get<AudioState>().player;
}
}  // namespace

Audio& Audio::Init(bool headless) {
    Current().reset();
    if (headless) {
        Log::Info("audio: headless run, sound is silent");
        Current() = std::make_unique<SilentAudio>();
        return *Current();
    }
    // The device player comes from the platform seam: the desktop host opens SDL_mixer.
    std::string reason = "no platform host is running";
    std::unique_ptr<Audio> device = App::Current() ? App::Current()->Host().OpenAudio(&reason) : nullptr;
    if (device) {
        Current() = std::move(device);
    } else {
        Log::Warning("audio: no sound device (" + reason + "); the game runs silently");
        Current() = std::make_unique<SilentAudio>();
    }
    return *Current();
}

Audio& Audio::Instance() {
    if (!Current()) Current() = std::make_unique<SilentAudio>();
    return *Current();
}

void Audio::Shutdown() {
    Current().reset();
}

bool Audio::MusicPlaying() const {
    return !musicTrack_.empty() && !musicPaused_;
}

void Audio::PlayEffect(const std::string& path) {
    played_.push_back(path);
    if (played_.size() > kMaxPlayedKept) played_.erase(played_.begin());
    DoPlayEffect(path);
}

void Audio::SetEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyLevels();
}

void Audio::SetEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    ApplyLevels();
}

void Audio::PlayMusic(const std::string& path, bool loop) {
    musicTrack_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    played_.push_back(path);
    if (played_.size() > kMaxPlayedKept) played_.erase(played_.begin());
    DoPlayMusic(path, loop);
}

void Audio::StopMusic() {
    musicTrack_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    DoStopMusic();
}

void Audio::SetMusicPaused(bool paused) {
    if (paused == musicPaused_ || musicTrack_.empty()) return;
    musicPaused_ = paused;
    DoPauseMusic(paused);
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyLevels();
}

void Audio::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyLevels();
}

std::vector<std::string> Audio::TakePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

}  // namespace engine
