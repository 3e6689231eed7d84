// Logs the loading screen's events and starts the table scene's load.
#include "ui/LoadingScene.h"

#include "engine/Log.h"
#include "progress/Contains.h"
#include "ui/LoadingBehaviour.h"
#include "ui/StartupEvents.h"

void LoadingScene::Start() {
    StartupEvents::LogOneTimeDevice("display_first_loading_scrn");
    StartupEvents::LogOneTimeOpen("display_loading_scrn");
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    if (!loading) {
        engine::Log::Error("LoadingScene: no loading screen");
        return;
    }
    loading->ShowLoading(Contains::GamePlayScene, true, true, "");
}
