/*
 * Pins down the list helpers: end and random access, shuffling, and adding or removing by value.
 * Random results are checked against a separate RandomSource started from the same seed, so the
 * tests fix the exact number and order of draws as well as the outcome. Seeded calls must depend
 * on the seed alone and leave the process-wide source untouched, while unseeded calls must advance
 * it. Empty lists give a default value, or -1 for an index, and log an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "zandortools/Core/Extensions/ListX.h"

namespace {

using Engine::LogLevel;
using ZandorTools::Core::Extensions::ListX;

const std::string kEmptyError(ListX::EmptyListError);

TEST(ListX, FirstAndLastItem) {
    const std::vector<std::string> list = {"a", "b", "c"};
    EXPECT_EQ(ListX::FirstItem(list), "a");
    EXPECT_EQ(ListX::LastItem(list), "c");

    Engine::LogCapture log;
    const std::vector<int> empty;
    // An empty list has no element to return, so the caller gets the type's default value, here 0,
    // and one error per call.
    EXPECT_EQ(ListX::FirstItem(empty), 0);
    EXPECT_EQ(ListX::LastItem(empty), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
}

TEST(ListX, EmptyListRandomAccessLogsAndReturnsDefaults) {
    Engine::LogCapture log;
    const std::vector<std::string> empty;
    EXPECT_EQ(ListX::RandomIndex(empty), -1);
    EXPECT_EQ(ListX::RandomIndex(empty, 3), -1);
    EXPECT_EQ(ListX::RandomItem(empty), "");
    EXPECT_EQ(ListX::RandomItem(empty, 3), "");
    EXPECT_EQ(ListX::ShuffleRandomItem(empty, 3), "");
    // Five calls must log exactly five errors, so an overload that forwards to another must not
    // report the same empty list twice.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>(5, kEmptyError));
}

TEST(ListX, SeededRandomIndexIsRepeatableAndLeavesTheGlobalSourceAlone) {
    const std::vector<int> list = {10, 20, 30, 40, 50};
    Engine::Random::InitState(1);
    // This snapshot is compared after the loop to prove that seeded calls never draw from the
    // shared generator.
    const Engine::RandomState before = Engine::Random::State();
    std::set<int> seen;
    for (int seed = -50; seed < 50; ++seed) {
        const int index = ListX::RandomIndex(list, seed);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        EXPECT_EQ(ListX::RandomIndex(list, seed), index);
        // RandomItem must pick through the same index as RandomIndex, so that the two agree for a
        // given seed.
        EXPECT_EQ(ListX::RandomItem(list, seed), list[static_cast<size_t>(index)]);
        seen.insert(index);
    }
    // A hundred seeds, half of them negative, must between them reach all five positions.
    EXPECT_EQ(seen.size(), 5U);
    EXPECT_EQ(Engine::Random::State(), before);
}

TEST(ListX, UnseededFormsDrawFromTheProcessWideSource) {
    const std::vector<int> list = {10, 20, 30, 40, 50, 60, 70};
    Engine::Random::InitState(42);
    // Starts in the same state as the global source and is drawn from in step with it. One extra
    // or missing draw in any unseeded helper would shift the later comparisons.
    Engine::RandomSource reference(42);
    for (int i = 0; i < 20; ++i) {
        // The upper bound of Range is exclusive, so 0 to 7 covers the indices 0 to 6.
        EXPECT_EQ(ListX::RandomIndex(list), reference.Range(0, 7));
        EXPECT_EQ(ListX::RandomItem(list), list[static_cast<size_t>(reference.Range(0, 7))]);
    }
    std::vector<int> shuffled = list;
    std::vector<int> expected = list;
    ListX::Shuffle(shuffled);
    ListX::Shuffle(expected, reference);
    EXPECT_EQ(shuffled, expected);
}

TEST(ListX, ShuffleIsFisherYatesFromTheEnd) {
    std::vector<int> list(10);
    for (int i = 0; i < 10; ++i) {
        list[static_cast<size_t>(i)] = i;
    }
    std::vector<int> expected = list;
    Engine::RandomSource source(7);
    // Stops at 1 because swapping index 0 with itself changes nothing, which also keeps the
    // unsigned counter from wrapping below zero. Ten elements take nine draws, the first from 0 to
    // 9 and the last from 0 to 1.
    for (size_t i = expected.size() - 1; i >= 1; --i) {
        const auto j = static_cast<size_t>(source.Range(0, static_cast<int>(i) + 1));
        std::swap(expected[i], expected[j]);
    }
    ListX::Shuffle(list, 7);
    EXPECT_EQ(list, expected);

    std::vector<int> again(10);
    for (int i = 0; i < 10; ++i) {
        again[static_cast<size_t>(i)] = i;
    }
    ListX::Shuffle(again, 7);
    EXPECT_EQ(again, list);

    // Lists with fewer than two elements have nothing to swap. The empty case matters because
    // size() - 1 wraps to a huge unsigned value.
    std::vector<int> single = {5};
    ListX::Shuffle(single, 1);
    EXPECT_EQ(single, std::vector<int>{5});
    std::vector<int> none;
    ListX::Shuffle(none, 1);
    EXPECT_TRUE(none.empty());
}

TEST(ListX, SeededShufflesAreUniformOverPermutations) {
    std::map<std::vector<int>, int> counts;
    const int runs = 6000;
    for (int seed = 0; seed < runs; ++seed) {
        std::vector<int> list = {1, 2, 3};
        ListX::Shuffle(list, seed);
        ++counts[list];
    }
    // Three elements have 3! = 6 orders, and each must turn up before its count is compared.
    ASSERT_EQ(counts.size(), 6U);
    for (const auto& [order, count] : counts) {
        // An even spread gives 6000 / 6 = 1000 per order, with 100 either way allowed. The seeds
        // are fixed, so the counts do not vary between runs.
        EXPECT_NEAR(count, runs / 6, 100);
    }
}

TEST(ListX, ShuffleRandomItemWalksOneOrderPerCountSeeds) {
    const std::vector<std::string> list = {"a", "b", "c", "d"};
    // Negative blocks check that the seed is split by rounding down. With four elements, seed -5
    // is block -2, step 3, whereas truncating division would put it in block -1.
    for (int block = -2; block <= 2; ++block) {
        std::vector<std::string> order = list;
        ListX::Shuffle(order, block);
        std::vector<std::string> walked;
        for (int k = 0; k < 4; ++k) {
            walked.push_back(ListX::ShuffleRandomItem(list, block * 4 + k));
        }
        // Seeds 4b .. 4b + 3 give the order shuffled with seed b: every element once.
        EXPECT_EQ(walked, order) << "block " << block;
        // The input is already in sorted order, so sorting the walk must give it back if no
        // element was repeated or skipped.
        std::vector<std::string> sorted = walked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, list);
    }
    // Seed 4 starts a different order than seeds 0..3 (for this list and generator).
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (int k = 0; k < 4; ++k) {
        first.push_back(ListX::ShuffleRandomItem(list, k));
        second.push_back(ListX::ShuffleRandomItem(list, 4 + k));
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"}));  // the input is untouched
}

TEST(ListX, AddIfNotContainsAndRemoveIfContains) {
    std::vector<std::string> list = {"a", "b"};
    EXPECT_FALSE(ListX::AddIfNotContains(list, "a"));
    EXPECT_TRUE(ListX::AddIfNotContains(list, "c"));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
    // Items are tested one at a time against the growing list, so the second "d" finds the first
    // one already added.
    ListX::AddIfNotContains(list, std::vector<std::string>{"c", "d", "d", "e"});
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    std::vector<int> numbers = {1, 2, 1, 3};
    EXPECT_TRUE(ListX::RemoveIfContains(numbers, 1));
    EXPECT_EQ(numbers, (std::vector<int>{2, 1, 3}));  // only the first equal element goes
    EXPECT_FALSE(ListX::RemoveIfContains(numbers, 9));
    // Each entry removes at most one match: the first 1 takes the remaining 1, the second finds
    // nothing, and 3 goes last.
    ListX::RemoveIfContains(numbers, std::vector<int>{1, 1, 3});
    EXPECT_EQ(numbers, (std::vector<int>{2}));

    // The list forms read a copy, so a list may be passed as its own argument.
    std::vector<int> self = {4, 5};
    ListX::AddIfNotContains(self, self);
    EXPECT_EQ(self, (std::vector<int>{4, 5}));
    ListX::RemoveIfContains(self, self);
    EXPECT_TRUE(self.empty());
}

}  // namespace
