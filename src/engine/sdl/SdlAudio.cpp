// SDL_mixer player. Effects play on any free mixer channel (16 of them, so several one-shots
// overlap); the effects volume is the volume of every channel, the music volume the mixer's music
// volume. Clips are loaded on first use and kept until the player closes.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {
// Turns play, stop, pause and volume requests into SDL_mixer calls on the device that Open sets
// up. A request names a clip by path; Chunk or Music finds its file through Resources, loads it
// and keeps the raw pointer in a map, which owns it until the destructor. ApplyLevels pushes the
// base class's effective volumes to the mixer.
constexpr int kChannels = 16;

// A volume of 1 gives MIX_MAX_VOLUME (128) and 0.5 gives 64; rounding makes 0.7 (89.6) into 90,
// where a plain cast would give 89.
int MixerLevel(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (reason != nullptr) *reason = SDL_GetError();
        return nullptr;
    }
    // Ogg support is optional: WAV clips play without it.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (reason != nullptr) *reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->ApplyLevels();
    return audio;
}

// Playback stops before the clips are freed, since the mixer could still be reading them, and the
// device closes only after that.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) {
        if (chunk != nullptr) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    }
    for (auto& [path, music] : music_) {
        if (music != nullptr) Mix_FreeMusic(static_cast<Mix_Music*>(music));
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* SdlAudio::Chunk(const std::string& path) {
    const auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const auto file = Resources::AudioFile(path)) {
        chunk = Mix_LoadWAV(file->c_str());
        if (chunk == nullptr) Log::Warning("audio: cannot load " + file->string() + ": " + Mix_GetError());
    }
    // A missing or unreadable clip is stored as null too, so later requests end at the lookup
    // without another load or warning.
    chunks_[path] = chunk;
    return chunk;
}

void* SdlAudio::Music(const std::string& path) {
    const auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    Mix_Music* music = nullptr;
    if (const auto file = Resources::AudioFile(path)) {
        music = Mix_LoadMUS(file->c_str());
        if (music == nullptr) Log::Warning("audio: cannot load " + file->string() + ": " + Mix_GetError());
    }
    music_[path] = music;
    return music;
}

bool SdlAudio::Preload(const std::string& path) {
    return Chunk(path) != nullptr;
}

bool SdlAudio::MusicPlaying() const {
    // Mix_PlayingMusic also counts a paused track as playing, hence the separate pause test.
    return !MusicTrack().empty() && !MusicPaused() && Mix_PlayingMusic() != 0;
}

void SdlAudio::DoPlayEffect(const std::string& path) {
    auto* chunk = static_cast<Mix_Chunk*>(Chunk(path));
    if (chunk == nullptr) return;
    // -1 picks a free channel and 0 means no repeats; with all 16 busy the effect is dropped, not
    // queued.
    if (Mix_PlayChannel(-1, chunk, 0) < 0) Log::Debug("audio: no free channel for " + path);
}

void SdlAudio::DoPlayMusic(const std::string& path, bool loop) {
    // Stopping first means that a clip that cannot be loaded leaves silence, not the previous
    // track.
    Mix_HaltMusic();
    auto* music = static_cast<Mix_Music*>(Music(path));
    if (music == nullptr) return;
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        Log::Warning("audio: cannot play " + path + ": " + Mix_GetError());
    ApplyLevels();
}

void SdlAudio::DoStopMusic() {
    Mix_HaltMusic();
}

void SdlAudio::DoPauseMusic(bool paused) {
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void SdlAudio::ApplyLevels() {
    Mix_Volume(-1, MixerLevel(EffectiveEffectsVolume()));
    Mix_VolumeMusic(MixerLevel(EffectiveMusicVolume()));
}

}  // namespace engine
