/*
 * Sends a review request and hands its outcome to Complete, accepting an answer only while its
 * request object is still alive.
 */
#include "game/ui/InAppReview.h"

#include <utility>

#include "game/core/DebugCustom.h"
#include "sdk/review/ReviewService.h"

void InAppReview::ShowReview(std::function<void()> errorAction) {
    _reviewManager = &sdk::ReviewService::Current();
    auto request = std::make_shared<ReviewRequest>();
    playReviewInfoAsyncOperation = request;
    _reviewManager->RequestReview(
        [pending = std::weak_ptr<ReviewRequest>(request), errorAction = std::move(errorAction)](bool ok) {
            // The callback holds just a weak pointer, so the member keeps the request alive. When
            // lock gives null, errorAction is not called either.
            const std::shared_ptr<ReviewRequest> answered = pending.lock();
            if (!answered) return;
            answered->isDone = true;
            answered->isSuccessful = ok;
            Complete(*answered, errorAction);
        });
}

void InAppReview::Complete(const ReviewRequest& request, const std::function<void()>& errorAction) {
    if (request.isSuccessful) return;
    if (errorAction) errorAction();
    DebugCustom::Log("Erro Review Inapp ", "RequestReviewFailed");
}
