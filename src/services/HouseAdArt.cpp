// House-ad drawing pieces.
#include "services/HouseAdArt.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eui = engine::ui;

// Builds interface pieces as game objects under a given parent. Element makes a bare object with a
// rect, Label places one and adds a text to it, and Button adds a rounded image and a button, then
// calls Label for its caption. The returned pointers refer to objects and components in the scene.
engine::GameObject* HouseAdArt::Element(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

eui::Text* HouseAdArt::Label(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size, int fontSize, bool bold,
                             engine::Color colour, const std::string& content) {
    engine::GameObject* object = Element(name, parent);
    object->GetComponent<eui::RectTransform>()->Place(anchor, position, size);
    auto* text = object->AddComponent<eui::Text>(content, fontSize);
    text->SetBold(bold);
    text->SetColor(colour);
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetWrap(true);
    text->SetRichText(true);
    text->SetBestFit(true, 14);
    // Texts take no pointer hits, so a caption lying over its button does not catch the press
    // meant for the button.
    text->SetRaycastTarget(false);
    return text;
}

eui::Button* HouseAdArt::Button(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, engine::Color colour,
                                const std::string& caption, int fontSize) {
    engine::GameObject* object = Element(name, parent);
    object->GetComponent<eui::RectTransform>()->Place(anchor, position, size);
    auto* face = object->AddComponent<eui::Image>(colour);
    // Half the height as radius makes the ends round: a button 80 high gets a radius of 40.
    face->SetCornerRadius(size.y / 2);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(face);
    // The caption gets the button's own size, so wrapping and fitting keep it within the face.
    Label(&object->transform(), "Caption", {0.5f, 0.5f}, {0, 0}, size, fontSize, true, engine::Color::White(),
          caption);
    return button;
}
