// The cached layer's choice per frame: reuse, grow or remake it, or draw the frame whole.
#include "engine/LayerCache.h"

namespace engine {

LayerCache::Plan LayerCache::Decide(const std::vector<LayerItem>& items, const LayerView& view,
                                    uint64_t latestStamp) {
    // The first item that changed since the frame before; those below it lie still.
    size_t still = 0;
    if (lastFrame_ > 0) {
        while (still < items.size() && items[still].stamp <= lastFrame_) ++still;
    }
    lastFrame_ = latestStamp;

    bool valid = held_ && view == view_ && items.size() >= lower_.size();
    for (size_t i = 0; valid && i < lower_.size(); ++i)
        valid = items[i].id == lower_[i] && items[i].stamp <= builtAt_;
    // A valid layer holds only items that lie still, so still >= lower_.size() then.
    if (valid && still == lower_.size()) {
        unused_ = false;
        return {Mode::Reuse, lower_.size()};
    }
    // Spoiled as soon as it was made: something low keeps changing (cards dealt one after
    // another); one whole frame before the next try saves making a layer every frame.
    if ((!valid && unused_) || still == 0) {
        held_ = false;
        unused_ = false;
        return {Mode::Direct, 0};
    }
    lower_.clear();
    for (size_t i = 0; i < still; ++i) lower_.push_back(items[i].id);
    view_ = view;
    builtAt_ = latestStamp;
    held_ = true;
    unused_ = true;
    return {Mode::Rebuild, still};
}

}  // namespace engine
