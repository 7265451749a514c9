// A scene component that offers the platform's in-app review flow on its own, as the rate prompt does.
#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "game/ui/InAppReview.h"

class ReviewInAppController : public engine::Component {
public:
    InAppReview review;

    // Asks for the review flow; a failure calls errorAction (when given).
    void ShowReview(std::function<void()> errorAction) { review.ShowReview(std::move(errorAction)); }
    void Complete(const ReviewRequest& request, const std::function<void()>& errorAction) {
        InAppReview::Complete(request, errorAction);
    }
};
