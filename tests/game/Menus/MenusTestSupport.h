#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace MenusTesting {

// A screen-sized canvas (canvas units are screen pixels) on the manual clock.
class MenusTest : public UiTesting::UiTest {
protected:
    MenusTest() : canvas(Engine::UiFactory::CreateCanvas()) {}

    Engine::Transform& Root() { return canvas.GetTransform(); }

    // A button (image, button, "Text" label child) at `area` of the canvas.
    Engine::Button& PlacedButton(const std::string& name, const Engine::Rect& area) {
        Engine::Button& button = Engine::UiFactory::CreateButton(name, Root());
        Engine::UiFactory::Place(*button.GetRectTransform(), area);
        return button;
    }

    // Frames of `step` seconds each (exact binary fractions keep timers exact).
    void StepFrames(int count, double step) {
        Clock().FrameStep(step);
        Frames(count);
    }

    Engine::Canvas& canvas;
};

inline void ExpectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectColorNear(Engine::Color actual, Engine::Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace MenusTesting
