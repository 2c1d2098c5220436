#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopStoreReview.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedStoreReview.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTap.h"
#include "zandortools/EasyReviews/EasyReview.h"

namespace {

using Engine::ReviewErrorCode;
using ZandorTools::EasyReviews::EasyReview;

class EasyReviewTest : public Testing::EngineTest {
protected:
    // The store must be installed before this is called, because creating the component already
    // sends the request; the derived fixtures do so in their constructors.
    EasyReview& Create() {
        return Engine::SceneObject::Create("EasyReview").AddComponent<EasyReview>();
    }

    // The win screen's rule: a review is asked for when the saved level mod 10 is 4.
    void WinLevel(EasyReview& review, int level) {
        if (level % 10 == 4) {
            review.Show();
        }
        // Gives a launch time to finish, so the next level meets a settled state.
        Frames(3);
    }

    // Taps the button at its centre, as the headless bot does (see Testing::TapAtCentre).
    static bool Tap(const Engine::Ref<Engine::Button>& button) {
        return Testing::TapAtCentre(button);
    }
};

class ScriptedEasyReviewTest : public EasyReviewTest {
protected:
    ScriptedEasyReviewTest() : store(Engine::Platform::Install<Engine::ScriptedStoreReview>()) {}
    // Kept to script outcomes and to read the request and launch counters.
    Engine::ScriptedStoreReview& store;
};

TEST_F(ScriptedEasyReviewTest, ASuccessfulRequestLetsShowLaunchOnce) {
    EasyReview& review = Create();
    EXPECT_EQ(store.RequestCount(), 1) << "requested when created";
    // The request is out, but its answer needs a frame, so Show would have nothing to launch yet.
    EXPECT_FALSE(review.isLaunchReviewAvailable);
    Frames(2);
    ASSERT_TRUE(review.isLaunchReviewAvailable);
    ASSERT_TRUE(review.playReviewInfo.has_value());

    review.Show();
    EXPECT_EQ(store.LaunchCount(), 1);
    Frames(3);
    // The finished launch clears both the flag and the stored information, which is what makes the
    // next Show do nothing.
    EXPECT_FALSE(review.isLaunchReviewAvailable);
    EXPECT_FALSE(review.playReviewInfo.has_value());
    EXPECT_FALSE(review.IsLaunching());

    review.Show();
    Frames(3);
    EXPECT_EQ(store.LaunchCount(), 1) << "spent for this run";
    EXPECT_EQ(store.RequestCount(), 1) << "one request per run";
}

TEST_F(ScriptedEasyReviewTest, WinningLevelsFourAndFourteenLaunchesAfterFourOnly) {
    EasyReview& review = Create();
    Frames(2);
    int launchedAfter = 0;
    // Within 1 to 20 the rule calls Show at levels 4 and 14. The second call is the one that must
    // have no effect.
    for (int level = 1; level <= 20; ++level) {
        const int before = store.LaunchCount();
        WinLevel(review, level);
        if (store.LaunchCount() != before) {
            EXPECT_EQ(launchedAfter, 0) << "a second launch after level " << level;
            launchedAfter = level;
        }
    }
    EXPECT_EQ(launchedAfter, 4);
    EXPECT_EQ(store.LaunchCount(), 1);
}

TEST_F(ScriptedEasyReviewTest, ARefusedRequestMakesShowDoNothingAllRun) {
    // Has to be set before Create, which sends the request at once.
    store.RequestOutcome(ReviewErrorCode::QuotaExceeded);
    Engine::LogCapture log;
    EasyReview& review = Create();
    Frames(2);
    for (int i = 0; i < 5; ++i) {
        review.Show();
        Frames(2);
    }
    EXPECT_EQ(store.LaunchCount(), 0);
    EXPECT_FALSE(review.isLaunchReviewAvailable);
    EXPECT_FALSE(review.playReviewInfo.has_value());
    EXPECT_TRUE(log.Entries().empty()) << "a refusal is silent";
}

TEST_F(ScriptedEasyReviewTest, ShowWhileTheRequestIsPendingDoesNothingALaterOneLaunches) {
    EasyReview& review = Create();
    // No frame has run since Create, so the request is unanswered. The call must not be remembered
    // either: three frames later the launch count is still 0.
    review.Show();
    Frames(3);
    EXPECT_EQ(store.LaunchCount(), 0);
    EXPECT_TRUE(review.isLaunchReviewAvailable) << "the early call did not spend the request";
    review.Show();
    EXPECT_EQ(store.LaunchCount(), 1);
}

TEST_F(ScriptedEasyReviewTest, ShowDuringALaunchDoesNotLaunchAgain) {
    // Launches now stay open until FinishLaunches, which keeps IsLaunching true while Show is
    // called a second time.
    store.AutoCompleteLaunches(false);
    EasyReview& review = Create();
    Frames(2);
    review.Show();
    Frames(3);
    EXPECT_TRUE(review.IsLaunching());
    Engine::LogCapture log;
    review.Show();
    Frames(3);
    EXPECT_EQ(store.LaunchCount(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0U) << "no launch with spent information";

    // Only this completion lets the flow end and the request count as spent.
    store.FinishLaunches();
    Frames(2);
    EXPECT_FALSE(review.IsLaunching());
    EXPECT_FALSE(review.isLaunchReviewAvailable);
}

TEST_F(ScriptedEasyReviewTest, ASecondReviewComponentMakesNoRequestOfItsOwn) {
    Create();
    // Created before any frame has run, so the first request is still pending; the limit of one
    // request holds across components, not for each.
    Create();
    Frames(2);
    EXPECT_EQ(store.RequestCount(), 1);
}

TEST_F(ScriptedEasyReviewTest, NoStandInDialogOffTheDesktop) {
    EasyReview& review = Create();
    EXPECT_FALSE(review.debugReview);
    EXPECT_FALSE(review.DebugCloseButton());
}

class DesktopEasyReviewTest : public EasyReviewTest {
protected:
    // Installed before any Create, since the component decides on creation whether to build the
    // dialog: debugReview is already set when Create returns.
    DesktopEasyReviewTest() { Engine::Platform::Install<Engine::DesktopStoreReview>(); }
};

TEST_F(DesktopEasyReviewTest, ALaunchShowsTheStandInDialogAndClosingItEndsTheFlow) {
    EasyReview& review = Create();
    ASSERT_TRUE(review.debugReview);
    EXPECT_FALSE(review.debugReview->ActiveSelf()) << "hidden until a launch";
    Frames(2);
    ASSERT_TRUE(review.isLaunchReviewAvailable);

    review.Show();
    Frames(2);
    EXPECT_TRUE(review.debugReview->ActiveInHierarchy());
    // Far more frames than a scripted launch needs, to show that time alone does not end the flow.
    // The request stays available until the dialog is closed.
    Frames(10);
    EXPECT_TRUE(review.IsLaunching()) << "the flow waits for the dialog";
    EXPECT_TRUE(review.isLaunchReviewAvailable);

    // The tap hides the dialog at once, but the flow notices only in a later frame, so its state
    // is checked after the Frames call below.
    ASSERT_TRUE(Tap(review.DebugCloseButton()));
    EXPECT_FALSE(review.debugReview->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(review.IsLaunching());
    EXPECT_FALSE(review.isLaunchReviewAvailable);
    EXPECT_FALSE(review.playReviewInfo.has_value());

    review.Show();
    Frames(3);
    EXPECT_FALSE(review.debugReview->ActiveSelf()) << "once per run";
}

TEST_F(DesktopEasyReviewTest, ADestroyedReviewLeavesNoDialogAndNoPresenterBehind) {
    EasyReview& review = Create();
    Frames(2);
    review.Show();
    Frames(2);
    // A separate Ref is kept because the review must not be touched once it is destroyed; the Ref
    // itself turns false when the dialog goes.
    Engine::Ref<Engine::SceneObject> dialog = review.debugReview;
    ASSERT_TRUE(dialog);
    Engine::Destroy(review.Owner());
    // Destruction takes effect with the frame, not with the Destroy call.
    Frames(1);
    EXPECT_FALSE(dialog) << "the dialog it built goes with it";

    // The service is back to logging only: a fresh launch elsewhere still finishes.
    auto& store = static_cast<Engine::DesktopStoreReview&>(Engine::Platform::StoreReview());
    std::optional<Engine::ReviewInfo> info;
    store.RequestReviewFlow(
        [&info](ReviewErrorCode, std::optional<Engine::ReviewInfo> granted) { info = granted; });
    // The answer comes through the callback in this frame; info stays empty until then.
    Frames(1);
    ASSERT_TRUE(info.has_value());
    bool done = false;
    store.LaunchReviewFlow(*info, [&done] { done = true; });
    // A presenter left by the destroyed review would keep this launch waiting for a dialog that
    // nobody can close, and done would stay false.
    Frames(2);
    EXPECT_TRUE(done);
}

}  // namespace
