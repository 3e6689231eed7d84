// The current review flow.
#include "engine/ReviewFlow.h"

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/LoggedReviewFlow.h"
#include "engine/PlatformHost.h"

namespace engine {
namespace {

struct FlowState {
    std::unique_ptr<ReviewFlow> flow;
};

}  // namespace

ReviewFlow& ReviewFlow::Current() {
    FlowState& state = EngineContext::Current().Get<FlowState>();
    // The flow is chosen on first use and then kept. A running App's host is asked first; without
    // an App, or when the host returns null, the logging flow fills in, so the dereference below
    // has an object.
    if (!state.flow) {
        if (App* app = App::Current()) state.flow = app->Host().OpenReviewFlow();
        if (!state.flow) state.flow = std::make_unique<LoggedReviewFlow>();
    }
    return *state.flow;
}

void ReviewFlow::Install(std::unique_ptr<ReviewFlow> flow) {
    EngineContext::Current().Get<FlowState>().flow = std::move(flow);
}

}  // namespace engine
