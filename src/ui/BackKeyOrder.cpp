// The back key's decision from the open dialogs.
#include "ui/BackKeyOrder.h"

// Turns the open flags into actions in two stages. Early returns give a single action, and their
// order is the priority; after them, independent checks collect every remaining dialog that can
// close. An empty list differs from ShowQuit: it swallows the key.
std::vector<BackKeyOrder::Action> BackKeyOrder::Decide(const Open& o) {
    const bool anything = o.yesNo || o.dailyAnim || o.statistic || o.setting || o.howToPlay || o.theme ||
                          o.message || o.leaderBoard || o.mode || o.calendar || o.rateUs || o.mission ||
                          o.levelMap;
    if (!anything) return {Action::ShowQuit};
    if (o.message) return {Action::ForceCloseMessage};
    if (o.yesNo) return {Action::CloseNo};
    if (o.rateUs) return {Action::CloseRateUs};
    if (o.statistic) return {Action::CloseStatistic};
    if (o.leaderBoard) return {Action::CloseLeaderBoard};
    if (o.howToPlay) return {Action::CloseHowToPlay};
    std::vector<Action> all;
    if (o.theme) all.push_back(Action::CloseTheme);
    if (o.mode) all.push_back(Action::CloseMode);
    if (o.setting) all.push_back(Action::CloseSetting);
    if (o.mission) all.push_back(Action::CloseMission);
    if (o.levelMap) all.push_back(Action::CloseLevelMap);
    // A calendar that may not hide adds nothing, so alone it yields an empty list.
    if (o.calendar && o.calendarCanHide) all.push_back(Action::CloseCalendar);
    return all;
}
