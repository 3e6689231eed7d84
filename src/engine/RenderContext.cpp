// The clip and alpha stacks shared by every render context backend.
#include "engine/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
RenderContext* g_active = nullptr;

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

RenderContext::RenderContext() {
    g_active = this;
}

RenderContext::~RenderContext() {
    if (g_active == this) g_active = nullptr;
}

RenderContext* RenderContext::Active() {
    return g_active;
}

float RenderContext::ImageScaleFor(Vec2 outputPixels) {
    float shortSide = std::min(outputPixels.x, outputPixels.y);
    if (shortSide <= 720) return 1;
    if (shortSide <= 1440) return 2;
    return 3;
}

void RenderContext::PushClip(Rect screenRect) {
    Rect clip = clipStack_.empty() ? screenRect : Intersect(clipStack_.back(), screenRect);
    clipStack_.push_back(clip);
    ApplyClip(clip);
}

void RenderContext::PopClip() {
    if (clipStack_.empty()) return;
    clipStack_.pop_back();
    ApplyClip(currentClip());
}

std::optional<Rect> RenderContext::currentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

void RenderContext::PushAlpha(float a) {
    alphaStack_.push_back(alpha() * std::clamp(a, 0.0f, 1.0f));
}

void RenderContext::PopAlpha() {
    if (!alphaStack_.empty()) alphaStack_.pop_back();
}

void RenderContext::BeginRecording() {
    recording_ = true;
    touched_.clear();
}

std::vector<Rect> RenderContext::EndRecording() {
    recording_ = false;
    return std::move(touched_);
}

void RenderContext::Touched(Rect r) {
    if (!recording_) return;
    // A pixel of margin: backends round edges either way and filtering may reach the next pixel.
    const float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
    const float x1 = std::ceil(r.x + r.width) + 1, y1 = std::ceil(r.y + r.height) + 1;
    touched_.push_back({x0, y0, x1 - x0, y1 - y0});
}

void RenderContext::BeginFrame() {
    ++frameIndex_;
    // A component that threw mid-frame must not leave the next frame clipped or faded.
    if (!clipStack_.empty()) {
        clipStack_.clear();
        ApplyClip(std::nullopt);
    }
    alphaStack_.clear();
}

}  // namespace engine
