// The sound manager on the game clock: the mute rules and fades of the settings (a table of
// switch sequences, focus and background), a muted clip never replayed, the music after an
// interstitial, every sound index asked for on the hub playing its own clip, and the table music.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/Audio.h"
#include "progress/Contains.h"
#include "ui/SoundSystems.h"

namespace {

// Drives SoundSystems through direct calls and through TableEvents, steps the clock past the
// fades, and reads the outcome from the shared engine::Audio: mute flags, volumes, the current
// track and the list of clips played. Audio starts after the frame fixture and shuts down before
// it. Start stores the settings, builds the manager, waits a second and empties the played list,
// so a test sees only the clips it caused. Two tests call TearDown and SetUp themselves to give
// each of their cases a fresh start.
class SoundSystemsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::Audio::Init(true);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so audio goes while the frame fixture is still there.
        engine::Audio::Shutdown();
        FrameTest::TearDown();
    }
    // The manager with the given settings, woken and past its start-up fades.
    SoundSystems* Start(bool musicOn, bool soundOn) {
        // The settings go in before the manager is built, because it takes its starting mute and
        // volume from them.
        Contains::SetIsMusicOn(musicOn);
        Contains::SetIsSoundOn(soundOn);
        SoundSystems* sound = SoundSystems::Build();
        Step(FramesFor(1.0));
        // Taking the list also empties it, which drops whatever was played during start-up.
        engine::Audio::Instance().TakePlayed();
        return sound;
    }
    static engine::Audio& audio() { return engine::Audio::Instance(); }
};

// Mute and volume are separate: a channel switched off ends both muted and at volume 0, and each
// can be wrong without the other.
struct Levels {
    bool musicMuted;
    float musicVolume;
    bool effectsMuted;
    float effectsVolume;
};

// The script gets the manager and a function that runs the clock for some seconds, so a case can
// act in the middle of a fade.
struct MuteCase {
    const char* name;
    bool musicOn, soundOn;
    // What happens after start-up, with a way to run the clock for some seconds.
    std::function<void(SoundSystems&, const std::function<void(double)>&)> script;
    Levels expected;
};

TEST_F(SoundSystemsTest, SettingsAndSwitchesEndInTheRightMuteAndVolume) {
    const auto nothing = [](SoundSystems&, const std::function<void(double)>&) {};
    // Full level is 0.7 for music and 1.0 for effects, and one channel's switch must leave the
    // other's pair alone.
    const std::vector<MuteCase> cases = {
        {"both on", true, true, nothing, {false, 0.7f, false, 1.0f}},
        {"music off", false, true, nothing, {true, 0.0f, false, 1.0f}},
        {"sound off", true, false, nothing, {false, 0.7f, true, 0.0f}},
        {"both off", false, false, nothing, {true, 0.0f, true, 0.0f}},
        {"music off then on within the fade",
         true,
         true,
         [](SoundSystems& s, const auto& run) {
             // At 0.2 s the fade out is only half done. EnableMusic has to call it off, or its end
             // would mute the music after it was switched back on.
             s.DisableMusic();
             run(0.2);
             s.EnableMusic();
         },
         {false, 0.7f, false, 1.0f}},
        {"sound off then on within the fade",
         true,
         true,
         [](SoundSystems& s, const auto& run) {
             // The same race for the effects: the fade out under way must not mute them after
             // EnableSound.
             s.DisableSound();
             run(0.2);
             s.EnableSound();
         },
         {false, 0.7f, false, 1.0f}},
        {"music switched off while a track plays",
         true,
         true,
         [](SoundSystems& s, const auto& run) {
             s.PlayerMusic(Enums::MusicIndex::Background_I, true);
             run(1.0);
             s.DisableMusic();
         },
         {true, 0.0f, false, 1.0f}},
        {"sound switched off while a clip plays",
         true,
         true,
         [](SoundSystems& s, const auto&) {
             // No time passes between the two calls, so the clip has only just been asked for when
             // the effects are switched off.
             s.PlaySound(Enums::SoundIndex::win_screen);
             s.DisableSound();
         },
         {false, 0.7f, true, 0.0f}},
        {"focus lost",
         true,
         true,
         [](SoundSystems& s, const auto&) { s.OnApplicationFocus(false); },
         {false, 0.7f, false, 1.0f}},
        {"background and back with music off",
         false,
         true,
         [](SoundSystems& s, const auto& run) {
             // Coming back from the background must respect the setting: with music off it stays
             // muted at 0.
             s.OnApplicationPause(true);
             run(1.0);
             s.OnApplicationPause(false);
         },
         {true, 0.0f, false, 1.0f}},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand for each case, so no mute, fade or manager carries over.
        // The test framework's own SetUp and TearDown still pair up around the whole loop.
        TearDown();
        SetUp();
        SoundSystems* sound = Start(c.musicOn, c.soundOn);
        c.script(*sound, [this](double seconds) { Step(FramesFor(seconds)); });
        Step(FramesFor(1.0));
        EXPECT_EQ(audio().MusicMuted(), c.expected.musicMuted);
        EXPECT_NEAR(audio().MusicVolume(), c.expected.musicVolume, 1e-4);
        EXPECT_EQ(audio().EffectsMuted(), c.expected.effectsMuted);
        EXPECT_NEAR(audio().EffectsVolume(), c.expected.effectsVolume, 1e-4);
    }
}

TEST_F(SoundSystemsTest, FadesTakeTheirTimeAndMuteOnlyAtTheEnd) {
    SoundSystems* sound = Start(true, true);
    sound->DisableMusic();
    Step(FramesFor(0.2));
    EXPECT_FALSE(audio().MusicMuted());
    // Half of 0.7 after 0.2 s means a fade of about 0.4 s, so the next check, at 0.45 s in all,
    // falls just after its end.
    EXPECT_NEAR(audio().MusicVolume(), 0.35f, 0.05f);
    Step(FramesFor(0.25));
    EXPECT_TRUE(audio().MusicMuted());
}

TEST_F(SoundSystemsTest, AClipPlayedWhileMutedIsNotReplayedWhenSoundComesOn) {
    SoundSystems* sound = Start(true, false);
    sound->PlaySound(Enums::SoundIndex::Press);
    EXPECT_TRUE(audio().EffectsMuted());
    sound->EnableSound();
    Step(FramesFor(1.0));
    // The list was not emptied since the clip was asked for, so it covers both moments: the muted
    // request is listed once, and a replay by EnableSound would add a second entry.
    EXPECT_EQ(audio().TakePlayed(), std::vector<std::string>{"Sounds/Press"});
}

TEST_F(SoundSystemsTest, BackgroundHoldsTheMusicAndTheReturnBringsItBack) {
    SoundSystems* sound = Start(true, true);
    sound->PlayerMusic(Enums::MusicIndex::Background_I, true);
    Step(FramesFor(1.0));
    ASSERT_TRUE(audio().MusicPlaying());
    sound->OnApplicationPause(true);
    // Read with no frame in between: the music has to stop within the call itself, not after a
    // fade.
    EXPECT_FALSE(audio().MusicPlaying());
    sound->OnApplicationPause(false);
    Step(FramesFor(1.0));
    EXPECT_TRUE(audio().MusicPlaying());
    EXPECT_EQ(audio().MusicTrack(), "Music/Background_I");
}

// Our house-ad interstitial mutes the music as it shows and causes no pause of the application,
// so its closed event brings the music back itself.
TEST_F(SoundSystemsTest, MusicPlaysAgainAfterTheInterstitialCloses) {
    // The result has to follow the stored setting: with music off, closing leaves it muted at 0,
    // though the track goes on playing.
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        TearDown();
        SetUp();
        SoundSystems* sound = Start(musicOn, true);
        sound->PlayerMusic(Enums::MusicIndex::Background_I, true);
        Step(FramesFor(1.0));
        sound->DisableMusic();  // shown
        Step(FramesFor(1.0));
        EXPECT_TRUE(audio().MusicMuted());
        sound->ProcessSoundOnAgain();  // closed
        Step(FramesFor(1.0));
        EXPECT_EQ(audio().MusicMuted(), !musicOn);
        EXPECT_TRUE(audio().MusicPlaying());
        EXPECT_NEAR(audio().MusicVolume(), musicOn ? 0.7f : 0.0f, 1e-4);
    }
}

TEST_F(SoundSystemsTest, EverySoundIndexAskedForOnTheHubPlaysItsOwnClip) {
    // The manager is not kept, since the requests reach it through the hub.
    Start(true, true);
    int named = 0;
    // Scans past the last index and skips values without a name, such as the gap from 8 to 10, so
    // a newly named index below 64 is tried without a change to the loop.
    for (int i = 1; i < 64; ++i) {
        const auto index = static_cast<Enums::SoundIndex>(i);
        const std::string_view name = Enums::Name(index);
        if (name.empty()) continue;
        ++named;
        TableEvents::Raise(&TableEvents::soundRequested, index);
        EXPECT_EQ(audio().TakePlayed(), std::vector<std::string>{"Sounds/" + std::string(name)}) << i;
    }
    // Guards the loop against passing with nothing tried: 7 and 28 indexes make 35.
    EXPECT_EQ(named, 35);  // 1 to 7 and 11 to 38
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::None);
    EXPECT_TRUE(audio().TakePlayed().empty());
}

TEST_F(SoundSystemsTest, TheFirstPairOfAnIndexGivenTwiceWins) {
    SoundSystems* sound = engine::GameObject::Create("SoundSystems")->AddComponent<SoundSystems>();
    // Awake ran on AddComponent with the generated lists; a scene-set list is read by a new copy.
    ASSERT_EQ(sound->SoundPath(Enums::SoundIndex::Press), "Sounds/Press");
    engine::GameObject* other = engine::GameObject::Create("Other");
    // Inactive until its list is set, because Awake reads the list and would otherwise run on
    // AddComponent.
    other->SetActive(false);
    auto* custom = other->AddComponent<SoundSystems>();
    custom->soundItems = {{Enums::SoundIndex::Press, "Sounds/a"}, {Enums::SoundIndex::Press, "Sounds/b"}};
    other->SetActive(true);
    EXPECT_EQ(custom->SoundPath(Enums::SoundIndex::Press), "Sounds/a");
    // An index missing from the custom list gives an empty path, so that list replaces the
    // generated one and is not merged with it.
    EXPECT_EQ(custom->SoundPath(Enums::SoundIndex::Error), "");
}

TEST_F(SoundSystemsTest, TheTableMusicLoopsFromTheDealLaidOut) {
    Start(true, true);
    // Starting the manager plays no music by itself; the track comes only with the event.
    EXPECT_TRUE(audio().MusicTrack().empty());
    TableEvents::Raise(&TableEvents::dealLaidOut);
    Step(FramesFor(1.0));
    EXPECT_EQ(audio().MusicTrack(), "Music/Background_I");
    EXPECT_TRUE(audio().MusicLooping());
    EXPECT_NEAR(audio().MusicVolume(), 0.7f, 1e-4);
}

}  // namespace
