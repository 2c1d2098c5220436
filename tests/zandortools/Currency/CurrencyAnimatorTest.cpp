/*
 * Runs coin bursts on a CurrencyAnimator and checks the copies it makes, where they go and when
 * the callback comes. A burst copies a hidden image template, spreads the copies around the
 * animator, moves them to the destination, destroys them and then calls back. The tests step
 * frames of 1/60 s and compare against the default ranges: 0.3 to 0.4 s for the spread and 0.3 to
 * 0.6 s for the move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/zandortools/Currency/CurrencyTestSupport.h"
#include "zandortools/Currency/CurrencyAnimator.h"

namespace {

class CurrencyAnimatorTest : public CurrencyTest::CurrencySceneTest {
protected:
    // An animator at (400, 800) with one coin image child (inactive ones are found too).
    CurrencyAnimator& Animator(int count, bool sampleActive = true) {
        // The image goes two levels below the animator, under "Coins", while the copies become
        // direct children of the animator.
        Engine::RectTransform& holder =
            Engine::UiFactory::CreateRect("Animator", canvasObject->GetTransform());
        Engine::UiFactory::Place(holder, Engine::Rect(400.0f, 800.0f, 0.0f, 0.0f));
        Engine::RectTransform& group =
            Engine::UiFactory::CreateRect("Coins", holder.GetTransform());
        Engine::Image& sample =
            Engine::UiFactory::CreateImage("CoinImage", group.GetTransform(), {1.0f, 0.9f, 0.1f});
        sample.GetRectTransform()->SizeDelta({50.0f, 50.0f});
        sample.Owner().SetActive(sampleActive);
        sampleImage = &sample;
        // Added last, because the animator looks for its template among the images below it when
        // it is created.
        auto& animator = holder.Owner().AddComponent<CurrencyAnimator>();
        animator.currencyImgCount = count;
        return animator;
    }

    // The copies under the animator (the template excluded).
    std::vector<Engine::Image*> Copies(const CurrencyAnimator& animator) const {
        // Looks at direct children only, which is what leaves out the template. Copies already
        // marked for destruction are skipped, as they may remain children until the frame ends.
        std::vector<Engine::Image*> copies;
        for (const Engine::Transform* child : animator.GetTransform().Children()) {
            if (Engine::Image* image = child->Owner().GetComponent<Engine::Image>();
                image != nullptr && !child->Owner().IsPendingDestroy()) {
                copies.push_back(image);
            }
        }
        return copies;
    }

    // Belongs to the latest Animator() call; a second call replaces it.
    Engine::Ref<Engine::Image> sampleImage;
};

TEST_F(CurrencyAnimatorTest, TheFirstImageChildBecomesTheHiddenTemplate) {
    CurrencyAnimator& animator = Animator(3, false);
    // Has to come before the second Animator() call, which points sampleImage at another image.
    EXPECT_EQ(animator.SampleImage(), sampleImage);
    EXPECT_FALSE(sampleImage->Owner().ActiveSelf());
    CurrencyAnimator& visible = Animator(3, true);
    EXPECT_FALSE(visible.SampleImage()->Owner().ActiveSelf()) << "deactivated when created";
}

TEST_F(CurrencyAnimatorTest, ABurstOfTenSpreadsConvergesAndCallsBackInTime) {
    const double step = 1.0 / 60.0;
    CurrencyAnimator& animator = Animator(10);
    int callbacks = 0;
    double calledBackAt = -1.0;
    const double startedAt = Engine::Time::GameTime();
    animator.Animate(icon->Owner(), [&] {
        ++callbacks;
        calledBackAt = Engine::Time::GameTime();
    });
    // Checked before any frame runs, so the copies must be made inside Animate itself.
    EXPECT_EQ(animator.LiveImageCount(), 10U) << "the copies exist at once";
    std::vector<Engine::Image*> copies = Copies(animator);
    ASSERT_EQ(copies.size(), 10U);
    for (const Engine::Image* copy : copies) {
        EXPECT_TRUE(copy->Owner().ActiveInHierarchy());
        EXPECT_EQ(copy->Color(), sampleImage->Color());
        EXPECT_EQ(copy->GetRectTransform()->SizeDelta(), glm::vec2(50.0f, 50.0f));
    }

    // No converge starts before the shortest spread is over: until then every copy stays within
    // the spawn range around the animator.
    bool spread = false;
    // About 18 frames, the shortest spread. A copy that had begun to converge would leave the
    // 100-pixel range on its way to the icon.
    for (int frame = 0; frame < static_cast<int>(0.3 / step); ++frame) {
        Frames(1);
        // The list is fetched again on every frame, so no pointer to a destroyed copy is kept.
        for (const Engine::Image* copy : Copies(animator)) {
            const glm::vec3 position = copy->GetTransform().Position();
            EXPECT_LE(std::fabs(position.x - 400.0f), 100.0f + 1e-3f);
            EXPECT_LE(std::fabs(position.y - 800.0f), 100.0f + 1e-3f);
            spread = spread || position != glm::vec3(400.0f, 800.0f, 0.0f);
        }
    }
    EXPECT_TRUE(spread);

    // Ends on the first callback or after 120 frames (2 s), twice the longest burst, so a missing
    // callback fails below and does not hang.
    for (int i = 0; i < 120 && callbacks == 0; ++i) {
        Frames(1);
    }
    ASSERT_EQ(callbacks, 1);
    // The longest spread and move add up to 1.0 s, with two frames to spare because phases end on
    // frame boundaries; the shortest add up to 0.6 s.
    EXPECT_LE(calledBackAt - startedAt, 0.4 + 0.6 + 2 * step);
    EXPECT_GE(calledBackAt - startedAt, 0.3 + 0.3);
    EXPECT_EQ(animator.LiveImageCount(), 0U);
    Frames(1);
    EXPECT_TRUE(Copies(animator).empty()) << "every copy destroyed";
    EXPECT_TRUE(sampleImage.IsAlive()) << "the template stays";
    // Another second of frames shows that the callback is not repeated.
    Frames(60);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CurrencyAnimatorTest, TheCopiesConvergeOnWhereTheDestinationIsWhenTheyStart) {
    CurrencyAnimator& animator = Animator(4);
    // Equal minimum and maximum take the chance out of the timing: the spread takes 0.2 s and the
    // move 0.5 s for every copy.
    animator.minSpawnDuration = animator.maxSpawnDuration = 0.2f;
    animator.minMoveToDestinationDuration = animator.maxMoveToDestinationDuration = 0.5f;
    bool done = false;
    animator.Animate(icon->Owner(), [&done] { done = true; });
    // 0.1 s, half of the spread, so the destination is not yet in use when it moves.
    Frames(6);
    // Moved before the converge starts: the copies aim at the new place.
    const glm::vec3 oldPlace = icon->GetTransform().Position();
    const glm::vec3 newPlace(100.0f, 1500.0f, 0.0f);
    icon->GetTransform().Position(newPlace);
    Frames(33);  // 0.65 s in all: nine tenths of the converge
    ASSERT_FALSE(done);
    ASSERT_EQ(Copies(animator).size(), 4U);
    for (const Engine::Image* copy : Copies(animator)) {
        const glm::vec3 position = copy->GetTransform().Position();
        // Near the new place alone would prove little, so the distance is compared with that to
        // the old one.
        EXPECT_LT(glm::distance(position, newPlace), 0.5f * glm::distance(position, oldPlace));
    }
    // 43 frames in all are about 0.717 s, just past the full 0.7 s.
    Frames(4);
    EXPECT_TRUE(done);
}

TEST_F(CurrencyAnimatorTest, NoCoinsStillCallsBackAfterTwoShortWaits) {
    CurrencyAnimator& animator = Animator(0);
    int callbacks = 0;
    animator.Animate(icon->Owner(), [&callbacks] { ++callbacks; });
    // Even with nothing to animate the callback waits for later frames and does not run inside
    // Animate.
    EXPECT_EQ(callbacks, 0);
    Frames(3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Copies(animator).empty());
}

TEST_F(CurrencyAnimatorTest, AnEmptyCallbackAndAGoneDestinationAreCopedWith) {
    CurrencyAnimator& animator = Animator(3);
    Engine::Ref<Engine::SceneObject> destination = &Engine::SceneObject::Create("Target");
    animator.Animate(destination, {});
    // Destroyed after the burst has begun but before the converge needs it.
    Engine::Destroy(destination);
    Engine::LogCapture log;
    // 70 frames are about 1.17 s, longer than the longest burst. The single warning also shows
    // that the three copies do not each report the loss.
    Frames(70);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
    EXPECT_EQ(animator.LiveImageCount(), 0U);
    EXPECT_TRUE(Copies(animator).empty());
}

TEST_F(CurrencyAnimatorTest, AnInactiveAnimatorCallsBackAtOnce) {
    CurrencyAnimator& animator = Animator(5);
    animator.Owner().SetActive(false);
    Engine::LogCapture log;
    bool done = false;
    animator.Animate(icon->Owner(), [&done] { done = true; });
    // No frame has run, so the callback came from within Animate, and code that waits for it is
    // not left hanging.
    EXPECT_TRUE(done);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

TEST_F(CurrencyAnimatorTest, DeactivationRemovesTheCopiesOfAStoppedBurst) {
    CurrencyAnimator& animator = Animator(5);
    bool done = false;
    animator.Animate(icon->Owner(), [&done] { done = true; });
    // 0.167 s, still within the shortest spread, so all the copies are in flight when the animator
    // is switched off.
    Frames(10);
    animator.Owner().SetActive(false);
    Frames(1);
    // Switched on again to show that the burst does not pick up where it stopped; the 90 frames
    // below would be enough for a whole one.
    animator.Owner().SetActive(true);
    EXPECT_TRUE(Copies(animator).empty());
    Frames(90);
    EXPECT_FALSE(done) << "a stopped burst never calls back";
}

TEST_F(CurrencyAnimatorTest, ABurstStartedBeforeTheLastCalledBackRunsBesideIt) {
    CurrencyAnimator& animator = Animator(3);
    int first = 0;
    int second = 0;
    animator.Animate(icon->Owner(), [&first] { ++first; });
    Frames(10);
    animator.Animate(icon->Owner(), [&second] { ++second; });
    // Three copies from each burst: the second neither replaces nor cancels the first.
    EXPECT_EQ(animator.LiveImageCount(), 6U);
    Frames(80);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(animator.LiveImageCount(), 0U);
}

TEST_F(CurrencyAnimatorTest, TheSameSeedGivesTheSameBurst) {
    auto run = [this] {
        // Seeded inside the lambda, so both runs draw the same random numbers from the start.
        Engine::Random::InitState(42);
        CurrencyAnimator& animator = Animator(6);
        animator.Animate(icon->Owner(), {});
        Frames(20);
        std::vector<glm::vec3> positions;
        for (const Engine::Image* copy : Copies(animator)) {
            positions.push_back(copy->GetTransform().Position());
        }
        // The first animator is removed, and a frame run, before the next one is built, so both
        // runs begin from the same scene.
        Engine::Destroy(animator.Owner());
        Frames(1);
        return positions;
    };
    const std::vector<glm::vec3> first = run();
    // Without this, two runs that made no copies at all would compare equal and pass.
    ASSERT_EQ(first.size(), 6U);
    EXPECT_EQ(run(), first);
}

}  // namespace
