// The leaderboard screen: a board's three rankings (tabs "Scores", "Time", "Moves"), ten rows
// each, the player's rank and best, the name field and the titles (the day, and for a winning
// deal its draw and code). It has a portrait and a landscape copy; the one that fits the screen
// shows, and both are drawn alike. Rows are drawn from HostedLeaderBoard's loaded lists with the
// player's own local bests merged in, on opening and whenever a read finishes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "services/LeaderboardEntry.h"
#include "ui/DialogPopup.h"
#include "ui/LeaderBoardItem.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class TextInput;
}  // namespace ui
}  // namespace engine

class LeaderBoard : public DialogPopup {
public:
    static constexpr int kRows = 10;
    static constexpr int kCanvasOrder = 108;
    static constexpr const char* kTabCaptions[3] = {"Scores", "Time", "Moves"};

    // One layout's widgets.
    struct Copy {
        engine::GameObject* object = nullptr;
        engine::ui::Text* dailyTitle = nullptr;
        engine::ui::Text* dealTitle = nullptr;
        engine::ui::Text* unit = nullptr;
        engine::ui::Text* myRank = nullptr;
        engine::ui::Text* myBest = nullptr;
        engine::ui::TextInput* name = nullptr;
        std::array<engine::GameObject*, 3> tabMarkers{};
        std::vector<LeaderBoardItem> rows;
    };

    std::string type;
    int tab = 0;
    Copy portrait;
    Copy landscape;

    static LeaderBoard* Build(engine::Transform* parent);

    void OnShowLeaderBoard(const std::string& from);
    void OnHide() override;
    void Relayout(bool portrait) override;
    std::string Title() const override;

    void OnHeighScoreClick() { ActiveTab(0); }
    void OnTimeClick() { ActiveTab(1); }
    void OnFewestMoveClick() { ActiveTab(2); }
    void ActiveTab(int tabID);
    void OnFinishEdit(const std::string& myname);
    // Draws the ranking of the current tab.
    void InitLeaderBoard();

    // What is drawn, for the driver: the ten rows as shown, my rank and best, the board's name.
    struct Row {
        std::string rank, name, value;
    };
    std::vector<Row> ShownRows() const;
    std::string MyRank() const;
    std::string MyBest() const;
    std::string Board() const { return board_; }

private:
    void DrawCopy(Copy& copy, const std::vector<Row>& rows, const std::string& rank, const std::string& best);
    std::string board_;
    std::vector<Row> shown_;
    std::string myRank_ = "--", myBest_ = "--";
    engine::Connection refreshed_;
};
