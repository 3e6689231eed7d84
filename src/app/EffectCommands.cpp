// The driver's view of effects and sound: the "effects" state field says whether the win
// animation plays (and which), and how the two audio players stand (track, mute, volume).
#include <string>

#include "app/DriverState.h"
#include "engine/Audio.h"
#include "ui/effects/WinAnimationControl.h"

namespace app {
namespace {

nlohmann::json EffectsJson() {
    const WinAnimationControl* win = WinAnimationControl::Instance();
    if (!win) return nullptr;
    const engine::Audio& audio = engine::Audio::Instance();
    return {{"winAnimation", win->CurrentAnimation()}, {"musicTrack", audio.MusicTrack()},
            {"musicPlaying", audio.MusicPlaying()},    {"musicMuted", audio.MusicMuted()},
            {"musicVolume", audio.MusicVolume()},      {"soundMuted", audio.EffectsMuted()},
            {"soundVolume", audio.EffectsVolume()}};
}

const bool registered = DriverState::AddProvider("effects", EffectsJson);

}  // namespace
}  // namespace app
