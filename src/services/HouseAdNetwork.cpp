// House ads: the promotions, the canvas they are drawn on and the loading cover.
#include "services/HouseAdNetwork.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/HouseAdBanner.h"
#include "services/HouseAdInterstitial.h"

namespace eui = engine::ui;

namespace {

// Makes the house ads and the canvas they share. One counter numbers banners and interstitials
// alike, and an ad's number picks the promotion an interstitial shows and goes into its view's
// name. The canvas and the cover are looked up by name at each call, so no pointer is kept that
// could outlive the scene they were in.
constexpr const char* kCanvasName = "HouseAds";
constexpr const char* kCoverName = "adLoadingImage";

// Titles and texts pair up by index, and the % 3 in the two lookups has to match their length.
const char* const kTitles[] = {"Daily Challenge", "Level Map", "Theme Pack"};
const char* const kTexts[] = {"Today's deal is waiting. Win it for a crown!",
                              "Climb the level map, one winnable deal at a time.",
                              "Fresh card backs and tables: try a new theme."};

}  // namespace

// There is nothing to set up, so done runs before this returns.
void HouseAdNetwork::Initialize(std::function<void()> done) {
    if (done) done();
}

std::unique_ptr<AdBanner> HouseAdNetwork::CreateBanner(const std::string&) {
    return std::make_unique<HouseAdBanner>(*this, made_++);
}

std::unique_ptr<AdInterstitial> HouseAdNetwork::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseAdInterstitial>(*this, made_++);
}

std::string HouseAdNetwork::PromotionTitle(int n) {
    // A C++ remainder keeps the sign of n, so 3 is added before the second one: -1 becomes 2, the
    // theme pack, and 4 becomes 1, the level map.
    return kTitles[((n % 3) + 3) % 3];
}
std::string HouseAdNetwork::PromotionText(int n) {
    return kTexts[((n % 3) + 3) % 3];
}

engine::Transform* HouseAdNetwork::Canvas() {
    engine::GameObject* object = engine::GameObject::Find(kCanvasName);
    if (!object) {
        object = engine::GameObject::Create(kCanvasName);
        object->AddComponent<eui::RectTransform>();
        auto* canvas = object->AddComponent<eui::Canvas>();
        canvas->SetSortingOrder(kSortingOrder);
        canvas->SetMatchWidthOrHeight(0.5f);
    }
    return &object->transform();
}

void HouseAdNetwork::ShowCover(bool show) {
    engine::Transform* canvas = Canvas();
    engine::Transform* found = canvas->Find(kCoverName);
    engine::GameObject* cover = found ? found->gameObject() : nullptr;
    if (!cover) {
        // Hiding a cover that was never made ends here, though Canvas() has already made the
        // canvas.
        if (!show) return;
        cover = engine::GameObject::Create(kCoverName, canvas);
        cover->AddComponent<eui::RectTransform>()->Stretch();
        // The cover takes the touches meant for the table while the ad is coming.
        cover->AddComponent<eui::Image>(engine::Color(0, 0, 0, 0.6f));
    }
    // Over the banner; the interstitial, made after it, comes over the cover.
    cover->transform().SetAsLastSibling();
    cover->SetActive(show);
}
