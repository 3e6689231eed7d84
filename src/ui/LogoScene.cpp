// Logo scene: its events and its short wait.
#include "ui/LogoScene.h"

#include "core/HostedAnalytic.h"
#include "engine/SceneManager.h"

// Sends the four opening events first and then leaves the wait and the scene change to a
// coroutine, so Start returns at once and the logo stays up while the wait runs.
void LogoScene::Start() {
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::display_first_open_app);
    HostedAnalytic::LogOneTimeDevice(EventName::EVName::display_first_logo_scrn);
    HostedAnalytic::LogOneTimeOpen(EventName::EVName::display_open_app);
    HostedAnalytic::LogOneTimeOpen(EventName::EVName::display_logo_scrn);
    StartCoroutine(Show());
}

engine::Routine LogoScene::Show() {
    co_await engine::WaitSeconds(kWaitSeconds);
    engine::SceneManager::LoadScene(kNextScene);
}
