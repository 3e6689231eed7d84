// The deal's clock. A repeating call once a second on game time (started when the table scene
// starts, restarted by ReSetTime at each deal) counts the seconds the player spends on the deal:
// only once the player has touched a card or the stock (isStart), while no dialog has paused it
// (isPlause) and while the game is Playing. In the random, winning and daily modes every ten
// counted seconds cost two points. Nothing is counted while the game is in the background (sent
// there by the system, not merely unfocused); the dialogs' pause is kept apart from it, so a
// dialog that paused the clock still holds it when the game comes back. The HUD reads the display text once a
// second; the win dialog reads the total for the time bonus. One per table scene.
#pragma once

#include <string>

#include "core/ScoreRules.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

class TimeSystem : public engine::Singleton<TimeSystem> {
public:
    static constexpr int kMaxHour = 999;
    // Counted seconds between two time penalties, and the points each one costs.
    static constexpr float kPenaltySeconds = ScoreRules::kTimePenaltySeconds;
    static constexpr int kPenaltyPoints = ScoreRules::kTimePenaltyPoints;

    bool isStart = false;
    // Paused by a dialog.
    bool isPlause = false;
    // The game is in the background.
    bool inBackground = false;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    float timeMinus = kPenaltySeconds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { inBackground = paused; }

    // A new deal: the time back to zero and the tick restarted (one tick now, then every second).
    void ReSetTime();
    void SetPause() { isPlause = true; }
    void SetRunTime() { isPlause = false; }
    // Restarts the tick without clearing the time.
    void InitTime();
    // One tick of the clock.
    void UpdateTime();

    // "mm:ss", or "hh:mm:ss" from the first hour on; each field at least two digits.
    std::string GetTimeDisplay() const;
    std::string GetTimeString() const { return GetTimeDisplay(); }
    int GetTotalTimeInt() const { return Hour * 3600 + Minute * 60 + Second; }

    static std::string FormatTime(int hour, int minute, int second);

private:
    engine::Connection clockStart_;
    static constexpr const char* kTickKey = "UpdateTime";
};
