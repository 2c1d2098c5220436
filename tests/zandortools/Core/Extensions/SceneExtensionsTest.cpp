/*
 * Exercises the helpers for transforms, objects, components and game timers on a live scene. The
 * tests build small hierarchies, hold Ref handles to what they destroy, and run a frame so that
 * deferred destruction takes place before the handles are checked. Marker gives typed lookups
 * something to find, while the Stats classes and PartlyCopyable cover the ways a component can
 * take part in value copies. The timer checks rest on the number of frames run, because game time
 * advances with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Core/Extensions/ComponentX.h"
#include "zandortools/Core/Extensions/ObjectX.h"
#include "zandortools/Core/Extensions/SceneObjectX.h"
#include "zandortools/Core/Extensions/TimeX.h"
#include "zandortools/Core/Extensions/TransformX.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using namespace ZandorTools::Core::Extensions;

// Has no CopyFieldsFrom on purpose, so it also stands for components whose values are not carried
// over by a copy.
class Marker : public Engine::Component {
public:
    int value = 0;
};

// Opts in to value copies.
class Stats : public Engine::Component {
public:
    int health = 100;
    std::string label = "default";
    void CopyFieldsFrom(const Stats& other) {
        health = other.health;
        label = other.label;
    }
};

// Inherits a CopyFieldsFrom that knows nothing of armor, so copying through the base class would
// be incomplete. It serves to show that such mixed copies are refused.
class ArmoredStats : public Stats {
public:
    int armor = 0;
};

// Reports a value it could not copy.
class PartlyCopyable : public Engine::Component {
public:
    int copied = 0;
    // Copies its field and still returns false, which separates the two outcomes: the copied data
    // stays, and the caller reports the failure.
    bool CopyFieldsFrom(const PartlyCopyable& other) {
        copied = other.copied;
        return false;
    }
};

// The base fixture supplies app, whose frames drive both destruction and game time in these tests.
class SceneExtensionsTest : public Testing::EngineTest {};

TEST_F(SceneExtensionsTest, GetOnlyChildrenListsDirectChildrenInOrder) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& a = SceneObject::Create("A", &parent.GetTransform());
    SceneObject& b = SceneObject::Create("B", &parent.GetTransform());
    SceneObject& c = SceneObject::Create("C", &parent.GetTransform());
    // A Marker one level too deep, which the typed lookup on Parent must not return.
    SceneObject::Create("Grandchild", &a.GetTransform()).AddComponent<Marker>();
    Marker& onA = a.AddComponent<Marker>();
    Marker& onC = c.AddComponent<Marker>();
    // Inactive children still count as children, so C must appear in both lists below.
    c.SetActive(false);

    EXPECT_EQ(
        TransformX::GetOnlyChildren(parent.GetTransform()),
        (std::vector<Engine::Transform*>{&a.GetTransform(), &b.GetTransform(), &c.GetTransform()}));
    EXPECT_EQ(TransformX::GetOnlyChildrenOfType<Marker>(parent.GetTransform()),
              (std::vector<Marker*>{&onA, &onC}));
    EXPECT_TRUE(TransformX::GetOnlyChildren(b.GetTransform()).empty());
}

TEST_F(SceneExtensionsTest, SafeDestroyChildrenIsDeferredToTheEndOfTheFrame) {
    SceneObject& parent = SceneObject::Create("Parent");
    // Handles are used instead of plain references because they can still be queried after their
    // object has been destroyed.
    Ref<SceneObject> a = SceneObject::Create("A", &parent.GetTransform());
    Ref<SceneObject> b = SceneObject::Create("B", &parent.GetTransform());
    Ref<SceneObject> grandchild = SceneObject::Create("Grandchild", &a->GetTransform());

    TransformX::SafeDestroyChildren(parent.GetTransform(), true);
    // Still there until the frame ends, but already counted as gone.
    EXPECT_TRUE(a);
    EXPECT_FALSE(a.IsAlive());
    // The hierarchy is unchanged until the frame ends, so code running in the same frame still
    // sees both children.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2U);
    app.Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The grandchild was never passed to the helper; it goes because its parent A is destroyed.
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0U);
}

TEST_F(SceneExtensionsTest, SafeDestroyChildrenOfTypeKeepsTheOthers) {
    SceneObject& parent = SceneObject::Create("Parent");
    Ref<SceneObject> marked = SceneObject::Create("Marked", &parent.GetTransform());
    marked->AddComponent<Marker>();
    Ref<SceneObject> plain = SceneObject::Create("Plain", &parent.GetTransform());
    Ref<SceneObject> inactive = SceneObject::Create("Inactive", &parent.GetTransform());
    inactive->AddComponent<Marker>();
    // The typed form must find the Marker on an inactive child too, or hidden children would be
    // left behind.
    inactive->SetActive(false);

    TransformX::SafeDestroyChildrenOfType<Marker>(parent.GetTransform());
    app.Frame();
    EXPECT_FALSE(marked);
    EXPECT_FALSE(inactive);
    // Must stop the test on failure, since the next check dereferences the handle.
    ASSERT_TRUE(plain);
    EXPECT_EQ(TransformX::GetOnlyChildren(parent.GetTransform()),
              (std::vector<Engine::Transform*>{&plain->GetTransform()}));
}

TEST_F(SceneExtensionsTest, SafeDestroyReturnsNoneAndToleratesRepeatsAndNull) {
    SceneObject* object = &SceneObject::Create("Doomed");
    Ref<SceneObject> ref = *object;
    Marker* component = &SceneObject::Create("Holder").AddComponent<Marker>();
    Ref<Marker> componentRef = *component;

    // The returned null is assigned back, so the caller drops its pointer in the same statement
    // that requests the destruction.
    object = ObjectX::SafeDestroy(object, true);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(ref);  // deferred even when forced
    // The object is already waiting to be destroyed, and a second request for it must be harmless.
    EXPECT_EQ(ObjectX::SafeDestroy(ref), Ref<SceneObject>());
    // The cast gives the template a type to deduce, which a bare nullptr would not.
    EXPECT_EQ(ObjectX::SafeDestroy(static_cast<Marker*>(nullptr)), nullptr);
    component = ObjectX::SafeDestroy(component);
    app.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(ObjectX::SafeDestroy(componentRef), Ref<Marker>());  // already gone
}

TEST_F(SceneExtensionsTest, SetLayerAloneOrRecursively) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child", &root.GetTransform());
    SceneObject& grandchild = SceneObject::Create("Grandchild", &child.GetTransform());
    // An inactive child must not cut off the recursion, so both it and the grandchild below have
    // to receive layer 8.
    child.SetActive(false);

    SceneObjectX::SetLayer(root, 5, false);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(child.Layer(), 0);
    SceneObjectX::SetLayer(root, 8, true);
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(child.Layer(), 8);
    EXPECT_EQ(grandchild.Layer(), 8);
}

TEST_F(SceneExtensionsTest, GetOrAddComponentAddsOnlyWhenMissing) {
    SceneObject& object = SceneObject::Create("Object");
    Marker& first = SceneObjectX::GetOrAddComponent<Marker>(object);
    // Marks the first instance. The identity and count checks then show that the second call
    // returned it and added nothing.
    first.value = 7;
    Marker& second = SceneObjectX::GetOrAddComponent<Marker>(object);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1U);
}

TEST_F(SceneExtensionsTest, CopyComponentAddsACopy) {
    SceneObject& source = SceneObject::Create("Source");
    Stats& original = source.AddComponent<Stats>();
    original.health = 42;
    original.label = "boss";
    SceneObject& target = SceneObject::Create("Target");
    Stats& copy = SceneObjectX::CopyComponent(target, original);
    EXPECT_EQ(&copy.Owner(), &target);
    EXPECT_EQ(copy.health, 42);
    EXPECT_EQ(copy.label, "boss");

    // A class without CopyFieldsFrom is added with its own defaults.
    Marker& marker = source.AddComponent<Marker>();
    marker.value = 3;
    // The source's 3 is not carried over; the new Marker on target keeps its initial 0.
    EXPECT_EQ(SceneObjectX::CopyComponent(target, marker).value, 0);
}

TEST_F(SceneExtensionsTest, CopyFieldsOfRequiresExactlyTheSameClass) {
    SceneObject& object = SceneObject::Create("Object");
    Stats& a = object.AddComponent<Stats>();
    Stats& b = object.AddComponent<Stats>();
    ArmoredStats& armored = object.AddComponent<ArmoredStats>();
    Marker& marker = object.AddComponent<Marker>();
    b.health = 5;
    b.label = "b";
    armored.health = 9;

    // Success returns the destination, and null means that nothing was copied.
    EXPECT_EQ(ComponentX::CopyFieldsOf(a, b), &a);
    EXPECT_EQ(a.health, 5);
    EXPECT_EQ(a.label, "b");

    // A subclass is a different class: nothing is copied either way.
    EXPECT_EQ(ComponentX::CopyFieldsOf<Stats>(a, armored), nullptr);
    // Naming Stats explicitly lets these calls compile for other component types, so the mismatch
    // has to be caught from the objects' actual classes at run time.
    EXPECT_EQ(ComponentX::CopyFieldsOf<Stats>(armored, a), nullptr);
    EXPECT_EQ(ComponentX::CopyFieldsOf<Stats>(marker, a), nullptr);
    EXPECT_EQ(a.health, 5);
    EXPECT_EQ(armored.health, 9);

    PartlyCopyable& to = object.AddComponent<PartlyCopyable>();
    PartlyCopyable& from = object.AddComponent<PartlyCopyable>();
    from.copied = 11;
    Engine::LogCapture log;
    // A false result from CopyFieldsFrom is logged once but does not undo the copy or turn the
    // return value into null.
    EXPECT_EQ(ComponentX::CopyFieldsOf(to, from), &to);
    EXPECT_EQ(to.copied, 11);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{std::string(ComponentX::CopyError)});
}

TEST_F(SceneExtensionsTest, FindClosestObjectsOfType) {
    // With no Marker in the scene there is nothing to measure, and the result is null.
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>(glm::vec3(0)), nullptr);

    auto place = [](const char* name, glm::vec3 position) -> Marker& {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().Position(position);
        return object.AddComponent<Marker>();
    };
    Marker& far = place("Far", {10, 0, 0});
    Marker& tieFirst = place("TieFirst", {0, 3, 0});
    // Lies exactly as far from the origin as TieFirst, 3 units, so the query below also settles
    // that the earlier one wins a tie.
    Marker& tieSecond = place("TieSecond", {0, -3, 0});
    Marker& hidden = place("Hidden", {0, 0.5f, 0});
    hidden.Owner().SetActive(false);
    Marker& doomed = place("Doomed", {0, 0.1f, 0});
    // Doomed at 0.1 and Hidden at 0.5 are the nearest two, but objects that are inactive or
    // awaiting destruction must be skipped.
    Engine::Destroy(doomed.Owner());

    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>(glm::vec3(0)), &tieFirst);
    // From here TieSecond is 1 unit away and TieFirst is 5, so creation order plays no part.
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>(glm::vec3(0, -2, 0)), &tieSecond);
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>(glm::vec3(8, 0, 0)), &far);

    // Positions are world positions: a child counts where its parent puts it.
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().Position({0, 0, 100});
    SceneObject& nested = SceneObject::Create("Nested", &holder.GetTransform());
    nested.GetTransform().LocalPosition({0, 0, 1});
    Marker& nestedMarker = nested.AddComponent<Marker>();
    // Nested sits at world (0, 0, 101), the holder's 100 plus its own 1, which is 2 units from the
    // query point.
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>(glm::vec3(0, 0, 99)), &nestedMarker);
}

TEST_F(SceneExtensionsTest, TimeXFollowsGameTime) {
    app.RunFrames(60);  // one second of game time on the manual clock
    const double now = Engine::Time::GameTime();
    ASSERT_NEAR(now, 1.0, 1e-6);

    EXPECT_TRUE(TimeX::IsTimeUp(0.0, 0.5));
    // The arguments are a start time and a duration. An elapsed time equal to the duration already
    // counts as up.
    EXPECT_TRUE(TimeX::IsTimeUp(0.0, now));
    EXPECT_FALSE(TimeX::IsTimeUp(0.0, 2.0));
    // At game time 1 a timer started at 0.5 has run for 0.5, which is past 0.25 but short of 0.75.
    EXPECT_TRUE(TimeX::IsTimeUp(0.5f, 0.25f));
    EXPECT_FALSE(TimeX::IsTimeUp(0.5f, 0.75f));

    // Progress is elapsed time over duration: 1 / 2 = 0.5 here, and (1 - 0.5) / 2 = 0.25 on the
    // next line.
    EXPECT_NEAR(TimeX::TimeProgression(0.0, 2.0), 0.5f, 1e-5f);
    EXPECT_NEAR(TimeX::TimeProgression(0.5f, 2.0f), 0.25f, 1e-5f);
    // The raw ratio would be 1 / 0.5 = 2, so the result is clamped to 1. A start in the future is
    // clamped to 0 in the same way.
    EXPECT_EQ(TimeX::TimeProgression(0.0, 0.5), 1.0f);
    EXPECT_EQ(TimeX::TimeProgression(5.0, 1.0), 0.0f);  // starts in the future
    // A zero or negative duration counts as finished instead of being divided by.
    EXPECT_EQ(TimeX::TimeProgression(0.0, 0.0), 1.0f);
    EXPECT_EQ(TimeX::TimeProgression(0.0, -1.0), 1.0f);

    // Game time stops with the time scale; so do the timers.
    Engine::Time::TimeScale(0.0f);
    const float before = TimeX::TimeProgression(0.0, 4.0);
    app.RunFrames(30);
    // Exact equality is right here: with game time frozen, both calls work from the same inputs.
    EXPECT_EQ(TimeX::TimeProgression(0.0, 4.0), before);
}

}  // namespace
