#include "engine/platform/DesktopStoreReview.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace Engine {

void DesktopStoreReview::RequestReviewFlow(RequestCallback onRequested) {
    Log::Info("[StoreReview] Review flow requested");
    const ReviewInfo info = Issue();
    MainThreadDispatcher::Post([callback = std::move(onRequested), info]() {
        if (callback) {
            callback(ReviewErrorCode::NoError, info);
        }
    });
}

void DesktopStoreReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) {
    // The answer is posted even for a refused launch: the caller waits for it either way.
    auto finish = [callback = std::move(onDone)]() {
        if (callback) {
            callback();
        }
    };
    if (!Redeem(info)) {
        MainThreadDispatcher::Post(std::move(finish));
        return;
    }
    Log::Info("[StoreReview] Review flow launched");
    if (!presenter_) {
        MainThreadDispatcher::Post(std::move(finish));
        return;
    }
    MainThreadDispatcher::Post([presenter = presenter_, finish = std::move(finish)]() {
        // A presenter that calls `done` twice must not finish the flow twice.
        auto once = std::make_shared<bool>(false);
        presenter([once, finish]() {
            if (*once) {
                return;
            }
            *once = true;
            MainThreadDispatcher::Post(finish);
        });
    });
}

}  // namespace Engine
