// Opens and closes the leaderboard screen: it answers the table's leaderboard requests (the HUD,
// the win dialog, the calendar), pauses the deal's clock while the screen is up, and fills the
// popup manager's leaderboard slot so the back key closes it.
#pragma once

#include <functional>
#include <string>

#include "engine/Signal.h"
#include "engine/Singleton.h"

class LeaderBoard;

class LeaderBoardControl : public engine::Singleton<LeaderBoardControl> {
public:
    static constexpr float kResumeSeconds = 0.5f;

    LeaderBoard* leaderBoard = nullptr;

    // Builds the control, its services and the screen under the dialog canvas.
    static LeaderBoardControl* Build(engine::Transform* canvas);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowLeaderBoard(const std::string& type, std::function<void()> onHide);
    void Hide();
    bool IsShown() const;
    void ChangePortTrait();
    void ChangeLandCape();

private:
    std::function<void()> onHide_;
    engine::Connections connections_;
};
