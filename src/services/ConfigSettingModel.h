// The settings a new installation starts with, as the remote configuration gives them; each
// field is the settings property of the same name.
#pragma once

#include <string>

#include "engine/Json.h"

struct ConfigSettingModel {
    bool IsSoundOn = false, IsMusicOn = false, IsNoti = false, IsTouchEffect = false, IsTimeMode = false,
         IsvegasCumulative = false;
    int Orient = 0;
    bool IsRightHanded = false, IsUndo = false, IscanHint = false, IscanOneTouch = false, Is3Card = false,
         IsNomoveAlert = false, IsAutoComplete = false;

    // One "name value" line per field, for the log.
    std::string ToString() const;
};
KLONDIKE_JSON_RECORD(ConfigSettingModel, IsSoundOn, IsMusicOn, IsNoti, IsTouchEffect, IsTimeMode,
                     IsvegasCumulative, Orient, IsRightHanded, IsUndo, IscanHint, IscanOneTouch, Is3Card,
                     IsNomoveAlert, IsAutoComplete)
