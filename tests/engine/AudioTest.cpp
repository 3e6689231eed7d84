// Audio: the silent player keeps the requested state and the record of played clips; the SDL
// player opens on the dummy driver (or falls back silently) and never fails the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlAudio.h"

namespace engine {
namespace {

// A valid 16-bit mono PCM WAV of the given number of silent samples.
std::string SilentWav(uint32_t samples) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t dataBytes = samples * 2;
    return "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

// A host whose sound device is the desktop's SDL_mixer player, as the window's is.
class SoundHost : public NullHost {
public:
    std::unique_ptr<Audio> OpenAudio(std::string* reason) override { return SdlAudio::Open(reason); }
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_.Write("Sounds/press.wav", SilentWav(2205));
        root_.Write("Sounds/deal.wav", SilentWav(2205));
        root_.Write("Music/background_1.wav", SilentWav(22050));
        Resources::SetRoot(root_.path());
        Resources::ResetMissingLog();
    }
    void TearDown() override {
        Audio::Shutdown();
        Resources::SetRoot("");
    }
    ScratchDir root_;
};

TEST_F(AudioTest, TheHeadlessPlayerRecordsWhatWasPlayedEvenWhenMuted) {
    Audio& audio = Audio::Init(true);
    EXPECT_FALSE(audio.HasDevice());
    audio.PlayEffect("Sounds/press");
    audio.PlayEffect("Sounds/press");  // one-shots overlap: both count
    audio.SetEffectsMuted(true);
    audio.PlayEffect("Sounds/deal");
    audio.PlayMusic("Music/background_1", true);
    EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"Sounds/press", "Sounds/press", "Sounds/deal",
                                                            "Music/background_1"}));
    EXPECT_TRUE(audio.TakePlayed().empty());
    // Unmuting later does not replay what was played muted.
    audio.SetEffectsMuted(false);
    EXPECT_TRUE(audio.TakePlayed().empty());
    EXPECT_EQ(&Audio::Instance(), &audio);
}

TEST_F(AudioTest, MusicStateAndVolumesFollowTheCalls) {
    Audio& audio = Audio::Init(true);
    EXPECT_TRUE(audio.MusicTrack().empty());
    EXPECT_FALSE(audio.MusicPlaying());
    audio.PlayMusic("Music/background_1", true);
    EXPECT_EQ(audio.MusicTrack(), "Music/background_1");
    EXPECT_TRUE(audio.MusicLooping());
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_TRUE(audio.MusicTrack().empty());
    EXPECT_FALSE(audio.MusicPlaying());

    // A fade steps the volume through its setter; values outside 0..1 are clamped.
    for (float v : {0.0f, 0.35f, 0.7f}) {
        audio.SetMusicVolume(v);
        EXPECT_FLOAT_EQ(audio.MusicVolume(), v);
    }
    audio.SetMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.SetEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.EffectsVolume(), 0.0f);
    audio.SetMusicMuted(true);
    EXPECT_TRUE(audio.MusicMuted());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);  // mute is separate from volume
}

TEST_F(AudioTest, MissingClipsAreLoggedOnceAndDoNotStopPlay) {
    Audio& audio = Audio::Init(true);
    Log::TakeLines();
    EXPECT_TRUE(audio.Preload("Sounds/press"));
    EXPECT_FALSE(audio.Preload("Sounds/none"));
    for (int i = 0; i < 3; ++i) audio.PlayEffect("Sounds/none");
    const std::vector<std::string> lines = Log::TakeLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Sounds/none") != std::string::npos; }),
              1);
    EXPECT_EQ(audio.TakePlayed().size(), 3u);
}

TEST_F(AudioTest, TheDevicePlayerOpensOrFallsBackToSilence) {
    // The device comes from the running App's host. Tests run with SDL_AUDIODRIVER=dummy; on a
    // machine where no driver opens, Init falls back.
    App app(std::make_unique<SoundHost>(), nullptr);
    Resources::SetRoot(root_.path());
    Log::TakeLines();
    Audio& audio = Audio::Init(false);
    const std::vector<std::string> lines = Log::TakeLines();
    if (audio.HasDevice()) {
        EXPECT_TRUE(audio.Preload("Sounds/press"));
        EXPECT_FALSE(audio.Preload("Sounds/none"));
    } else {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("audio:") != std::string::npos; }),
                  1);
    }
    audio.PlayEffect("Sounds/press");
    audio.PlayEffect("Sounds/deal");
    audio.PlayMusic("Music/background_1", false);
    audio.SetMusicVolume(0.7f);
    audio.SetEffectsMuted(true);
    EXPECT_EQ(audio.TakePlayed().size(), 3u);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(AudioTest, AHostWithoutSoundRunsTheGameSilentlyAndSaysWhy) {
    App app(std::make_unique<NullHost>(), nullptr);
    Log::TakeLines();
    Audio& audio = Audio::Init(false);
    EXPECT_FALSE(audio.HasDevice());
    const std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("has no sound device"), std::string::npos) << lines[0];
    audio.PlayEffect("Sounds/press");
    EXPECT_EQ(audio.TakePlayed(), std::vector<std::string>{"Sounds/press"});
}

class AudioFadeTest : public enginetest::EngineTest {
protected:
    void TearDown() override { Audio::Shutdown(); }
};

TEST_F(AudioFadeTest, AVolumeTweenFadesTheMusicOnGameTime) {
    Audio& audio = Audio::Init(true);
    audio.SetMusicVolume(0.0f);
    bool done = false;
    Tweens::To(
        &audio, [&audio] { return audio.MusicVolume(); }, [&audio](float v) { audio.SetMusicVolume(v); },
        0.7f, 0.4f)
        .SetEase(Ease::Linear)
        .OnComplete([&done] { done = true; });
    Step(12);  // about half way (exact frame timing is the tween system's own test)
    EXPECT_GT(audio.MusicVolume(), 0.25f);
    EXPECT_LT(audio.MusicVolume(), 0.45f);
    EXPECT_FALSE(done);
    Step(20);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.7f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
