#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/platform/StoreReviewTypes.h"

namespace Engine {

// The store's in-app review service, in its two steps: request a review flow (which the store
// may refuse), then launch it with the information the request returned. The store decides
// whether a dialog actually appears; the game is never told. Reached through
// Platform::StoreReview().
//
// Both answers arrive once, on the main thread, on a later frame (never inside the call).
// Main thread only.
class IStoreReview {
public:
    // `error` is NoError exactly when `info` holds a value.
    using RequestCallback =
        std::function<void(ReviewErrorCode error, std::optional<ReviewInfo> info)>;
    // The flow is over: the dialog was closed, or not shown.
    using LaunchCallback = std::function<void()>;

    virtual ~IStoreReview() = default;

    virtual void RequestReviewFlow(RequestCallback onRequested) = 0;
    // An `info` this service did not issue, or one already launched, shows nothing (warning);
    // `onDone` still arrives.
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) = 0;

protected:
    // A fresh token, good for one Redeem.
    ReviewInfo Issue();
    // True the first time an issued token is redeemed; logs a warning otherwise.
    bool Redeem(const ReviewInfo& info);

private:
    uint64_t nextToken_ = 1;
    std::vector<uint64_t> outstanding_;
};

}  // namespace Engine
