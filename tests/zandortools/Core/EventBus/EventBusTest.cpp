/*
 * Checks an event hub that is reached through static calls and holds one event object per action
 * class. A test fetches an event by its class, adds listeners to it and invokes it, then compares
 * the journal the listeners wrote or the log the hub produced. The hub outlives a single test, so
 * the fixture empties it before and after each one. The last test also shows the hub being reset
 * when an application ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "zandortools/Core/DesignPatterns/EventBus.h"

namespace EventBusTests {

using ZandorTools::Core::DesignPatterns::EventBus;

struct OnStart : EventBus::EventBusAction<> {};
struct OnScore : EventBus::EventBusAction<int> {};
// Must not be bound through its template type by any test: the hub remembers such classes even
// after Clear, and the test that expects binding by identity to fail relies on this one being
// unknown.
struct NeverBound : EventBus::EventBusAction<> {};
struct BoundFirst : EventBus::EventBusAction<> {};

// Nested to check that the logged type name includes the enclosing struct, joined by dots.
struct PrefabLevelExample {
    struct OnFinish : EventBus::EventBusAction<> {};
};

// Records every call in one shared journal, so tests can assert the order of calls.
struct Recorder {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void Hit() { journal->push_back(name); }
    void Other() { journal->push_back(name + ".other"); }
    void Score(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    void Peek() const { journal->push_back(name + ".peek"); }
};

// A component, unlike Recorder, so its life ends with its scene object and the bus can be tested
// with a listener that has been destroyed.
class Listener : public Engine::Component {
public:
    int calls = 0;
    void Hit() { ++calls; }
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { EventBus::Clear(); }
    // Runs while the journal and recorders still exist, so no listener pointing at them stays in
    // the hub after they are gone.
    void TearDown() override { EventBus::Clear(); }

    // Declared before the recorders, which store its address.
    std::vector<std::string> journal;
    Recorder a{&journal, "a"};
    Recorder b{&journal, "b"};
};

TEST_F(EventBusTest, GetReturnsOneInstancePerClass) {
    OnStart* first = EventBus::Get<OnStart>();
    OnStart* second = EventBus::Get<OnStart>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(&EventBus::Hub(), &EventBus::Hub());
    // The two events have unrelated types, so both are cast to void pointers to compare their
    // addresses.
    EXPECT_NE(static_cast<void*>(EventBus::Get<OnScore>()), static_cast<void*>(first));

    first->AddListener(&a, &Recorder::Hit);
    // Invoking through the second pointer reaches a listener added through the first, so both
    // share one listener list.
    second->Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    EXPECT_EQ(EventBus::Hub().Count(), 2U);
}

TEST_F(EventBusTest, InvokeCallsListenersInOrderWithTheArgument) {
    OnScore& score = *EventBus::Get<OnScore>();
    score.AddListener(&a, &Recorder::Score);
    // Placed between two object listeners to show that both kinds share one order instead of being
    // called in separate groups.
    score.AddListener([this](int value) { journal.push_back("lambda:" + std::to_string(value)); });
    score.AddListener(&b, &Recorder::Score);
    score.Invoke(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "lambda:7", "b:7"}));
}

TEST_F(EventBusTest, InvokeWithoutListenersDoesNothing) {
    Engine::LogCapture log;
    EventBus::Get<OnStart>()->Invoke();
    EventBus::Get<OnScore>()->Invoke(3);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventBusTest, ListenerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
    OnStart& start = *EventBus::Get<OnStart>();
    start.AddListener(&a, &Recorder::Hit);
    start.AddListener([this] { journal.push_back("lambda"); });
    start.AddListener(&a, &Recorder::Hit);
    start.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "lambda", "a"}));

    // The last occurrence goes: the first "a" still runs before the lambda.
    EXPECT_TRUE(start.RemoveListener(&a, &Recorder::Hit));
    journal.clear();
    start.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "lambda"}));

    // The list goes from a, lambda, a to a, lambda and then to the lambda alone. A further removal
    // finds no match and returns false, leaving a count of 1.
    EXPECT_TRUE(start.RemoveListener(&a, &Recorder::Hit));
    EXPECT_FALSE(start.RemoveListener(&a, &Recorder::Hit));
    EXPECT_EQ(start.ListenerCount(), 1U);
}

TEST_F(EventBusTest, RemoveListenerNeedsTheSameTargetAndOperation) {
    OnStart& start = *EventBus::Get<OnStart>();
    start.AddListener(&a, &Recorder::Hit);
    start.AddListener(&b, &Recorder::Hit);
    start.AddListener(&a, &Recorder::Other);
    start.AddListener(&a, &Recorder::Peek);

    // Both halves of the pair are registered, but not together: b has only Hit, and Other belongs
    // to a. Nothing is removed.
    EXPECT_FALSE(start.RemoveListener(&b, &Recorder::Other));
    EXPECT_TRUE(start.RemoveListener(&b, &Recorder::Hit));
    // A const pointer to the same object still matches the listener that was added through a
    // non-const one.
    EXPECT_TRUE(start.RemoveListener(static_cast<const Recorder*>(&a), &Recorder::Peek));
    start.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.other"}));
}

TEST_F(EventBusTest, LambdasAreRemovedByTokenAndRemoveAllEmptiesTheList) {
    OnScore& score = *EventBus::Get<OnScore>();
    const Engine::ListenerToken first =
        score.AddListener([this](int v) { journal.push_back("first:" + std::to_string(v)); });
    score.AddListener([this](int v) { journal.push_back("second:" + std::to_string(v)); });
    EXPECT_TRUE(score.RemoveListener(first));
    // A token works once; using it again reports false and leaves the second lambda in place.
    EXPECT_FALSE(score.RemoveListener(first));
    score.Invoke(1);
    EXPECT_EQ(journal, std::vector<std::string>{"second:1"});

    score.AddListener(&a, &Recorder::Score);
    // Removes the remaining lambda, for which no token was kept, together with the object
    // listener.
    score.RemoveAllListener();
    journal.clear();
    score.Invoke(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(score.ListenerCount(), 0U);
}

TEST_F(EventBusTest, BindingARegisteredClassLogsOnceAndKeepsTheFirstInstance) {
    PrefabLevelExample::OnFinish* registered = EventBus::Get<PrefabLevelExample::OnFinish>();
    registered->AddListener(&a, &Recorder::Hit);

    Engine::LogCapture log;
    // A repeated bind returns the existing event instead of replacing it, so the listener added
    // above is kept.
    EXPECT_EQ(EventBus::Hub().Bind<PrefabLevelExample::OnFinish>(), registered);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"EventBusAction already registered for type "
                                       "EventBusTests.PrefabLevelExample.OnFinish"});
    log.Clear();
    // Registers OnStart up front, because C++ does not fix which argument of the next check is
    // evaluated first. If Bind ran before Get there, it would find nothing registered and log no
    // duplicate.
    EventBus::Get<OnStart>();
    EXPECT_EQ(EventBus::Hub().Bind(std::type_index(typeid(OnStart))), EventBus::Get<OnStart>());
    const std::vector<Engine::LogEntry> expected = {
        {Engine::LogLevel::Error,
         "EventBusAction already registered for type EventBusTests.OnStart"}};
    EXPECT_EQ(log.Entries(), expected);

    // The listeners of the first instance are the ones that run.
    EventBus::Get<PrefabLevelExample::OnFinish>()->Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(EventBusTest, BindRegistersANewClassAndByIdentityNeedsAKnownClass) {
    Engine::LogCapture log;
    ZandorTools::Core::DesignPatterns::Helpers::BaseEventBusAction* bound =
        EventBus::Hub().Bind<BoundFirst>();
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound, EventBus::Get<BoundFirst>());
    EXPECT_TRUE(log.Entries().empty());

    // A class known from an earlier Bind<T> can be built again from its identity alone.
    EventBus::Clear();
    EXPECT_NE(EventBus::Hub().Bind(std::type_index(typeid(BoundFirst))), nullptr);
    EXPECT_TRUE(EventBus::Hub().IsRegistered(std::type_index(typeid(BoundFirst))));
    EXPECT_TRUE(log.Entries().empty());

    // An identity alone does not tell the hub how to build a class it has never met, so it returns
    // null, logs one error and registers nothing.
    EXPECT_EQ(EventBus::Hub().Bind(std::type_index(typeid(NeverBound))), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    EXPECT_FALSE(EventBus::Hub().IsRegistered(std::type_index(typeid(NeverBound))));
}

TEST_F(EventBusTest, ClearDropsEventsAndTheirListeners) {
    EventBus::Get<OnStart>()->AddListener(&a, &Recorder::Hit);
    EventBus::Clear();
    // Read before the next Get, which would register OnStart again and raise the count to 1.
    EXPECT_EQ(EventBus::Hub().Count(), 0U);
    EXPECT_EQ(EventBus::Get<OnStart>()->ListenerCount(), 0U);
    EventBus::Get<OnStart>()->Invoke();
    EXPECT_TRUE(journal.empty());
}

// The inner block ends the application while the test is still running, so the hub can be examined
// afterwards. The references to the listeners and the event must not be used past that block.
TEST_F(EventBusTest, TheHubGoesWithTheApplicationAndDestroyedListenersAreSkipped) {
    {
        Engine::Application app;
        Listener& alive = Engine::SceneObject::Create("Alive").AddComponent<Listener>();
        Listener& doomed = Engine::SceneObject::Create("Doomed").AddComponent<Listener>();
        OnStart& start = *EventBus::Get<OnStart>();
        start.AddListener(&alive, &Listener::Hit);
        start.AddListener(&doomed, &Listener::Hit);
        Engine::Destroy(doomed.Owner());
        // Destruction is deferred, so a frame has to pass before doomed is really gone; its
        // reference is not used after this.
        app.Frame();
        start.Invoke();
        EXPECT_EQ(alive.calls, 1);
        // The destroyed listener is not merely skipped by Invoke; it no longer counts as
        // registered either.
        EXPECT_EQ(start.ListenerCount(), 1U);
    }
    // The listeners pointed into the application's objects: the hub was reset with it.
    EXPECT_EQ(EventBus::Hub().Count(), 0U);
}

}  // namespace EventBusTests
