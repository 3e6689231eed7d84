// The logo and loading scenes' objects.
#include "ui/StartupScenes.h"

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
    mark->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, 0.54f}, {0.5f, 0.54f});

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
    const Arrangement arrangements[] = {{"portrait", 0.58f, 1.0f, 0.25f}, {"lancape", 0.6f, 0.72f, 0.16f}};
    for (const Arrangement& a : arrangements) {
        GameObject* root = StartupArt::CreateElement(a.name, &screen->transform());
        root->GetComponent<eui::RectTransform>()->Stretch();
        GameObject* mark = StartupArt::CreateWordmark(&root->transform());
        mark->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, a.markAnchorY}, {0.5f, a.markAnchorY});
        mark->transform().SetLocalScale({a.markScale, a.markScale, 1});
        (a.name == std::string("portrait") ? layout->portrait : layout->lancape) = root;
    }

    GameObject* bar = StartupArt::CreateElement("Bar", &screen->transform());
    bar->GetComponent<eui::RectTransform>()->Place({0.5f, 0.25f}, {0, 0}, {680, 30});
    StartupArt::AddImage(bar, Color(0, 0, 0, 0.38f), 15);
    GameObject* fill = StartupArt::CreateElement("UILoadingProcess", &bar->transform());
    fill->GetComponent<eui::RectTransform>()->Stretch(4, 4, 4, 4);
    auto* fillImage = StartupArt::AddImage(fill, StartupArt::kGold, 11);
    fillImage->SetType(eui::ImageType::Filled);
    fillImage->SetFillAmount(0);
    loading->UILoadingProcess = fillImage;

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
