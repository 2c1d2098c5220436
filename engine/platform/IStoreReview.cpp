/*
 * Issues tokens counting up from 1 and accepts each back once, by keeping the unredeemed ones in a
 * list.
 */
#include "engine/platform/IStoreReview.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

ReviewInfo IStoreReview::Issue() {
    const ReviewInfo info{nextToken_++};
    outstanding_.push_back(info.token);
    return info;
}

bool IStoreReview::Redeem(const ReviewInfo& info) {
    auto it = std::find(outstanding_.begin(), outstanding_.end(), info.token);
    if (it == outstanding_.end()) {
        Log::Warning(
            "[StoreReview] Launch with review information that was not issued or was "
            "already used; no dialog");
        return false;
    }
    // Erasing makes the token single-use: a second Redeem no longer finds it.
    outstanding_.erase(it);
    return true;
}

}  // namespace Engine
