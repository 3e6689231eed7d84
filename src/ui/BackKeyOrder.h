// What the back key does, given which dialogs are open. There is no stack of dialogs: the open
// flags alone decide. With nothing open the game asks whether to quit. Otherwise the first of a
// short list of dialogs that is open is closed (message, question, rating, statistics,
// leaderboard, how-to-play) and that is all; if none of those is open, the theme dialog, the
// mode dialog, the settings screen, the missions panel, the level map and the calendar (when it
// allows it) are all closed together (the missions panel and the level map are ours: without them
// the key asked to quit over them).
// While only the daily trophy animation runs, the key does nothing.
#pragma once

#include <vector>

class BackKeyOrder {
public:
    struct Open {
        bool message = false;
        bool yesNo = false;
        bool rateUs = false;
        bool statistic = false;
        bool leaderBoard = false;
        bool howToPlay = false;
        bool theme = false;
        bool mode = false;
        bool setting = false;
        bool calendar = false;
        bool calendarCanHide = false;
        bool dailyAnim = false;
        bool mission = false;
        bool levelMap = false;
    };

    enum class Action {
        ShowQuit,
        ForceCloseMessage,
        CloseNo,
        CloseRateUs,
        CloseStatistic,
        CloseLeaderBoard,
        CloseHowToPlay,
        CloseTheme,
        CloseMode,
        CloseSetting,
        CloseCalendar,
        CloseMission,
        CloseLevelMap,
    };

    // The actions, in the order they are applied; empty when the key does nothing.
    static std::vector<Action> Decide(const Open& open);
};
