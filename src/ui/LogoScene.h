// The first scene's behaviour: logs the app's opening, shows the wordmark for a moment and then
// opens "LoadingScene" in place of the logo scene. The loading scene shows the same wordmark in
// the same place, so the logo stands still across the switch.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

class LogoScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "Logo";
    static constexpr const char* kNextScene = "LoadingScene";
    // How long the logo scene shows before the loading scene opens.
    static constexpr float kWaitSeconds = 0.3f;

    void Start() override;

private:
    engine::Routine Show();
};
