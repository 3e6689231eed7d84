// The logging review flow.
#include "engine/LoggedReviewFlow.h"

#include "engine/Log.h"

namespace engine {

void LoggedReviewFlow::RequestReviewInfo(std::function<void(bool ok)> done) {
    ++requests_;
    Log::Info("review requested: this platform has no in-app review flow");
    // Answered before this returns; false tells the caller there is no review information to
    // launch with. An empty callback is skipped.
    if (done) done(false);
}

void LoggedReviewFlow::LaunchReviewFlow(std::function<void(int error)> done) {
    if (done) done(-1);
}

}  // namespace engine
