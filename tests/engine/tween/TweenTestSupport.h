#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineTest.h"

namespace TweenTesting {

// An engine on the manual clock (1/60 s per frame) plus a few helpers for tween tests.
class TweenTest : public Testing::EngineTest {
protected:
    Engine::Transform& NewTransform(std::string name = "Target") {
        return Engine::SceneObject::Create(std::move(name)).GetTransform();
    }
    Engine::TweenManager& Manager() { return app.GetSystem<Engine::TweenManager>(); }

    // A callback that appends `what` to `events`.
    auto Note(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }

    std::vector<std::string> events;
};

}  // namespace TweenTesting
