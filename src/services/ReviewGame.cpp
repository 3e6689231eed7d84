// The review request on the platform's review flow.
#include "services/ReviewGame.h"

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/ReviewFlow.h"

void ReviewGame::CallReviewGame() {
    engine::Log::Info("Call review game");
    requests_.push_back(engine::DateTime::Now().ToText());
    // The answers may come after this table is gone, so they hold on to nothing of it.
    engine::ReviewFlow::Current().RequestReviewInfo([](bool ok) {
        if (!ok) return;
        engine::ReviewFlow::Current().LaunchReviewFlow(
            [](int error) { engine::Log::Info("review flow ended, error code " + std::to_string(error)); });
    });
}
