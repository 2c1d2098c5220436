/*
 * Checks the two-step review flow, in which a request yields a ReviewInfo and a launch spends it,
 * for the desktop and the scripted service. The Request helper performs the first step and runs
 * the frame that answers it, so tests can go straight to the launch. Answers arrive on a later
 * frame and never inside the call that caused them, so checks are made both before and after
 * Frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopStoreReview.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedStoreReview.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::ReviewErrorCode;
using Engine::ReviewInfo;

class StoreReviewTest : public Testing::EngineTest {
protected:
    // Requests a flow and runs frames until it is answered.
    std::optional<ReviewInfo> Request(Engine::IStoreReview& review,
                                      ReviewErrorCode* error = nullptr) {
        std::optional<ReviewInfo> info;
        bool answered = false;
        // The lambda refers to locals of this helper, so the answer has to arrive in the single
        // frame run below, before they go out of scope.
        review.RequestReviewFlow([&](ReviewErrorCode code, std::optional<ReviewInfo> got) {
            answered = true;
            info = got;
            if (error != nullptr) {
                *error = code;
            }
        });
        EXPECT_FALSE(answered) << "never inside the request";
        Frames(1);
        EXPECT_TRUE(answered);
        return info;
    }
};

TEST_F(StoreReviewTest, TheDesktopGrantsARequestAndFinishesALaunchOnLaterFrames) {
    auto& review = Engine::Platform::Install<Engine::DesktopStoreReview>();
    Engine::LogCapture log;
    const std::optional<ReviewInfo> info = Request(review);
    ASSERT_TRUE(info.has_value());
    // Zero stands for "not finished yet". The request used up frame 1, so the launch must finish
    // in frame 2.
    uint64_t doneFrame = 0;
    review.LaunchReviewFlow(*info, [&] { doneFrame = Engine::Time::FrameCount(); });
    EXPECT_EQ(doneFrame, 0U);
    Frames(1);
    EXPECT_EQ(doneFrame, 2U);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info),
              (std::vector<std::string>{"[StoreReview] Review flow requested",
                                        "[StoreReview] Review flow launched"}));
}

TEST_F(StoreReviewTest, ReviewInformationIsGoodForOneLaunch) {
    auto& review = Engine::Platform::Install<Engine::DesktopStoreReview>();
    const std::optional<ReviewInfo> info = Request(review);
    ASSERT_TRUE(info.has_value());
    int done = 0;
    review.LaunchReviewFlow(*info, [&] { ++done; });
    // Opened after the valid launch, so only the two refused ones are counted: one reuses spent
    // information, the other carries an id that no request granted.
    Engine::LogCapture log;
    review.LaunchReviewFlow(*info, [&] { ++done; });
    review.LaunchReviewFlow(ReviewInfo{999}, [&] { ++done; });
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 0U) << "no dialog for the refused launches";
    Frames(1);
    EXPECT_EQ(done, 3) << "every launch is answered";
}

TEST_F(StoreReviewTest, APresenterShowsTheDialogAndTheFlowEndsWhenItCloses) {
    auto& review = Engine::Platform::Install<Engine::DesktopStoreReview>();
    std::function<void()> close;
    int shown = 0;
    review.SetPresenter([&](std::function<void()> done) {
        ++shown;
        // Keeps the completion callback beyond the presenter call, so the test decides when the
        // dialog closes.
        close = std::move(done);
    });
    const std::optional<ReviewInfo> info = Request(review);
    int done = 0;
    review.LaunchReviewFlow(*info, [&] { ++done; });
    EXPECT_EQ(shown, 0);
    Frames(1);
    EXPECT_EQ(shown, 1);
    Frames(5);
    EXPECT_EQ(done, 0) << "the flow waits for the dialog";
    close();
    // A second close must have no effect; otherwise done would end at 2.
    close();
    EXPECT_EQ(done, 0);
    // Closing only queues the end of the flow, and this frame delivers it.
    Frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(StoreReviewTest, TheScriptedServiceAnswersAsScripted) {
    auto& review = Engine::Platform::Install<Engine::ScriptedStoreReview>();
    review.RequestOutcome(ReviewErrorCode::QuotaExceeded);
    // Starts at the opposite of the scripted outcome, so the check below proves that the callback
    // wrote the code.
    ReviewErrorCode error = ReviewErrorCode::NoError;
    EXPECT_FALSE(Request(review, &error).has_value());
    EXPECT_EQ(error, ReviewErrorCode::QuotaExceeded);

    review.RequestOutcome(ReviewErrorCode::NoError);
    const std::optional<ReviewInfo> info = Request(review, &error);
    ASSERT_TRUE(info.has_value());
    // The variable still held QuotaExceeded from the first request, so this value must come from
    // the second answer.
    EXPECT_EQ(error, ReviewErrorCode::NoError);
    EXPECT_EQ(review.RequestCount(), 2);

    // From here a launch is held until FinishLaunches instead of completing on its own, which is
    // why three frames pass without an answer.
    review.AutoCompleteLaunches(false);
    int done = 0;
    review.LaunchReviewFlow(*info, [&] { ++done; });
    Frames(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(review.HeldLaunches(), 1U);
    review.FinishLaunches();
    // Releasing the held launch does not run its callback directly; that still takes one more
    // frame.
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(review.LaunchCount(), 1);
}

}  // namespace
