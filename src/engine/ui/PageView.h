// Horizontal paging (the level map): the pages are the active children of the content rect,
// each laid out one viewport wide side by side. Dragging moves them with the finger; on release
// the view snaps to the nearest page, or on to the next one when the drag went far or fast
// enough. Snaps animate on game time. The viewport clips.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class RectTransform;

class PageView : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ILayoutGroup {
public:
    void Awake() override;
    void Update() override;
    void ApplyLayout() override;

    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* content);
    int pageCount() const;
    int currentPage() const { return page_; }
    // Moves to a page (clamped); animated over snapSeconds, or at once.
    void SetPage(int page, bool animated = true);
    float snapSeconds = 0.25f;
    // A drag of this fraction of a page (or a fling) turns the page.
    float turnFraction = 0.2f;
    float flingSpeed = 1500;  // canvas units per second

    std::vector<std::function<void(int)>> onPageChanged;
    void AddListener(std::function<void(int)> action) { onPageChanged.push_back(std::move(action)); }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    float PageWidth() const;
    float PageX(int page) const { return -PageWidth() * static_cast<float>(page); }
    float PointerX(Vec2 screenPoint) const;

    RectTransform* content_ = nullptr;
    int page_ = 0;
    bool dragging_ = false;
    float dragStartPointer_ = 0, dragStartContent_ = 0;
    float lastX_ = 0, speed_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapElapsed_ = 0;
};

}  // namespace engine::ui
