// The message dialog: icon, title, text, one button and an optional close cross.
#include "ui/MessagePopup.h"

#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Builds the message dialog in code and shows messages in it. Build makes the background and the
// panel switched off, then hands their parts to the popup component. A messageRequested event goes
// to the popup manager, or straight to the current dialog when there is no manager. OnShowMessage
// fills the parts and leaves the opening to DialogPopup; both buttons end in OnHide, which adds a
// sound to the base class's close.
constexpr engine::Vec2 kPanelSize{880, 720};
constexpr Color kPanelColour = Color::Hex(0xfdf8ee);
constexpr Color kInk = Color::Hex(0x2b2b2b);

GameObject* Element(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

// Labels take no touches, so a caption stretched over a button leaves the press to the button's
// own image.
eui::Text* AddText(GameObject* object, int size, bool bold, Color colour) {
    auto* text = object->AddComponent<eui::Text>("", size);
    text->SetBold(bold);
    text->SetColor(colour);
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// The image is added first because the button needs it as its target graphic. A radius of half the
// height rounds the ends fully: 60 on the 120-high pill, 45 on the 90-wide cross.
eui::Button* AddButton(GameObject* object, const std::string& sprite, Color fallback, float radius) {
    auto* image = object->AddComponent<eui::Image>(fallback);
    image->SetSprite(sprite);
    image->SetCornerRadius(radius);
    auto* button = object->AddComponent<eui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

}  // namespace

MessagePopup* MessagePopup::Build(engine::Transform* canvas) {
    GameObject* dialog = Element("MessagePopup", canvas);
    dialog->GetComponent<eui::RectTransform>()->Stretch();

    GameObject* background = Element("Background", &dialog->transform());
    background->GetComponent<eui::RectTransform>()->Stretch();
    // The dimmed table behind a dialog takes the touches meant for it.
    background->AddComponent<eui::Image>(Color(0, 0, 0, 0.55f));
    background->SetActive(false);

    GameObject* panel = Element("Panel", &dialog->transform());
    panel->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kPanelSize);
    auto* panelImage = panel->AddComponent<eui::Image>(kPanelColour);
    panelImage->SetSprite("UI/Control/panel_dialog");
    panelImage->SetBorders({40, 40, 40, 40});
    panelImage->SetCornerRadius(36);

    GameObject* iconObject = Element("Icon", &panel->transform());
    // The anchor is the panel's top middle and y grows upwards, so negative offsets go down: the
    // icon at -110 sits above the title at -240.
    iconObject->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0, -110}, {120, 120});
    auto* iconImage = iconObject->AddComponent<eui::Image>(Color::Hex(0xf0a830));
    iconImage->SetPreserveAspect(true);
    iconImage->SetCornerRadius(60);
    iconImage->SetRaycastTarget(false);

    GameObject* title = Element("Title", &panel->transform());
    title->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0, -240}, {800, 80});
    eui::Text* titleText = AddText(title, 58, true, kInk);

    GameObject* content = Element("Content", &panel->transform());
    content->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, -52}, {780, 170});
    eui::Text* contentText = AddText(content, 40, false, kInk);
    contentText->SetWrap(true);
    contentText->SetRichText(true);
    // Message texts vary in length while their box stays 780 by 170, so a long one may shrink from
    // size 40, with 24 as the limit.
    contentText->SetBestFit(true, 24);

    GameObject* buttonObject = Element("Button", &panel->transform());
    buttonObject->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0, 100}, {400, 120});
    eui::Button* button = AddButton(buttonObject, "UI/Control/button_pill_green", Color::Hex(0x2f9a44), 60);
    GameObject* caption = Element("Caption", &buttonObject->transform());
    caption->GetComponent<eui::RectTransform>()->Stretch();
    eui::Text* captionText = AddText(caption, 46, true, Color::White());

    GameObject* cross = Element("Close", &panel->transform());
    cross->GetComponent<eui::RectTransform>()->Place({1, 1}, {-60, -60}, {90, 90});
    eui::Button* crossButton = AddButton(cross, "UI/Icon/close", Color::Hex(0xd2383f), 45);

    // The background and the panel are hidden, but the dialog object itself is left active.
    panel->SetActive(false);
    // The fields are filled in after the component is added, so Awake must not rely on them; it
    // only registers the dialog and connects its listener.
    auto* popup = dialog->AddComponent<MessagePopup>();
    popup->backGround = background;
    popup->root = &panel->transform();
    popup->icon = iconImage;
    popup->txtTitle = titleText;
    popup->txtContent = contentText;
    popup->txtBtnText = captionText;
    popup->iconX = cross;
    // OnShowMessage picks from this list by index, so the order must match the numbers callers
    // pass. Entries 0 and 2 share one picture, as do 1 and 3.
    popup->sprites = {"UI/Icon/info", "UI/Icon/check", "UI/Icon/info", "UI/Icon/check", "UI/Icon/new_deal"};
    button->AddListener([popup] { popup->OnHide(); });
    crossButton->AddListener([popup] { popup->OnHide(); });
    return popup;
}

void MessagePopup::Awake() {
    current_ = this;
    // The handler captures nothing and looks up the manager and the dialog when a message arrives,
    // so it holds no pointer that could go stale. With neither present the message is dropped.
    // Messages that come this way carry no close action.
    messages_ = TableEvents::Listen(
        &TableEvents::messageRequested, [](int iconIndex, const std::string& title, const std::string& text,
                                           const std::string& buttonText, bool closeable) {
            // Through the manager, so its open flag (which the back key reads) follows the message.
            if (UIPopupManager* manager = UIPopupManager::Instance())
                manager->ShowMessage(iconIndex, title, text, nullptr, buttonText, closeable);
            else if (MessagePopup* popup = MessagePopup::Current())
                popup->OnShowMessage(iconIndex, title, text, nullptr, buttonText, closeable);
        });
}

void MessagePopup::OnDestroy() {
    if (current_ == this) {
        current_ = nullptr;
        messages_.Disconnect();
    }
}

void MessagePopup::OnShowMessage(int spriID, const std::string& title, const std::string& message,
                                 std::function<void()> onCloseAction, const std::string& btnText,
                                 bool isCloseable) {
    isCloseAble = isCloseable;
    if (iconX) iconX->SetActive(isCloseable);
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_open);
    // An index outside the list, such as -1 or 5 with the five entries Build sets, leaves the icon
    // of the previous message in place.
    if (icon && spriID >= 0 && spriID < static_cast<int>(sprites.size())) icon->SetSprite(sprites[spriID]);
    if (txtTitle) txtTitle->SetText(title);
    if (txtContent) txtContent->SetText(message);
    if (txtBtnText) txtBtnText->SetText(btnText);
    // The texts are set before the dialog opens, so it never opens with the last message's words.
    // The close action is moved into the base class, and onCloseAction must not be used after this
    // line.
    DialogPopup::OnShow(std::move(onCloseAction), isCloseable);
    // Lays the canvases out now, with the new texts in place, instead of leaving it to their next
    // regular update.
    eui::Canvas::ForceUpdateCanvases();
}

// The sound is raised before the base class decides what closing means, so it also plays for a
// message that may not be dismissed.
void MessagePopup::OnHide() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_close);
    OnHidePopup();
}

void MessagePopup::OnHidePopup() {
    // The call names the base class on purpose: a plain OnHide() would come back through the
    // override above and never end.
    DialogPopup::OnHide();
}

std::string MessagePopup::Title() const {
    return txtTitle ? txtTitle->plainText() : "";
}
std::string MessagePopup::Text() const {
    return txtContent ? txtContent->plainText() : "";
}
