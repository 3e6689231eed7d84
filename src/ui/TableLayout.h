// The table's places on the screen. It builds the table scene's piles (seven tableau places,
// four foundations, the stock with its button and the waste) in four layouts: portrait and
// landscape, each right- and left-handed (mirrored), and keeps their positions and the card
// size fitted to the screen: in portrait the seven piles fill the width, in landscape the table
// is sized from the height with the stock and the foundations at its sides. It classifies the
// screen's shape for the spacing tables (through the layout service, MutilResolution, which also
// tells it when the screen changes: a turn re-lays the table, dropping a card being dragged
// first). The piles keep clear of the safe area's edges (a notch above a portrait table, a
// cut-out at the side of a landscape one).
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

    // Creates the table's objects in the scene being built: the layouts and pile managers, the
    // stock's button, the moving-card layer, the undo entry point, the game controller and the
    // message dialog. Call after the game manager and the card pool exist.
    static TableLayout* Build();
    static TableLayout* Instance() { return instance_; }

    // Screen shape class 0..5 of a width / height aspect (MutilResolution's).
    static int ShapeClass(float aspect);
    static bool IsPortraitView();
    // World units the safe area leaves off each edge of the view.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    static Insets SafeInsets();
    // World units kept free at each side of a landscape screen of that size (the HUD's panels).
    static float LandscapeSideBand(int width, int height);

    void Awake() override;
    void OnDestroy() override;

    // The screen changed: fits the piles again and re-spreads them; on a turn (switched) the
    // table also takes the new orientation's layout in this very frame.
    void FollowScreen(bool switched);
    // Spreads every pile again on its current places.
    void Respread();

    // Places every layout's piles for the current screen and tells the piles the spacing class.
    void Fit();
    // Card scale in the current orientation (cards are 1.5 x 2.1 world units at scale 1).
    float CardScale() const { return cardScale_; }

private:
    void FitPortrait(LayoutSet& set, bool rightHanded, float width, float scale, float top);
    void FitLandscape(LayoutSet& set, bool rightHanded, float scale, int ratio, float top);

    static inline TableLayout* instance_ = nullptr;
    float cardScale_ = 1;
};
