// The tab row of a tabbed dialog.
#include "ui/ShowTap.h"

#include "ui/TabOnOff.h"

void ShowTap::ClickTap(int tabID) {
    for (size_t i = 0; i < listTab.size(); ++i) {
        if (!listTab[i]) continue;
        if (static_cast<int>(i) == tabID)
            listTab[i]->SetOn();
        else
            listTab[i]->SetOff();
    }
}
