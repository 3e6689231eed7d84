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

namespace {

// The two arrangements differ in where the wordmark sits and how large it is, and where the
// loading bar goes.
struct Arrangement {
    const char* name;
    float markAnchorY, markScale, barAnchorY;
};
constexpr Arrangement kPortrait{"portrait", 0.6f, 1.0f, 0.3f};
constexpr Arrangement kLandscape{"lancape", 0.6f, 0.9f, 0.2f};
// The loading screen's canvas order: above the table, which it fades out over.
constexpr int kLoadingScreenOrder = 500;

// What every start-up screen shows under its own parts: the background, then on markCanvas the
// wordmark in the arrangement of the screen's shape and the version. The logo scene, the loading
// scene and the loading screen each build the same backdrop, so the wordmark does not move from
// one to the next.
loadingLayout* BuildBackdrop(GameObject* canvas, GameObject* markCanvas) {
    StartupArt::CreateBackground(&canvas->transform());
    canvas = markCanvas;
    auto* layout = canvas->AddComponent<loadingLayout>();
    for (const Arrangement* arrangement : {&kPortrait, &kLandscape}) {
        const Arrangement& a = *arrangement;
        GameObject* root = StartupArt::CreateElement(a.name, &canvas->transform());
        root->GetComponent<eui::RectTransform>()->Stretch();
        GameObject* mark = StartupArt::CreateWordmark(&root->transform());
        mark->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, a.markAnchorY}, {0.5f, a.markAnchorY});
        mark->transform().SetLocalScale({a.markScale, a.markScale, 1});
        (arrangement == &kPortrait ? layout->portrait : layout->lancape) = root;
    }
    GameObject* version = StartupArt::CreateElement("Version", &canvas->transform());
    version->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 60}, {600, 50});
    StartupArt::AddText(version, "version " + engine::AppServices::Version(), 30, Color(1, 1, 1, 0.45f),
                        false);
    // Shown right from the first frame, before the layout's own start.
    layout->Apply();
    return layout;
}

}  // namespace

void StartupScenes::BuildLogo() {
    GameObject* canvas = StartupArt::CreateCanvas("LogoCanvas", 0);
    BuildBackdrop(canvas, canvas);
    canvas->AddComponent<LogoScene>();

    // Once per run: a second copy (the logo scene opened again) removes itself.
    if (!Testmanager::Instance()) Testmanager::Create();
}

void StartupScenes::BuildLoading() {
    // The scene itself shows the logo scene's picture, its wordmark drawn over the loading screen.
    // The loading screen fades in with the same background and wordmark, but a half-transparent
    // wordmark over a half-transparent background is fainter than either: with the scene's own
    // wordmark on top the logo stays exactly as it was, and only the bar is seen coming in. Once
    // the table replaces this scene, the loading screen, opaque by then, shows the same picture.
    GameObject* scene = StartupArt::CreateCanvas("LoadingSceneCanvas", 0);
    GameObject* sceneMark = StartupArt::CreateCanvas("LoadingSceneWordmark", kLoadingScreenOrder + 1);
    BuildBackdrop(scene, sceneMark);
    scene->AddComponent<LoadingScene>();

    GameObject* screen = StartupArt::CreateCanvas("LoadingScreen", kLoadingScreenOrder);
    auto* group = screen->AddComponent<eui::CanvasGroup>();
    group->SetAlpha(0);
    auto* loading = screen->AddComponent<LoadingBehaviour>();
    loading->canvasGroup = group;
    loadingLayout* layout = BuildBackdrop(screen, screen);

    engine::ui::Image* fillImage = StartupArt::CreateBar(&screen->transform(), {700, 44});
    loading->UILoadingProcess = fillImage;
    GameObject* bar = fillImage->transform().parent()->gameObject();
    bar->GetComponent<eui::RectTransform>()->SetAnchors({0.5f, kPortrait.barAnchorY},
                                                        {0.5f, kPortrait.barAnchorY});

    GameObject* caption = StartupArt::CreateElement("Caption", &bar->transform());
    caption->GetComponent<eui::RectTransform>()->Place({0.5f, 1}, {0.5f, 0}, {0, 22}, {680, 60});
    StartupArt::AddText(caption, "Shuffling the deck", 40, Color(1, 1, 1, 0.8f), false);

    GameObject* info = StartupArt::CreateElement("UILoadingInformation", &bar->transform());
    info->GetComponent<eui::RectTransform>()->Place({0.5f, 0}, {0.5f, 1}, {0, -24}, {900, 60});
    loading->UILoadingInformation = StartupArt::AddText(info, "", 34, Color(1, 1, 1, 0.7f), false);

    // The bar moves with the arrangement: set once here and again whenever the shape changes.
    layout->bar = bar->GetComponent<eui::RectTransform>();
    layout->portraitBarY = kPortrait.barAnchorY;
    layout->lancapeBarY = kLandscape.barAnchorY;
    layout->Apply();
}
