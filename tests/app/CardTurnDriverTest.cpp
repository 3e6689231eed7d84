// A card turning over, as the headless driver draws it frame by frame: the whole card, shadow
// included, narrows and widens as one, so while it is narrow the table beneath shows on both
// sides of it and no full-size dark shadow is left standing behind it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverScript.h"

using driverscript::CardName;
using nlohmann::json;

namespace {

// A screenshot's pixels as 0xAARRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Picture Load(const std::filesystem::path& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return picture;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.pixels.resize(static_cast<size_t>(surface->w * surface->h));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        std::copy(row, row + surface->w, picture.pixels.begin() + y * surface->w);
    }
    SDL_FreeSurface(surface);
    return picture;
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

struct Box {
    int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max(), x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// Where two pictures differ clearly, right of column left.
Box Difference(const Picture& a, const Picture& b, int left) {
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = std::max(0, left); x < a.width; ++x)
            if (ChannelDifference(a.At(x, y), b.At(x, y)) > 24) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

// The mean channel difference of two pictures over the columns [from, to) of the box (fractions
// of its width), in the box's middle rows.
double StripDifference(const Picture& a, const Picture& b, const Box& box, double from, double to) {
    double sum = 0;
    int count = 0;
    for (int y = box.y0 + box.height() / 5; y < box.y1 - box.height() / 5; ++y)
        for (int x = box.x0 + int(from * box.width()); x < box.x0 + int(to * box.width()); ++x, ++count)
            sum += ChannelDifference(a.At(x, y), b.At(x, y));
    return count ? sum / count : 1e9;
}

class CardTurnDriverTest : public driverscript::DriverScript {
protected:
    void SetUp() override {
        DriverScript::SetUp();
        DrawFrames();
    }
    json Shot(const std::string& name) const {
        return {{"cmd", "screenshot"}, {"path", (Dir() / (name + ".png")).string()}};
    }
    Picture Shown(const std::string& name) const { return Load(Dir() / (name + ".png")); }
};

TEST_F(CardTurnDriverTest, TheUncoveredCardTurnsWithItsShadow) {
    // Ranks ace to seven in the tableau, each pile falling so its lowest card is on top: the
    // right pile holds the cards 6 (at the bottom) to 0, the aces and twos on top.
    std::vector<int> code;
    int next = 27;
    for (int p = 0; p < 7; ++p)
        for (int k = 0; k <= p; ++k) code.push_back(next--);
    for (int n = 28; n < 52; ++n) code.push_back(n);
    constexpr int kFrames = 30;
    std::vector<json> c = {{{"cmd", "until"}, {"state", "Playing"}, {"timeout", 10}},
                           {{"cmd", "deal"}, {"deskcode", code}, {"mode", "RandomMode"}, {"draw", 1}}};
    for (int n = 0; n < 5; ++n) c.push_back({{"cmd", "tap"}, {"card", CardName(n)}});
    // The last card above the right pile's bottom card goes up; the bottom card then turns.
    c.push_back({{"cmd", "drag"}, {"card", CardName(5)}, {"to", {{"foundation", 1}}}, {"nowait", true}});
    for (int f = 0; f < kFrames; ++f) {
        c.push_back(Shot("turn" + std::to_string(f)));
        c.push_back({{"cmd", "step"}, {"frames", 1}});
    }
    c.push_back({{"cmd", "wait"}, {"seconds", 1}});
    c.push_back(Shot("face-up"));
    c.push_back({{"cmd", "drag"}, {"card", CardName(6)}, {"to", {{"foundation", 2}}}});
    c.push_back({{"cmd", "wait"}, {"seconds", 1}});
    c.push_back(Shot("empty"));
    c.push_back({{"cmd", "state"}});
    const auto a = Run(c);
    for (const json& answer : a) ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    ASSERT_TRUE(a.back()["tableau"][6].empty()) << "the right pile was emptied";

    // The card's place: where the card at rest differs from the emptied pile, right of the pile's
    // left edge (the tap on the pile's top card is just inside it; the foundations and the HUD
    // lie elsewhere).
    const int pileLeft = static_cast<int>(a[2]["x"].get<double>()) - 12;
    const Picture empty = Shown("empty"), faceUp = Shown("face-up");
    ASSERT_GT(empty.width, 0);
    const Box card = Difference(faceUp, empty, pileLeft);
    ASSERT_GT(card.width(), 20);
    ASSERT_GT(card.height(), 20);

    // At its narrowest the turning card leaves the outer fifth on each side showing the empty
    // place beneath, as it looks with no card there.
    double narrowest = 1e9;
    int narrowestFrame = -1;
    for (int f = 0; f < kFrames; ++f) {
        const Picture frame = Shown("turn" + std::to_string(f));
        const double sides = std::max(StripDifference(frame, empty, card, 0.02, 0.2),
                                      StripDifference(frame, empty, card, 0.8, 0.95));
        if (sides < narrowest) narrowest = sides, narrowestFrame = f;
    }

    EXPECT_LT(narrowest, 3.0) << "at frame " << narrowestFrame << " of the turn, card " << card.x0 << ","
                              << card.y0 << " " << card.width() << "x" << card.height();
}

}  // namespace
