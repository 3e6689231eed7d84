// Picks the loading screen's arrangement from the screen's shape.
#include "ui/loadingLayout.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

// Runs on Start and on every Update, so each part is touched only when its state differs from the
// wanted one. A square screen counts as portrait.
void loadingLayout::Apply() {
    const bool wide = engine::Screen::width() > engine::Screen::height();
    if (portrait && portrait->activeSelf() == wide) portrait->SetActive(!wide);
    if (lancape && lancape->activeSelf() != wide) lancape->SetActive(wide);
    if (bar) {
        const float y = wide ? lancapeBarY : portraitBarY;
        if (bar->anchorMin().y != y) bar->SetAnchors({0.5f, y}, {0.5f, y});
    }
}
