// The level bar, the award sequence and the level-up.
#include "ui/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/Helper.h"
#include "progress/Contains.h"
#include "ui/StartupArt.h"
#include "ui/TableLayout.h"
#include "ui/effects/ScoreImageToScore.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Size of the whole level group; the bar, caption and digits are placed relative to its edges.
constexpr Vec2 kBarGroupSize{840, 200};
// Both places are offsets from the top centre of the layout parent, so a negative y moves the
// group down.
constexpr Vec2 kPortraitPlace{0, -330};
constexpr Vec2 kLandscapePlace{0, -12};
constexpr Vec2 kBarSize{720, 46};
// Digits of the amount only: the plus sign takes one image more, so Build makes five. ShowAward
// caps the amount at 9999 to match.
constexpr int kDigitSlots = 4;
constexpr Vec2 kDigitSize{72, 104};
constexpr float kAwardSeconds = 1.5f;
constexpr float kBurstSeconds = 1.0f;
constexpr float kFlySeconds = 0.4f;
constexpr float kFlyGapSeconds = 0.05f;
// Equal to kFlySeconds: DoBar starts together with the flights, so the bar begins to fill about
// when the first star reaches it.
constexpr float kBarDelaySeconds = 0.4f;
constexpr float kBarFillSeconds = 0.5f;
constexpr float kCarrySeconds = 1.0f;
constexpr float kCloseSeconds = 0.5f;
constexpr int kBurstSpread = 200;

eui::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<eui::RectTransform>();
}

GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    GameObject* object = StartupArt::CreateElement(name, parent);
    Rect(object)->Stretch();
    return object;
}

// Centre of an element in canvas coordinates, which lets elements under different parents be
// compared. DoAddExp subtracts two of these to find the way from the stars to the bar.
Vec2 CanvasCentre(engine::Transform* t) {
    const engine::Rect r = Rect(t->gameObject())->CanvasRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

// Builds the whole tree in code and hands its parts to the manager at the end. The background, the
// group and the stars start switched off, so nothing shows until ShowOnLyLevel or ShowExp is
// called.
LevelManager* LevelManager::Build() {
    GameObject* canvasObject = StartupArt::CreateCanvas("LevelCanvas", kCanvasOrder);
    canvasObject->GetComponent<eui::Canvas>()->SetMatchWidthOrHeight(0.5f);
    engine::Transform* canvas = &canvasObject->transform();

    GameObject* background = Stretched("bg", canvas);
    background->AddComponent<eui::Image>(Color(0, 0, 0, 0.55f));
    background->SetActive(false);

    GameObject* portrait = Stretched("portraitLayout", canvas);
    GameObject* landscape = Stretched("LandScapeLayout", canvas);

    // Created under the portrait parent for a start; the RefreshLayout call at the end of Build
    // moves it if the view is landscape.
    GameObject* group = StartupArt::CreateElement("rootExp", &portrait->transform());
    Rect(group)->Place({0.5f, 1}, kPortraitPlace, kBarGroupSize);
    StartupArt::AddImage(group, Color::Hex(0x1d5c38), 40);

    GameObject* fireworks = Stretched("effectFireworks", &group->transform());
    // Offsets from the centre of the group. Its half size is 420 by 100, so {430, 90} lies by the
    // upper right corner and {0, 130} just above the top edge.
    const Vec2 sparkles[] = {{-430, 90}, {430, 90},   {-380, -110}, {380, -110},
                             {0, 130},   {-200, 120}, {200, 120}};
    for (Vec2 p : sparkles) {
        GameObject* sparkle = StartupArt::CreateElement("Sparkle", &fireworks->transform());
        Rect(sparkle)->Place({0.5f, 0.5f}, p, {90, 90});
        eui::Image* image = StartupArt::AddImage(sparkle, StartupArt::kGold, 45);
        image->SetSprite("UI/Effect/sparkle");
        image->SetPreserveAspect(true);
    }
    fireworks->SetActive(false);

    GameObject* caption = StartupArt::CreateElement("txtLevel", &group->transform());
    Rect(caption)->Place({0.5f, 1}, {0, -22}, {780, 76});
    eui::Text* captionText = StartupArt::AddText(caption, "LV. 1", 54, StartupArt::kGold, true);

    GameObject* bar = StartupArt::CreateElement("sliderExp", &group->transform());
    Rect(bar)->Place({0.5f, 0}, {0, 40}, kBarSize);
    StartupArt::AddImage(bar, Color::Hex(0x0b2616), kBarSize.y / 2);
    GameObject* fill = StartupArt::CreateElement("Fill", &bar->transform());
    StartupArt::AddImage(fill, Color::Hex(0xf4b93a), kBarSize.y / 2);
    auto* slider = bar->AddComponent<eui::Slider>();
    // The bar is a display only: the player must not be able to drag the value.
    slider->interactable = false;
    slider->SetFillRect(Rect(fill));
    // A starting range only; UILevel sets the range of the real level before the group is shown.
    slider->SetRange(0, static_cast<float>(Helper::GetEXPLevel(1)));

    // An invisible marker 30 units in from the right end of the bar. The stars fly to it.
    GameObject* target = StartupArt::CreateElement("tranformExp", &bar->transform());
    Rect(target)->Place({1, 0.5f}, {-30, 0}, {10, 10});

    GameObject* levelUp = StartupArt::CreateElement("LevelUp", &group->transform());
    Rect(levelUp)->Place({0.5f, 1}, {0, 70}, {700, 96});
    StartupArt::AddText(levelUp, "LEVEL UP!", 76, StartupArt::kGold, true);
    levelUp->SetActive(false);

    GameObject* award = StartupArt::CreateElement("scoreImage", &group->transform());
    Rect(award)->Place({0.5f, 0}, {0, -90}, {kDigitSize.x * (kDigitSlots + 1), kDigitSize.y});
    std::vector<eui::Image*> digits;
    // Runs to kDigitSlots inclusive to make the extra image for the plus sign. All sit at the
    // centre here; ShowAward gives each its place and sprite.
    for (int i = 0; i <= kDigitSlots; ++i) {
        GameObject* digit = StartupArt::CreateElement("Digit", &award->transform());
        Rect(digit)->Place({0.5f, 0.5f}, {0, 0}, kDigitSize);
        eui::Image* image = StartupArt::AddImage(digit, StartupArt::kGold, 12);
        image->SetPreserveAspect(true);
        digits.push_back(image);
    }
    award->SetActive(false);
    group->SetActive(false);

    GameObject* stars = Stretched("rootStart", canvas);
    // The centre point from which the stars burst. DoAddExp treats each child of it as a star, so
    // nothing else may be parented here.
    GameObject* starParent = StartupArt::CreateElement("tranformPosstart", &stars->transform());
    Rect(starParent)->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    // The stars are made once and reused by each award, which switches on as many as it needs.
    for (int i = 0; i < kStarCount; ++i) {
        GameObject* star = StartupArt::CreateElement("Star", &starParent->transform());
        Rect(star)->Place({0.5f, 0.5f}, {0, 0}, {72, 72});
        eui::Image* image = StartupArt::AddImage(star, StartupArt::kGold, 36);
        image->SetSprite("UI/Badge/star_filled");
        image->SetPreserveAspect(true);
        star->SetActive(false);
    }
    stars->SetActive(false);

    auto* manager = canvasObject->AddComponent<LevelManager>();
    manager->bg = background;
    manager->rootExp = group;
    manager->rootStart = stars;
    manager->tranformExp = &target->transform();
    manager->tranformPosstart = &starParent->transform();
    manager->sliderExp = slider;
    manager->txtLevel = captionText;
    manager->scoreImage = award;
    manager->effectFireworks = fireworks;
    manager->levelUpLabel = levelUp;
    manager->portraitLayout = &portrait->transform();
    manager->LandScapeLayout = &landscape->transform();
    manager->digits_ = digits;
    // Records the orientation that RefreshLayout is about to use, so the first Update does not lay
    // the bar out a second time.
    manager->lastPortrait_ = TableLayout::IsPortraitView();
    manager->RefreshLayout();
    return manager;
}

void LevelManager::Update() {
    // The popup manager also calls RefreshLayout on a turn of the screen; checking here keeps
    // the bar in place whoever turned it.
    const bool portrait = TableLayout::IsPortraitView();
    // The bar is moved only when the orientation has changed, not on each frame.
    if (portrait == lastPortrait_) return;
    lastPortrait_ = portrait;
    RefreshLayout();
}

void LevelManager::UILevel() {
    const int level = Contains::Level();
    if (txtLevel) txtLevel->SetText("LV. " + std::to_string(level));
    // The caption is already set by now, so it stays right even without a bar.
    if (!sliderExp) return;
    sliderExp->SetRange(0, static_cast<float>(Helper::GetEXPLevel(level)));
    // Through 0 first, so the fill follows a new maximum even when the value stays the same.
    sliderExp->SetValue(0, false);
    sliderExp->SetValue(static_cast<float>(Contains::CurrentExp()), false);
}

void LevelManager::ShowExp() {
    if (effectFireworks) effectFireworks->SetActive(true);
    if (levelUpLabel) levelUpLabel->SetActive(false);
    // Brings the caption and the bar up to date before the group is switched on, so old values are
    // not seen.
    UILevel();
    if (rootExp) rootExp->SetActive(true);
    if (bg) bg->SetActive(true);
}

// Clears what an earlier award may have left switched on. DoClose hides only the group, so the
// level-up label and the digits inside it would come back with the bar.
void LevelManager::ShowOnLyLevel() {
    UILevel();
    if (levelUpLabel) levelUpLabel->SetActive(false);
    if (scoreImage) scoreImage->SetActive(false);
    // Kept in step with the hidden digits, since AwardShown reports this string.
    awardShown_.clear();
    if (rootExp) rootExp->SetActive(true);
    RefreshLayout();
    if (rootStart) rootStart->SetActive(false);
}

// Only hides things. Coroutines already started go on, so a running award is still counted and its
// finish action still runs.
void LevelManager::OnHideExp() {
    if (bg) bg->SetActive(false);
    if (rootExp) rootExp->SetActive(false);
    if (rootStart) rootStart->SetActive(false);
}

void LevelManager::RefreshLayout() {
    if (!rootExp) return;
    // Brings tweens on the group to their end first; one still running could overwrite the place
    // set below.
    engine::Tweens::Complete(&rootExp->transform());
    const bool portrait = TableLayout::IsPortraitView();
    engine::Transform* parent = portrait ? portraitLayout : LandScapeLayout;
    // Reparents only on a real change. The place is set again either way, since the two
    // orientations differ in their offset from the top.
    if (parent && rootExp->transform().parent() != parent) rootExp->transform().SetParent(parent, false);
    Rect(rootExp)->Place({0.5f, 1}, portrait ? kPortraitPlace : kLandscapePlace, kBarGroupSize);
}

// Starts the sequence: DoAddExp shows the amount, bursts the stars and stores the experience,
// DoBar fills the bar, and DoClose runs onFinish and hides the group. The stored progress changes
// only in DoAddExp, about 2.5 seconds after this call.
void LevelManager::AddExp(int exp, std::function<void()> onFinish) {
    HostedAnalytic::LogEvent(EventName::EVName::display_recevie_exp_scrn);
    OnFinishExp = std::move(onFinish);
    // Reads the stored progress before this award is counted, so the bar starts from the old
    // value.
    ShowExp();
    ShowAward(exp);
    // Counts awards in progress. DoClose takes one off, so each path through the coroutines has to
    // end there, or IsAwardRunning would stay true.
    ++awards_;
    StartCoroutine(DoAddExp(exp));
}

// Writes the amount as a row of digit images centred on the group. An award of zero or less hides
// the row and leaves AwardShown empty.
void LevelManager::ShowAward(int exp) {
    awardShown_.clear();
    if (!scoreImage) return;
    scoreImage->SetActive(exp > 0);
    if (exp <= 0) return;
    // At most four digits, so that with the plus sign the text fits the five images.
    const std::string digits = std::to_string(std::min(exp, 9999));
    awardShown_ = "+" + digits;
    const int used = static_cast<int>(awardShown_.size());
    for (int i = 0; i < static_cast<int>(digits_.size()); ++i) {
        eui::Image* slot = digits_[i];
        // Images left over from a longer amount are switched off.
        slot->gameObject()->SetActive(i < used);
        if (i >= used) continue;
        const char c = awardShown_[i];
        // One sprite per character: "+85" uses digit_plus, digit_8 and digit_5.
        slot->SetSprite(c == '+' ? "UI/Effect/digit_plus" : "UI/Effect/digit_" + std::string(1, c));
        // Centres the row on x = 0. For "+85" three images are used, so with a width of 72 they
        // land at -72, 0 and 72.
        const float x = (static_cast<float>(i) - static_cast<float>(used - 1) / 2) * kDigitSize.x;
        slot->gameObject()->transform().SetLocalPosition({x, 0, 0});
    }
    ScoreImageToScore::Rise(scoreImage);
}

engine::Routine LevelManager::DoAddExp(int exp) {
    if (rootStart) rootStart->SetActive(false);
    co_await engine::WaitSeconds(kAwardSeconds);

    if (effectFireworks) effectFireworks->SetActive(false);
    if (rootStart) rootStart->SetActive(true);
    std::vector<engine::Transform*> stars;
    if (tranformPosstart) stars = tranformPosstart->children();
    // One star for each full 10 experience, limited by the stars there are: 85 gives 8, and 200 or
    // more gives all 20.
    const int shown = std::min(exp / 10, static_cast<int>(stars.size()));
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Exp_Scale);
    // The burst has its own random source: an award must not move the deals' shuffle.
    std::minstd_rand random(starSeed_++);
    // Both ends are included, so offsets run from -200 to 199. The seed grows by one per award,
    // which gives each award its own pattern.
    std::uniform_int_distribution<int> offset(-kBurstSpread, kBurstSpread - 1);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        engine::Transform* star = stars[i];
        star->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        // A tween left from an earlier award would pull the star away from the start position set
        // next.
        engine::Tweens::Kill(star);
        star->SetLocalPosition({0, 0, 0});
        star->SetLocalScale({1, 1, 1});
        const float dx = static_cast<float>(offset(random));
        const float dy = static_cast<float>(offset(random));
        engine::Tweens::LocalMove(*star, {dx, dy, 0}, kBurstSeconds);
    }
    co_await engine::WaitSeconds(kBurstSeconds);

    // The award is counted now; a level-up stores the new level with the surplus.
    const int level = Contains::Level();
    // Level and experience are read here, after the waits, so anything AddExpQuiet stored in the
    // meantime is part of the total.
    const int threshold = Helper::GetEXPLevel(level);
    const int total = Contains::CurrentExp() + exp;
    float barTarget = static_cast<float>(total);
    int newLevel = 0;
    // Reaching the threshold exactly is already a level-up, with no surplus. With a threshold of
    // 200, 150 stored and an award of 85, the total is 235: the bar goes to 200 and 35 is stored
    // with the new level.
    if (total >= threshold) {
        extravalue = static_cast<float>(total - threshold);
        barTarget = static_cast<float>(threshold);
        newLevel = level + 1;
        Contains::SetLevelAndExp(newLevel, static_cast<int>(extravalue));
    } else {
        extravalue = 0;
        Contains::SetCurrentExp(total);
    }
    // Runs alongside the star flights below. A newLevel of 0 tells DoBar that the level did not
    // change.
    StartCoroutine(DoBar(barTarget, threshold, newLevel));

    // The stars' own origin is their parent's centre, so the difference of the two centres is the
    // local position to fly to. If either end is missing, the stars return to the origin.
    const Vec2 into = tranformExp && tranformPosstart
                          ? CanvasCentre(tranformExp) - CanvasCentre(tranformPosstart)
                          : Vec2{0, 0};
    // Stars leave 0.05 s apart and fly for 0.4 s. With 8 stars the loop takes 0.4 s and the wait
    // after it 0.35 s, which is when the last one, started at 0.35 s, lands.
    for (int i = 0; i < shown; ++i) {
        engine::Transform* star = stars[i];
        engine::Tweens::Scale(*star, {1, 1, 1}, kFlySeconds);
        engine::Tweens::LocalMove(*star, {into.x, into.y, 0}, kFlySeconds);
        co_await engine::WaitSeconds(kFlyGapSeconds);
    }
    // The last star lands before the group goes.
    if (shown > 0) co_await engine::WaitSeconds(kFlySeconds - kFlyGapSeconds);
    if (rootStart) rootStart->SetActive(false);
}

// Fills the bar to target, then carries a surplus over if a level was gained. Each branch ends in
// DoClose, which runs the finish action and ends the award.
engine::Routine LevelManager::DoBar(float target, int threshold, int newLevel) {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Exp_Update);
    co_await engine::WaitSeconds(kBarDelaySeconds);
    // Without a bar there is nothing to animate, but the award must still be closed.
    if (!sliderExp) {
        StartCoroutine(DoClose());
        co_return;
    }
    // Two tweens on the same bar would write its value against each other.
    engine::Tweens::Kill(sliderExp);
    engine::ui::Slider* slider = sliderExp;
    engine::Tweens::To(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v, false); },
        target, kBarFillSeconds)
        .SetOwner(gameObject())
        .OnComplete([this, target, threshold, newLevel, slider] {
            // No level-up: the bar stops at the new total and the award closes.
            if (newLevel == 0 || target != static_cast<float>(threshold)) {
                StartCoroutine(DoClose());
                return;
            }
            // Emptied before the surplus is drawn, so the second fill starts from zero.
            slider->SetValue(0, false);
            LevelUp(newLevel);
            // With a surplus, closing waits for the second fill; an exact hit on the threshold
            // closes at once.
            if (extravalue > 0) {
                engine::Tweens::To(
                    slider, [slider] { return slider->value(); },
                    [slider](float v) { slider->SetValue(v, false); }, extravalue, kCarrySeconds)
                    .SetOwner(gameObject())
                    .OnComplete([this] { StartCoroutine(DoClose()); });
            } else {
                StartCoroutine(DoClose());
            }
        });
}

void LevelManager::LevelUp(int newLevel) {
    // The bar keeps the old level's maximum until it is next shown: the carried experience is
    // drawn against it.
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(newLevel));
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::level_up);
    HostedAnalytic::LogEvent(EventName::EVName::display_up_level_scrn);
    HostedAnalytic::LogEvent(EventName::EVName::display_levelup_scrn, "user_level", newLevel);
    if (levelUpLabel) {
        levelUpLabel->SetActive(true);
        // Stopping a punch halfway could leave the label at an odd size, so the scale is reset
        // before the next punch.
        engine::Tweens::Kill(&levelUpLabel->transform());
        levelUpLabel->transform().SetLocalScale({1, 1, 1});
        engine::Tweens::PunchScale(levelUpLabel->transform(), {0.3f, 0.3f, 0}, 0.5f);
    }
}

// Last step of an award. The finish action and the removal of the dimming come at once, while the
// bar stays half a second longer.
engine::Routine LevelManager::DoClose() {
    if (OnFinishExp) {
        // Called through a copy, because the action may itself call AddExp, which assigns
        // OnFinishExp while the old function would still be running.
        auto action = OnFinishExp;
        action();
    }
    if (bg) bg->SetActive(false);
    co_await engine::WaitSeconds(kCloseSeconds);
    awards_ = std::max(0, awards_ - 1);
    // A second award started meanwhile keeps the bar.
    if (awards_ == 0 && rootExp) rootExp->SetActive(false);
}

// Stores the experience in the same way as DoAddExp, but without waits, sounds or a finish action.
void LevelManager::AddExpQuiet(int exp) {
    const int level = Contains::Level();
    const int threshold = Helper::GetEXPLevel(level);
    const int total = Contains::CurrentExp() + exp;
    if (total >= threshold)
        Contains::SetLevelAndExp(level + 1, total - threshold);
    else
        Contains::SetCurrentExp(total);
    // Redraws only a visible bar with no award running: UILevel would overwrite the value that the
    // award's tween is moving. A hidden bar is brought up to date when it is next shown.
    if (awards_ == 0 && IsBarShown()) UILevel();
}

// For example, a score of 8000 in the winning-deal mode gives a power part of 36 and a score part
// of 0, so 85 + 36 = 121.
int LevelManager::WinExp(Enums::ModePlay mode, int score) {
    const int base = mode == Enums::ModePlay::WiningMode ? 85 : mode == Enums::ModePlay::Daily ? 300 : 65;
    // A negative score (Vegas) has no real power: that part counts 0.
    const int power = score > 0 ? static_cast<int>(std::pow(static_cast<float>(score), 0.4f)) : 0;
    // The division truncates and goes negative below 8000: a score of 4000 gives 27 - 10 = 17. The
    // limit at 0 keeps a low score from cutting into the base.
    const int bonus = std::max(0, power + (score - 8000) / 400);
    return std::min(kMaxWinExp, base + bonus);
}

bool LevelManager::IsBarShown() const {
    return rootExp && rootExp->activeInHierarchy();
}

std::string LevelManager::Caption() const {
    return txtLevel ? txtLevel->plainText() : "";
}

// The value as drawn, which during a fill lies between the old and the new experience and so can
// differ from the stored one.
float LevelManager::BarValue() const {
    return sliderExp ? sliderExp->value() : 0;
}

float LevelManager::BarMax() const {
    return sliderExp ? sliderExp->maxValue() : 0;
}

// A star's own active flag stays set when its parent is hidden, so the parent is checked first.
int LevelManager::StarsShown() const {
    if (!rootStart || !rootStart->activeInHierarchy() || !tranformPosstart) return 0;
    int n = 0;
    for (engine::Transform* star : tranformPosstart->children())
        n += star->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

bool LevelManager::IsLevelUpShown() const {
    return levelUpLabel && levelUpLabel->activeInHierarchy();
}
