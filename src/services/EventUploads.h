// The table scene's link to the event upload: starts it when a server is configured (the one the
// leaderboards use) and passes its log lines on to the game's log from the game thread.
#pragma once

#include "engine/Component.h"

class EventUploads : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // Going to the background is a good moment to send what is waiting.
    void OnApplicationPause(bool paused) override;
};
