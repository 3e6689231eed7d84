// Progress of a background scene load. progress rises over a few frames to 0.9 and holds there
// while allowSceneActivation is false; once allowed, the scene is switched at the end of that
// frame, progress becomes 1 and isDone true.
#pragma once

#include <string>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }
    bool allowSceneActivation = true;

private:
    friend class SceneRuntime;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
