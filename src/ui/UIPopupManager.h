// The popup manager of the table scene: every dialog is opened and closed through it, and it
// keeps one flag per dialog saying whether it is open. Those flags, not a stack of dialogs, decide
// what the back key does (BackKeyOrder); the key is read here once a frame.
//
// It also owns the toast line: a banner near the bottom of the screen that opens over 0.2 s,
// shows a short text for 3 s and goes. Each toast starts its own 3-second timer, so a toast shown
// while an earlier one is up disappears when the earlier timer ends.
//
// How-to-play and the rating dialog are made fresh from their builders each time they open and
// destroyed when they close; the message and yes/no dialogs are permanent.
//
// Dialogs that arrive later (settings, statistics, the calendar, the leaderboard, the level map,
// missions) register here: a flag or an IsOpen/Close pair the back key reads. Until one is
// registered the back-key order skips it. The operations whose targets are the level bar, the
// statistics store and the calendar have short bodies here, marked where they are to forward.
#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "ui/BackKeyOrder.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class HowToPlay;
class MessagePopup;
class RateUs;
class YesNoPopup;

class UIPopupManager : public engine::Singleton<UIPopupManager> {
public:
    static constexpr float kNotiOpenSeconds = 0.2f;
    static constexpr float kNotiShownSeconds = 3.0f;
    static constexpr float kRateUsTeardownSeconds = 0.5f;
    // Told once a session when the settings store cannot write: the player's changes will not
    // outlive the session unless the store gets to write them later.
    static constexpr const char* kCannotSaveText =
        "Progress cannot be saved: the game's data folder cannot be written";
    static constexpr const char* kQuitText = "Do you want to quit game?";

    // A dialog of a later feature as the manager and the back key see it.
    struct Registered {
        std::function<void()> open;
        std::function<bool()> isOpen;
        std::function<void()> close;
        void Open() const {
            if (open) open();
        }
        bool IsOpen() const { return isOpen && isOpen(); }
        void Close() const {
            if (close) close();
        }
    };

    // The message dialog, the caller's close action, whether a message is open.
    MessagePopup* messagePopup = nullptr;
    std::function<void()> CloseMess;
    bool isShowMessage = false;
    YesNoPopup* PopupYesNo = nullptr;
    // Where the made-on-opening dialogs go.
    engine::Transform* rootLayerPopup = nullptr;
    // Statistics (its dialog arrives with the statistics feature).
    bool isShowStatictic = false;
    // How-to-play: the builder, the live copy, whether open.
    std::function<HowToPlay*(engine::Transform*)> ht;
    HowToPlay* cache = nullptr;
    bool isShowHowToplay = false;
    // Rating: the builder, the live copy, whether open, the caller's close action.
    std::function<RateUs*(engine::Transform*)> rateus;
    RateUs* cacheRateUS = nullptr;
    bool isShowrateus = false;
    std::function<void()> CloseRateUs;
    // The daily calendar and the daily trophy animation (they arrive with the calendar).
    bool isShowflatdata = false;
    bool isShowDailyAnim = false;
    std::function<void()> ProcessFinish;
    // Later dialogs: the settings screen and the leaderboard (the back key closes them), the
    // level map and the missions panel.
    Registered gameSetting;
    Registered leaderBoard;
    Registered levelMap;
    Registered uiMission;
    // The toast line and its text.
    engine::GameObject* noti = nullptr;
    engine::ui::Text* txtNotiMess = nullptr;

    // Builds the manager, its yes/no dialog and its toast line (hidden) under a screen-space
    // canvas; the message dialog is found when it exists.
    static UIPopupManager* Build(engine::Transform* canvas);
    // The table scene's own dialogs: win, no moves and modes (after the HUD exists).
    static void BuildTableDialogs();

    void Start() override;
    // The back key, read once a frame.
    void Update() override;

    // Messages.
    void ShowMessage(int spriID, const std::string& title, const std::string& message,
                     std::function<void()> onClose, const std::string& btnText, bool isCloseAble);
    void OnCloseMessage();
    void OnForceCloseMess();
    // Questions.
    void ShowYesNo(int spriID, const std::string& title, const std::string& message,
                   const std::string& btnYes, const std::string& btnNo, std::function<void()> onYes,
                   std::function<void()> onNo);
    bool IsShowYesNoPopup() const;
    void CloseNo();
    void ShowQuit();
    // The settings screen: opened only while the table takes touches.
    void ShowSetting();
    bool IsShowGameSetting() const { return gameSetting.IsOpen(); }
    void CloseGameSetting() { gameSetting.Close(); }
    // The level map and the missions panel: opened only while the table takes touches.
    void TouchLevelMap();
    void TouchBtnMission();
    void CloseMission() { uiMission.Close(); }
    // The store's review prompt (arrives with the platform's review service).
    void ShowReview();
    // The level bar (forwards to the level display when it arrives).
    void ShowOnlyLevel();
    void HideLevel();
    void AddExp(int exp, std::function<void()> onFinish);
    void AddExp(int exp);
    // The statistics store and dialog (forward when they arrive).
    void AddNewDeal(int type);
    void Finish1Round(int type, int score, int time, int move);
    void LooseRound(int type);
    void OnShowStatictic();
    void OnCloseStatictic();
    // How-to-play and rating.
    void OnShowHowToPlay();
    void OnCloseHowto();
    void ShowRateUS(std::function<void()> onButtonClick, std::function<void()> onClose);
    void OnCloseRateUS();
    // The daily calendar and its trophy animation.
    void ShowFlatData(std::function<void()> onClick, std::function<void()> onClose, bool onHide);
    void HideFlatData();
    bool IsCanHide() const;
    // Whether the calendar is on screen (its own state; it also closes itself).
    bool IsCalendarShown() const;
    void ShowDailyAnim(std::function<void()> processFinish);
    // The toast line and the reward message.
    void ShowNoti(const std::string& mes);
    void ShowGift(int vl);
    // The reward message alone, for a reward whose experience the caller has already stored.
    void ShowGiftMessage(int vl);

    // The toast's text while it is on screen; empty otherwise.
    std::string NotiShown() const;
    // What is open, as the back key reads it.
    BackKeyOrder::Open OpenFlags() const;
    // The back key's decision, applied.
    void OnBackKey();

private:
    MessagePopup* Message() const;
    engine::Routine HideNotiLater();
    engine::Routine TearDownRateUs();
    void GiftFinish();
    static void OnYesQuit();
};
