// A dialog with a row of tabs: choosing one sets it on and every other tab off.
#pragma once

#include <vector>

#include "ui/DialogPopup.h"

class TabOnOff;

class ShowTap : public DialogPopup {
public:
    std::vector<TabOnOff*> listTab;

    void ClickTap(int tabID);
};
