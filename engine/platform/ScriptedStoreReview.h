#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/IStoreReview.h"

namespace Engine {

// Test review service: the outcome of the next requests is scripted, calls are counted, and a
// launch completes on the next frame or, with AutoCompleteLaunches(false), when the test calls
// FinishLaunches().
class ScriptedStoreReview final : public IStoreReview {
public:
    void RequestReviewFlow(RequestCallback onRequested) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) override;

    // The answer to every following request (default NoError).
    void RequestOutcome(ReviewErrorCode error) { outcome_ = error; }
    void AutoCompleteLaunches(bool value) { autoComplete_ = value; }
    // Completes every held launch (their callbacks arrive on the next frame).
    void FinishLaunches();

    int RequestCount() const { return requests_; }
    // Launches with valid information (the ones that would show a dialog).
    int LaunchCount() const { return launches_; }
    size_t HeldLaunches() const { return held_.size(); }

private:
    ReviewErrorCode outcome_ = ReviewErrorCode::NoError;
    bool autoComplete_ = true;
    int requests_ = 0;
    int launches_ = 0;
    std::vector<LaunchCallback> held_;
};

}  // namespace Engine
