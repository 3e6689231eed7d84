// The level map: a dialog of numbered level stops on pages the player swipes through (or turns
// with the arrows beside the page caption), 24 to a page. Levels up to the highest unlocked one
// ("CurrentMap") can be played; a tap on one stores it as the chosen level ("LevelChoose") and
// deals it; later levels are locked. A win of the highest unlocked level unlocks the next one
// (AdvanceAfterWin, run by the win dialog).
//
// The 500 levels fill 21 pages: twenty full ones and a last one of levels 481 to 500, so every
// level a win can reach has its stop. The pages are made by a timed routine on the first opening,
// a page a frame and then a page's slots a frame, and kept; later openings set the slots up again.
// Every opening turns to the page of the highest unlocked level.
//
// The dialog lives on a canvas of its own over the table and under the messages, so a locked
// level's notice shows over it. Portrait and landscape differ in one place, Relayout: four stops
// to a row and the arrows below the pages in portrait, six to a row and the arrows at the sides in
// landscape. A turn while the map is open lays it out again on the page it showed.
#pragma once

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Signal.h"
#include "ui/DialogPopup.h"

namespace engine {
namespace ui {
class Button;
class PageView;
class Text;
}  // namespace ui
}  // namespace engine

class MapPage;

class LevelMap : public DialogPopup {
public:
    // Over the table's dialogs (the missions panel is 99) and under the messages (100).
    static constexpr int kCanvasOrder = 97;
    static constexpr const char* kTitle = "LEVELS";
    static constexpr int kPortraitColumns = 4;
    static constexpr int kLandscapeColumns = 6;
    static constexpr int kLastLevel = 500;

    int totallevel = kLastLevel;
    int numberItemPerPage = 24;
    int totalPage = 0;
    bool isIsnit = false;  // the pages are built
    engine::Transform* rootPage = nullptr;
    std::vector<MapPage*> listMap;
    engine::ui::Button* btnPrevious = nullptr;
    engine::ui::Button* btnnext = nullptr;
    engine::ui::PageView* scrollSnap = nullptr;
    engine::ui::Text* txtPage = nullptr;

    // The dialog (hidden) on its canvas, the popup manager's slot for it and the HUD button's link.
    static LevelMap* Build();
    static LevelMap* Current() { return current_; }

    // Pages of the map: every level on one, the last possibly short.
    static int PageCount(int levels, int perPage) { return (levels + perPage - 1) / perPage; }
    // The page (from 0) that holds a level.
    static int PageOfLevel(int level, int perPage) { return (level - 1) / perPage; }
    // The level step of a won level deal: the chosen level moves on to the next, and a win of the
    // highest unlocked level unlocks that next one; the last level changes nothing.
    static void AdvanceAfterWin();

    using DialogPopup::OnShow;
    // Opens the map: builds the pages the first time, else sets every slot up again and turns to
    // the current level's page.
    void OnShow();
    void OnHide() override;
    void OnDestroy() override;
    void Relayout(bool portrait) override { OnChangeLayout(portrait); }
    // The arrangement of the screen's shape.
    void OnChangeLayout(bool portrait);
    // The paging view's report of a new page: the caption.
    void OnChangeEvent(int ev);
    // Turns to the page of the highest unlocked level.
    void GoToPage();
    // Sets every slot up again, then turns to the current level's page.
    void UPdateItem();
    // The arrows.
    void OnPrevious();
    void OnNext();

    bool IsBuilt() const { return isIsnit; }
    int Page() const;
    // The page the pages' strip shows now, read from where it lies in the viewport.
    int ShownPage() const;
    bool IsPortraitLayout() const { return portrait_; }
    int Columns() const;
    std::string Caption() const;
    std::string Title() const override { return kTitle; }
    std::string Text() const override { return "Page " + Caption(); }

private:
    engine::Routine BuildPages();
    void UpdateArrows();

    engine::GameObject* panel_ = nullptr;
    engine::GameObject* viewport_ = nullptr;
    engine::GameObject* titleObject_ = nullptr;
    bool portrait_ = true;
    engine::RoutineHandle building_;
    engine::Connections connections_;
    static inline LevelMap* current_ = nullptr;
};
