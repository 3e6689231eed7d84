// A level stop's looks and its two taps.
#include "ui/SlotMapItem.h"

#include <string>

#include "core/Enums.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GamePlay.h"
#include "flow/TimeSystem.h"
#include "progress/Contains.h"
#include "ui/DialogParts.h"
#include "ui/LevelMap.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

constexpr Color kNumberOnStop = Color::White();
constexpr Color kNumberLocked = Color::Hex(0x5b6370);
constexpr int kNumberFont = 44;

// Anchored by fractions of the cell, so a cell the grid resizes for the screen keeps its shape.
void Relative(GameObject* object, engine::Vec2 min, engine::Vec2 max) {
    auto* rect = eui::RectTransform::Of(object);
    rect->SetAnchors(min, max);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// The stop fills the cell's upper four fifths; a square, as the art is.
GameObject* Stop(engine::Transform* parent, const std::string& name, const std::string& sprite) {
    GameObject* object = DialogParts::Element(name, parent);
    Relative(object, {0.1f, 0.2f}, {0.9f, 1});
    auto* image = object->AddComponent<eui::Image>(Color::White());
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return object;
}

}  // namespace

SlotMapItem* SlotMapItem::Create(engine::Transform* parent, float size) {
    GameObject* cell = DialogParts::Element("Slot", parent);
    cell->GetComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    // The whole cell takes the tap, not only the drawn stop.
    auto* touch = cell->AddComponent<eui::Image>(Color(0, 0, 0, 0));
    auto* slot = cell->AddComponent<SlotMapItem>();
    slot->imgLock = Stop(&cell->transform(), "Lock", "UI/LevelMap/slot_locked");
    slot->imgUnlock = Stop(&cell->transform(), "Unlock", "UI/LevelMap/slot_played");
    slot->imgCurrent = Stop(&cell->transform(), "Current", "UI/LevelMap/slot_current");
    GameObject* number = DialogParts::Element("Number", &cell->transform());
    slot->txtMapID = DialogParts::AddText(number, kNumberFont, true, kNumberOnStop);
    slot->txtMapID->SetWrap(false);
    slot->button = cell->AddComponent<eui::Button>();
    slot->button->SetTargetGraphic(touch);
    slot->button->SetTransition(eui::Transition::Scale);
    slot->button->AddListener([slot] { slot->OnClick(); });
    return slot;
}

SlotMapItem::Look SlotMapItem::LookFor(int id, int current) {
    if (id > current) return Look::Locked;
    return id < current ? Look::Played : Look::Current;
}

void SlotMapItem::InitItem(int id) {
    MapID = id;
    look_ = LookFor(id, Contains::CurrentMap());
    if (imgLock) imgLock->SetActive(look_ == Look::Locked);
    if (imgUnlock) imgUnlock->SetActive(look_ == Look::Played);
    if (imgCurrent) imgCurrent->SetActive(look_ == Look::Current);
    if (!txtMapID) return;
    txtMapID->SetText(std::to_string(id));
    // On a played or current stop the number sits inside it; a locked stop shows its padlock, and
    // the number stands below it in grey, so the player still sees which level waits there.
    const bool locked = look_ == Look::Locked;
    if (locked)
        Relative(txtMapID->gameObject(), {0, 0}, {1, 0.22f});
    else
        Relative(txtMapID->gameObject(), {0.2f, 0.38f}, {0.8f, 0.82f});
    txtMapID->SetColor(locked ? kNumberLocked : kNumberOnStop);
}

void SlotMapItem::OnClick() {
    if (look_ == Look::Locked)
        OnClickLock();
    else
        OnClickUnlock();
}

void SlotMapItem::OnClickUnlock() {
    Contains::SetLevelChoose(MapID);
    if (LevelMap* map = LevelMap::Current()) map->OnHide();
    if (GamePlay* play = GamePlay::Instance()) play->OnNewLevelDeal();
}

void SlotMapItem::OnClickLock() {
    const int current = Contains::CurrentMap();
    engine::Log::Info("Slot click" + std::to_string(MapID) + "//" + std::to_string(current));
    if (MapID <= current) return;
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) return;
    popups->ShowMessage(
        0, kLockedTitle, kLockedText,
        [] {
            if (TimeSystem* clock = TimeSystem::Instance()) clock->SetRunTime();
        },
        kLockedButton, true);
}
