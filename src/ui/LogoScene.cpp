// Logo scene: its events and its short wait.
#include "ui/LogoScene.h"

#include "engine/SceneManager.h"
#include "ui/StartupEvents.h"

void LogoScene::Start() {
    StartupEvents::LogOneTimeDevice("display_first_open_app");
    StartupEvents::LogOneTimeDevice("display_first_logo_scrn");
    StartupEvents::LogOneTimeOpen("display_open_app");
    StartupEvents::LogOneTimeOpen("display_logo_scrn");
    StartCoroutine(Show());
}

engine::Routine LogoScene::Show() {
    co_await engine::WaitSeconds(kWaitSeconds);
    engine::SceneManager::LoadScene(kNextScene);
}
