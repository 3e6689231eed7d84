// Page layout, drag and snap.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Moves one content rect sideways under a clipping viewport, with page n resting at x = -n *
// width. A drag runs through begin, move and end, while Update measures its speed between events;
// the end picks a page and SetPage starts a snap that Update then plays. ApplyLayout pins the
// content to the current page only when neither a drag nor a snap is running, so those two flags
// decide who owns its position.
void PageView::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
}

void PageView::SetContent(RectTransform* content) {
    content_ = content;
    ApplyLayout();
    // Clamps the current page to the new content; listeners hear of it only if the number changes.
    SetPage(page_, false);
}

float PageView::PageWidth() const {
    auto* view = gameObject()->GetComponent<RectTransform>();
    return view ? view->LocalRect().width : 0;
}

int PageView::pageCount() const {
    if (!content_) return 0;
    int n = 0;
    for (Transform* child : content_->transform().children()) n += child->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

void PageView::ApplyLayout() {
    if (!content_) return;
    float width = PageWidth();
    // The content spans all pages, its left edge on the viewport's left edge at page 0.
    content_->SetAnchors({0, 0}, {0, 1});
    content_->SetPivot({0, 0.5f});
    content_->SetSizeDelta({width * static_cast<float>(pageCount()), 0});
    int index = 0;
    for (Transform* child : content_->transform().children()) {
        if (!child->gameObject()->activeSelf()) continue;
        auto* page = child->gameObject()->GetComponent<RectTransform>();
        if (!page) continue;
        page->SetAnchors({0, 0}, {0, 1});
        page->SetPivot({0, 0.5f});
        page->SetSizeDelta({width, 0});
        page->SetAnchoredPosition({width * static_cast<float>(index), 0});
        ++index;
    }
    // A resized viewport (the screen turned) keeps the page it showed in view.
    if (!dragging_ && !snapping_)
        content_->SetAnchoredPosition({PageX(page_), content_->anchoredPosition().y});
}

void PageView::SetPage(int page, bool animated) {
    int count = pageCount();
    // The inner max keeps the clamp range valid when there are no pages. Without content every
    // request becomes page 0, so content has to be set before a page is chosen.
    page = std::clamp(page, 0, std::max(0, count - 1));
    bool changed = page != page_;
    page_ = page;
    if (content_) {
        float target = PageX(page);
        if (animated && snapSeconds > 0) {
            snapping_ = true;
            // Starts from where the content is now, so a snap after a drag or during another snap
            // does not jump.
            snapFrom_ = content_->anchoredPosition().x;
            snapTo_ = target;
            snapElapsed_ = 0;
        } else {
            snapping_ = false;
            content_->SetAnchoredPosition({target, content_->anchoredPosition().y});
        }
    }
    if (changed) {
        // Iterates over a copy because a listener may add listeners, which could reallocate the
        // original vector.
        std::vector<std::function<void(int)>> listeners = onPageChanged;
        for (auto& listener : listeners) {
            if (listener) listener(page_);
        }
    }
}

float PageView::PointerX(Vec2 screenPoint) const {
    // Measured against the viewport, which stays still while the content moves. Awake makes sure
    // the RectTransform exists.
    return gameObject()->GetComponent<RectTransform>()->ScreenToLocal(screenPoint).x;
}

void PageView::OnBeginDrag(const PointerEventData& e) {
    if (!content_) return;
    dragging_ = true;
    snapping_ = false;
    // Counts from the press position, so movement made before the drag began is included by the
    // OnDrag call below.
    dragStartPointer_ = PointerX(e.pressPosition);
    dragStartContent_ = content_->anchoredPosition().x;
    lastX_ = dragStartContent_;
    speed_ = 0;
    OnDrag(e);
}

void PageView::OnDrag(const PointerEventData& e) {
    if (!content_ || !dragging_) return;
    float x = dragStartContent_ + PointerX(e.position) - dragStartPointer_;
    // Past the first or last page the content follows at a third of the finger's speed.
    float lo = PageX(std::max(0, pageCount() - 1)), hi = PageX(0);
    // The raw x is rebuilt from the drag start on each event, so the damping does not compound: at
    // page 0 a raw 300 shows as 100.
    if (x > hi) x = hi + (x - hi) / 3;
    if (x < lo) x = lo + (x - lo) / 3;
    content_->SetAnchoredPosition({x, content_->anchoredPosition().y});
}

void PageView::OnEndDrag(const PointerEventData&) {
    if (!content_ || !dragging_) return;
    dragging_ = false;
    float width = PageWidth();
    float moved = content_->anchoredPosition().x - PageX(page_);
    int target = page_;
    // Moving left turns forward. With width 1000 and turnFraction 0.2, content at -1250 on page 1
    // has moved -250, past -200, so page 2 is chosen. SetPage clamps a target beyond either end.
    if (width > 0 && (moved < -width * turnFraction || speed_ < -flingSpeed)) target = page_ + 1;
    if (width > 0 && (moved > width * turnFraction || speed_ > flingSpeed)) target = page_ - 1;
    SetPage(target, true);
    if (target == page_ && content_->anchoredPosition().x != PageX(page_)) SetPage(page_, true);
}

void PageView::Update() {
    if (!content_) return;
    const float dt = Time::deltaTime();
    if (dragging_) {
        float x = content_->anchoredPosition().x;
        // Smooths the speed over frames: at 1/60 s the weight is 0.25, so a first step of 20 units
        // (1200 per second) gives 300. The min caps the weight at 1 on long frames, and a zero dt
        // is skipped to avoid dividing by it.
        if (dt > 0) speed_ = speed_ + ((x - lastX_) / dt - speed_) * std::min(1.0f, dt * 15);
        lastX_ = x;
        return;
    }
    if (!snapping_) return;
    snapElapsed_ += dt;
    float t = std::min(1.0f, snapElapsed_ / snapSeconds);
    float x = snapFrom_ + (snapTo_ - snapFrom_) * Evaluate(Ease::OutQuad, t);
    content_->SetAnchoredPosition({x, content_->anchoredPosition().y});
    // Clearing the flag lets ApplyLayout hold the page in place again.
    if (t >= 1) snapping_ = false;
}

}  // namespace engine::ui
