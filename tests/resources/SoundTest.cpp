// Every sound index the game can play has its clip, at the agreed format and level, and the table
// music loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "resources/ResourceFiles.h"

namespace resources_test {
namespace {

std::string Path(const std::string& relative) {
    return (std::filesystem::path(ResourcesDir()) / relative).string();
}

struct SoundCase {
    int index;
    std::string name;
};

// Every value of the game's own sound index but None, so a sound added to the game without its
// clip fails here.
std::vector<SoundCase> GameSounds() {
    std::vector<SoundCase> cases;
    for (int i = 1; i < 64; ++i) {
        const std::string_view name = Enums::Name(static_cast<Enums::SoundIndex>(i));
        if (!name.empty()) cases.push_back({i, std::string(name)});
    }
    return cases;
}

class Effect : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Effect, IsShortMono16BitAtEffectLevel) {
    const std::string file = Path(std::string("Sounds/") + GetParam().name + ".wav");
    const std::optional<Wav> wav = ReadWav(file);
    ASSERT_TRUE(wav.has_value()) << file;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_GT(wav->Seconds(), 0.05);
    EXPECT_LT(wav->Seconds(), 3.0);
    EXPECT_NEAR(wav->PeakDbfs(), -3.0, 0.5);
    // Starts and ends at silence, so overlapping one-shots never click.
    EXPECT_LT(std::abs(wav->samples.front()), 200);
    EXPECT_LT(std::abs(wav->samples.back()), 200);
}

INSTANTIATE_TEST_SUITE_P(AllIndices, Effect, ::testing::ValuesIn(GameSounds()),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             return info.param.name + "_" + std::to_string(info.param.index);
                         });

// Estimated fundamental from the strongest of a set of candidate pitches (Goertzel power).
double StrongestNote(const Wav& wav, double fromSeconds, double seconds,
                     const std::vector<double>& candidates) {
    const std::size_t first = static_cast<std::size_t>(fromSeconds * wav.rate);
    const std::size_t count = static_cast<std::size_t>(seconds * wav.rate);
    double best = 0, bestHz = 0;
    for (double hz : candidates) {
        const double w = 2 * M_PI * hz / wav.rate, k = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (std::size_t i = first; i < first + count && i < wav.samples.size(); ++i) {
            const double s0 = wav.samples[i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (power > best) {
            best = power;
            bestHz = hz;
        }
    }
    return bestHz;
}

TEST(FoundationRun, ClimbsTheScaleOneStepPerCard) {
    std::vector<double> scale;
    const int offsets[7] = {0, 2, 4, 5, 7, 9, 11};
    for (int step = 0; step < 14; ++step) {
        scale.push_back(440.0 * std::pow(2.0, (72 + 12 * (step / 7) + offsets[step % 7] - 69) / 12.0));
    }
    for (int step = 0; step <= 11; ++step) {
        const std::string name = step == 0 ? "into_foundation" : "into_foundation" + std::to_string(step);
        const std::optional<Wav> wav = ReadWav(Path("Sounds/" + name + ".wav"));
        ASSERT_TRUE(wav.has_value()) << name;
        EXPECT_DOUBLE_EQ(StrongestNote(*wav, 0.08, 0.2, scale), scale[static_cast<std::size_t>(step)])
            << name;
    }
}

struct MusicCase {
    const char* name;
    bool loops;
    double minSeconds;
};

class Music : public ::testing::TestWithParam<MusicCase> {};

TEST_P(Music, IsQuieterThanEffectsAndLoopsSeamlessly) {
    const MusicCase c = GetParam();
    const std::optional<Wav> wav = ReadWav(Path(std::string("Music/") + c.name + ".wav"));
    ASSERT_TRUE(wav.has_value()) << c.name;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_GE(wav->Seconds(), c.minSeconds);
    EXPECT_LT(wav->PeakDbfs(), -10.0);
    EXPECT_GT(wav->PeakDbfs(), -20.0);
    if (!c.loops) return;
    // The jump from the last sample to the first is no bigger than the steps inside the track.
    int largestStep = 0;
    for (std::size_t i = 1; i < wav->samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(wav->samples[i] - wav->samples[i - 1]));
    }
    EXPECT_LE(std::abs(wav->samples.front() - wav->samples.back()), largestStep);
    // And the loudness does not dip or jump there: the last and first 0.2 s have similar energy.
    const std::size_t window = static_cast<std::size_t>(wav->rate / 5);
    auto rms = [&](std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < from + window; ++i) sum += double(wav->samples[i]) * wav->samples[i];
        return std::sqrt(sum / window);
    };
    const double head = rms(0), tail = rms(wav->samples.size() - window);
    EXPECT_GT(head, 0.0);
    EXPECT_LT(std::abs(20 * std::log10(head / tail)), 6.0);
}

INSTANTIATE_TEST_SUITE_P(
    AllTracks, Music,
    ::testing::Values(MusicCase{"Background_I", true, 60}, MusicCase{"Background_II", true, 30},
                      MusicCase{"Background_III", true, 30}, MusicCase{"WinMusic", false, 2},
                      MusicCase{"LoseMusic", false, 2}, MusicCase{"StartMusic", false, 2}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace resources_test
