// The table's places on the screen in its four layouts (portrait and landscape, either hand).
#include "ui/TableLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CardBehaviour.h"
#include "core/HelperCardsManager.h"
#include "core/HidenCardsManager.h"
#include "core/PlayingCardsManager.h"
#include "core/ResultCardsManager.h"
#include "core/TableRespread.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GamePlay.h"
#include "flow/UndoSystem.h"
#include "ui/MessagePopup.h"
#include "ui/MutilResolution.h"
#include "ui/UIPopupManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

constexpr float kCameraSize = 10;
constexpr float kCardWidth = CardBehaviour::kCardWidth;
constexpr float kCardHeight = CardBehaviour::kCardHeight;
// Portrait: the width holds seven piles and a little margin; a card is 94 % of a pile's column.
constexpr float kPortraitColumns = 7.1f;
constexpr float kPortraitCardFraction = 0.94f;
constexpr float kPortraitMaxCardHeight = 2.8f;
constexpr float kLandscapeColumnGap = 0.25f;
constexpr float kLandscapeTopMargin = 1.0f;
constexpr float kLandscapeSideGap = 0.9f;
constexpr float kLandscapeEdgeMargin = 0.3f;

Transform* Place(const std::string& name, Transform* parent, const std::string& mark) {
    GameObject* object = GameObject::Create(name, parent);
    if (!mark.empty()) {
        auto* sprite =
            object->AddComponent<engine::SpriteRenderer>(mark, engine::Vec2{kCardWidth, kCardHeight});
        sprite->SetFallback(engine::Color(1, 1, 1, 0.18f), "");
        sprite->SetRaycastTarget(false);
    }
    return &object->transform();
}

void Put(Transform* place, float x, float y, float scale) {
    if (!place) return;
    place->SetPosition({x, y, 0});
    place->SetLocalScale({scale, scale, 1});
}

}  // namespace

int TableLayout::ShapeClass(float a) {
    return MutilResolution::ShapeClass(a);
}

TableLayout::Insets TableLayout::SafeInsets() {
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    const engine::Rect area = engine::Screen::safeArea();
    const float unitsPerPixel = 2 * kCameraSize / h;
    Insets insets;
    insets.left = std::max(0.0f, area.x) * unitsPerPixel;
    insets.top = std::max(0.0f, area.y) * unitsPerPixel;
    insets.right = std::max(0.0f, w - area.x - area.width) * unitsPerPixel;
    insets.bottom = std::max(0.0f, h - area.y - area.height) * unitsPerPixel;
    return insets;
}

float TableLayout::LandscapeSideBand(int width, int height) {
    const float w = static_cast<float>(std::max(1, width));
    const float h = static_cast<float>(std::max(1, height));
    // The HUD's canvas scale in pixels per canvas unit, then pixels to world units.
    const float pixelsPerUnit = std::sqrt((w / 1920.0f) * (h / 1080.0f));
    return landscapeSideCanvasUnits * pixelsPerUnit * (2 * kCameraSize / h);
}

bool TableLayout::IsPortraitView() {
    return MutilResolution::IsPortraitView();
}

TableLayout* TableLayout::Build() {
    // The layout service outlives the table scene; a reloaded table finds the one there is.
    if (!MutilResolution::Instance()) GameObject::Create("MutilResolution")->AddComponent<MutilResolution>();
    GameObject* table = GameObject::Create("Table");
    static const char* kNames[4] = {"PortraitLeft", "PortraitRight", "LandscapeLeft", "LandscapeRight"};
    std::array<LayoutSet, 4> sets;
    for (int l = 0; l < 4; ++l) {
        LayoutSet& set = sets[l];
        set.root = GameObject::Create(kNames[l], &table->transform());
        Transform* root = &set.root->transform();
        for (int f = 0; f < 4; ++f)
            set.foundations[f] = Place("Foundation" + std::to_string(f + 1), root, "UI/Place/foundation");
        set.stock = Place("Stock", root, "UI/Place/stock_recycle");
        set.waste = Place("Waste", root, "");
        for (int p = 0; p < 7; ++p)
            set.piles[p] = Place("Pile" + std::to_string(p + 1), root, "UI/Place/tableau");
        set.root->SetActive(l == 0);
    }

    auto* tableau = GameObject::Create("PlayingCardsManager")->AddComponent<PlayingCardsManager>();
    auto* foundations = GameObject::Create("ResultCardsManager")->AddComponent<ResultCardsManager>();
    // The stock's button is drawn after every pile, so it is hit before the stock's own cards.
    auto* stock = GameObject::Create("StockButton")->AddComponent<HidenCardsManager>();
    GameObject* moving = GameObject::Create("MovingCards");
    auto* helper = moving->AddComponent<HelperCardsManager>();
    helper->holderDefault = &moving->transform();

    auto copyTableau = [&](PlayingCardsManager::TransformContent& to, const LayoutSet& set) {
        for (int p = 0; p < 7; ++p) to.TransformCards[p] = set.piles[p];
    };
    auto copyFoundations = [&](ResultCardsManager::TransformContents& to, const LayoutSet& set) {
        for (int f = 0; f < 4; ++f) to.TransformCards[f] = set.foundations[f];
    };
    auto copyStock = [&](HidenCardsManager::TransformContents& to, const LayoutSet& set) {
        to.TransformCardsHidden = set.stock;
        to.TransformCardsShower = set.waste;
    };
    copyTableau(tableau->PortraitContentOnLeft, sets[0]);
    copyTableau(tableau->PortraitContentOnRight, sets[1]);
    copyTableau(tableau->LandscapeContentOnLeft, sets[2]);
    copyTableau(tableau->LandscapeContentOnRight, sets[3]);
    copyFoundations(foundations->PortraitTransformOnLeft, sets[0]);
    copyFoundations(foundations->PortraitTransformOnRight, sets[1]);
    copyFoundations(foundations->LandscapeTransformOnLeft, sets[2]);
    copyFoundations(foundations->LandscapeTransformOnRight, sets[3]);
    copyStock(stock->PortraitTransformOnLeft, sets[0]);
    copyStock(stock->PortraitTransformOnRight, sets[1]);
    copyStock(stock->LandscapeTransformOnLeft, sets[2]);
    copyStock(stock->LandscapeTransformOnRight, sets[3]);
    tableau->UpdatePortraitLeft();
    foundations->UpdatePortraitOnLeft();
    stock->UpdatePortraitOnLeft();

    auto* layout = table->AddComponent<TableLayout>();
    layout->layouts = sets;
    layout->holderDefault = helper->holderDefault;
    layout->Fit();

    GameObject::Create("UndoSystem")->AddComponent<UndoSystem>();
    auto* play = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    play->PortraitLeftTransform = sets[0].root;
    play->PortraitRightTransform = sets[1].root;
    play->LandscapeLeftTransform = sets[2].root;
    play->LandscapeRightTransform = sets[3].root;

    GameObject* popups = GameObject::Create("PopupCanvas");
    popups->AddComponent<engine::ui::RectTransform>();
    auto* canvas = popups->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(100);
    canvas->SetMatchWidthOrHeight(0.5f);
    play->cvPopup = canvas;
    MessagePopup::Build(&popups->transform());
    UIPopupManager::Build(&popups->transform());
    return layout;
}

void TableLayout::Awake() {
    instance_ = this;
}

void TableLayout::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void TableLayout::Fit() {
    const int w = std::max(1, engine::Screen::width());
    const int h = std::max(1, engine::Screen::height());
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const bool portrait = w < h;
    const int ratio = ShapeClass(aspect);
    const float worldWidth = 2 * kCameraSize * aspect;
    const Insets insets = SafeInsets();
    // Portrait keeps the seven columns inside the safe area's width; landscape stays centred and
    // gives up the wider of the two side insets at both sides.
    const float portraitWidth = worldWidth - insets.left - insets.right;
    const float sideInset = std::max(insets.left, insets.right);

    const float column = portraitWidth / kPortraitColumns;
    const float portraitScale =
        std::min(column * kPortraitCardFraction / kCardWidth, kPortraitMaxCardHeight / kCardHeight);
    // Landscape is sized from the height unless the screen is too narrow for the tableau with a
    // column on each side: the half width holds three and a half columns, a side column and the
    // waste's fan.
    const float fan = 2 * HidenCardsManager::FanStep(ratio, false);
    const float halfWidth = worldWidth / 2 - LandscapeSideBand(w, h) - sideInset;
    const float widthScale =
        (halfWidth - 3 * kLandscapeColumnGap - kLandscapeSideGap - fan - kLandscapeEdgeMargin) /
        (4.5f * kCardWidth);
    // The landscape table also keeps its height inside the safe area.
    const float heightShare = (2 * kCameraSize - insets.top - insets.bottom) / (2 * kCameraSize);
    const float landscapeScale = std::min(kLandscapeCardHeight / kCardHeight * heightShare, widthScale);
    FitPortrait(layouts[static_cast<int>(Layout::PortraitLeft)], false, portraitWidth, portraitScale,
                insets.top);
    FitPortrait(layouts[static_cast<int>(Layout::PortraitRight)], true, portraitWidth, portraitScale,
                insets.top);
    FitLandscape(layouts[static_cast<int>(Layout::LandscapeLeft)], false, landscapeScale, ratio, insets.top);
    FitLandscape(layouts[static_cast<int>(Layout::LandscapeRight)], true, landscapeScale, ratio, insets.top);

    cardScale_ = portrait ? portraitScale : landscapeScale;
    if (holderDefault) holderDefault->SetLocalScale({cardScale_, cardScale_, 1});
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) {
        tableau->ratio = ratio;
        tableau->isPortrait = portrait;
    }
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) {
        stock->ratio = ratio;
        stock->isPortrait = portrait;
        stock->buttonSize = {kCardWidth * cardScale_, kCardHeight * cardScale_};
    }
}

void TableLayout::FitPortrait(LayoutSet& set, bool rightHanded, float width, float scale, float top) {
    const float column = width / kPortraitColumns;
    const float cardHeight = kCardHeight * scale;
    // Centred in the safe area's width.
    const Insets insets = SafeInsets();
    const float centre = (insets.left - insets.right) / 2;
    auto x = [column, centre](int i) { return centre + (i - 3) * column; };
    const float topY = kCameraSize - top - kPortraitTopBand - cardHeight / 2;
    const float tableauY = topY - cardHeight - kPortraitRowGap;
    for (int p = 0; p < 7; ++p) Put(set.piles[p], x(p), tableauY, scale);
    // The stock sits under the playing hand; the waste fans from it towards the middle.
    if (rightHanded) {
        for (int f = 0; f < 4; ++f) Put(set.foundations[f], x(f), topY, scale);
        Put(set.waste, x(4), topY, scale);
        Put(set.stock, x(6), topY, scale);
    } else {
        Put(set.stock, x(0), topY, scale);
        Put(set.waste, x(1), topY, scale);
        for (int f = 0; f < 4; ++f) Put(set.foundations[f], x(3 + f), topY, scale);
    }
}

void TableLayout::FitLandscape(LayoutSet& set, bool rightHanded, float scale, int ratio, float top) {
    const float cardWidth = kCardWidth * scale;
    const float cardHeight = kCardHeight * scale;
    const float column = cardWidth + kLandscapeColumnGap;
    const float topY = kCameraSize - top - kLandscapeTopMargin - cardHeight / 2;
    for (int p = 0; p < 7; ++p) Put(set.piles[p], (p - 3) * column, topY, scale);
    const float tableauEdge = 3 * column + cardWidth / 2;
    const float side = tableauEdge + kLandscapeSideGap + cardWidth / 2;
    const float fan = 2 * HidenCardsManager::FanStep(ratio, false);
    const float wasteY = topY - cardHeight - 0.4f;
    // Foundations in a column on the far side from the hand; the stock above the waste, whose
    // fan runs to the right in both hands.
    const float foundationX = rightHanded ? -side : side;
    for (int f = 0; f < 4; ++f) Put(set.foundations[f], foundationX, topY - f * (cardHeight + 0.25f), scale);
    if (rightHanded) {
        Put(set.waste, side, wasteY, scale);
        Put(set.stock, side + fan, topY, scale);
    } else {
        Put(set.waste, -(side + fan), wasteY, scale);
        Put(set.stock, -(side + fan), topY, scale);
    }
}

void TableLayout::Respread() {
    if (GamePlay* play = GamePlay::Instance()) play->ResortCards();
}

void TableLayout::FollowScreen(bool switched) {
    GamePlay* play = GamePlay::Instance();
    if (switched) {
        // A card held across the turn is let go where it is, and the finger's press with it.
        if (HelperCardsManager* helper = HelperCardsManager::Instance()) helper->DropDraggedCard();
        engine::EventSystem::CancelPress();
    }
    // The switch lands every slide at once; the cards on their way then fly on from where they
    // were, to their slots in the new layout.
    const TableRespread::Flights flights =
        switched ? TableRespread::CaptureFlights() : TableRespread::Flights{};
    Fit();
    if (!play) return;
    if (switched) {
        if (IsPortraitView())
            play->UpdatePortrait();
        else
            play->UpdateLandscape();
        // Re-laid in this very frame: no frame shows the cards under the old layout's places
        // (hidden with it) or the stock sliding over.
        TableRespread::Respread(flights);
    } else {
        play->ResortCards();
    }
}
