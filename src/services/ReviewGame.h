// The store's review prompt, asked for on the rating schedule after a deal (the popup manager's
// ShowReview). The platform's review flow (engine/ReviewFlow.h) decides whether anything shows;
// the desktop has none and only logs the request.
#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"

class ReviewGame : public engine::Singleton<ReviewGame> {
public:
    // Asks the store for the review information and, when it comes, launches the review flow
    // with it; the flow's error code goes to the log. A failed information request ends it
    // silently.
    void CallReviewGame();

    // The local times of the requests made on this table, oldest first.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
};
