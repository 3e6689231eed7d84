// The star sequence of a first daily win, and its start and end as the popup manager runs them.
#include "ui/DailyAnim.h"

#include "core/TableEvents.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progress/Contains.h"
#include "ui/FlatCalendar.h"
#include "ui/FlatCalendar_Data.h"

namespace eui = engine::ui;
using engine::GameObject;

namespace {

constexpr float kStarSize = 640;
constexpr float kGlowSize = 900;
constexpr float kStarInCell = 0.125f;
constexpr float kGlowInCell = 0.2f;

struct DailyAnimState {
    bool running = false;
    DailyAnim* live = nullptr;
};

DailyAnimState& State() {
    return engine::EngineContext::Current().Get<DailyAnimState>();
}

engine::Vec3 PlaceOn(const eui::RectTransform& rect, engine::Vec2 screenPoint) {
    const engine::Vec2 at = rect.ScreenToLocal(screenPoint);
    const engine::Vec2 centre = rect.LocalRect().Center();
    const engine::Vec3 p = rect.transform().localPosition();
    return {p.x + at.x - centre.x, p.y + at.y - centre.y, p.z};
}

// The sequence's objects, as its template holds them: the glow behind the star.
DailyAnim* MakeFromTemplate(engine::Transform* layer) {
    GameObject* root = GameObject::Create("DailyAnim", layer);
    root->AddComponent<eui::RectTransform>()->Stretch();
    GameObject* glow = GameObject::Create("Xoayvang", &root->transform());
    glow->AddComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {kGlowSize, kGlowSize});
    auto* glowImage = glow->AddComponent<eui::Image>(engine::Color::White());
    glowImage->SetSprite("UI/Daily/rays");
    glowImage->SetRaycastTarget(false);
    GameObject* star = GameObject::Create("Start", &root->transform());
    star->AddComponent<eui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {kStarSize, kStarSize});
    auto* starImage = star->AddComponent<eui::Image>(engine::Color::White());
    starImage->SetSprite("UI/Daily/star");
    starImage->SetRaycastTarget(false);
    auto* anim = root->AddComponent<DailyAnim>();
    anim->start = star;
    anim->Xoayvang = glow;
    return anim;
}

// The popup manager's end of the sequence: a moment later the star goes, the calendar closes
// and the win dialog follows.
engine::Routine EndSequence(DailyAnim* anim, std::function<void()> processFinish) {
    co_await engine::WaitSeconds(DailyAnim::kEndDelay);
    // A sequence object destroyed meanwhile (the scene went) has cleared its registration.
    if (State().live == anim) GameObject::Destroy(anim->gameObject());
    State().running = false;
    State().live = nullptr;
    if (FlatCalendar* calendar = FlatCalendar::Current()) calendar->Hide();
    if (processFinish) processFinish();
}

}  // namespace

bool DailyAnim::IsRunning() {
    return State().running;
}

DailyAnim* DailyAnim::Current() {
    return State().live;
}

void DailyAnim::Play(std::function<void()> processFinish) {
    FlatCalendar_Data* data = FlatCalendar_Data::Instance();
    if (State().running || !data || !data->rootDaily) {
        if (!State().running && processFinish) processFinish();
        return;
    }
    State().running = true;
    DailyAnim* anim = MakeFromTemplate(data->rootDaily);
    State().live = anim;
    anim->OnShowStart([anim, processFinish] {
        // The end outlives the sequence's object, so it runs on the manager.
        if (FlatCalendar_Data* manager = FlatCalendar_Data::Instance())
            manager->StartCoroutine(EndSequence(anim, processFinish));
    });
}

void DailyAnim::OnDestroy() {
    // Gone with its scene before its end: nothing is running any more.
    if (State().live == this) {
        State().live = nullptr;
        State().running = false;
    }
}

void DailyAnim::OnShowStart(std::function<void()> onClose) {
    Onclose = std::move(onClose);
    StartCoroutine(Sequence());
}

void DailyAnim::FlyTo(GameObject* object, engine::Vec2 screenPoint, float seconds) {
    auto* rect = object->GetComponent<eui::RectTransform>();
    engine::Tweens::LocalMove(object->transform(), PlaceOn(*rect, screenPoint), seconds).SetOwner(object);
}

engine::Routine DailyAnim::Sequence() {
    step_ = 1;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::star_receive);
    start->transform().SetLocalPosition({0, 0, 0});
    start->transform().SetLocalScale({0, 0, 1});
    Xoayvang->transform().SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(start->transform(), {1, 1, 1}, kAppearSeconds).SetOwner(start);
    engine::Tweens::Rotate(Xoayvang->transform(), -360, 4.0f).SetLoops(-1).SetOwner(Xoayvang);
    co_await engine::WaitSeconds(kAppearSeconds);

    step_ = 2;
    if (FlatCalendar* calendar = FlatCalendar::Current()) calendar->Show(nullptr, nullptr, false);
    co_await engine::WaitSeconds(kOpenWait);

    step_ = 3;
    oDate = FlatCalendar_Data::ChosenDate();
    FlatCalendar_Data::AddEvent(oDate, true, Contains::Score);
    FlatCalendar* calendar = FlatCalendar::Current();
    // No cell for the day: the star goes to the middle of the screen and the sequence goes on.
    const auto* self = gameObject()->GetComponent<eui::RectTransform>();
    engine::Vec2 cell = self ? self->ScreenCenter() : engine::Vec2{};
    if (calendar)
        if (auto at = calendar->GetslotPosition(oDate.Day())) cell = *at;
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::star_day_update);
    engine::Tweens::Scale(start->transform(), {kStarInCell, kStarInCell, 1}, kToCellSeconds).SetOwner(start);
    engine::Tweens::Scale(Xoayvang->transform(), {kGlowInCell, kGlowInCell, 1}, kToCellSeconds)
        .SetOwner(Xoayvang);
    FlyTo(start, cell, kToCellSeconds);
    FlyTo(Xoayvang, cell, kToCellSeconds);
    co_await engine::WaitSeconds(kInCellSeconds);

    step_ = 4;
    FlatCalendar_Data* data = FlatCalendar_Data::Instance();
    if (data) data->UpdateCalenda();
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::star_day_update);
    Xoayvang->SetActive(false);
    engine::Vec2 total = cell;
    if (data && data->tranTotalStart) total = data->tranTotalStart->ScreenCenter();
    FlyTo(start, total, kToTotalSeconds);
    co_await engine::WaitSeconds(kToTotalSeconds);

    step_ = 5;
    calendar = FlatCalendar::Current();
    if (data) data->UpdateCalenda();
    if (calendar) {
        // The rewarded day becomes the selection when it is in the month on show.
        if (calendar->currentTime.year == oDate.Year() && calendar->currentTime.month == oDate.Month()) {
            calendar->unmarkSelctionDay(calendar->currentTime.day);
            calendar->currentTime = FlatCalendar::MakeTime(oDate.Year(), oDate.Month(), oDate.Day());
        }
        calendar->markSelectionDay(oDate.Day());
    }
    auto close = Onclose;
    if (data)
        data->UpdateTrophy([close] {
            if (close) close();
        });
    else if (close)
        close();
}
