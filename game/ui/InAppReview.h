// The platform's in-app review flow, as the rate prompt and the review controller offer it: a request
// to the review service that completes later; a failure calls the caller's error action and is written
// to the development log.
#pragma once

#include <functional>
#include <memory>

namespace sdk {
class ReviewService;
}

// A review request in flight, and once done, how it ended.
struct ReviewRequest {
    bool isDone = false;
    bool isSuccessful = false;
};

class InAppReview {
public:
    // The review service, reached by ShowReview.
    sdk::ReviewService* _reviewManager = nullptr;
    // The request last made; a newer request replaces it, and the older one's answer is then dropped,
    // as it is once this object is gone.
    std::shared_ptr<ReviewRequest> playReviewInfoAsyncOperation;

    // Asks the review service for its review flow; Complete runs with the answer.
    void ShowReview(std::function<void()> errorAction);
    // A finished request: on success the service's review flow is what the player sees; a failure calls
    // errorAction (when given) and is written to the development log.
    static void Complete(const ReviewRequest& request, const std::function<void()>& errorAction);
};
