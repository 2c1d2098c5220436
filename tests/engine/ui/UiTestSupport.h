/*
 * Gives the UI tests a common base: an engine with a fixed screen size, shortcuts to the UI system
 * and its event system, and helpers that create placed objects. Test fixtures derive from UiTest
 * and build their canvas in their own constructors, which run after the screen size has been set.
 * Expected positions can then be written directly in screen pixels.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"

namespace UiTesting {

// An engine with a 946 × 2048 screen, so that canvas units are screen pixels.
class UiTest : public Testing::EngineTest {
protected:
    UiTest() { Engine::UiSystem::Get().SetScreenSize({946.0f, 2048.0f}); }

    Engine::UiSystem& Ui() { return Engine::UiSystem::Get(); }
    Engine::UiEventSystem& Events() { return Engine::UiEventSystem::Get(); }

    // An image placed at `area` (canvas units from the parent's lower-left corner).
    static Engine::Image& PlacedImage(const std::string& name, Engine::Transform& parent,
                                      const Engine::Rect& area) {
        Engine::Image& image = Engine::UiFactory::CreateImage(name, parent);
        // Placing goes through the image's RectTransform; the caller gets the image itself.
        Engine::UiFactory::Place(*image.GetRectTransform(), area);
        return image;
    }
    // The same as PlacedImage, but without an image on the object.
    static Engine::RectTransform& PlacedRect(const std::string& name, Engine::Transform& parent,
                                             const Engine::Rect& area) {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect(name, parent);
        Engine::UiFactory::Place(rect, area);
        return rect;
    }
    // The name of the object a point hits, or "" for nothing.
    std::string HitName(glm::vec2 point) {
        // The object is read after IsHit confirms there is one.
        const Engine::UiRaycastResult hit = Events().HitTest(point);
        return hit.IsHit() ? hit.object->Name() : std::string();
    }
};

// Compares the four parts separately and without stopping, so one failure shows which of them are
// off.
inline void ExpectRectNear(const Engine::Rect& actual, const Engine::Rect& expected,
                           float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace UiTesting
