/*
 * Answers review requests from a scripted outcome and posts callbacks through MainThreadDispatcher
 * instead of calling them directly. A successful request issues a token for a launch to redeem;
 * with auto-completion off, the callback of a valid launch waits in held_ until FinishLaunches
 * posts it.
 */
#include "engine/platform/ScriptedStoreReview.h"

#include <optional>
#include <utility>

#include "engine/platform/MainThreadDispatcher.h"

namespace Engine {

void ScriptedStoreReview::RequestReviewFlow(RequestCallback onRequested) {
    ++requests_;
    std::optional<ReviewInfo> info;
    if (outcome_ == ReviewErrorCode::NoError) {
        info = Issue();
    }
    // The outcome is copied now, so a later RequestOutcome does not change this answer.
    MainThreadDispatcher::Post([callback = std::move(onRequested), error = outcome_, info]() {
        if (callback) {
            callback(error, info);
        }
    });
}

void ScriptedStoreReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) {
    const bool valid = Redeem(info);
    if (valid) {
        ++launches_;
    }
    // A launch with invalid information is neither counted nor held, but its callback is still
    // posted.
    if (valid && !autoComplete_) {
        held_.push_back(std::move(onDone));
        return;
    }
    MainThreadDispatcher::Post([callback = std::move(onDone)]() {
        if (callback) {
            callback();
        }
    });
}

void ScriptedStoreReview::FinishLaunches() {
    std::vector<LaunchCallback> held = std::move(held_);
    held_.clear();
    for (LaunchCallback& callback : held) {
        MainThreadDispatcher::Post([done = std::move(callback)]() {
            if (done) {
                done();
            }
        });
    }
}

}  // namespace Engine
