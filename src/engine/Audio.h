// Sound for the game: an effects player (one-shot clips that may overlap) and a music player
// (one track, optionally looping), each with its own volume and mute, clips loaded by resource
// path ("Sounds/press") through Resources::AudioFile and cached. Volumes are plain setters so a
// tween can fade them:
//   Tweens::To(&audio, [&] { return audio.MusicVolume(); }, [&](float v) { audio.SetMusicVolume(v); }, 0.7f,
//   0.4f);
// Init(false) asks the running App's host for the sound device (SDL_mixer on desktop); with no
// App, no device (CI, a muted server), or
// Init(true) for headless runs, the game runs silently (one log line). Every player records what
// it was asked to play, so the headless driver and tests can see the sounds (TakePlayed).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    // Creates the game's player, replacing any earlier one.
    static Audio& Init(bool headless);
    // The current player; a silent one when Init was not called.
    static Audio& Instance();
    static void Shutdown();

    // Whether sound reaches a device (false for the silent player).
    virtual bool HasDevice() const = 0;

    // Effects. A muted effects player still "plays" (recorded, not heard), like a muted source.
    void PlayEffect(const std::string& path);
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return effectsVolume_; }
    void SetEffectsMuted(bool muted);
    bool EffectsMuted() const { return effectsMuted_; }

    // Music: starting a track replaces the current one.
    void PlayMusic(const std::string& path, bool loop);
    void StopMusic();
    // The track set by PlayMusic until StopMusic, empty when none.
    const std::string& MusicTrack() const { return musicTrack_; }
    bool MusicLooping() const { return musicLoop_; }
    // Whether the track is still sounding (a non-looping track ends on its own).
    virtual bool MusicPlaying() const;
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }
    // Holds the track where it is (the game in the background) and goes on from there; a new
    // track or StopMusic ends the pause.
    void SetMusicPaused(bool paused);
    bool MusicPaused() const { return musicPaused_; }

    // Loads a clip into the cache ahead of its first use; false when it cannot be loaded.
    virtual bool Preload(const std::string& path) = 0;

    // Every effect and music path asked for since the last call, in order.
    std::vector<std::string> TakePlayed();

protected:
    Audio() = default;
    virtual void DoPlayEffect(const std::string& path) = 0;
    virtual void DoPlayMusic(const std::string& path, bool loop) = 0;
    virtual void DoStopMusic() = 0;
    virtual void DoPauseMusic(bool /*paused*/) {}
    // Called whenever a volume or mute changes; the levels heard are volume × (muted ? 0 : 1).
    virtual void ApplyLevels() = 0;

    float EffectiveEffectsVolume() const { return effectsMuted_ ? 0.0f : effectsVolume_; }
    float EffectiveMusicVolume() const { return musicMuted_ ? 0.0f : musicVolume_; }

private:
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
    bool musicPaused_ = false;
    std::string musicTrack_;
    bool musicLoop_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine
