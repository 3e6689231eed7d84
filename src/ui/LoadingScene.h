// The loading scene's starter: as the scene starts it logs the loading screen's events and asks
// the loading screen to bring in the table scene with its fade and progress bar.
#pragma once

#include "engine/Component.h"

class LoadingScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "LoadingScene";

    void Start() override;
};
