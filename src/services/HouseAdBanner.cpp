// The banner-shaped house ad.
#include "services/HouseAdBanner.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/HouseAdArt.h"
#include "services/HouseAdNetwork.h"

namespace eui = engine::ui;

// Builds a banner view on the first load that is not refused, hidden at first, and reports the
// outcome through onLoaded or onFailed. Show and Hide then only switch that view. The scene holds
// the view and view_ merely points to it, so the destructor searches by name, which includes the
// promotion number.
HouseAdBanner::HouseAdBanner(HouseAdNetwork& network, int promotion)
    : network_(network), promotion_(promotion), name_("HouseBanner" + std::to_string(promotion)) {}

HouseAdBanner::~HouseAdBanner() {
    // Looked up by its own name: the scene may already have gone with the view.
    if (engine::GameObject* view = engine::GameObject::Find(name_)) engine::GameObject::Destroy(view);
}

float HouseAdBanner::Height() {
    // The lower bound of 1 keeps the divisions below valid for a screen that reports a zero size.
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    const float ratio = height / static_cast<float>(std::max(1, engine::Screen::width()));
    const float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160.0f;
    // Scales a height given at 160 dpi to a canvas 1920 units high. At 1080x1920 and 320 dpi the
    // ratio is 1.78, giving 2 * 65 / 1 = 130; at 1080x2400 and 480 dpi it is 2.22, giving 3 * 55 /
    // 1.25 = 132.
    return (dpi / 160) * (ratio > 2 ? 55.0f : 65.0f) / (height / 1920);
}

void HouseAdBanner::Load() {
    // Counted before the failure test, so refused loads are included.
    ++network_.bannerLoads;
    if (network_.failing) {
        if (onFailed) onFailed("No fill: house ads are switched off");
        return;
    }
    // Later loads reuse the existing view and only report success again.
    if (!view_) {
        view_ = HouseAdArt::Element(name_, HouseAdNetwork::Canvas());
        auto* rect = view_->GetComponent<eui::RectTransform>();
        // Across the bottom edge, standing on it.
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        // With the anchors at both side edges, a width of 0 here means the full width of the
        // parent. The height is taken once, when the view is built.
        rect->SetSizeDelta({0, Height()});
        rect->SetAnchoredPosition({0, 0});
        view_->AddComponent<eui::Image>(engine::Color::Hex(0x243b6b));
        HouseAdArt::Label(&view_->transform(), "Title", {0, 0.5f}, {40, 0}, {360, Height() - 8}, 40, true,
                          engine::Color::Hex(0xf2c14e), HouseAdNetwork::PromotionTitle(promotion_));
        HouseAdArt::Label(&view_->transform(), "Text", {0.5f, 0.5f}, {200, 0}, {600, Height() - 8}, 30, false,
                          engine::Color::White(), HouseAdNetwork::PromotionText(promotion_));
        view_->SetActive(false);
    }
    if (onLoaded) onLoaded();
}

void HouseAdBanner::Show() {
    // Without an earlier successful load there is nothing to show, and the call has no effect.
    if (!view_) return;
    view_->SetActive(true);
    // Under the loading cover and any interstitial.
    view_->transform().SetAsFirstSibling();
}

void HouseAdBanner::Hide() {
    if (view_) view_->SetActive(false);
}
