// The leaderboard screen's two layouts, its tabs, rows and name field.
#include "ui/LeaderBoard.h"

#include <algorithm>

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "flow/GameManager.h"
#include "progress/Contains.h"
#include "services/AuthenUser.h"
#include "services/HostedLeaderBoard.h"
#include "services/LeaderboardText.h"
#include "ui/DialogParts.h"

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Builds the leaderboard screen in two layouts and fills both from one set of results.
// OnShowLeaderBoard stores who asked, subscribes to finished reads, sets titles and name, starts
// the load and selects the first tab. Tab changes, finished reads and name edits all end in
// InitLeaderBoard, which merges the player's stored bests into the loaded list, sorts and cuts it,
// and keeps the result in shown_, myRank_ and myBest_. DrawCopy then writes that result into each
// layout, so turning the screen only switches which one is active.
constexpr Color kInk = DialogParts::kInk;
constexpr Color kMuted = Color::Hex(0x6b6b6b);
constexpr Color kOwn = Color::Hex(0xfff1c9);
// Indexed by tab, in the order of kTabCaptions. The stripped board name is appended to make the
// Prefs key, so the spelling is part of the stored data: changing it would leave earlier bests
// unread.
constexpr const char* kPrefix[3] = {"HeighScore/", "BestTime/", "FewestMove/"};

// The result is used without a null check, so this is only for objects that carry a RectTransform,
// such as those from DialogParts::Element.
eui::RectTransform* Rect(GameObject* object) {
    return object->GetComponent<eui::RectTransform>();
}

eui::Text* Label(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 int fontSize, bool bold, Color colour, eui::TextAnchor alignment) {
    GameObject* object = DialogParts::Element(name, parent);
    Rect(object)->Place(anchor, position, size);
    eui::Text* text = DialogParts::AddText(object, fontSize, bold, colour);
    text->SetAlignment(alignment);
    return text;
}

// Tab 1 is the time, formatted as text; tab 2 is the moves, and any other value falls back to the
// score.
std::string Value(const LeaderboardEntry& e, int tab) {
    if (tab == 1) return LeaderboardText::Time(e.time);
    return std::to_string(tab == 2 ? e.moves : e.score);
}

// One layout: a panel of the given size with everything the screen shows.
LeaderBoard::Copy BuildCopy(LeaderBoard* popup, engine::Transform* root, const std::string& name, Vec2 size,
                            bool wide) {
    // The copy is a local returned by value, so the listeners below capture the popup and never
    // the copy, whose address would not outlive this call.
    LeaderBoard::Copy copy;
    GameObject* panel = DialogParts::Element(name, root);
    Rect(panel)->Place({0.5f, 0.5f}, {0, 0}, size);
    auto* image = panel->AddComponent<eui::Image>(DialogParts::kPanelColour);
    image->SetSprite("UI/Control/panel_dialog");
    image->SetBorders({40, 40, 40, 40});
    image->SetCornerRadius(36);
    copy.object = panel;
    engine::Transform* p = &panel->transform();

    copy.dailyTitle = Label(p, "DailyTitle", {0.5f, 1}, {0, -80}, {size.x - 240, 80}, 56, true, kInk,
                            eui::TextAnchor::MiddleCenter);
    copy.dealTitle = Label(p, "DealTitle", {0.5f, 1}, {0, wide ? -140.0f : -150.0f}, {size.x - 240, 56}, 36,
                           false, kMuted, eui::TextAnchor::MiddleCenter);
    DialogParts::CloseCross(p)->AddListener([popup] { popup->OnHide(); });

    // Tabs across the top, the rows below them; in landscape the player's own block sits on
    // the right of the rows, in portrait under them.
    const float listWidth = wide ? size.x * 0.6f : size.x - 120;
    // In landscape, with a width of 1500, the list is 900 wide and its centre moves 255 to the
    // left, which leaves the right side for the own block. In portrait, 940 wide, the list is 820
    // wide and stays centred.
    const float listX = wide ? -size.x * 0.17f : 0;
    for (int i = 0; i < 3; ++i) {
        // The middle tab sits on the list's centre and the others a third of its width to either
        // side: in landscape that gives -555, -255 and 45. The 16 taken off the width below keeps
        // a gap between neighbours.
        const float x = listX + (static_cast<float>(i) - 1) * (listWidth / 3);
        eui::Button* tab = DialogParts::PillButton(
            p, std::string("Tab") + LeaderBoard::kTabCaptions[i], "grey", LeaderBoard::kTabCaptions[i],
            {0.5f, 1}, {x, wide ? -215.0f : -240.0f}, {listWidth / 3 - 16, wide ? 72.0f : 84.0f});
        GameObject* marker = DialogParts::Element("On", &tab->gameObject()->transform());
        Rect(marker)->Place({0.5f, 0}, {0, 4}, {listWidth / 3 - 60, 8});
        marker->AddComponent<eui::Image>(Color::Hex(0x2f7fd0))->SetRaycastTarget(false);
        copy.tabMarkers[i] = marker;
        // The index is captured by value, since the loop variable is gone by the time a tab is
        // tapped.
        tab->AddListener([popup, i] { popup->ActiveTab(i); });
    }
    const float rowTop = wide ? -300 : -330;
    // The row height sets the spacing, and each row is drawn 6 shorter to leave a gap. In portrait
    // the first row is at -330 - 50 = -380 and the tenth at -380 - 9 * 80 = -1100; in landscape
    // they are at -350 and -764.
    const float rowHeight = wide ? 46 : 80;
    copy.unit = Label(p, "Unit", {0.5f, 1}, {listX + listWidth / 2 - 120, rowTop + 10}, {220, 44}, 30, true,
                      kMuted, eui::TextAnchor::MiddleRight);
    for (int i = 0; i < LeaderBoard::kRows; ++i) {
        GameObject* row = DialogParts::Element("Row" + std::to_string(i + 1), p);
        Rect(row)->Place({0.5f, 1}, {listX, rowTop - 50 - static_cast<float>(i) * rowHeight},
                         {listWidth, rowHeight - 6});
        // Rows with an even index, starting with the first, get a faint shade and the others a
        // fully transparent image, which makes the stripes.
        row->AddComponent<eui::Image>(i % 2 ? Color(0, 0, 0, 0) : Color(0, 0, 0, 0.05f))
            ->SetRaycastTarget(false);
        engine::Transform* r = &row->transform();
        LeaderBoardItem item;
        item.rank = Label(r, "Rank", {0, 0.5f}, {60, 0}, {100, rowHeight - 6}, wide ? 30 : 40, true, kInk,
                          eui::TextAnchor::MiddleCenter);
        item.name = Label(r, "Name", {0.5f, 0.5f}, {-40, 0}, {listWidth * 0.5f, rowHeight - 6},
                          wide ? 30 : 40, false, kInk, eui::TextAnchor::MiddleLeft);
        item.value = Label(r, "Value", {1, 0.5f}, {-110, 0}, {200, rowHeight - 6}, wide ? 30 : 40, true, kInk,
                           eui::TextAnchor::MiddleRight);
        copy.rows.push_back(item);
    }
    // The player's own block: rank, best and the name field.
    const Vec2 ownAt =
        wide ? Vec2{size.x * 0.32f, -300} : Vec2{0, rowTop - 80 - LeaderBoard::kRows * rowHeight};
    // Portrait puts this block below the ten rows, at -330 - 80 - 800 = -1210, so changing kRows
    // or the row height moves it too. The landscape position is fixed beside the list and does not
    // follow the rows.
    const float ownWidth = wide ? size.x * 0.3f : size.x - 120;
    GameObject* own = DialogParts::Element("Own", p);
    Rect(own)->Place({0.5f, 1}, ownAt, {ownWidth, wide ? 360.0f : 270.0f});
    own->AddComponent<eui::Image>(kOwn)->SetCornerRadius(24);
    engine::Transform* o = &own->transform();
    // Two columns, centred a quarter of the width to each side. For a width of 820 they are 380
    // wide at -205 and 205, which leaves 30 between them.
    const float half = ownWidth / 2 - 30;
    const float side = ownWidth / 4;
    Label(o, "RankCaption", {0.5f, 1}, {-side, -40}, {half, 50}, 30, false, kMuted,
          eui::TextAnchor::MiddleCenter)
        ->SetText("My rank");
    Label(o, "BestCaption", {0.5f, 1}, {side, -40}, {half, 50}, 30, false, kMuted,
          eui::TextAnchor::MiddleCenter)
        ->SetText("My best");
    copy.myRank = Label(o, "MyRank", {0.5f, 1}, {-side, -95}, {half, 60}, 44, true, kInk,
                        eui::TextAnchor::MiddleCenter);
    copy.myBest =
        Label(o, "MyBest", {0.5f, 1}, {side, -95}, {half, 60}, 44, true, kInk, eui::TextAnchor::MiddleCenter);
    GameObject* field = DialogParts::Element("NameField", o);
    Rect(field)->Place({0.5f, 0}, {0, 45}, {ownWidth - 60, 64});
    field->AddComponent<eui::Image>(Color::White())->SetCornerRadius(16);
    GameObject* fieldText = DialogParts::Element("Text", &field->transform());
    Rect(fieldText)->Stretch(16, 0, 16, 0);
    eui::Text* shown = DialogParts::AddText(fieldText, 36, false, kInk);
    shown->SetAlignment(eui::TextAnchor::MiddleLeft);
    // The input component is on the field's box and not on this text, so the text lets taps
    // through to it.
    shown->SetRaycastTarget(false);
    copy.name = field->AddComponent<eui::TextInput>();
    copy.name->SetTextComponent(shown);
    copy.name->characterLimit = static_cast<int>(LeaderboardText::kNameLength);
    copy.name->onEndEdit.push_back([popup](const std::string& text) { popup->OnFinishEdit(text); });
    return copy;
}

}  // namespace

// The square panel is large enough for both layouts, 940 by 1500 and 1500 by 880. Relayout comes
// last because it needs both copies to exist; until then both would be active on top of each
// other.
LeaderBoard* LeaderBoard::Build(engine::Transform* parent) {
    GameObject* background = nullptr;
    GameObject* dialog = DialogParts::Dialog("LeaderBoard", parent, &background);
    // The sliding panel only carries the two copies; each draws its own background.
    GameObject* panel = DialogParts::Panel(dialog, {1500, 1500});
    if (auto* image = panel->GetComponent<eui::Image>()) image->SetEnabled(false);
    auto* popup = dialog->AddComponent<LeaderBoard>();
    popup->backGround = background;
    popup->root = &panel->transform();
    popup->portrait = BuildCopy(popup, &panel->transform(), "Portrait", {940, 1500}, false);
    popup->landscape = BuildCopy(popup, &panel->transform(), "Landscape", {1500, 880}, true);
    popup->Relayout(IsPortraitScreen());
    return popup;
}

void LeaderBoard::Relayout(bool isPortrait) {
    if (portrait.object) portrait.object->SetActive(isPortrait);
    if (landscape.object) landscape.object->SetActive(!isPortrait);
}

// Either layout would do, as both are given the same titles; portrait is read whether or not it is
// the one showing.
std::string LeaderBoard::Title() const {
    return portrait.dailyTitle ? portrait.dailyTitle->text() : "";
}

void LeaderBoard::OnShowLeaderBoard(const std::string& from) {
    // Stored before anything is drawn, because InitLeaderBoard uses it to choose the board.
    type = from;
    HostedLeaderBoard* boards = HostedLeaderBoard::Instance();
    OnShow(nullptr, true);
    // Connected before the load is requested below, so a read that finishes at once still redraws
    // the rows.
    if (boards) refreshed_ = boards->rankingsRefreshed.Connect([this] { InitLeaderBoard(); });

    const AuthenUser* auth = AuthenUser::Instance();
    const bool signedIn = auth && auth->user;
    // The dashes stay when nobody is signed in or there is no board service. Otherwise the day is
    // shown, and the deal line is filled only when the screen was opened from play in the winning
    // mode; in other cases it is emptied.
    std::string daily = "--", deal = "--";
    if (signedIn && boards) {
        daily = LeaderboardText::DailyTitle(boards->DailyDate());
        const GameManager* game = GameManager::Instance();
        if (from == "play" && game && game->ModeGamePlay == Enums::ModePlay::WiningMode)
            deal = LeaderboardText::WinningTitle(Contains::lastDealWin());
        else
            deal = "";
    }
    // A stored name comes first and the user id is the fallback. The fallback is only displayed
    // here and not saved; OnFinishEdit is what stores a name.
    std::string name = engine::Prefs::GetString(HostedLeaderBoard::kPlayerName, "");
    if (name.empty() && signedIn) name = auth->user->uid;
    name = LeaderboardText::CutName(name);
    for (Copy* copy : {&portrait, &landscape}) {
        if (copy->dailyTitle) copy->dailyTitle->SetText(daily);
        if (copy->dealTitle) copy->dealTitle->SetText(deal);
        if (copy->name) copy->name->SetText(name, false);
    }
    if (boards) boards->LoadLeaderBoard(from);
    // Draws straight away from whatever lists are already held, without waiting for the load.
    ActiveTab(0);
    HostedAnalytic::LogEvent(EventName::EVName::display_leaderboard_scrn);
}

void LeaderBoard::OnHide() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::pop_up_close);
    // Ends the subscription made on opening, so a read that finishes after closing does not redraw
    // the hidden screen.
    refreshed_.Disconnect();
    DialogPopup::OnHide();
}

void LeaderBoard::ActiveTab(int tabID) {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
    // The tab is used as an array index for captions and bests, so out-of-range values are pulled
    // in: 5 becomes 2 and -1 becomes 0.
    tab = std::clamp(tabID, 0, 2);
    for (Copy* copy : {&portrait, &landscape}) {
        if (copy->unit) copy->unit->SetText(kTabCaptions[tab]);
        for (int i = 0; i < 3; ++i)
            if (copy->tabMarkers[i]) copy->tabMarkers[i]->SetActive(i == tab);
    }
    InitLeaderBoard();
}

// Clearing the field brings back the user id if someone is signed in. The cut name is written back
// to both layouts, so they agree with what was stored, and the rows are redrawn because the
// player's own row shows this name.
void LeaderBoard::OnFinishEdit(const std::string& myname) {
    const AuthenUser* auth = AuthenUser::Instance();
    std::string name = myname.empty() && auth && auth->user ? auth->user->uid : myname;
    name = LeaderboardText::CutName(name);
    engine::Prefs::SetString(HostedLeaderBoard::kPlayerName, name);
    for (Copy* copy : {&portrait, &landscape})
        if (copy->name) copy->name->SetText(name, false);
    InitLeaderBoard();
}

void LeaderBoard::InitLeaderBoard() {
    HostedLeaderBoard* boards = HostedLeaderBoard::Instance();
    const AuthenUser* auth = AuthenUser::Instance();
    const GameManager* game = GameManager::Instance();
    // The same test as for the deal title: the last winning deal names the board only for a screen
    // opened from play, and otherwise the daily board does, or an empty name without the service.
    const bool winning = type == "play" && game && game->ModeGamePlay == Enums::ModePlay::WiningMode;
    board_ = LeaderboardText::StripData(winning  ? Contains::lastDealWin()
                                        : boards ? boards->DailyBoardName()
                                                 : "");

    std::vector<LeaderboardEntry> list = boards ? boards->List(tab) : std::vector<LeaderboardEntry>{};
    long long best[3];
    for (int i = 0; i < 3; ++i) best[i] = engine::Prefs::GetInt(kPrefix[i] + board_, 0);
    // Zero stands for no result yet, since it is also the default when the key is missing.
    myBest_ = best[tab] == 0 ? "--" : tab == 1 ? LeaderboardText::Time(best[tab]) : std::to_string(best[tab]);

    const std::string uid = auth && auth->user ? auth->user->uid : "";
    // The player's own bests stand in for their loaded entry (or join the list), so the screen
    // shows a result the board has not received yet.
    if (!uid.empty() && best[0] != 0 && best[1] != 0 && best[2] != 0) {
        auto own =
            std::find_if(list.begin(), list.end(), [&](const LeaderboardEntry& e) { return e.uID == uid; });
        if (own == list.end()) own = list.insert(list.end(), LeaderboardEntry{uid, "", 0, 0, 0});
        own->username = HostedLeaderBoard::RecordName(uid);
        own->score = best[0];
        own->time = best[1];
        own->moves = best[2];
    }
    // Sorting has to follow the merge and come before the cut, or the player's new result could
    // keep an old place or be dropped from the top ten.
    HostedLeaderBoard::Sort(list, tab);
    if (list.size() > kRows) list.resize(kRows);

    myRank_ = "--";
    shown_.clear();
    const std::string playerName = engine::Prefs::GetString(HostedLeaderBoard::kPlayerName, "");
    for (int i = 0; i < kRows; ++i) {
        // Places beyond the end of the list keep their number and show dashes, so with three
        // entries rows 4 to 10 are placeholders.
        Row row{std::to_string(i + 1), "---", "---"};
        if (i < static_cast<int>(list.size())) {
            const LeaderboardEntry& e = list[i];
            const bool mine = !uid.empty() && e.uID == uid;
            // Set only while walking the visible rows, so a player ranked eleventh or lower keeps
            // the dashes.
            if (mine) myRank_ = std::to_string(i + 1);
            row.name = LeaderboardText::CutName(mine && !playerName.empty() ? playerName : e.username);
            row.value = Value(e, tab);
        }
        shown_.push_back(row);
    }
    DrawCopy(portrait, shown_, myRank_, myBest_);
    DrawCopy(landscape, shown_, myRank_, myBest_);
}

void LeaderBoard::DrawCopy(Copy& copy, const std::vector<Row>& rows, const std::string& rank,
                           const std::string& best) {
    // Stops at the shorter of the two lists, so a copy that was never built, with no rows, is left
    // alone.
    for (size_t i = 0; i < copy.rows.size() && i < rows.size(); ++i)
        copy.rows[i].Show(rows[i].rank, rows[i].name, rows[i].value);
    if (copy.myRank) copy.myRank->SetText(rank);
    if (copy.myBest) copy.myBest->SetText(best);
}

std::vector<LeaderBoard::Row> LeaderBoard::ShownRows() const {
    return shown_;
}
std::string LeaderBoard::MyRank() const {
    return myRank_;
}
std::string LeaderBoard::MyBest() const {
    return myBest_;
}
