#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/Menus/SqueezeOnClick.h"
#include "tests/game/Menus/MenusTestSupport.h"

namespace {

using MenusTesting::ExpectVec3Near;

// A button whose own object is squeezed, from a start scale of 2; the component is created at
// the button's activation, after its fields are set.
class SqueezeOnClickTest : public MenusTesting::MenusTest {
protected:
    SqueezeOnClickTest() : button(PlacedButton("Squeeze", {100, 100, 200, 200})) {
        button.GetTransform().LocalScale(start);
        button.Owner().SetActive(false);
        squeeze = &button.Owner().AddComponent<Menus::SqueezeOnClick>();
        squeeze->scalingTransform = button.Owner();
        squeeze->squeezing = {0.5f, 1.5f, 1.0f};
        squeeze->duration = 0.125f;
        button.Owner().SetActive(true);
    }

    glm::vec3 Scale() const { return button.GetTransform().LocalScale(); }

    const glm::vec3 start{2.0f, 2.0f, 2.0f};
    const glm::vec3 deepest{1.0f, 3.0f, 2.0f};
    const glm::vec2 centre{200.0f, 200.0f};
    Engine::Button& button;
    Menus::SqueezeOnClick* squeeze = nullptr;
};

TEST_F(SqueezeOnClickTest, AClickSqueezesThereAndBackInTwiceTheDuration) {
    EXPECT_EQ(squeeze->StartScale(), start);
    Events().Tap(centre);
    EXPECT_TRUE(squeeze->IsSqueezing());
    StepFrames(1, 0.125);
    ExpectVec3Near(Scale(), deepest);
    StepFrames(1, 0.0625);
    // Halfway back, on the linear default curve.
    ExpectVec3Near(Scale(), (start + deepest) * 0.5f);
    EXPECT_TRUE(squeeze->IsSqueezing());
    StepFrames(1, 0.0625);
    ExpectVec3Near(Scale(), start);
    EXPECT_FALSE(squeeze->IsSqueezing());
}

TEST_F(SqueezeOnClickTest, ASqueezeDuringASqueezeRestartsFromTheStartScale) {
    squeeze->Squeeze();
    StepFrames(1, 0.0625);
    ExpectVec3Near(Scale(), (start + deepest) * 0.5f);
    squeeze->Squeeze();
    ExpectVec3Near(Scale(), start);
    StepFrames(1, 0.125);
    ExpectVec3Near(Scale(), deepest);
    StepFrames(1, 0.125);
    // Back at the true start, not at the point of the interruption.
    ExpectVec3Near(Scale(), start);
    EXPECT_FALSE(Engine::Tweens::IsTweening(&button.GetTransform()));
}

TEST_F(SqueezeOnClickTest, TheCurveEasesEachHalf) {
    squeeze->curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    squeeze->Squeeze();
    StepFrames(1, 0.0625);
    // Half of the duration is the end of this curve already.
    ExpectVec3Near(Scale(), deepest);
}

TEST_F(SqueezeOnClickTest, ListensToItsButtonOnlyWhileEnabled) {
    squeeze->Enabled(false);
    Events().Tap(centre);
    EXPECT_FALSE(squeeze->IsSqueezing());
    squeeze->Enabled(true);
    Events().Tap(centre);
    EXPECT_TRUE(squeeze->IsSqueezing());
}

TEST_F(SqueezeOnClickTest, WithoutATargetNothingMoves) {
    squeeze->scalingTransform = nullptr;
    Events().Tap(centre);
    StepFrames(1, 0.125);
    EXPECT_FALSE(squeeze->IsSqueezing());
    ExpectVec3Near(Scale(), start);
}

}  // namespace
