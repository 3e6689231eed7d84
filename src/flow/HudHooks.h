// The game flow's calls out to the HUD, which lives in the layer above and fills these in when
// it starts (and clears them when it goes). The score and move texts are refreshed through
// TableHooks::showScore, which the piles use too. An unset hook does nothing, so the flow runs
// without a HUD in tests.
#pragma once

#include <functional>

class HudHooks {
public:
    HudHooks() = delete;

    // A new deal: the time refresh restarted, moves, score and mode title shown.
    static inline std::function<void()> resetHud;
    // The undo button usable (when the undo setting is on too) or greyed.
    static inline std::function<void(bool state)> updateButtonUnDo;
    // The whole HUD shown or hidden (the win animation hides it).
    static inline std::function<void(bool isShow)> activeHud;
    // The leaderboard icons shown or hidden.
    static inline std::function<void(bool show)> showIconLeaderBoard;

    static void ResetHud() {
        if (resetHud) resetHud();
    }
    static void UpdateButtonUnDo(bool state) {
        if (updateButtonUnDo) updateButtonUnDo(state);
    }
    static void ActiveHud(bool isShow) {
        if (activeHud) activeHud(isShow);
    }
    static void ShowIconLeaderBoard(bool show) {
        if (showIconLeaderBoard) showIconLeaderBoard(show);
    }
    static void Reset() {
        resetHud = {};
        updateButtonUnDo = {};
        activeHud = {};
        showIconLeaderBoard = {};
    }
};
