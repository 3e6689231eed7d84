// The cached layer's choice per frame: reuse, grow or remake it, or draw the frame whole; and the
// check that nothing drawn over the layer went under an item the layer holds above it.
#include "engine/LayerCache.h"

#include <algorithm>

namespace engine {
namespace {
bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

bool LayerCache::Plan::Holds(size_t index) const {
    return index < lower || std::binary_search(lifted.begin(), lifted.end(), index);
}

bool LayerCache::Overlap(const void* a, const void* b) const {
    auto ra = drawn_.find(a), rb = drawn_.find(b);
    if (ra == drawn_.end() || rb == drawn_.end()) return true;  // never drawn: anywhere
    for (const Rect& x : ra->second)
        for (const Rect& y : rb->second)
            if (Intersects(x, y)) return true;
    return false;
}

std::vector<size_t> LayerCache::Liftable(const std::vector<LayerItem>& items, size_t from) const {
    std::vector<size_t> lifted;
    std::vector<size_t> moving;
    for (size_t i = from; i < items.size(); ++i) {
        bool lift = items[i].stamp <= lastFrame_ && drawn_.count(items[i].id) > 0;
        for (size_t j = 0; lift && j < moving.size(); ++j) lift = !Overlap(items[moving[j]].id, items[i].id);
        (lift ? lifted : moving).push_back(i);
    }
    return lifted;
}

LayerCache::Plan LayerCache::Decide(const std::vector<LayerItem>& items, const LayerView& view,
                                    uint64_t latestStamp) {
    // The first item that changed since the frame before; those below it lie still.
    size_t still = 0;
    if (lastFrame_ > 0) {
        while (still < items.size() && items[still].stamp <= lastFrame_) ++still;
    }

    std::unordered_map<const void*, size_t> at;
    for (size_t i = 0; i < items.size(); ++i) at.emplace(items[i].id, i);
    // Where objects that are gone drew is of no more use.
    for (auto it = drawn_.begin(); it != drawn_.end();)
        it = at.count(it->first) ? std::next(it) : drawn_.erase(it);

    Plan plan;
    bool valid = held_ && view == view_ && items.size() >= lower_.size();
    for (size_t i = 0; valid && i < lower_.size(); ++i)
        valid = items[i].id == lower_[i] && items[i].stamp <= builtAt_;
    for (size_t i = 0; valid && i < lifted_.size(); ++i) {
        auto found = at.find(lifted_[i]);
        valid = found != at.end() && found->second >= lower_.size() && items[found->second].stamp <= builtAt_;
        if (valid) plan.lifted.push_back(found->second);
    }
    std::sort(plan.lifted.begin(), plan.lifted.end());
    // A valid layer holds only items that lie still, so still >= lower_.size() then; it is
    // remade when more of them came to rest.
    if (valid && still == lower_.size()) {
        const std::vector<size_t> liftable = Liftable(items, still);
        if (std::includes(plan.lifted.begin(), plan.lifted.end(), liftable.begin(), liftable.end())) {
            lastFrame_ = latestStamp;
            unused_ = false;
            plan.mode = Mode::Reuse;
            plan.lower = lower_.size();
            return plan;
        }
    }
    // Spoiled as soon as it was made: something low keeps changing (cards dealt one after
    // another); one whole frame before the next try saves making a layer every frame.
    if ((!valid && unused_) || still == 0) {
        lastFrame_ = latestStamp;
        held_ = false;
        unused_ = false;
        return {};
    }
    plan.mode = Mode::Rebuild;
    plan.lower = still;
    plan.lifted = Liftable(items, still);
    lastFrame_ = latestStamp;
    lower_.clear();
    for (size_t i = 0; i < still; ++i) lower_.push_back(items[i].id);
    lifted_.clear();
    for (size_t i : plan.lifted) lifted_.push_back(items[i].id);
    view_ = view;
    builtAt_ = latestStamp;
    held_ = true;
    unused_ = true;
    return plan;
}

void LayerCache::Drawn(const void* id, std::vector<Rect> rects) {
    drawn_[id] = std::move(rects);
}

bool LayerCache::DrewClear(const std::vector<LayerItem>& items, const Plan& plan) const {
    for (size_t held : plan.lifted)
        for (size_t i = plan.lower; i < held; ++i)
            if (!plan.Holds(i) && Overlap(items[i].id, items[held].id)) return false;
    return true;
}

}  // namespace engine
