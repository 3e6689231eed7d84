// The handlers behind the table screen's buttons: play (the mode dialog), hint, undo, the stock,
// themes, settings, the leaderboard, the level map and the missions. The player's buttons only
// act while a deal is being played; their first use on a device is reported once. The dialogs of
// play, themes, settings, leaderboard, level map and missions arrive with their own features:
// until then each of those buttons logs its events and plays its sound, and a hook (set by the
// dialog when it exists) opens it. One per table scene.
#pragma once

#include <functional>
#include <string>

#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

class TouchEventSystem : public engine::Singleton<TouchEventSystem> {
public:
    // Hints asked for in this deal (reported with the deal's analytics).
    int hintCount = 0;
    bool isShowTheme = false;
    bool IsWaitingPress = false;

    // What the later dialogs tell the buttons: whether the mode dialog or the daily calendar
    // is on screen (the calendar keeps a finished deal from being replaced). Each dialog answers
    // through its own object once it exists; until then neither is.
    class DialogState {
    public:
        virtual ~DialogState() = default;
        virtual bool IsShowingPlay() const { return false; }
        virtual bool IsCalendarActive() const { return false; }
    };

    // The later dialogs listen here to open (the mode and theme dialogs take their close
    // actions, the leaderboard its type and hide action).
    engine::Signal<std::function<void()>> playDialogRequested;
    engine::Signal<> playDialogHidden;
    engine::Signal<std::function<void()>> themeDialogRequested;
    engine::Signal<> themeDialogHidden;
    engine::Signal<> themeLayoutRefreshed;
    engine::Signal<> settingRequested;
    engine::Signal<const std::string&, std::function<void()>> leaderBoardRequested;
    engine::Signal<> levelMapRequested;
    engine::Signal<> missionsRequested;
    // The dialogs' answers; null while no dialog feature has installed one.
    const DialogState* dialogState = nullptr;

    void TouchPlayButton();
    void ShowPlayButton();
    void ClosePlayButton();
    bool IsShowingPlay() const;
    void TouchHintGame();
    void ResetHintCount() { hintCount = 0; }
    void TouchUndo();
    void TouchShowHintCards();
    void TouchThemeButton();
    void CallThemClose();
    void CloseTheme() { isShowTheme = false; }
    void TouchSetting();
    void ShowLeaderBoard(const std::string& type);
    void DisPlayLeaderBoard(const std::string& type, std::function<void()> _onHide);
    void TouchLevelBtn();
    void TouchDaiLyBtn();
    // The mode dialog's and the calendar's close action: a finished deal is followed by a
    // winning deal; the clock runs again in every case.
    void StartDealEndGame();
    void StartNewDealNomal();
    void RefreshLayout();
    static void EnableGameObject(engine::GameObject* o);
    static void DisableGameObject(engine::GameObject* o);
    void DoRemoveAllRetart();

    // Logs the event the first time on this device (the preference store remembers it).
    static void LogOneTimeDevice(const std::string& name);
};
