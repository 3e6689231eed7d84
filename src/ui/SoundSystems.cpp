// The sound manager: index to clip tables, the fades and mutes of the settings, and the table's
// sound requests and music.
#include "ui/SoundSystems.h"

#include <exception>

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "progress/Contains.h"

namespace {
// Past the last index of either enumeration, so a new named value is picked up.
constexpr int kIndexLimit = 64;
}  // namespace

// Builds the default table from the enumeration's own names: an index named Press gives the path
// Sounds/Press. Numbers without a name are skipped, not taken as the end, so gaps in the
// enumeration do no harm. Index 0 is left out.
std::vector<SoundSystems::SoundItems> SoundSystems::GeneratedSounds() {
    std::vector<SoundItems> items;
    for (int i = 1; i < kIndexLimit; ++i) {
        const auto index = static_cast<Enums::SoundIndex>(i);
        const std::string_view name = Enums::Name(index);
        if (!name.empty()) items.push_back({index, "Sounds/" + std::string(name)});
    }
    return items;
}

// Works as GeneratedSounds does, with the Music folder.
std::vector<SoundSystems::MusicItems> SoundSystems::GeneratedMusic() {
    std::vector<MusicItems> items;
    for (int i = 1; i < kIndexLimit; ++i) {
        const auto index = static_cast<Enums::MusicIndex>(i);
        const std::string_view name = Enums::Name(index);
        if (!name.empty()) items.push_back({index, "Music/" + std::string(name)});
    }
    return items;
}

SoundSystems* SoundSystems::Build() {
    return engine::GameObject::Create("SoundSystems")->AddComponent<SoundSystems>();
}

void SoundSystems::Awake() {
    Singleton::Awake();
    // A second copy stops here. If it went on to listen, each sound request would be played twice.
    if (!IsInstance()) return;
    // Tables filled beforehand are kept; the generated ones serve only when they are empty.
    if (soundItems.empty()) soundItems = GeneratedSounds();
    if (musicItems.empty()) musicItems = GeneratedMusic();
    // emplace keeps the first pair of an index that occurs twice.
    for (const SoundItems& item : soundItems) soundLibrary.emplace(item.soundIndex, item.sound);
    for (const MusicItems& item : musicItems) musicLibrary.emplace(item.musicIndex, item.music);
    connections_ += TableEvents::Listen(&TableEvents::soundRequested,
                                        [this](Enums::SoundIndex index) { PlaySound(index); });
    connections_ += TableEvents::Listen(&TableEvents::dealLaidOut,
                                        [this] { PlayerMusic(Enums::MusicIndex::Background_I, true); });
}

// The stored settings go through the same four methods that switch sound and music, so volume and
// mute agree from the start.
void SoundSystems::Start() {
    if (Contains::IsMusicOn())
        EnableMusic();
    else
        DisableMusic();
    if (Contains::IsSoundOn())
        EnableSound();
    else
        DisableSound();
}

void SoundSystems::OnDestroy() {
    // The fades' end actions may capture this object, and the listeners do as well, so both are
    // dropped before it goes.
    engine::Tweens::Kill(&musicFade_);
    engine::Tweens::Kill(&soundFade_);
    connections_.Clear();
    Singleton::OnDestroy();
}

// Pausing holds the music; on return it is released first and then faded up again if the setting
// allows it.
void SoundSystems::OnApplicationPause(bool paused) {
    engine::Audio::Instance().SetMusicPaused(paused);
    if (!paused) ProcessSoundOnAgain();
}

// An index without a clip gives an empty path, which the callers test before they play.
std::string SoundSystems::SoundPath(Enums::SoundIndex soundIndex) const {
    const auto it = soundLibrary.find(soundIndex);
    return it == soundLibrary.end() ? std::string() : it->second;
}

std::string SoundSystems::MusicPath(Enums::MusicIndex musicIndex) const {
    const auto it = musicLibrary.find(musicIndex);
    return it == musicLibrary.end() ? std::string() : it->second;
}

void SoundSystems::PlaySound(Enums::SoundIndex soundIndex) {
    // A muted player still plays (nothing heard), so turning sound on later replays nothing.
    const std::string path = SoundPath(soundIndex);
    if (!path.empty()) engine::Audio::Instance().PlayEffect(path);
}

// The address of musicFade_ is the handle by which other methods kill or complete this fade; the
// volume itself is read from and written to the audio engine. A fade therefore starts at the
// volume heard now, not at a fixed one. It does not stop an earlier fade: that is left to the
// caller.
void SoundSystems::FadeMusic(float to, std::function<void()> then) {
    engine::Audio* audio = &engine::Audio::Instance();
    engine::Tween fade = engine::Tweens::To(
        &musicFade_, [audio] { return audio->MusicVolume(); }, [audio](float v) { audio->SetMusicVolume(v); },
        to, kFadeSeconds);
    fade.SetEase(engine::Ease::Linear).SetOwner(gameObject());
    if (then) fade.OnComplete(std::move(then));
}

// Has its own handle, so effects and music fade independently.
void SoundSystems::FadeSound(float to, std::function<void()> then) {
    engine::Audio* audio = &engine::Audio::Instance();
    engine::Tween fade = engine::Tweens::To(
        &soundFade_, [audio] { return audio->EffectsVolume(); },
        [audio](float v) { audio->SetEffectsVolume(v); }, to, kFadeSeconds);
    fade.SetEase(engine::Ease::Linear).SetOwner(gameObject());
    if (then) fade.OnComplete(std::move(then));
}

// Changes the clip in silence: fade to zero, start the new clip, fade up. An index without a clip
// leaves the current music in place, and its volume returns. The mute is not touched, so with
// music switched off the new clip starts unheard.
void SoundSystems::PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop) {
    // Completed, not killed, so that a fade's end action, such as the mute set by DisableMusic, is
    // not lost.
    engine::Tweens::Complete(&musicFade_);
    FadeMusic(0, [this, musicIndex, IsLoop] {
        const std::string path = MusicPath(musicIndex);
        if (!path.empty()) engine::Audio::Instance().PlayMusic(path, IsLoop);
        FadeMusic(kMusicVolume, nullptr);
    });
}

void SoundSystems::StopMusic() {
    // The stop waits for the end of the fade, so the music does not break off.
    FadeMusic(0, [] { engine::Audio::Instance().StopMusic(); });
}

void SoundSystems::EnableMusic() {
    engine::Audio::Instance().SetMusicMuted(false);
    // A fade-out still running from DisableMusic would mute the music again when it ended.
    engine::Tweens::Kill(&musicFade_);
    FadeMusic(kMusicVolume, nullptr);
}

void SoundSystems::DisableMusic() {
    engine::Tweens::Kill(&musicFade_);
    // The mute comes at the end of the fade; set at once, it would cut the music off and the fade
    // would not be heard.
    FadeMusic(0, [] { engine::Audio::Instance().SetMusicMuted(true); });
}

void SoundSystems::EnableSound() {
    engine::Audio::Instance().SetEffectsMuted(false);
    // Drops a pending DisableSound fade, whose end would mute the effects again.
    engine::Tweens::Kill(&soundFade_);
    FadeSound(kSoundVolume, nullptr);
}

void SoundSystems::DisableSound() {
    engine::Tweens::Kill(&soundFade_);
    // As with the music, the effects are muted only once their volume has reached zero.
    FadeSound(0, [] { engine::Audio::Instance().SetEffectsMuted(true); });
}

// Does nothing while the music setting is off. A standard exception raised here is logged and
// reported, so it does not escape into the pause callback.
void SoundSystems::ProcessSoundOnAgain() {
    try {
        if (Contains::IsMusicOn()) EnableMusic();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("lỗi processing sound") + failure.what());
        HostedAnalytic::CrashException(failure.what());
    }
}
