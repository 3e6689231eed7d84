// Starts the table scene's load.
#include "ui/LoadingScene.h"

#include "engine/Log.h"
#include "progress/Contains.h"
#include "ui/LoadingBehaviour.h"

void LoadingScene::Start() {
    LoadingBehaviour* loading = LoadingBehaviour::Instance();
    if (!loading) {
        engine::Log::Error("LoadingScene: no loading screen");
        return;
    }
    loading->ShowLoading(Contains::GamePlayScene, true, true, "");
}
