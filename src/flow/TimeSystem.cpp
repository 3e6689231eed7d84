// The deal's clock: seconds played, the time penalty, paused by dialogs and in the background.
#include "flow/TimeSystem.h"

#include <algorithm>
#include <cstdio>

#include "core/ScoreRules.h"
#include "core/TableEvents.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"

// Counts played time on a repeating one-second tick and lowers the score at intervals in some
// modes. The clockStart event sets isStart; from then on, a tick that passes the checks in
// UpdateTime advances Hour, Minute and Second and may run timeMinus down. ReSetTime clears those
// counters and restarts the tick through InitTime.
void TimeSystem::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    // The player's first card or stock action of a deal starts the clock.
    clockStart_ = TableEvents::Listen(&TableEvents::clockStart, [this] { isStart = true; });
}

void TimeSystem::Start() {
    InitTime();
}

void TimeSystem::OnDestroy() {
    clockStart_.Disconnect();
    Singleton::OnDestroy();
}

void TimeSystem::InitTime() {
    // Cancelled first, so a restart does not leave a second tick counting under the same key.
    CancelInvoke(kTickKey);
    InvokeRepeating(kTickKey, 0, 1, [this] { UpdateTime(); });
}

void TimeSystem::ReSetTime() {
    Hour = Minute = Second = 0;
    timeMinus = kPenaltySeconds;
    isPlause = false;
    InitTime();
}

void TimeSystem::UpdateTime() {
    const GameManager* manager = GameManager::Instance();
    if (!isStart || isPlause || inBackground || !manager || !manager->IsGameReady()) return;

    // The 60s stay in place until every carry is done, because the hour test reads Minute == 60:
    // 0:59:59 becomes second 60, minute 60, hour 1, then 1:00:00.
    Second = std::min(Second + 1, 60);
    if (Second == 60) Minute = std::min(Minute + 1, 60);
    if (Minute == 60) Hour = std::min(Hour + 1, kMaxHour);
    if (Second == 60) Second = 0;
    if (Minute == 60) Minute = 0;

    const Enums::ModePlay mode = manager->ModeGamePlay;
    const bool penalised = mode == Enums::ModePlay::RandomMode || mode == Enums::ModePlay::WiningMode ||
                           mode == Enums::ModePlay::Daily;
    if (!penalised) return;
    timeMinus -= 1;
    // Refilled before the score changes, so the next penalty needs a full interval of counted
    // ticks.
    if (timeMinus <= 0) {
        timeMinus = kPenaltySeconds;
        Contains::Score = ScoreRules::AfterTimePenalty(Contains::Score);
        TableEvents::Raise(&TableEvents::scoreShown);
    }
}

std::string TimeSystem::FormatTime(int hour, int minute, int second) {
    char text[32];
    if (hour != 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minute, second);
    return text;
}

std::string TimeSystem::GetTimeDisplay() const {
    return FormatTime(Hour, Minute, Second);
}
