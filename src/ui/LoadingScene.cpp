// Logs the loading screen's events and starts the table scene's load.
#include "ui/LoadingScene.h"

#include "core/HostedAnalytic.h"
#include "engine/Log.h"
#include "progress/Contains.h"
#include "ui/LoadingBehaviour.h"

// Logs first, then hands over to the LoadingBehaviour singleton, which must already exist when
// Start runs; without one, an error is logged and no scene load is requested from here.
void LoadingScene::Start() {
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::display_first_loading_scrn);
    HostedAnalytic::LogOneTimeOpen(EventName::EVName::display_loading_scrn);
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    if (!loading) {
        engine::Log::Error("LoadingScene: no loading screen");
        return;
    }
    loading->ShowLoading(Contains::GamePlayScene, true, true, "");
}
