// A leaderboard row's three texts.
#include "ui/LeaderBoardItem.h"

#include "engine/ui/Text.h"

// Copies three ready-made strings into the row's texts, passing over a text pointer that is null.
void LeaderBoardItem::Show(const std::string& r, const std::string& n, const std::string& v) const {
    if (rank) rank->SetText(r);
    if (name) name->SetText(n);
    if (value) value->SetText(v);
}
