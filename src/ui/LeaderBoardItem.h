// One row of the leaderboard screen: rank, name and value.
#pragma once

#include <string>

namespace engine::ui {
class Text;
}

struct LeaderBoardItem {
    engine::ui::Text* rank = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Text* value = nullptr;

    void Show(const std::string& r, const std::string& n, const std::string& v) const;
};
