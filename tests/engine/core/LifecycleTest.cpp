/*
 * Pins down the order in which component hooks run as objects are created, activated, disabled and
 * destroyed, along with object lookup and reparenting. Recorder components append "object.Hook"
 * strings to a vector owned by the fixture and reached through one file-level pointer, and the
 * sequence tests compare that vector with an exact list. Clearing it between phases limits a
 * comparison to the calls made since. Awake, OnEnable and OnDisable fire inside the call that
 * causes them, while Start, the update passes and deferred destruction wait for app.Frame(). A
 * second fixture counts quit and focus notices without using the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Component;
using Engine::SceneObject;

// Points at the running fixture's list and is null outside a fixture's life, when Record drops
// what it is given.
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

class Early : public Recorder {
public:
    // Lower values run earlier within a pass. A plain Recorder declares none and runs after this
    // one.
    static constexpr int ExecutionOrder = -1000;
};

class EarlyChild : public Early {};  // inherits the order

// Looks up its sibling in Awake: only works if the whole hierarchy exists by then.
class NeedsSibling : public Component {
public:
    // False means either that Awake has not run or that it found no Recorder on the owner.
    bool sawSibling = false;

protected:
    void Awake() override { sawSibling = Owner().GetComponent<Recorder>() != nullptr; }
};

class LifecycleTest : public Testing::EngineTest {
protected:
    LifecycleTest() { g_calls = &calls; }
    // This body runs before calls and the base fixture are destroyed, so a hook fired during base
    // teardown finds null instead of a dead vector.
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, AddComponentRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    SceneObject& object = SceneObject::Create("A");
    object.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    calls.clear();
    // A 0.02 s frame is long enough for exactly one fixed step, which is why FixedUpdate appears
    // once in the list below.
    Clock().FrameStep(0.02);
    app.Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadEmpty) {
    SceneObject& object = SceneObject::Create("A");
    Engine::Ref<Recorder> ref = object.AddComponent<Recorder>();
    Engine::Ref<SceneObject> objectRef = object;
    Engine::Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    // The two checks differ on purpose: a pending object can still be reached through the
    // reference, but IsAlive already reports false.
    EXPECT_FALSE(ref.IsAlive());
    calls.clear();
    app.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // Neither Start nor Update is listed, so the frame's passes skip a component whose object is
    // already pending destruction.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, StaleRefStaysEmptyWhenItsSlotIsReused) {
    Engine::Ref<SceneObject> stale = SceneObject::Create("old");
    Engine::DestroyImmediate(*stale);
    // Fill freed slots with new objects.
    for (int i = 0; i < 8; ++i) {
        // A reference that remembered only a slot would now resolve to one of these objects.
        SceneObject::Create("new");
    }
    EXPECT_FALSE(stale);
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstThenCreationOrder) {
    SceneObject::Create("plain1").AddComponent<Recorder>();
    SceneObject::Create("early").AddComponent<Early>();
    SceneObject::Create("plain2").AddComponent<Recorder>();
    SceneObject::Create("earlyChild").AddComponent<EarlyChild>();
    // The first frame gets the Start calls out of the way, so the second shows a plain update
    // pass.
    app.Frame();
    calls.clear();
    app.Frame();
    std::vector<std::string> updates;
    for (const auto& call : calls) {
        // The leading dot matters: "plain1.FixedUpdate" and "plain1.LateUpdate" also end in
        // "Update" but not in ".Update".
        if (call.ends_with(".Update")) {
            updates.push_back(call);
        }
    }
    // earlyChild was created last, yet it runs second because it inherits -1000. Creation order
    // settles the ties, early before earlyChild and plain1 before plain2.
    EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "earlyChild.Update",
                                                 "plain1.Update", "plain2.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    SceneObject& object = SceneObject::Create("A");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    app.Frame();
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    // Activation runs the postponed Awake inside SetActive, with no frame needed. Start is absent
    // below because no frame runs before the object is switched off again.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    calls.clear();
    object.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNeverStartedOrUpdated) {
    SceneObject& object = SceneObject::Create("A");
    auto& recorder = object.AddComponent<Recorder>();
    // AddComponent has already run Awake and OnEnable by now, so disabling adds OnDisable, and the
    // two frames that follow add nothing.
    recorder.Enabled(false);
    app.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    calls.clear();
    recorder.Enabled(true);
    app.Frame();
    // Stops the test before the indexing below could read past the end. Later entries are left
    // unchecked, since this test sets no frame step and so does not fix whether a FixedUpdate
    // follows.
    ASSERT_GE(calls.size(), 2U);
    EXPECT_EQ(calls[0], "A.OnEnable");
    EXPECT_EQ(calls[1], "A.Start");
}

TEST_F(LifecycleTest, TemplateRunsAwakeOnlyOnceTheWholeHierarchyExists) {
    Engine::Template prefab("Prefab", [](SceneObject& root) {
        // Added before the Recorder it looks for, so running Awake at once, as a plain
        // AddComponent does, would leave sawSibling false.
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>();
        SceneObject::Create("Child", &root.GetTransform()).AddComponent<Recorder>();
    });
    SceneObject& made = Engine::Instantiate(prefab);
    EXPECT_EQ(made.Name(), "Prefab");
    EXPECT_EQ(made.SourceTemplate(), &prefab);
    EXPECT_TRUE(made.GetComponent<NeedsSibling>()->sawSibling);
    // Awake and OnEnable run as a pair for one component before the next one gets its turn, parent
    // before child. NeedsSibling writes nothing to the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"Prefab.Awake", "Prefab.OnEnable", "Child.Awake",
                                               "Child.OnEnable"}));
}

// Destroys a victim from inside Update and creates a newcomer; neither may break the pass.
class Saboteur : public Component {
public:
    Engine::Ref<SceneObject> victim;
    // Keeps the first frame harmless, so that both objects are started before the sabotage.
    bool armed = false;

protected:
    void Update() override {
        if (!armed) {
            return;
        }
        Engine::DestroyImmediate(*victim);
        SceneObject::Create("newcomer").AddComponent<Recorder>();
        // The owner takes the deferred route because its own Update is still running. It is gone
        // by the next frame, so this body does not run again with an empty victim.
        Engine::Destroy(Owner());
    }
};

TEST_F(LifecycleTest, DestructionAndCreationDuringAPassAreSafe) {
    // Created before the victim, so with equal execution order its Update comes first and the
    // victim is destroyed while its own turn is still ahead.
    auto& saboteur = SceneObject::Create("saboteur").AddComponent<Saboteur>();
    SceneObject& victim = SceneObject::Create("victim");
    victim.AddComponent<Recorder>();
    saboteur.victim = victim;
    // Three such frames add up to 0.015 s, too little for a fixed step, so no FixedUpdate shows up
    // in the lists.
    Clock().FrameStep(0.005);  // no fixed step in these frames
    app.Frame();               // starts both
    saboteur.armed = true;
    calls.clear();
    // Both victim and saboteur are dangling references once this frame returns, so nothing below
    // may touch them.
    app.Frame();
    // The victim died before its Update; the newcomer starts next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"victim.OnDisable", "victim.OnDestroy",
                                               "newcomer.Awake", "newcomer.OnEnable"}));
    calls.clear();
    app.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"newcomer.Start", "newcomer.Update",
                                               "newcomer.LateUpdate"}));
    EXPECT_EQ(Engine::FindFirstObjectOfType<Saboteur>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAfterDisablingEverything) {
    SceneObject& parent = SceneObject::Create("P");
    parent.AddComponent<Recorder>();
    SceneObject::Create("C", &parent.GetTransform()).AddComponent<Recorder>();
    calls.clear();
    Engine::Destroy(parent);
    app.Frame();
    // Teardown makes two walks over the hierarchy, parent first in both: every OnDisable, then
    // every OnDestroy. While P.OnDestroy runs, the child has been disabled but not yet destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy",
                                               "C.OnDestroy"}));
    // Zero roots also shows that the child was not left behind as a root of its own.
    EXPECT_EQ(app.Scenes().ActiveScene()->RootCount(), 0U);
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeFollowsHierarchyOrderAndSkipsPendingAndInactive) {
    SceneObject& first = SceneObject::Create("first");
    SceneObject& nested = SceneObject::Create("nested", &first.GetTransform());
    SceneObject& second = SceneObject::Create("second");
    auto& inNested = nested.AddComponent<Recorder>();
    auto& inSecond = second.AddComponent<Recorder>();
    EXPECT_EQ(Engine::FindFirstObjectOfType<Recorder>(), &inNested);
    EXPECT_EQ(Engine::FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{&inNested, &inSecond}));
    // Switching off the parent hides nested as well, although nested itself was never deactivated.
    // Passing true to the search brings it back.
    first.SetActive(false);
    EXPECT_EQ(Engine::FindFirstObjectOfType<Recorder>(), &inSecond);
    EXPECT_EQ(Engine::FindFirstObjectOfType<Recorder>(true), &inNested);
    Engine::Destroy(second);
    // No frame has run since Destroy, so being pending is enough to be skipped. The other
    // candidate still sits under an inactive parent.
    EXPECT_EQ(Engine::FindFirstObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a.GetTransform());
    a.GetTransform().Position({1, 2, 3});
    a.GetTransform().LocalScale({2, 2, 2});
    b.GetTransform().LocalPosition({1, 0, 0});
    // World x is the parent's 1 plus the local 1 scaled by 2, which gives 3.
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 3.0f);
    b.GetTransform().SetParent(nullptr);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 3.0f);
    // Detaching keeps the world pose by folding the parent's scale into the local one: 2 × 1 = 2.
    EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, 2.0f);
    b.GetTransform().SetParent(&a.GetTransform());
    Engine::LogCapture log;
    // b is a child of a at this point, so this would close a loop. The call logs one error and
    // leaves both links as they were.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    EXPECT_EQ(a.GetTransform().Find("b"), &b.GetTransform());
}

}  // namespace

namespace {

class QuitListener : public Engine::Component {
public:
    int quits = 0;
    int focusChanges = 0;

protected:
    void OnApplicationQuit() override { ++quits; }
    // Ignores the argument, so gaining and losing focus both count.
    void OnApplicationFocus(bool) override { ++focusChanges; }
};

class QuitTest : public Testing::EngineTest {};

TEST_F(QuitTest, QuitAndFocusReachComponentsCreatedSinceTheLastFrame) {
    auto& early = Engine::SceneObject::Create("early").AddComponent<QuitListener>();
    app.Frame();
    // No frame runs between this creation and the notices, so late is reached before it has ever
    // been started.
    auto& late = Engine::SceneObject::Create("late").AddComponent<QuitListener>();
    app.Focus(false);
    app.Quit();
    app.Quit();  // once only
    EXPECT_EQ(early.quits, 1);
    EXPECT_EQ(late.quits, 1);
    EXPECT_EQ(late.focusChanges, 1);
    EXPECT_TRUE(app.IsQuitting());
}

}  // namespace
