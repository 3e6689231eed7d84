// The review flow of a platform without one (the desktop, the headless driver): a request is
// written to the log and counted, and no review information comes back, so nothing is launched.
#pragma once

#include "engine/ReviewFlow.h"

namespace engine {

class LoggedReviewFlow : public ReviewFlow {
public:
    void RequestReviewInfo(std::function<void(bool ok)> done) override;
    void LaunchReviewFlow(std::function<void(int error)> done) override;
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

}  // namespace engine
