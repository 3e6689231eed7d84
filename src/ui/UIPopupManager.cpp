// The popup manager of the table scene: the toast line.
#include "ui/UIPopupManager.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

constexpr engine::Vec2 kNotiSize{900, 110};
constexpr float kNotiLift = 220;  // above the HUD's bottom bar
constexpr Color kNotiColour = Color(0.1f, 0.1f, 0.1f, 0.85f);

GameObject* Element(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<eui::RectTransform>();
    return object;
}

}  // namespace

UIPopupManager* UIPopupManager::Build(engine::Transform* canvas) {
    GameObject* noti = Element("Noti", canvas);
    noti->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0, kNotiLift}, kNotiSize);
    auto* panel = noti->AddComponent<eui::Image>(kNotiColour);
    panel->SetCornerRadius(kNotiSize.y / 2);
    // A toast tells, it takes no touch: the table under it stays playable.
    panel->SetRaycastTarget(false);

    GameObject* message = Element("TxtNotiMess", &noti->transform());
    message->GetComponent<eui::RectTransform>()->Stretch(30, 8, 30, 8);
    auto* text = message->AddComponent<eui::Text>("", 34);
    text->SetColor(Color::White());
    text->SetAlignment(eui::TextAnchor::MiddleCenter);
    text->SetWrap(true);
    text->SetBestFit(true, 20);
    text->SetRaycastTarget(false);
    noti->SetActive(false);

    auto* manager = GameObject::Create("UIPopupManager")->AddComponent<UIPopupManager>();
    manager->noti = noti;
    manager->txtNotiMess = text;
    return manager;
}

void UIPopupManager::Start() {
    if (engine::Prefs::TakeCannotSaveNotice()) ShowNoti(kCannotSaveText);
}

void UIPopupManager::ShowNoti(const std::string& mes) {
    if (!noti || !txtNotiMess) return;
    txtNotiMess->SetText(mes);
    engine::Transform& t = noti->transform();
    t.SetLocalScale({1, 0, 1});
    noti->SetActive(true);
    engine::Tweens::To(
        &t, [&t] { return t.localScale().y; },
        [&t](float y) {
            engine::Vec3 s = t.localScale();
            s.y = y;
            t.SetLocalScale(s);
        },
        1.0f, kNotiOpenSeconds)
        .SetOwner(noti);  // ends with the toast's object, never outlives it
    StartCoroutine(HideNotiLater());
}

engine::Routine UIPopupManager::HideNotiLater() {
    co_await engine::WaitSeconds(kNotiShownSeconds);
    if (noti) noti->SetActive(false);
}

std::string UIPopupManager::NotiShown() const {
    return noti && noti->activeSelf() && txtNotiMess ? txtNotiMess->text() : std::string();
}
