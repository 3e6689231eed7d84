// The table's places on screens of every shape: the shape classes, and in each of the four
// layouts every place (with the waste's full fan) inside the screen, clear of the HUD's side
// panels in landscape, and clear of every other place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/FrameTest.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "ui/TableLayout.h"

namespace {

TEST(TableShapeTest, ClassesFollowTheAspect) {
    struct Case {
        float aspect;
        int shape;
    };
    const Case cases[] = {{0.45f, 0}, {0.46f, 1}, {0.5f, 1}, {0.5625f, 2}, {0.6f, 3},
                          {0.75f, 4}, {0.8f, 5},  {2.3f, 0}, {2.0f, 1},    {1.7778f, 2},
                          {1.6f, 3},  {1.4f, 4},  {1.2f, 5}, {1.0f, 5}};
    for (const Case& c : cases) EXPECT_EQ(TableLayout::ShapeClass(c.aspect), c.shape) << c.aspect;
}

struct Place {
    std::string name;
    float left, right, bottom, top;
};

class TableLayoutTest : public FrameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        FrameTest::TearDown();
        engine::Screen::Reset();
    }
};

// A card-sized place at an anchor, widened to the right by the waste's fan.
Place Around(const std::string& name, engine::Transform* anchor, float fan = 0) {
    const engine::Vec3 p = anchor->position();
    const engine::Vec3 s = anchor->lossyScale();
    const float w = CardBehaviour::kCardWidth * s.x / 2, h = CardBehaviour::kCardHeight * s.y / 2;
    return {name, p.x - w, p.x + w + fan, p.y - h, p.y + h};
}

bool Overlap(const Place& a, const Place& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST_P(TableLayoutTest, EveryPlaceIsOnScreenAndClearOfTheOthers) {
    const auto [width, height] = GetParam();
    engine::Screen::SetSize(width, height);
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 10;
    TableLayout* layout = TableLayout::Build();
    const float halfWidth = 10.0f * width / height;
    const int shape = TableLayout::ShapeClass(static_cast<float>(width) / height);
    const char* names[] = {"portrait left", "portrait right", "landscape left", "landscape right"};
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(std::string(names[l]) + " at " + std::to_string(width) + "x" + std::to_string(height));
        const TableLayout::LayoutSet& set = layout->layouts[l];
        const bool portrait = l < 2;
        std::vector<Place> places;
        for (int p = 0; p < 7; ++p) places.push_back(Around("pile " + std::to_string(p + 1), set.piles[p]));
        for (int f = 0; f < 4; ++f)
            places.push_back(Around("foundation " + std::to_string(f + 1), set.foundations[f]));
        places.push_back(Around("stock", set.stock));
        places.push_back(Around("waste", set.waste, 2 * HidenCardsManager::FanStep(shape, portrait)));
        // Only the layouts of the screen's own orientation must fit it.
        const float band = portrait ? 0 : TableLayout::LandscapeSideBand(width, height);
        if (portrait == (width < height))
            for (const Place& p : places) {
                EXPECT_GE(p.left, -halfWidth + band) << p.name;
                EXPECT_LE(p.right, halfWidth - band) << p.name;
                EXPECT_GE(p.bottom, -10.0f) << p.name;
                EXPECT_LE(p.top, 10.0f) << p.name;
            }
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(Overlap(places[i], places[j])) << places[i].name << " and " << places[j].name;
        // Handedness mirrors the table: the stock sits on the hand's side.
        if (l % 2 == 1)
            EXPECT_GT(set.stock->position().x, 0);
        else
            EXPECT_LT(set.stock->position().x, 0);
    }
    // The piles spread by the screen's own class.
    EXPECT_EQ(PlayingCardsManager::Instance()->ratio, shape);
    EXPECT_EQ(PlayingCardsManager::Instance()->isPortrait, width < height);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableLayoutTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2400),
                                           std::make_pair(720, 1600), std::make_pair(1080, 2160),
                                           std::make_pair(1200, 1920), std::make_pair(1536, 2048),
                                           std::make_pair(960, 540), std::make_pair(2400, 1080),
                                           std::make_pair(1600, 1200), std::make_pair(1000, 1000)));

}  // namespace
