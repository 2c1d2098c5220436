/*
 * Checks how events add, call and remove listeners. A listener is either an object with a member
 * function, removed by naming the same pair, or a lambda, removed by the token AddListener
 * returned. The later tests change the list from inside a running Invoke and destroy a listener's
 * object between calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"

namespace {

struct Counter {
    int hits = 0;
    int last = 0;
    void Hit(int value) {
        ++hits;
        last = value;
    }
    // Adding 100 makes a call to the wrong operation stand out in the count.
    void Other(int) { hits += 100; }
};

TEST(Event, PairListenersAreRemovedByTheSamePairLastOneFirst) {
    Engine::Event<int> event;
    Counter a;
    Counter b;
    event.AddListener(&a, &Counter::Hit);
    event.AddListener(&a, &Counter::Hit);
    event.AddListener(&b, &Counter::Hit);
    event.Invoke(7);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(b.last, 7);

    EXPECT_FALSE(event.RemoveListener(&a, &Counter::Other));  // same target, other operation
    EXPECT_FALSE(event.RemoveListener(&b, &Counter::Other));
    EXPECT_TRUE(event.RemoveListener(&a, &Counter::Hit));
    event.Invoke(1);
    // One of the two equal pairs is gone, so the count rises from 2 to 3 and not to 4.
    EXPECT_EQ(a.hits, 3);
    EXPECT_EQ(event.ListenerCount(), 2U);
}

TEST(Event, LambdasAreRemovedByTheirToken) {
    Engine::Event<> event;
    int calls = 0;
    auto first = event.AddListener([&] { ++calls; });
    event.AddListener([&] { calls += 10; });
    EXPECT_TRUE(event.RemoveListener(first));
    // A token works once; using it again finds nothing and reports false.
    EXPECT_FALSE(event.RemoveListener(first));
    event.Invoke();
    EXPECT_EQ(calls, 10);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(calls, 10);
}

TEST(Event, ListenersChangingTheListDuringInvokeAreSafe) {
    Engine::Event<> event;
    std::vector<int> order;
    // Declared before the first lambda, which captures it by reference, and filled in before
    // Invoke reads it.
    Engine::ListenerToken second;
    event.AddListener([&] {
        order.push_back(1);
        event.RemoveListener(second);   // removed before its turn: not called
        for (int i = 0; i < 64; ++i) {  // growth must not move the running callback
            event.AddListener([&] { order.push_back(3); });
        }
    });
    second = event.AddListener([&] { order.push_back(2); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));
    order.clear();
    event.Invoke();
    EXPECT_EQ(order.size(), 1U + 64U);  // the 64 it adds now wait for the next Invoke
}

class Listener : public Engine::Component {
public:
    int calls = 0;
    void OnEvent() { ++calls; }
};

class EventObjectTest : public Testing::EngineTest {};

TEST_F(EventObjectTest, AListenerWhoseObjectDiedIsSkippedAndDropped) {
    Engine::Event<> event;
    auto& listener = Engine::SceneObject::Create("l").AddComponent<Listener>();
    event.AddListener(&listener, &Listener::OnEvent);
    event.Invoke();
    EXPECT_EQ(listener.calls, 1);
    Engine::DestroyImmediate(listener.Owner());
    event.Invoke();  // under the sanitizer, a call here would be a use after free
    // The event's count is read instead of listener.calls, since listener now refers to a
    // destroyed object.
    EXPECT_EQ(event.ListenerCount(), 0U);
}

}  // namespace
