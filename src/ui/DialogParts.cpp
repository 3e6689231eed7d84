// The shared pieces of the dialogs: panel, texts, buttons, close cross and icon badges.
#include "ui/DialogParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Any tone not listed, "green" included, falls through to the last green. PillButton appends the
// same string to the sprite name, so a new tone needs both a line here and a sprite called
// button_pill_ plus that tone.
Color ToneColour(const std::string& tone) {
    if (tone == "blue") return Color::Hex(0x2b6fd0);
    if (tone == "orange") return Color::Hex(0xf08a1c);
    if (tone == "red") return Color::Hex(0xd2383f);
    if (tone == "grey") return Color::Hex(0x939ba5);
    return Color::Hex(0x2f9a44);
}

}  // namespace

GameObject* DialogParts::Element(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

// The dim is created before anything else under the dialog, ahead of the panel that Panel() adds
// to the same object. A caller that passes null for background gets no pointer to the dim and so
// can't hand it to DialogPopup as its backGround.
GameObject* DialogParts::Dialog(const std::string& name, engine::Transform* canvas, GameObject** background) {
    GameObject* dialog = Element(name, canvas);
    dialog->GetComponent<eui::RectTransform>()->Stretch();
    GameObject* dim = Element("Background", &dialog->transform());
    dim->GetComponent<eui::RectTransform>()->Stretch();
    // The dimmed table behind a dialog takes the touches meant for the table.
    dim->AddComponent<eui::Image>(Color(0, 0, 0, 0.55f));
    // DialogPopup switches its backGround on in OnShow and off in OnHide, so the dim has to start
    // off or it would cover the table before the first opening.
    dim->SetActive(false);
    if (background) *background = dim;
    return dialog;
}

GameObject* DialogParts::Panel(GameObject* dialog, engine::Vec2 size) {
    GameObject* panel = Element("Panel", &dialog->transform());
    panel->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
    auto* image = panel->AddComponent<eui::Image>(kPanelColour);
    image->SetSprite("UI/Control/panel_dialog");
    // The borders keep the corners of the sprite at their own size while the middle stretches, so
    // one picture serves panels of different sizes.
    image->SetBorders({40, 40, 40, 40});
    image->SetCornerRadius(36);
    panel->SetActive(false);
    return panel;
}

// The text starts empty, so the caller sets the string. It takes no touches, which lets a tap on a
// caption reach the button under it.
eui::Text* DialogParts::AddText(GameObject* object, int size, bool bold, Color colour) {
    auto* text = object->AddComponent<eui::Text>("", size);
    text->SetBold(bold);
    text->SetColor(colour);
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetWrap(true);
    text->SetRichText(true);
    text->SetBestFit(true, 18);
    text->SetRaycastTarget(false);
    return text;
}

eui::Text* DialogParts::Label(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, int fontSize, bool bold) {
    GameObject* object = Element(name, parent);
    object->GetComponent<eui::RectTransform>()->Place(anchor, position, size);
    return AddText(object, fontSize, bold, kInk);
}

eui::Button* DialogParts::PillButton(engine::Transform* parent, const std::string& name,
                                     const std::string& tone, const std::string& caption, engine::Vec2 anchor,
                                     engine::Vec2 position, engine::Vec2 size) {
    GameObject* object = Element(name, parent);
    object->GetComponent<eui::RectTransform>()->Place(anchor, position, size);
    auto* image = object->AddComponent<eui::Image>(ToneColour(tone));
    // Stretched whole: the pill's art has the proportions of the dialogs' buttons.
    image->SetSprite("UI/Control/button_pill_" + tone);
    // Half the height rounds the ends fully: a button 120 high gets a radius of 60.
    image->SetCornerRadius(size.y / 2);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(image);
    GameObject* label = Element("Caption", &object->transform());
    // The caption is inset by 24 at the sides and 6 above and below, so a 380 by 120 button leaves
    // it 332 by 108.
    label->GetComponent<eui::RectTransform>()->Stretch(24, 6, 24, 6);
    eui::Text* text = AddText(label, 44, true, Color::White());
    // AddText has just turned wrapping on; a caption stays on one line and has only the best fit
    // to make it smaller.
    text->SetWrap(false);
    text->SetText(caption);
    return button;
}

// The button comes back without a listener; the dialog that asks for it connects its own closing.
eui::Button* DialogParts::CloseCross(engine::Transform* panel) {
    GameObject* cross = Element("Close", panel);
    cross->GetComponent<eui::RectTransform>()->Place({1, 1}, {-60, -60}, {90, 90});
    auto* face = cross->AddComponent<eui::Image>(Color::Hex(0xd2383f));
    face->SetSprite("UI/Control/button_round_red");
    face->SetCornerRadius(45);
    auto* button = cross->AddComponent<eui::Button>();
    button->SetTargetGraphic(face);
    GameObject* glyph = Element("Glyph", &cross->transform());
    glyph->GetComponent<eui::RectTransform>()->Stretch(18, 18, 18, 18);
    auto* glyphImage = glyph->AddComponent<eui::Image>(Color::White());
    glyphImage->SetSprite("UI/Icon/close");
    glyphImage->SetPreserveAspect(true);
    glyphImage->SetRaycastTarget(false);
    GameObject* caption = Element("Caption", &cross->transform());
    // DialogPopup::ButtonCaptions leaves out buttons whose caption is empty, so without this text
    // the cross would be missing from that list.
    caption->AddComponent<eui::Text>("Close", 10)->SetRaycastTarget(false);
    caption->SetActive(false);
    return button;
}

// Returns the inner glyph, not the disc, so a caller that changes the result changes the icon and
// leaves the badge's colour alone. Neither image takes touches, so a badge can sit on a button.
eui::Image* DialogParts::Badge(engine::Transform* parent, const std::string& icon, Color colour,
                               engine::Vec2 anchor, engine::Vec2 position, float size) {
    GameObject* badge = Element("Icon", parent);
    badge->GetComponent<eui::RectTransform>()->Place(anchor, position, {size, size});
    auto* disc = badge->AddComponent<eui::Image>(colour);
    disc->SetCornerRadius(size / 2);
    disc->SetRaycastTarget(false);
    GameObject* glyph = Element("Glyph", &badge->transform());
    // A fifth of the size is left free on each side: a badge of 100 holds a glyph of 60.
    glyph->GetComponent<eui::RectTransform>()->Stretch(size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    auto* image = glyph->AddComponent<eui::Image>(Color::White());
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}
