/*
 * Runs one test body over five event lists and checks that listeners are called in order, can be
 * removed singly and can all be cleared. Compile-time checks pin the argument type of each list,
 * and Sample supplies two values of that type. A lambda and an object-and-method pair write into
 * one shared journal of strings, so comparing it after an Invoke shows who was called, in what
 * order and with what.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "zandortools/Core/Events/ChestroomDidCloseEvent.h"
#include "zandortools/Core/Events/ClickAfterRewardedEvent.h"
#include "zandortools/Core/Events/CurrencyManagerBoolEvent.h"
#include "zandortools/Core/Events/DidCollectEvent.h"
#include "zandortools/Core/Events/MoneyChestOpenEvent.h"

namespace {

using namespace ZandorTools::Core::Events;

// A changed argument type stops the build here; Sample's Value has to agree with these bases.
static_assert(std::is_base_of_v<Engine::Event<bool>, ClickAfterRewardedEvent>);
static_assert(std::is_base_of_v<Engine::Event<int>, DidCollectEvent>);
static_assert(std::is_base_of_v<Engine::Event<bool>, CurrencyManagerBoolEvent>);
static_assert(std::is_base_of_v<Engine::Event<bool>, ChestroomDidCloseEvent>);
static_assert(std::is_base_of_v<Engine::Event<int>, MoneyChestOpenEvent>);

// What each list carries, and two values of it.
template <class E>
struct Sample;
template <>
struct Sample<ClickAfterRewardedEvent> {
    using Value = bool;
    static constexpr bool first = true;
    static constexpr bool second = false;
};
// Lists with the same argument type inherit one set of values.
template <>
struct Sample<CurrencyManagerBoolEvent> : Sample<ClickAfterRewardedEvent> {};
template <>
struct Sample<ChestroomDidCloseEvent> : Sample<ClickAfterRewardedEvent> {};
template <>
struct Sample<DidCollectEvent> {
    using Value = int;
    // The two values differ, so an Invoke that passed on an earlier argument would fail the second
    // comparison.
    static constexpr int first = 250;
    static constexpr int second = -3;
};
template <>
struct Sample<MoneyChestOpenEvent> : Sample<DidCollectEvent> {};

template <class E>
class EventListTest : public ::testing::Test {};

using Lists = ::testing::Types<ClickAfterRewardedEvent, DidCollectEvent, CurrencyManagerBoolEvent,
                               ChestroomDidCloseEvent, MoneyChestOpenEvent>;
TYPED_TEST_SUITE(EventListTest, Lists);

template <class V>
struct Listener {
    // Not owned, and Heard uses it unchecked: set it before the first Invoke and keep the journal
    // alive as long as the listener.
    std::vector<std::string>* journal = nullptr;
    void Heard(V value) { journal->push_back("pair:" + std::to_string(value)); }
};

// Each list calls its listeners in order with its one argument; a pair is removed by naming it
// again; RemoveAllListeners empties it.
TYPED_TEST(EventListTest, CallsItsListenersWithItsArgument) {
    using Value = typename Sample<TypeParam>::Value;
    std::vector<std::string> journal;
    Listener<Value> listener{&journal};
    TypeParam list;
    list.AddListener([&](Value value) { journal.push_back("lambda:" + std::to_string(value)); });
    list.AddListener(&listener, &Listener<Value>::Heard);
    list.Invoke(Sample<TypeParam>::first);
    const std::string first = std::to_string(Sample<TypeParam>::first);
    // For DidCollectEvent this is "lambda:250", "pair:250"; a bool true prints as "1".
    EXPECT_EQ(journal, (std::vector<std::string>{"lambda:" + first, "pair:" + first}));

    journal.clear();
    EXPECT_TRUE(list.RemoveListener(&listener, &Listener<Value>::Heard));
    list.Invoke(Sample<TypeParam>::second);
    // The lambda's entry alone proves that removing the pair left the other listener in place.
    EXPECT_EQ(journal,
              std::vector<std::string>{"lambda:" + std::to_string(Sample<TypeParam>::second)});

    list.RemoveAllListeners();
    journal.clear();
    list.Invoke(Sample<TypeParam>::first);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
