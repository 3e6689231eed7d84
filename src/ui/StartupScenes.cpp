// The logo and loading scenes' objects.
#include "ui/StartupScenes.h"

#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LoadingBehaviour.h"
#include "ui/LoadingScene.h"
#include "ui/LogoScene.h"
#include "ui/StartupArt.h"
#include "ui/Testmanager.h"
#include "ui/loadingLayout.h"

using engine::Color;
using engine::GameObject;
namespace eui = engine::ui;

void StartupScenes::Register() {
    engine::SceneManager::RegisterScene(LogoScene::kSceneName, &StartupScenes::BuildLogo);
    engine::SceneManager::RegisterScene(LoadingScene::kSceneName, &StartupScenes::BuildLoading);
}

void StartupScenes::BuildLogo() {
    GameObject* canvas = StartupArt::CreateCanvas("LogoCanvas", 0);
    StartupArt::CreateBackground(&canvas->transform());

    GameObject* content = StartupArt::CreateElement("Content", &canvas->transform());
    content->GetComponent<eui::RectTransform>()->Stretch();
    auto* group = content->AddComponent<eui::CanvasGroup>();
    GameObject* mark = StartupArt::CreateWordmark(&content->transform());
    mark->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, 0.55f}, {0.5f, 0.55f});

    GameObject* version = StartupArt::CreateElement("Version", &content->transform());
    version->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 60}, {600, 50});
    StartupArt::AddText(version, "version " + engine::AppServices::Version(), 30, Color(1, 1, 1, 0.45f),
                        false);

    auto* logo = canvas->AddComponent<LogoScene>();
    logo->content = group;

    // Once per run: a second copy (the logo scene opened again) removes itself.
    if (!Testmanager::Instance()) Testmanager::Create();
}

void StartupScenes::BuildLoading() {
    // The scene itself shows only the background; the loading screen fades in over it.
    GameObject* scene = StartupArt::CreateCanvas("LoadingSceneCanvas", 0);
    StartupArt::CreateBackground(&scene->transform());
    scene->AddComponent<LoadingScene>();

    GameObject* screen = StartupArt::CreateCanvas("LoadingScreen", 500);
    auto* group = screen->AddComponent<eui::CanvasGroup>();
    group->SetAlpha(0);
    auto* loading = screen->AddComponent<LoadingBehaviour>();
    loading->canvasGroup = group;
    StartupArt::CreateBackground(&screen->transform());

    // The two arrangements differ in where the wordmark sits and how large it is; the bar and
    // its texts follow the arrangement's anchor.
    auto* layout = screen->AddComponent<loadingLayout>();
    struct Arrangement {
        const char* name;
        float markAnchorY, markScale, barAnchorY;
    };
    const Arrangement arrangements[] = {{"portrait", 0.6f, 1.0f, 0.3f}, {"lancape", 0.6f, 0.9f, 0.2f}};
    for (const Arrangement& a : arrangements) {
        GameObject* root = StartupArt::CreateElement(a.name, &screen->transform());
        root->GetComponent<eui::RectTransform>()->Stretch();
        GameObject* mark = StartupArt::CreateWordmark(&root->transform());
        mark->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, a.markAnchorY}, {0.5f, a.markAnchorY});
        mark->transform().SetLocalScale({a.markScale, a.markScale, 1});
        (a.name == std::string("portrait") ? layout->portrait : layout->lancape) = root;
    }

    engine::ui::Image* fillImage = StartupArt::CreateBar(&screen->transform(), {700, 44});
    loading->UILoadingProcess = fillImage;
    GameObject* bar = fillImage->transform().parent()->gameObject();
    bar->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, arrangements[0].barAnchorY},
                                                        {0.5f, arrangements[0].barAnchorY});

    GameObject* caption = StartupArt::CreateElement("Caption", &bar->transform());
    caption->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 0}, {0, 22}, {680, 60});
    StartupArt::AddText(caption, "Shuffling the deck", 40, Color(1, 1, 1, 0.8f), false);

    GameObject* info = StartupArt::CreateElement("UILoadingInformation", &bar->transform());
    info->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 1}, {0, -24}, {900, 60});
    loading->UILoadingInformation = StartupArt::AddText(info, "", 34, Color(1, 1, 1, 0.7f), false);

    // The bar moves with the arrangement: set once here and again whenever the shape changes.
    layout->bar = bar->GetComponent<eui::RectTransform>();
    layout->portraitBarY = arrangements[0].barAnchorY;
    layout->lancapeBarY = arrangements[1].barAnchorY;
}
