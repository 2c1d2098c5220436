#pragma once

#include <cstdint>

namespace Engine {

// Why a review flow could not be requested.
enum class ReviewErrorCode : uint8_t {
    NoError = 0,
    // No store on this device (or the app was not installed from one).
    NoStore = 1,
    NetworkError = 2,
    // The store refuses to ask again so soon.
    QuotaExceeded = 3,
    InternalError = 4,
};

// What a successful review-flow request returns and the launch needs: an opaque token, good for
// one launch with the service that issued it.
struct ReviewInfo {
    uint64_t token = 0;

    bool operator==(const ReviewInfo&) const = default;
};

}  // namespace Engine
