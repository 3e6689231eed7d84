// The game's sound: one-shot effects and one music track, each asked for by index, played on the
// engine's audio players, with the sound and music settings applied by fading and muting them.
// Everything on the table asks for a sound through the hub's soundRequested; the music starts
// looping when a deal is laid out, holds while the game is in the background and comes back
// after it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

class SoundSystems : public engine::Singleton<SoundSystems> {
public:
    static constexpr float kMusicVolume = 0.7f;
    static constexpr float kSoundVolume = 1.0f;
    static constexpr float kFadeSeconds = 0.4f;

    struct SoundItems {
        Enums::SoundIndex soundIndex = Enums::SoundIndex::None;
        std::string sound;  // resource path of the clip
    };
    struct MusicItems {
        Enums::MusicIndex musicIndex = Enums::MusicIndex::None;
        std::string music;
    };
    // Set before the object wakes; empty lists take the generated clips ("Sounds/<name>",
    // "Music/<name>" for every named index).
    std::vector<SoundItems> soundItems;
    std::vector<MusicItems> musicItems;

    static std::vector<SoundItems> GeneratedSounds();
    static std::vector<MusicItems> GeneratedMusic();

    // Creates the manager in the scene being built.
    static SoundSystems* Build();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void PlaySound(Enums::SoundIndex soundIndex);
    void PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop);
    void StopMusic();
    void EnableMusic();
    void DisableMusic();
    void EnableSound();
    void DisableSound();
    // Brings the music back when the settings have it on: after a pause of the application, and
    // after our own house-ad interstitial closes (it causes no such pause, so its closed event
    // calls this directly).
    void ProcessSoundOnAgain();

    // The clip of an index, empty when it has none.
    std::string SoundPath(Enums::SoundIndex soundIndex) const;
    std::string MusicPath(Enums::MusicIndex musicIndex) const;

private:
    void FadeMusic(float to, std::function<void()> then);
    void FadeSound(float to, std::function<void()> then);

    std::map<Enums::SoundIndex, std::string> soundLibrary;
    std::map<Enums::MusicIndex, std::string> musicLibrary;
    // Tween targets of the two players' fades.
    char musicFade_ = 0;
    char soundFade_ = 0;
    engine::Connections connections_;
};
