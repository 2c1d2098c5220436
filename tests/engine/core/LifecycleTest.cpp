#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Component;
using Engine::SceneObject;

std::vector<std::string>* g_calls = nullptr;

void Record(const Component& component, const std::string& hook) {
    if (g_calls != nullptr) {
        g_calls->push_back(component.Name() + "." + hook);
    }
}

class Recorder : public Component {
protected:
    void Awake() override { Record(*this, "Awake"); }
    void OnEnable() override { Record(*this, "OnEnable"); }
    void Start() override { Record(*this, "Start"); }
    void FixedUpdate() override { Record(*this, "FixedUpdate"); }
    void Update() override { Record(*this, "Update"); }
    void LateUpdate() override { Record(*this, "LateUpdate"); }
    void OnDisable() override { Record(*this, "OnDisable"); }
    void OnDestroy() override { Record(*this, "OnDestroy"); }
};

class LifecycleTest : public Testing::EngineTest {
protected:
    LifecycleTest() { g_calls = &calls; }
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, AddComponentRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    SceneObject& object = SceneObject::Create("A");
    object.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    calls.clear();
    Clock().FrameStep(0.02);
    app.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update",
                                               "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadEmpty) {
    SceneObject& object = SceneObject::Create("A");
    Engine::Ref<Recorder> ref = object.AddComponent<Recorder>();
    Engine::Ref<SceneObject> objectRef = object;
    Engine::Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_FALSE(ref.IsAlive());
    calls.clear();
    app.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

}  // namespace
