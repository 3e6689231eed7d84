// A level-map page: its grid and its slots.
#include "ui/MapPage.h"

#include "engine/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogParts.h"
#include "ui/SlotMapItem.h"

namespace eui = engine::ui;

// Builds a page object with a stretched child that carries the grid, and keeps its slots in items.
// Arrange has to come before AddSlots if new slots are to be created at the arranged cell size.
MapPage* MapPage::Create(engine::Transform* content) {
    engine::GameObject* object = DialogParts::Element("MapPage", content);
    auto* page = object->AddComponent<MapPage>();
    engine::GameObject* slots = DialogParts::Element("Levels", &object->transform());
    eui::RectTransform::Of(slots)->Stretch();
    page->parentLevel = &slots->transform();
    page->grid = slots->AddComponent<eui::GridLayout>();
    page->grid->alignment = eui::GridAlignment::UpperCenter;
    return page;
}

void MapPage::AddSlots(int first, int last) {
    // The slot size is read from the grid once, with 100 standing in when there is no grid. Both
    // ends count: 481 to 500 adds 20 slots, and first above last adds none.
    const float cell = grid ? grid->cellSize.x : 100;
    for (int id = first; id <= last; ++id) {
        SlotMapItem* slot = SlotMapItem::Create(parentLevel, cell);
        slot->InitItem(id);
        items.push_back(slot);
    }
}

void MapPage::Refresh() {
    for (SlotMapItem* slot : items) slot->InitItem(slot->MapID);
}

void MapPage::Arrange(int columns, float cell, float spacing) {
    if (!grid) return;
    grid->columns = columns;
    grid->cellSize = {cell, cell};
    grid->spacing = {spacing, spacing};
}
