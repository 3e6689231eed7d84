// The store's in-app review flow as the game uses it: ask the store for the review information,
// then launch the flow with it; both answer later, on the game thread. The store alone decides
// whether a prompt is shown. The one in use is the running App's host's (ReviewFlow::Current); a
// host with none (the desktop) gets LoggedReviewFlow, which only logs the request.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;

    // done(true) when the store handed out review information to launch with.
    virtual void RequestReviewInfo(std::function<void(bool ok)> done) = 0;
    // done(error code), 0 when the flow ran.
    virtual void LaunchReviewFlow(std::function<void(int error)> done) = 0;

    static ReviewFlow& Current();
    // Replaces the current flow (tests, a port); nullptr returns to the host's on next use.
    static void Install(std::unique_ptr<ReviewFlow> flow);
};

}  // namespace engine
