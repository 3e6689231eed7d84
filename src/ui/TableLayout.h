// The table's places on the screen. It builds the table scene's piles (seven tableau places,
// four foundations, the stock with its button and the waste) in four layouts: portrait and
// landscape, each right- and left-handed (mirrored), and keeps their positions and the card
// size fitted to the screen: in portrait the seven piles fill the width, in landscape the table
// is sized from the height with the stock and the foundations at its sides. It classifies the
// screen's shape for the spacing tables, and when the screen changes it re-lays the table (a
// card being dragged across an orientation change is dropped first).
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TableLayout : public engine::Component {
public:
    // World units kept free at the top and bottom of a portrait screen (score bar, buttons).
    static constexpr float kPortraitTopBand = 1.8f;
    static constexpr float kPortraitRowGap = 0.35f;
    // Card height in landscape, world units (the view is 20 units tall).
    static constexpr float kLandscapeCardHeight = 2.7f;
    // Canvas units (of the HUD's 1920 x 1080 canvas, matched half way between width and height)
    // that the HUD's side panels take at each side of a landscape screen; the table keeps clear.
    static inline float landscapeSideCanvasUnits = 250;
    // Seconds after an orientation switch before the piles are re-spread once more.
    static constexpr float kResetCardSeconds = 0.3f;

    struct LayoutSet {
        engine::GameObject* root = nullptr;
        std::array<engine::Transform*, 7> piles{};
        std::array<engine::Transform*, 4> foundations{};
        engine::Transform* stock = nullptr;
        engine::Transform* waste = nullptr;
    };
    enum class Layout { PortraitLeft = 0, PortraitRight = 1, LandscapeLeft = 2, LandscapeRight = 3 };

    std::array<LayoutSet, 4> layouts;
    engine::Transform* holderDefault = nullptr;
    // Set for a short while after an orientation switch.
    bool isResetCard = false;

    // Creates the table's objects in the scene being built: the layouts and pile managers, the
    // stock's button, the moving-card layer, the undo entry point, the game controller and the
    // message dialog. Call after the game manager and the card pool exist.
    static TableLayout* Build();
    static TableLayout* Instance() { return instance_; }

    // Screen shape class 0..5 of a width / height aspect.
    static int ShapeClass(float aspect);
    static bool IsPortraitView();
    // World units kept free at each side of a landscape screen of that size (the HUD's panels).
    static float LandscapeSideBand(int width, int height);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Places every layout's piles for the current screen and tells the piles the spacing class.
    void Fit();
    // Card scale in the current orientation (cards are 1.5 x 2.1 world units at scale 1).
    float CardScale() const { return cardScale_; }

private:
    void FitPortrait(LayoutSet& set, bool rightHanded, float width, float scale, int ratio);
    void FitLandscape(LayoutSet& set, bool rightHanded, float scale, int ratio);

    static inline TableLayout* instance_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool lastPortrait_ = true;
    float cardScale_ = 1;
};
