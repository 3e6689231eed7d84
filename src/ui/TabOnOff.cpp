// A tab's two faces.
#include "ui/TabOnOff.h"

#include "engine/GameObject.h"

// Switches a tab by activating one face and deactivating the other, skipping null ones; IsOn reads
// only the on face.
void TabOnOff::SetOn() {
    if (objOn) objOn->SetActive(true);
    if (objOff) objOff->SetActive(false);
}

void TabOnOff::SetOff() {
    if (objOn) objOn->SetActive(false);
    if (objOff) objOff->SetActive(true);
}

bool TabOnOff::IsOn() const {
    return objOn && objOn->activeSelf();
}
