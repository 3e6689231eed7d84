// A scene component that repeats a once-per-device event each time its scene starts, but only on
// a device that has logged the event before: when the event's preference key exists it logs the
// event (LogOneTimeOpen) and writes the key again; otherwise it turns itself off unlogged.
#pragma once

#include "core/EventName.h"
#include "engine/Component.h"

class AnalyticOnLyOneTime : public engine::Component {
public:
    EventName::EVName eventName = EventName::EVName::display_first_open_app;

    void Start() override;
};
