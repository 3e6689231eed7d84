// Card faces read as cards: transparent rounded corners, an opaque body, and the rank and suit
// inside the top strip that an overlapped tableau pile leaves visible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources/ResourceFiles.h"

namespace resources_test {
namespace {

std::uint32_t Alpha(std::uint32_t p) {
    return p >> 24;
}

// Colour distance between two opaque pixels, summed over channels.
int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    }
    return d;
}

// Pixels in the rectangle that stand out from the paper colour.
int InkIn(const Image& img, std::uint32_t paper, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = img.At(x, y);
            if (Alpha(p) == 255 && Distance(p, paper) > 150) ++ink;
        }
    }
    return ink;
}

struct FaceCase {
    int set;
    int scale;
};

class CardFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(CardFace, CornersClearBodyOpaqueIndexInTopStrip) {
    const FaceCase c = GetParam();
    for (const std::string& name : FaceSpriteNames()) {
        const std::string suffix = c.scale == 1 ? "" : "@" + std::to_string(c.scale) + "x";
        const std::string file = (std::filesystem::path(ResourcesDir()) /
                                  ("Skin/theme_" + std::to_string(c.set) + "/card/" + name + suffix + ".png"))
                                     .string();
        const std::optional<Image> img = LoadPng(file);
        ASSERT_TRUE(img.has_value()) << file;
        const int w = img->width, h = img->height;
        EXPECT_EQ(Alpha(img->At(0, 0)), 0u) << file;
        EXPECT_EQ(Alpha(img->At(w - 1, h - 1)), 0u) << file;
        EXPECT_EQ(Alpha(img->At(w / 2, h / 2)), 255u) << file;
        EXPECT_EQ(Alpha(img->At(w / 2, 2 * c.scale)), 255u) << file;
        // The paper colour just inside the top edge, away from the index.
        const std::uint32_t paper = img->At(w / 2, 3 * c.scale);
        const int strip = h * 30 / 100;
        // Rank and suit: a good share of the left third of the strip is ink.
        const int index = InkIn(*img, paper, 0, 0, w / 3, strip);
        EXPECT_GT(index, (w / 3) * strip / 12) << file << ": too little index ink in the top strip";
    }
}

INSTANTIATE_TEST_SUITE_P(AllSets, CardFace,
                         ::testing::Values(FaceCase{0, 1}, FaceCase{1, 1}, FaceCase{2, 1}, FaceCase{3, 1},
                                           FaceCase{0, 3}, FaceCase{3, 3}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) {
                             return "set" + std::to_string(info.param.set) + "_x" +
                                    std::to_string(info.param.scale);
                         });

}  // namespace
}  // namespace resources_test
