/*
 * Tests singletons that register themselves on creation, and three components built on them.
 * Instance() only reports what exists: the newest object replaces the previous one, and destroying
 * it leaves no instance. The updater relays frame, physics and late updates to listeners, so
 * objects outside the scene can run on the engine's loop. Device shows the defaults and the values
 * derived from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Core/AppInfo/AppVersion.h"
#include "zandortools/Core/AppInfo/Device.h"
#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "zandortools/Core/DesignPatterns/StateMachineUpdater.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using ZandorTools::Core::AppInfo::AppVersion;
using ZandorTools::Core::AppInfo::Device;
using ZandorTools::Core::DesignPatterns::SingletonAutoInitialize;
using ZandorTools::Core::DesignPatterns::StateMachineUpdater;

// The smallest possible singleton: a class passes itself as the template argument to get its own
// instance slot.
class Clockwork : public SingletonAutoInitialize<Clockwork> {};

// The argument-free specialisation is a common base, so code can recognise singletons of different
// types through it.
static_assert(std::is_base_of_v<SingletonAutoInitialize<>, Clockwork>);
static_assert(std::is_base_of_v<SingletonAutoInitialize<>, StateMachineUpdater>);
// Checked at compile time: the shared order of -1100 must be inherited unchanged by each of these
// types.
static_assert(Clockwork::ExecutionOrder == -1100 && AppVersion::ExecutionOrder == -1100 &&
              Device::ExecutionOrder == -1100 && StateMachineUpdater::ExecutionOrder == -1100);

using SingletonAutoInitializeTest = Testing::EngineTest;

TEST_F(SingletonAutoInitializeTest, InstanceIsTheLastCreatedAndNothingIsEverCreatedByReading) {
    EXPECT_EQ(Clockwork::Instance(), nullptr);
    EXPECT_EQ(app.Scenes().ActiveScene(), nullptr);  // reading made no object, not even a scene

    // A Ref can still be asked whether its object lives after destruction, which the checks below
    // depend on.
    Ref<Clockwork> first = SceneObject::Create("First").AddComponent<Clockwork>();
    EXPECT_EQ(Clockwork::Instance(), first.Get());
    EXPECT_EQ(first->Order(), -1100);
    Ref<Clockwork> second = SceneObject::Create("Second").AddComponent<Clockwork>();
    // The lower-case accessor must report the same newest object.
    EXPECT_EQ(Clockwork::instance(), second.Get());
    EXPECT_TRUE(first.IsAlive());  // no duplicate handling: both live on

    Engine::Destroy(second->Owner());
    // The frame lets the destruction take effect before the instance is read.
    Frames(1);
    EXPECT_EQ(Clockwork::Instance(), nullptr);  // not re-created, and the first is not restored
    EXPECT_TRUE(first.IsAlive());
}

class StateMachineUpdaterTest : public Testing::EngineTest {
protected:
    StateMachineUpdaterTest()
        : updater(SceneObject::Create("Updater").AddComponent<StateMachineUpdater>()) {
        // A frame of 0.04 s holds two physics steps of 0.02 s, which makes the expected call order
        // exact.
        Clock().FrameStep(0.04);  // two physics steps per frame
    }

    StateMachineUpdater& updater;
    std::vector<std::string> calls;
};

TEST_F(StateMachineUpdaterTest, RelaysEveryFrameEveryStepAndAfterEveryFrame) {
    EXPECT_EQ(StateMachineUpdater::Instance(), &updater);
    updater.OnUpdate().AddListener([this] { calls.push_back("Update"); });
    updater.OnFixedUpdate().AddListener([this] { calls.push_back("Fixed"); });
    updater.OnLateUpdate().AddListener([this] { calls.push_back("Late"); });
    Frames(2);
    // Within a frame the physics steps come first, then the update, then the late update; the
    // second frame repeats the pattern.
    EXPECT_EQ(calls, (std::vector<std::string>{"Fixed", "Fixed", "Update", "Late", "Fixed", "Fixed",
                                               "Update", "Late"}));
}

TEST_F(StateMachineUpdaterTest, RemovedListenersAndDestroyedTargetsAreNotCalled) {
    // Derives from Component so that the event can tell when its target has been destroyed, which
    // a plain lambda capture cannot offer.
    struct Listener : Engine::Component {
        int heard = 0;
        void Heard() { ++heard; }
    };
    int lambdaCalls = 0;
    Engine::ListenerToken token = updater.OnUpdate().AddListener([&lambdaCalls] { ++lambdaCalls; });
    SceneObject& listenerObject = SceneObject::Create("Listener");
    Listener& listener = listenerObject.AddComponent<Listener>();
    updater.OnLateUpdate().AddListener(&listener, &Listener::Heard);
    Frames(1);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(listener.heard, 1);

    // Two ways for a listener to end: the lambda is removed by its token, while the component's
    // pair is left in place and ends with its object.
    updater.OnUpdate().RemoveListener(token);
    Engine::Destroy(listenerObject);
    Frames(2);  // once deleted, the pair is dropped rather than called
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_FALSE(updater.OnUpdate().HasListeners());
}

TEST_F(SingletonAutoInitializeTest, DeviceHasDesktopDefaultsAndCanDescribeAnotherDevice) {
    Device& device = SceneObject::Create("Device").AddComponent<Device>();
    EXPECT_EQ(Device::Instance(), &device);
    EXPECT_FALSE(device.IsTablet());
    // Density is the dpi divided by 160, so the default gives 1 and the 320 set below gives 2.
    EXPECT_FLOAT_EQ(device.Dpi(), 160.0f);
    EXPECT_FLOAT_EQ(device.ScreenDensity(), 1.0f);
    EXPECT_GT(device.ScreenHeight(), device.ScreenWidth());
    EXPECT_EQ(device.Orientation(), ZandorTools::Core::AppInfo::ScreenOrientation::Portrait);

    device.IsTablet(true);
    device.Dpi(320.0f);
    EXPECT_TRUE(device.IsTablet());
    EXPECT_FLOAT_EQ(device.ScreenDensity(), 2.0f);
}

}  // namespace
