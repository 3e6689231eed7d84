// Building blocks of the start-up screens.
#include "ui/StartupArt.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

// Builds the shared pieces of the start-up screens as small trees of UI objects. The element,
// image and text helpers make bare parts, and the background, wordmark and bar builders put them
// together. Each of those three looks up its sprite first and picks art or drawn shapes from the
// answer, so callers get the same kind of object either way. Nothing is remembered between calls,
// so a screen can build its own copy of any piece.
constexpr const char* kBackgroundSprite = "Skin/BG/BG_0";
constexpr const char* kLogoSprite = "UI/Logo/logo";
constexpr const char* kCardFolder = "Skin/theme_0/card/";

// One ace of the drawn fan, offset from the fan's centre. The outer pair sits 26 units lower than
// the inner pair and tilts three times as far (21 degrees against 7), which bends the row into an
// arc.
struct FanCard {
    const char* sprite;  // face in the generated card art
    const char* symbol;  // drawn when the art is missing
    bool red;
    float x, y, degrees;
};

// Four aces, one per suit in the card-data order, fanned like a hand of cards.
constexpr FanCard kFan[] = {
    {"1_Clubs", "\u2663", false, -171, -18, 21},
    {"1_Hearts", "\u2665", true, -58, 8, 7},
    {"1_Diamonds", "\u2666", true, 58, 8, -7},
    {"1_Spade", "\u2660", false, 171, -18, -21},
};
// Wider than the 113 to 116 units between neighbouring centres in kFan, so the cards overlap by
// nearly half.
constexpr Vec2 kCardSize{210, 294};
// The generated logo is 2:1; at the reference width it spans most of a portrait screen.
constexpr Vec2 kLogoSize{960, 480};

}  // namespace

GameObject* StartupArt::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<eui::RectTransform>();
    auto* canvas = object->AddComponent<eui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return object;
}

GameObject* StartupArt::CreateElement(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

// Raycasts are off because these images are decoration and must not take touches from controls.
eui::Image* StartupArt::AddImage(GameObject* object, Color color, float cornerRadius) {
    auto* image = object->AddComponent<eui::Image>(color);
    image->SetCornerRadius(cornerRadius);
    image->SetRaycastTarget(false);
    return image;
}

// With wrapping off the text stays on one line, so the caller has to choose a size that suits its
// rect.
eui::Text* StartupArt::AddText(GameObject* object, const std::string& text, int fontSize, Color color,
                               bool bold) {
    auto* label = object->AddComponent<eui::Text>(text, fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(eui::TextAnchor::MiddleCenter);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    return label;
}

GameObject* StartupArt::CreateBackground(engine::Transform* parent) {
    GameObject* background = CreateElement("Background", parent);
    background->GetComponent<eui::RectTransform>()->Stretch();
    auto* image = AddImage(background, kFelt);
    // The felt colour alone is a complete background. Once a sprite is set, white replaces it so
    // the art is not tinted green.
    if (engine::Resources::Exists(kBackgroundSprite)) {
        image->SetSprite(kBackgroundSprite);
        image->SetColor(Color::White());
    }
    return background;
}

// Both the logo and the drawn version sit inside the same kWordmarkSize rect, so a caller can
// anchor and scale the result without knowing which one it got.
GameObject* StartupArt::CreateWordmark(engine::Transform* parent) {
    GameObject* mark = CreateElement("Wordmark", parent);
    mark->GetComponent<eui::RectTransform>()->SetSizeDelta({kWordmarkSize.x, kWordmarkSize.y});

    if (engine::Resources::Exists(kLogoSprite)) {
        GameObject* logo = CreateElement("Logo", &mark->transform());
        logo->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kLogoSize);
        auto* image = AddImage(logo, Color::White());
        image->SetSprite(kLogoSprite);
        image->SetPreserveAspect(true);
        return mark;
    }

    // Heights are measured from the wordmark's centre: the fan covers 0 to 380, the title -205 to
    // -15, and the rule ends at -303, all within the rect's 410 either way.
    GameObject* fan = CreateElement("Fan", &mark->transform());
    fan->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 190}, {760, 380});
    // The first card's file decides for all four, so the faces must be present or absent as a set.
    const bool faces = engine::Resources::Exists(std::string(kCardFolder) + kFan[0].sprite);
    for (const FanCard& card : kFan) {
        GameObject* face = CreateElement(card.sprite, &fan->transform());
        face->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {card.x, card.y}, kCardSize);
        face->transform().SetLocalRotation(card.degrees);
        auto* image = AddImage(face, kCream, 22);
        if (faces) {
            image->SetSprite(std::string(kCardFolder) + card.sprite);
            image->SetColor(Color::White());
        } else {
            // As a child of the tilted face, the symbol turns with its card.
            GameObject* symbol = CreateElement("Suit", &face->transform());
            symbol->GetComponent<eui::RectTransform>()->Stretch();
            AddText(symbol, card.symbol, 150, card.red ? Color::Hex(0xc62828) : Color::Hex(0x1b1b1b), false);
        }
    }

    GameObject* title = CreateElement("Title", &mark->transform());
    title->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, -110}, {900, 190});
    // A dark copy a few units down gives the name depth on any background.
    GameObject* titleShadow = CreateElement("TitleShadow", &title->transform());
    titleShadow->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, -6}, {900, 190});
    AddText(titleShadow, "Klondike", 168, Color(0, 0, 0, 0.35f), true);
    // Created after the shadow so that it is drawn over it.
    GameObject* titleFace = CreateElement("TitleFace", &title->transform());
    titleFace->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {900, 190});
    AddText(titleFace, "Klondike", 168, kCream, true);

    GameObject* subtitle = CreateElement("Subtitle", &mark->transform());
    subtitle->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, -240}, {900, 80});
    AddText(subtitle, "S O L I T A I R E", 54, kGold, true);

    GameObject* rule = CreateElement("Rule", &mark->transform());
    rule->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, -300}, {360, 6});
    // A radius of 3 is half the rule's height, which rounds its ends fully.
    AddImage(rule, Color(kGold.r, kGold.g, kGold.b, 0.6f), 3);
    return mark;
}

eui::Image* StartupArt::CreateBar(engine::Transform* parent, Vec2 size) {
    constexpr const char* kTrack = "UI/Control/loading_track";
    const bool art = engine::Resources::Exists(kTrack);
    GameObject* bar = CreateElement("Bar", parent);
    bar->GetComponent<eui::RectTransform>()->SetSizeDelta(size);
    auto* track = AddImage(bar, Color(0, 0, 0, 0.38f), size.y / 2);
    GameObject* fill = CreateElement("Fill", &bar->transform());
    auto* fillImage = AddImage(fill, Color::Hex(0xf4b93a));
    if (art) {
        // The track is a pill 28 px high: its round ends stay whole when sliced.
        const float half = 14;
        track->SetSprite(kTrack);
        track->SetColor(Color::White());
        track->SetBorders({half, half, half, half});
        // Scales the 14 px borders to half the bar's height: for a bar 44 high, 14 * 44 / 28 = 22.
        track->SetBorderScale(size.y / 28);
    }
    // The fill is drawn, not the fill sprite: a cropped sprite would end square, while a rounded
    // rect keeps its round end at every fill amount.
    fill->GetComponent<eui::RectTransform>()->Stretch(5, 5, 5, 5);
    // The inset of 5 comes off the radius too, keeping the fill's ends concentric with the
    // track's: 44 / 2 - 5 = 17, half of the fill's height of 34. The bar must therefore be more
    // than 10 high.
    fillImage->SetCornerRadius(size.y / 2 - 5);
    fillImage->SetType(eui::ImageType::Filled);
    fillImage->SetFillAmount(0);
    return fillImage;
}
