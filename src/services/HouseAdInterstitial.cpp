// The full-screen house ad with its close button.
#include "services/HouseAdInterstitial.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/HouseAdArt.h"
#include "services/HouseAdNetwork.h"

namespace eui = engine::ui;

namespace {
HouseAdInterstitial* showing = nullptr;
}  // namespace

HouseAdInterstitial::HouseAdInterstitial(HouseAdNetwork& network, int promotion)
    : network_(network), promotion_(promotion), name_("HouseInterstitial" + std::to_string(promotion)) {}

HouseAdInterstitial::~HouseAdInterstitial() {
    if (showing == this) showing = nullptr;
    // Looked up by its own name: the scene may already have gone with the view.
    if (engine::GameObject* view = engine::GameObject::Find(name_)) engine::GameObject::Destroy(view);
}

HouseAdInterstitial* HouseAdInterstitial::Showing() {
    return showing;
}

void HouseAdInterstitial::Load() {
    ++network_.interstitialLoads;
    loaded_ = false;
    if (network_.failing) {
        if (onFailed) onFailed("No fill: house ads are switched off");
        return;
    }
    loaded_ = true;
    if (onLoaded) onLoaded();
}

void HouseAdInterstitial::Show() {
    if (!loaded_ || showing) return;
    view_ = HouseAdArt::Element(name_, HouseAdNetwork::Canvas());
    view_->GetComponent<eui::RectTransform>()->Stretch();
    // The whole screen belongs to the ad until it is closed.
    view_->AddComponent<eui::Image>(engine::Color::Hex(0x16284d));
    engine::Transform* root = &view_->transform();
    HouseAdArt::Label(root, "Sponsor", {0.5f, 1}, {0, -280}, {800, 60}, 32, false,
                      engine::Color::Hex(0x9fb3d9), "Klondike presents");
    HouseAdArt::Label(root, "Title", {0.5f, 0.5f}, {0, 260}, {860, 160}, 96, true,
                      engine::Color::Hex(0xf2c14e), HouseAdNetwork::PromotionTitle(promotion_));
    HouseAdArt::Label(root, "Text", {0.5f, 0.5f}, {0, 40}, {860, 220}, 54, false, engine::Color::White(),
                      HouseAdNetwork::PromotionText(promotion_));
    HouseAdArt::Button(root, "Play", {0.5f, 0.5f}, {0, -260}, {520, 140}, engine::Color::Hex(0x2f9a44),
                       "Play now", 48)
        ->AddListener([this] { Close(); });
    // The close button stays in plain sight in the top corner: the player is never held.
    HouseAdArt::Button(root, "Close", {1, 1}, {-150, -90}, {240, 110}, engine::Color::Hex(0xd2383f), "Close",
                       48)
        ->AddListener([this] { Close(); });
    showing = this;
    loaded_ = false;
    if (onOpening) onOpening();
}

void HouseAdInterstitial::Close() {
    if (showing != this) return;
    showing = nullptr;
    if (view_) {
        engine::GameObject::Destroy(view_);
        view_ = nullptr;
    }
    if (onClosed) onClosed();
}
