// Frames drawn by the headless SDL host, checked pixel by pixel against what the scene should
// show: canvas images (solid, rounded, in a transparency group, clipped), text, world sprites
// (art, flipped, rotated, the stand-in for missing art), draw order, the PNG screenshot, and
// that an unchanged scene is not drawn again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "PngWriter.h"
#include "ScratchDir.h"
#include "UiTestSupport.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/WorldText.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectMask;
using engine::ui::Text;
using engine::ui::TextAnchor;
using uitest::Near;
using uitest::Rgb;

namespace {

// The colour expected wherever nothing has been drawn. Its red and blue are zero, which the pixel
// counts below rely on.
constexpr Rgb kBackground{0, 128, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};

class RenderTest : public uitest::HeadlessUiTest {
protected:
    RenderTest() {
        // The resource root is static, so it must point at the scratch directory before a sprite
        // is looked up.
        engine::Resources::SetRoot(scratch.path());
        // A 40 x 20 sprite: left half red, right half blue.
        std::vector<uint32_t> halves;
        // Pixels go row by row from the top, each packed as RGBA with red in the highest byte:
        // 0xff0000ff is opaque red and 0x0000ffff opaque blue.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) halves.push_back(x < 20 ? 0xff0000ffu : 0x0000ffffu);
        uitest::PngWriter::Write(scratch.path() / "Test/halves.png", 40, 20, halves);
    }
    // This body runs before the scratch member is destroyed, so the root never points at a deleted
    // directory.
    ~RenderTest() override { engine::Resources::SetRoot({}); }

    // World sprites: the camera shows 10 units up from the centre, so 96 px per unit at 1080x1920
    // and the world origin is the screen centre (540, 960).
    SpriteRenderer* Sprite(const char* name, const std::string& path, Vec3 position, engine::Vec2 size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<SpriteRenderer>(path, size);
    }

    // As a member it is built before the constructor body, which already writes art into it.
    ScratchDir scratch;
};

TEST_F(RenderTest, DrawsCanvasImagesTextAndGroupsWhereTheLayoutPutsThem) {
    auto* canvas = MakeCanvas();
    MakeImage("Red", canvas, 100, 100, 300, 200, Color(1, 0, 0));
    // The box starts at (500, 100), so the corner arc has its centre at (560, 160). Pixel (503,
    // 103) is 57 px away from that on both axes, about 81 px in all and beyond the radius of 60,
    // so the background must show there.
    MakeImage("Blue", canvas, 500, 100, 300, 200, Color(0, 0, 1))->SetCornerRadius(60);

    // White at alpha 1 under a group of alpha 0.5: half way between white and the background.
    GameObject* faded = Element("Faded", canvas, 100, 400, 300, 200);
    // Green works out as 0.5 * 255 + 0.5 * 128 = 191.5, red and blue as 127.5. The check below
    // allows a difference of 8 for rounding.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->AddComponent<Image>(Color::White());

    Image* panel = MakeImage("Panel", canvas, 100, 700, 800, 300, Color::Black());
    // The position is relative to the panel, so the caption fills the box from (100, 700) to (900,
    // 1000).
    Text* text = Element("Caption", panel, 0, 0, 800, 300)->AddComponent<Text>("<b>HELLO</b>", 150);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Step();
    // With this variable set, the frame is also saved to that folder for viewing. No check depends
    // on it.
    if (const char* keep = std::getenv("KLONDIKE_KEEP_SHOTS"))
        host->Screenshot(std::string(keep) + "/render.png", nullptr);

    EXPECT_TRUE(Near(Pixel(5, 5), kBackground));
    EXPECT_TRUE(Near(Pixel(250, 200), kRed));
    EXPECT_TRUE(Near(Pixel(101, 101), kRed));
    EXPECT_TRUE(Near(Pixel(98, 200), kBackground));
    EXPECT_TRUE(Near(Pixel(650, 200), kBlue));
    EXPECT_TRUE(Near(Pixel(503, 103), kBackground)) << "a rounded corner is cut off";
    EXPECT_TRUE(Near(Pixel(250, 500), {128, 191, 128}, 8));

    // The caption is white glyphs on the black panel, centred, and nothing outside its line.
    int bright = 0, brightLeftMargin = 0;
    // Sampling every second pixel both ways looks at a quarter of the panel, 60000 samples, which
    // is enough to count glyphs.
    for (int y = 700; y < 1000; y += 2) {
        for (int x = 100; x < 900; x += 2) {
            bool lit = uitest::Unpack(Pixel(x, y)).r > 200;
            bright += lit;
            // Counts the leftmost 100 px of the panel separately. Centred text leaves this strip
            // dark, while text aligned left would light it.
            if (x < 200) brightLeftMargin += lit;
        }
    }
    EXPECT_GT(bright, 1000);
    EXPECT_EQ(brightLeftMargin, 0);
    // The tags in the source text control the style and must not remain in the plain text.
    EXPECT_EQ(text->plainText(), "HELLO");
    EXPECT_GT(text->renderedSize().x, 300);
}

TEST_F(RenderTest, SpritesDrawSlicedFilledAndKeepingTheirAspect) {
    // A 30 x 30 frame: a 10 px red border round a blue middle.
    std::vector<uint32_t> frame;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            frame.push_back(x < 10 || x >= 20 || y < 10 || y >= 20 ? 0xff0000ffu : 0x0000ffffu);
    uitest::PngWriter::Write(scratch.path() / "Test/frame.png", 30, 30, frame);

    auto* canvas = MakeCanvas();
    Image* sliced = MakeImage("Sliced", canvas, 100, 100, 600, 200, Color::White());
    sliced->SetSprite("Test/frame");
    // Without slicing, the 30 px art would be stretched 20 times across the 600 px width, and x =
    // 115, only 15 px in, would still be red. Blue there shows that the border kept its 10 px.
    sliced->SetBorders({10, 10, 10, 10});  // the border stays 10 px however large the panel
    Image* bar = MakeImage("Bar", canvas, 100, 400, 400, 100, Color::White());
    bar->SetSprite("Test/halves");
    bar->SetType(engine::ui::ImageType::Filled);
    // The bar spans x 100 to 500 with the colour change at 300. Filled to 0.75 it ends at 400, so
    // 350 is blue and 450 shows the background.
    bar->SetFillAmount(0.75f);  // red half, then half the blue, then nothing
    Image* fitted = MakeImage("Fitted", canvas, 100, 600, 400, 400, Color::White());
    fitted->SetSprite("Test/halves");  // 2:1 in a square: 400 x 200, centred
    // The square covers y 600 to 1000 and the fitted art only 700 to 900, so y = 650 shows the
    // background and y = 800 the art.
    fitted->SetPreserveAspect(true);
    Step();

    EXPECT_TRUE(Near(Pixel(105, 200), kRed));
    EXPECT_TRUE(Near(Pixel(115, 200), kBlue));
    EXPECT_TRUE(Near(Pixel(400, 105), kRed));
    EXPECT_TRUE(Near(Pixel(400, 115), kBlue));
    EXPECT_TRUE(Near(Pixel(695, 295), kRed));
    EXPECT_TRUE(Near(Pixel(150, 450), kRed));
    EXPECT_TRUE(Near(Pixel(350, 450), kBlue));
    EXPECT_TRUE(Near(Pixel(450, 450), kBackground));
    EXPECT_TRUE(Near(Pixel(300, 650), kBackground));
    EXPECT_TRUE(Near(Pixel(150, 800), kRed));
    EXPECT_TRUE(Near(Pixel(450, 800), kBlue));
}

TEST_F(RenderTest, NativeAndPreferredSizesComeFromTheArtAndTheFont) {
    auto* canvas = MakeCanvas();
    Image* icon = MakeImage("Icon", canvas, 0, 0, 1, 1, Color::White());
    icon->SetSprite("Test/halves");
    // One canvas unit per pixel of art: the 1 x 1 image becomes 40 x 20.
    EXPECT_TRUE(icon->SetNativeSize());
    EXPECT_EQ(icon->rectTransform().size(), engine::Vec2(40, 20));
    icon->SetSprite("Test/none");
    // With no art to measure there is no native size, and the call reports that by returning
    // false.
    EXPECT_FALSE(icon->SetNativeSize());

    Text* toast = Element("Toast", canvas, 0, 0, 10, 10)->AddComponent<Text>("Out of flip", 40);
    // Measured without a Step and far wider than the 10 x 10 box, so the preferred size does not
    // depend on the element's current size.
    engine::Vec2 oneLine = toast->PreferredSize();
    EXPECT_GT(oneLine.x, 150);
    EXPECT_LT(oneLine.y, 60);
    // The limit is 70% of the one-line width, so the text has to break into at least two lines. It
    // gets narrower and more than one and a half times as high.
    engine::Vec2 wrapped = toast->PreferredSize(oneLine.x * 0.7f);
    EXPECT_LT(wrapped.x, oneLine.x);
    EXPECT_GT(wrapped.y, oneLine.y * 1.5f);
}

TEST_F(RenderTest, MasksClipTheirChildrenButNotThemselves) {
    auto* canvas = MakeCanvas();
    Image* viewport = MakeImage("Viewport", canvas, 100, 100, 200, 200, Color(0, 0, 1));
    viewport->gameObject()->AddComponent<RectMask>();
    // Relative to the viewport at (100, 100), the content covers x 0 to 400 and y 150 to 250,
    // sticking out 100 px on both sides of the mask's 100 to 300. At y = 120 there is no content,
    // so the viewport's own blue must show.
    MakeImage("Content", viewport, -100, 50, 400, 100, Color(1, 0, 0));
    Step();
    EXPECT_TRUE(Near(Pixel(200, 120), kBlue));
    EXPECT_TRUE(Near(Pixel(200, 200), kRed));
    EXPECT_TRUE(Near(Pixel(50, 200), kBackground)) << "content left of the viewport is clipped";
    EXPECT_TRUE(Near(Pixel(350, 200), kBackground)) << "content right of the viewport is clipped";
}

TEST_F(RenderTest, DrawsWorldSpritesThroughTheCameraWithFlipAndRotation) {
    // World y points up and screen y down, so y = 5 lands at 960 - 5 * 96 = 480. Without a flip
    // the left half stays red.
    Sprite("Plain", "Test/halves", {0, 5, 0}, {4, 2});                      // centre (540, 480), 384 x 192 px
    Sprite("Flipped", "Test/halves", {-3, -2, 0}, {2, 1})->SetFlipX(true);  // centre (252, 1152)
    // The art looks the same from top to bottom, so a half turn gives the same picture as a flip:
    // blue on the left.
    Sprite("Turned", "Test/halves", {3, -2, 0}, {2, 1})->transform().SetRotation(180);  // centre (828, 1152)
    Sprite("Missing", "Test/nothing-here", {0, -6, 0}, {2, 3})->SetFallback(Color(1, 1, 0), "10\nS");
    Step();
    if (const char* keep = std::getenv("KLONDIKE_KEEP_SHOTS"))
        host->Screenshot(std::string(keep) + "/sprites.png", nullptr);

    EXPECT_TRUE(Near(Pixel(540 - 96, 480), kRed));
    EXPECT_TRUE(Near(Pixel(540 + 96, 480), kBlue));
    // The sprite is 192 px high and its top edge lies at 384, so y = 380 is just above it.
    EXPECT_TRUE(Near(Pixel(540, 480 - 100), kBackground));
    EXPECT_TRUE(Near(Pixel(252 - 48, 1152), kBlue));
    EXPECT_TRUE(Near(Pixel(252 + 48, 1152), kRed));
    EXPECT_TRUE(Near(Pixel(828 - 48, 1152), kBlue));
    EXPECT_TRUE(Near(Pixel(828 + 48, 1152), kRed));
    // The stand-in: a yellow card (centre (540, 1536), 192 x 288 px) with dark label glyphs.
    EXPECT_TRUE(Near(Pixel(540 - 85, 1536 - 130), kYellow));
    int dark = 0;
    // The sampled box stays inside the 192 x 288 card, because the green background has no red
    // either and would count as dark. On the yellow card itself, red is 255, so only label glyphs
    // fall below 60.
    for (int y = 1536 - 100; y < 1536 + 100; y += 2)
        for (int x = 540 - 80; x < 540 + 80; x += 2) dark += uitest::Unpack(Pixel(x, y)).r < 60;
    EXPECT_GT(dark, 50);
}

TEST_F(RenderTest, WorldTextIsDrawnAtItsPlaceAndSortedWithTheSprites) {
    // Counts white glyph samples in a 240 x 120 px box around a centre. The blue cover and the
    // green background have no red, so only text passes the limit of 200.
    auto bright = [&](int cx, int cy) {
        int n = 0;
        for (int y = cy - 60; y < cy + 60; y += 2)
            for (int x = cx - 120; x < cx + 120; x += 2) n += uitest::Unpack(Pixel(x, y)).r > 200;
        return n;
    };
    GameObject* score = GameObject::Create("Score");
    score->transform().SetPosition({-3, 3, 0});  // (252, 672)
    score->AddComponent<engine::ui::WorldText>("+15", 1.0f);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform().SetPosition({3, 3, 0});  // (828, 672)
    hidden->AddComponent<engine::ui::WorldText>("+15", 1.0f)->SetSortingOrder(1);
    // An empty path leaves only the fallback colour to draw. The cover is 288 x 192 px, larger
    // than the counted box, and its order 2 beats the text's 1, so no glyph may show through.
    Sprite("Cover", "", {3, 3, 0}, {3, 2})->SetFallback(Color(0, 0, 1), "");
    GameObject::Find("Cover")->GetComponent<SpriteRenderer>()->SetSortingOrder(2);
    Step();
    EXPECT_GT(bright(252, 672), 100);
    EXPECT_EQ(bright(828, 672), 0);
}

TEST_F(RenderTest, SortingOrderDecidesOverlapsAndCanvasesCoverTheWorld) {
    auto* canvas = MakeCanvas();  // created first, drawn last
    MakeImage("Corner", canvas, 0, 0, 540, 480, Color(1, 1, 0));
    SpriteRenderer* high = Sprite("High", "", {0, 0, 0}, {2, 2});
    high->SetFallback(Color(1, 0, 0), "");
    high->SetSortingOrder(10);
    // Both squares lie at the world origin. If hierarchy order decided, the later blue one would
    // hide the red one.
    SpriteRenderer* low = Sprite("Low", "", {0, 0, 0}, {2, 2});  // later in the hierarchy, lower order
    low->SetFallback(Color(0, 0, 1), "");
    low->SetSortingOrder(5);
    // The centre lands at x = 540 - 5.625 * 96 = 0 and y = 480, so the sprite covers x up to 96
    // and y 384 to 576. Pixel (10, 470) lies in both the sprite and the corner image, and the
    // canvas has to win.
    Sprite("Under", "", {-5.625f, 5, 0}, {2, 2})->SetFallback(Color(0, 0, 1), "");  // below the canvas image
    Step();
    EXPECT_TRUE(Near(Pixel(540, 960), kRed));
    EXPECT_TRUE(Near(Pixel(10, 470), kYellow));
}

TEST_F(RenderTest, AWorldSpaceCanvasSitsInTheWorld) {
    auto* board = MakeCanvas("Board");
    board->SetRenderMode(engine::ui::RenderMode::WorldSpace);
    board->SetUnitsToWorld(0.01f);
    board->rectTransform().SetSizeDelta({200, 100});  // 2 x 1 world units: 192 x 96 px
    board->transform().SetPosition({-2, 3, 0});       // centre (348, 672)
    engine::ui::RectTransform::Of(GameObject::Create("Fill", &board->transform()))->Stretch();
    GameObject::Find("Fill")->AddComponent<Image>(Color(1, 0, 0));
    Step();
    EXPECT_TRUE(Near(Pixel(348, 672), kRed));
    // The board reaches 96 px to each side and 48 px up and down from its centre. This point is
    // just inside, and the two after it, at 100 and 52 px, are just outside.
    EXPECT_TRUE(Near(Pixel(348 - 90, 672 - 40), kRed));
    EXPECT_TRUE(Near(Pixel(348 - 100, 672), kBackground));
    EXPECT_TRUE(Near(Pixel(348, 672 + 52), kBackground));
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    auto* canvas = MakeCanvas();
    MakeImage("Red", canvas, 0, 0, 540, 960, Color(1, 0, 0));
    MakeImage("Blue", canvas, 540, 960, 540, 960, Color(0, 0, 1));
    Step();
    // The folder lies below the resource root, so the saved file can be loaded again as the sprite
    // "Shots/frame".
    std::filesystem::create_directories(scratch.path() / "Shots");
    std::string error;
    ASSERT_TRUE(host->Screenshot((scratch.path() / "Shots/frame.png").string(), &error)) << error;

    std::ifstream in(scratch.path() / "Shots/frame.png", std::ios::binary);
    // The 8-byte signature, the chunk length and the chunk type take 16 bytes. Width and height
    // follow as big-endian 32-bit numbers, at bytes 16 to 19 and 20 to 23.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // Byte 0 of the signature is not a letter, so the name starts at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 1080);  // IHDR width
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 1920);  // IHDR height

    // Drawn back over everything, the saved frame shows the same picture.
    auto* over = MakeCanvas("Over", 100);
    Image* shot = MakeImage("Shot", over, 0, 0, 1080, 1920, Color::White());
    shot->SetSprite("Shots/frame");
    // If the saved picture failed to draw, all three pixels below would be yellow. The green one
    // also shows that the background was saved as opaque.
    MakeImage("Red", canvas, 0, 0, 1080, 1920, Color(1, 1, 0));  // changes what lies beneath
    Step();
    EXPECT_TRUE(Near(Pixel(100, 100), kRed, 2));
    EXPECT_TRUE(Near(Pixel(1000, 1800), kBlue, 2));
    EXPECT_TRUE(Near(Pixel(1000, 100), kBackground, 2));
}

TEST_F(RenderTest, AnUnchangedSceneIsNotDrawnAgain) {
    auto* canvas = MakeCanvas();
    Image* image = MakeImage("Red", canvas, 0, 0, 100, 100, Color(1, 0, 0));
    // Lets the first frames pass before the count is taken, so the comparison starts from a
    // settled scene.
    Step(3);
    int drawn = host->renders();
    Step(30);
    EXPECT_EQ(host->renders(), drawn);
    image->SetColor(Color(0, 0, 1));
    Step();
    // Exactly one more render: the colour change triggers a draw, and a single draw is enough for
    // it.
    EXPECT_EQ(host->renders(), drawn + 1);
    EXPECT_TRUE(Near(Pixel(50, 50), kBlue));
    image->SetColor(Color(0, 0, 1));  // the same colour again changes nothing
    Step();
    EXPECT_EQ(host->renders(), drawn + 1);
}

TEST(HeadlessHost, ScreenshotBeforeAnyFrameSaysWhy) {
    // Its own host without a Step, so there is no frame to save. The call must fail and fill in
    // the error text.
    engine::sdl::SdlHeadlessHost host(64, 64);
    std::string error;
    EXPECT_FALSE(host.Screenshot("/nonexistent/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
