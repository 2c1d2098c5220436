#pragma once

#include <functional>
#include <utility>

#include "engine/platform/IStoreReview.h"

namespace Engine {

// The desktop's review service. There is no store: every request succeeds (the desktop build
// stands in for a device where a review may be asked for), and a launch shows the review dialog
// through the presenter the screens install, or, without one, only logs. Log lines:
// "[StoreReview] Review flow requested", "[StoreReview] Review flow launched".
class DesktopStoreReview final : public IStoreReview {
public:
    // Shows the stand-in dialog and calls `done` once when it closes. Called on the frame after
    // the launch; `done` may be called at once or on any later frame.
    using Presenter = std::function<void(std::function<void()> done)>;

    void RequestReviewFlow(RequestCallback onRequested) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) override;

    // An empty presenter goes back to logging only.
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    Presenter presenter_;
};

}  // namespace Engine
