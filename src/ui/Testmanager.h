// The developer test panel: a hidden overlay over every scene (F2 in the window, the driver's
// "testpanel" command) listing developer actions as buttons, a log text the game controller
// fills with deal data, and the "set win" panel that picks a test deal, with the two fields a
// winning deal reads in place of the win-rate target's pick: a deal id ("57/12") and a deal text
// (a JSON deal record). It is persistent, created
// once at start-up, and kept out of play: nothing reaches it unless a developer opens it.
//
// Features add their own actions, from anywhere and at any time:
//   Testmanager::AddAction("Deal 3 kings", [] { ... });
// The buttons are rebuilt each time the panel opens, so a later action shows up there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
class TextInput;
}  // namespace engine::ui

class Testmanager : public engine::Singleton<Testmanager> {
public:
    static constexpr int kSortingOrder = 1000;

    Testmanager() { IsPersistence = true; }

    engine::GameObject* root = nullptr;        // the panel, hidden until shown
    engine::GameObject* actionList = nullptr;  // parent of the action buttons
    engine::ui::Text* txtLog = nullptr;
    engine::GameObject* pnSetwin = nullptr;
    engine::ui::Text* txtTestDealInput = nullptr;  // the test deal's number as text
    int dealID = 0;                                // read by the game controller's test path
    // The winning deal's developer override: folder '/' file, and a deal record's text.
    engine::ui::TextInput* txtDealId = nullptr;
    engine::ui::TextInput* txtDealText = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Fills both override fields (empty texts turn the override off).
    void SetDeveloperDeal(const std::string& id, const std::string& text);
    // Hands the deal fields as they read now to the winning deal's loader (on every change).
    void PublishDeveloperDeal();

    // Toggles the panel and lays it out at once.
    void OnSHow();
    void SetShown(bool shown);
    bool IsShown() const;
    void SHowLog(const std::string& log);
    // "Win now": every card straight onto its foundation, then the win check, so the win is
    // played out as a win by hand.
    static void WinNow();
    void OnWinClick();
    void OnbtnShowWin();
    void ChangeDealID(int delta);

    void Update() override;

    // Developer actions, listed in the order added; adding a caption again replaces its action.
    static void AddAction(const std::string& caption, std::function<void()> action);
    static bool RemoveAction(const std::string& caption);
    static std::vector<std::string> ActionCaptions();
    static bool RunAction(const std::string& caption);

    // Builds the persistent panel (hidden) and returns its root object.
    static engine::GameObject* Create();

private:
    void RebuildActions();
};
