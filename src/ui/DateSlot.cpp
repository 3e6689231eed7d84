// The looks of one calendar cell.
#include "ui/DateSlot.h"

#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

// Draws a calendar cell by setting all five parts on each change of look, so nothing from the
// previous look stays visible. The public setters choose the combination, and Show records it in
// look_. Parts that were not assigned are skipped.
void DateSlot::Show(bool bg, bool select, bool disable, bool star, bool text, Look look) {
    if (iconBg) iconBg->SetActive(bg);
    if (selectItem) selectItem->SetActive(select);
    if (disableItem) disableItem->SetActive(disable);
    if (start) start->SetActive(star);
    if (txtDay) txtDay->gameObject()->SetActive(text);
    look_ = look;
}

void DateSlot::DisableSlot() {
    Show(false, false, false, false, false, Look::Empty);
    // Hiding the text object does not clear its string, which DayShown would still read.
    if (txtDay) txtDay->SetText("");
}

void DateSlot::SetNomalSlot(bool playable) {
    if (playable)
        Show(true, false, false, false, true, Look::Playable);
    else
        Show(false, false, true, false, true, Look::Future);
}

void DateSlot::SetAchieveSlot() {
    Show(true, false, false, true, false, Look::Solved);
}

void DateSlot::MarkSelectionDay(bool solved) {
    if (solved)
        Show(false, true, false, true, false, Look::SelectedSolved);
    else
        Show(false, true, false, false, true, Look::SelectedUnsolved);
}

// Solved looks hide the number but keep its text, so their day can still be read. Empty text
// converts to 0.
int DateSlot::DayShown() const {
    if (!txtDay) return 0;
    return std::atoi(txtDay->text().c_str());
}

void DateSlot::SetDay(int day) {
    if (txtDay) txtDay->SetText(std::to_string(day));
}
