/*
 * Checks how four kinds of level sequence turn an unbounded level index into a level asset. An
 * index past the end is folded back into a replayed range, or shared out among loops and their
 * steps, and the expected asset is compared by address. The small parts, Fold, World,
 * ShuffleOrdered, Step and Loop, are tested beside the sequences built from them. Negative indices
 * are where the kinds differ: null for the plain loop, the hub with a hub, the default level by
 * world, and a raised index for loops with steps. A last test covers the listing of scene levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndHub.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndStep.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"
#include "zandortools/LevelManager/PrefabLevelData.h"
#include "zandortools/LevelManager/SceneLevelData.h"

namespace {

using ZandorTools::LevelManager::LevelData;
using ZandorTools::LevelManager::PrefabLevelData;
using ZandorTools::LevelManager::SceneLevelData;
using namespace ZandorTools::LevelManager::Levels::LevelSequences;

// Level-data assets "0", "1", … (no content: sequences only hand them out).
class Levels {
public:
    // Each asset has its own heap allocation, so its address stays fixed while the vector grows.
    // Sequences keep raw pointers to these assets, so a Levels object must outlive the use of any
    // sequence filled from it.
    explicit Levels(int count) {
        for (int i = 0; i < count; ++i) {
            owned_.push_back(std::make_unique<PrefabLevelData>(std::to_string(i)));
        }
    }
    // There is no bounds check, so i must lie in [0, count) as given to the constructor. Expected
    // values that come from a formula, such as the INT_MAX cases, must respect this too.
    const LevelData* operator[](int i) const { return owned_[static_cast<size_t>(i)].get(); }
    // Returns the assets first … first + count − 1 as non-owning pointers, so Range(10, 10) gives
    // "10" … "19". The whole span must exist.
    std::vector<const LevelData*> Range(int first, int count) const {
        std::vector<const LevelData*> out;
        for (int i = first; i < first + count; ++i) {
            out.push_back((*this)[i]);
        }
        return out;
    }

private:
    std::vector<std::unique_ptr<PrefabLevelData>> owned_;
};

// --- Folding -------------------------------------------------------------------------------

struct FoldCase {
    int index;
    int levelCount;
    int resetIndex;
    int expected;
    // GoogleTest finds this friend through argument-dependent lookup and uses it to print the
    // parameter. Without it a failing case would be shown as raw bytes.
    friend void PrintTo(const FoldCase& c, std::ostream* out) {
        *out << "index=" << c.index << " "
             << "levelCount=" << c.levelCount << " "
             << "resetIndex=" << c.resetIndex << " "
             << "expected=" << c.expected;
    }
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, FoldsPastTheEndIntoTheLoop) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(LevelSequence::Fold(c.index, c.levelCount, c.resetIndex), c.expected)
        << c.index << " of " << c.levelCount << " reset " << c.resetIndex;
}

// Past the end, the expected index is reset + (index − count) % (count − reset). For 49 of 40 with
// reset 10 that is 10 + 9 % 30 = 19. INT_MAX leaves a remainder of 27 and so gives 37. A reset
// clamped to the last level leaves a loop of length one, which is why 9 of 5 with reset 5 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldTest,
    ::testing::Values(
        // 40 levels, reset 10: levels 10 … 39 replay forever.
        FoldCase{0, 40, 10, 0}, FoldCase{39, 40, 10, 39}, FoldCase{40, 40, 10, 10},
        FoldCase{49, 40, 10, 19}, FoldCase{69, 40, 10, 39}, FoldCase{70, 40, 10, 10},
        FoldCase{INT_MAX, 40, 10, 10 + (INT_MAX - 40) % 30},
        // Reset 0 replays everything; reset at the last level replays the last level.
        FoldCase{12, 5, 0, 2}, FoldCase{7, 5, 4, 4},
        // Below the end, negative indices included, nothing changes; so without levels.
        FoldCase{-1, 40, 10, -1}, FoldCase{INT_MIN, 40, 10, INT_MIN}, FoldCase{5, 0, 0, 5},
        FoldCase{-3, 0, 0, -3},
        // Reset indices out of range are taken as the nearest end of [0, count).
        FoldCase{5, 5, 7, 4}, FoldCase{9, 5, 5, 4}, FoldCase{5, 5, -3, 0}, FoldCase{7, 5, -3, 2}));

// --- By world ------------------------------------------------------------------------------

// Worlds of 10, 10 and 20 levels (levels "0" … "39" in order), reset index 10.
class LevelSequenceByWorldTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the tests may change worlds, reset index
    // and default freely. The 41st asset, levels[40], belongs to no world, which makes a fallback
    // to the default distinguishable from any regular answer.
    LevelSequenceByWorldTest() : levels(41) {
        int first = 0;
        for (int count : {10, 10, 20}) {
            World world;
            world.m_levels = levels.Range(first, count);
            world.worldName = "World";
            // The size is read before the push, so the names run from "World0" to "World2" and
            // match the positions in m_worlds.
            world.worldName.append(std::to_string(sequence.m_worlds.size()));
            sequence.m_worlds.push_back(world);
            first += count;
        }
        // Index 10 is the first level of the second world, so the first world plays once and the
        // other two repeat as a loop of 30 levels.
        sequence.m_resetIndex = 10;
        sequence.m_defaultlevel = levels[40];
    }

    // Declared before the sequence, so it is destroyed after it and the sequence's raw pointers
    // never dangle.
    Levels levels;
    LevelSequenceByWorld sequence;
};

struct WorldCase {
    int index;
    int worldIndex;
    int levelId;  // the level asset answered: its position in the flattened worlds
    friend void PrintTo(const WorldCase& c, std::ostream* out) {
        *out << "index=" << c.index << " "
             << "worldIndex=" << c.worldIndex << " "
             << "levelId=" << c.levelId;
    }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one inherited from the fixture.
class LevelSequenceByWorldLookupTest : public LevelSequenceByWorldTest,
                                       public ::testing::WithParamInterface<WorldCase> {};

TEST_P(LevelSequenceByWorldLookupTest, MapsTheIndexToItsWorldAndLevel) {
    const WorldCase& c = GetParam();
    EXPECT_EQ(sequence.GetWorldIndex(c.index), c.worldIndex);
    World* world = sequence.GetWorld(c.index);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_EQ(world, &sequence.m_worlds[static_cast<size_t>(c.worldIndex)]);
    EXPECT_EQ(sequence.GetLevel(c.index), levels[c.levelId]);
    // World::GetLevel takes the folded index of the whole sequence, not a position within the
    // world. Index 45 folds to 15, and the world starting at 10 answers with its entry 5. It
    // relies on the start index that the lookups above have set.
    EXPECT_EQ(world->GetLevel(sequence.GetLoopIndex(c.index)), levels[c.levelId]);
    EXPECT_EQ(world->StartIndex() + world->LocalIndex(sequence.GetLoopIndex(c.index)), c.levelId);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSequenceByWorldLookupTest,
                         ::testing::Values(WorldCase{0, 0, 0}, WorldCase{9, 0, 9},
                                           WorldCase{10, 1, 10}, WorldCase{19, 1, 19},
                                           WorldCase{20, 2, 20}, WorldCase{25, 2, 25},
                                           WorldCase{39, 2, 39}, WorldCase{40, 1, 10},
                                           WorldCase{45, 1, 15}, WorldCase{59, 2, 29},
                                           WorldCase{70, 1, 10},
                                           WorldCase{INT_MAX, 2, 10 + (INT_MAX - 40) % 30}));

// Spells out the folding with hand-picked indices: 40 folds to 10, the first level of the second
// world, and 45 to 15, its sixth.
TEST_F(LevelSequenceByWorldTest, TheLoopingExamplesHold) {
    EXPECT_EQ(sequence.GetLevelCount(), 40);
    EXPECT_EQ(sequence.GetLevel(25), sequence.m_worlds[2].m_levels[5]);
    EXPECT_EQ(sequence.GetLevel(40), sequence.GetLevel(10));
    EXPECT_EQ(sequence.GetLevel(40), sequence.m_worlds[1].m_levels[0]);
    EXPECT_EQ(sequence.GetLevel(45), sequence.m_worlds[1].m_levels[5]);
    EXPECT_EQ(sequence.GetLoopIndex(40), 10);
    World* world = sequence.GetWorld(40);
    ASSERT_EQ(world, &sequence.m_worlds[1]);
    EXPECT_EQ(world->StartIndex(), 10);
    EXPECT_EQ(world->LocalIndex(10), 0);
    EXPECT_EQ(world->worldName, "World1");
}

// Start indices are written as a side effect of a lookup, which walks the worlds in order and
// stops at the match. Code that reads StartIndex() or LocalIndex() must therefore look the world
// up first.
TEST_F(LevelSequenceByWorldTest, ALookupSetsTheStartIndicesUpToTheWorldItFinds) {
    for (World& world : sequence.m_worlds) {
        // −7 is a marker: a start index is a sum of level counts and cannot be negative, so a
        // surviving −7 proves that the lookup did not touch that world.
        world.SetStartIndex(-7);
    }
    sequence.GetWorldIndex(12);
    EXPECT_EQ(sequence.m_worlds[0].StartIndex(), 0);
    EXPECT_EQ(sequence.m_worlds[1].StartIndex(), 10);
    // Index 12 is found in the second world, so the third keeps its marker until the lookup of 30
    // reaches it.
    EXPECT_EQ(sequence.m_worlds[2].StartIndex(), -7);
    sequence.GetWorldIndex(30);
    EXPECT_EQ(sequence.m_worlds[2].StartIndex(), 20);
}

// Negative indices are not folded. World and level answers part ways here: the first world is
// reported, yet the level is the default and not one of that world's own.
TEST_F(LevelSequenceByWorldTest, ANegativeIndexIsWorldZeroWithTheDefaultLevel) {
    for (int index : {-1, -40, INT_MIN}) {
        EXPECT_EQ(sequence.GetWorldIndex(index), 0) << index;
        EXPECT_EQ(sequence.GetWorld(index), &sequence.m_worlds[0]) << index;
        EXPECT_EQ(sequence.GetLevel(index), levels[40]) << index;
    }
}

TEST_F(LevelSequenceByWorldTest, AResetIndexPastTheEndReplaysTheLastLevel) {
    // 40 is one past the last valid reset index and is clamped to 39, so every later index gives
    // level 39. The −5 below is clamped to 0, which makes the loop 40 long and takes index 41 to
    // level 1.
    sequence.m_resetIndex = 40;
    EXPECT_EQ(sequence.GetLevel(40), levels[39]);
    EXPECT_EQ(sequence.GetLevel(1000), levels[39]);
    sequence.m_resetIndex = -5;
    EXPECT_EQ(sequence.GetLevel(41), levels[1]);
}

TEST_F(LevelSequenceByWorldTest, EmptyWorldsAreSkippedAndAllEmptyMeansTheDefault) {
    // The empty world and the one after it both start at 10. Index 10 must go to the latter, now
    // at position 2, since the empty one has no level to give.
    sequence.m_worlds.insert(sequence.m_worlds.begin() + 1, World{});
    EXPECT_EQ(sequence.GetWorldIndex(10), 2);
    EXPECT_EQ(sequence.GetLevel(10), levels[10]);

    for (World& world : sequence.m_worlds) {
        world.m_levels.clear();
    }
    for (int index : {0, 5, 40, INT_MAX, -2}) {
        EXPECT_EQ(sequence.GetLevelCount(), 0);
        EXPECT_EQ(sequence.GetWorldIndex(index), 0) << index;
        EXPECT_EQ(sequence.GetLevel(index), levels[40]) << index;
    }
}

// With no worlds GetWorld has nothing to point to and returns null, while GetWorldIndex still
// answers 0. That 0 is therefore no proof that m_worlds[0] exists.
TEST(LevelSequenceByWorld, WithoutWorldsEveryIndexIsTheDefaultLevel) {
    const Levels levels(1);
    LevelSequenceByWorld sequence;
    sequence.m_defaultlevel = levels[0];
    sequence.m_resetIndex = 3;
    for (int index : {0, 1, 39, 40, INT_MAX, -1, INT_MIN}) {
        EXPECT_EQ(sequence.GetLevel(index), levels[0]) << index;
        EXPECT_EQ(sequence.GetWorld(index), nullptr) << index;
        EXPECT_EQ(sequence.GetWorldIndex(index), 0) << index;
    }
    EXPECT_EQ(sequence.GetLevelCount(), 0);
    // The default is handed out as it is, so callers get null when none is set.
    sequence.m_defaultlevel = nullptr;
    EXPECT_EQ(sequence.GetLevel(0), nullptr);
}

TEST(World, HasItsDefaultsAndAnswersOnlyItsOwnIndices) {
    const Levels levels(3);
    World world;
    EXPECT_EQ(world.worldName, "Dojo");
    EXPECT_EQ(world.worldIcon, nullptr);
    EXPECT_EQ(world.bossIcon, nullptr);
    EXPECT_EQ(world.skybox, nullptr);
    EXPECT_EQ(world.StartIndex(), 0);
    world.m_levels = levels.Range(0, 3);
    // With three levels from 10 on, the world answers 10 … 12 and gives null on either side.
    // INT_MIN − 10 does not fit in an int, so the INT_MIN case guards against a range test that
    // subtracts first.
    world.SetStartIndex(10);
    EXPECT_EQ(world.LevelCount(), 3);
    EXPECT_EQ(world.LocalIndex(12), 2);
    EXPECT_EQ(world.GetLevel(10), levels[0]);
    EXPECT_EQ(world.GetLevel(12), levels[2]);
    EXPECT_EQ(world.GetLevel(9), nullptr);
    EXPECT_EQ(world.GetLevel(13), nullptr);
    EXPECT_EQ(world.GetLevel(INT_MIN), nullptr);
}

// --- By loop, with and without hub ---------------------------------------------------------

TEST(LevelSequenceByLoop, LoopsBackToTheResetIndexAndHasNoNegativeLevels) {
    const Levels levels(4);
    LevelSequenceByLoop sequence;
    sequence.m_levelsData = levels.Range(0, 4);
    sequence.m_resetIndex = 2;
    EXPECT_EQ(sequence.NbLevels(), 4);
    EXPECT_EQ(sequence.MaxIndex(), 3);
    // With reset 2 the loop is levels 2 and 3: index 4 gives 2 + (4 − 4) % 2 = 2, and index 6
    // gives 2 again.
    const std::vector<std::pair<int, int>> cases{{0, 0}, {3, 3}, {4, 2}, {5, 3}, {6, 2}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(sequence.GetLevel(index), levels[expected]) << index;
    }
    EXPECT_EQ(sequence.GetLevel(-1), nullptr);
    sequence.m_levelsData.clear();
    EXPECT_EQ(sequence.GetLevel(0), nullptr);
    // MaxIndex is the count minus one, so an empty list yields −1, which is not a usable index.
    EXPECT_EQ(sequence.MaxIndex(), -1);
}

TEST(LevelSequenceByLoopAndHub, NegativeIndicesAreTheHub) {
    const Levels levels(4);
    LevelSequenceByLoopAndHub sequence;
    // The hub asset lies outside the looped range, so a negative index folded into the loop by
    // mistake would return a different pointer. The hub also stays reachable when the list is
    // empty.
    sequence.m_hubData = levels[3];
    sequence.m_levelsData = levels.Range(0, 3);
    sequence.m_resetIndex = 1;
    EXPECT_EQ(sequence.GetLevel(-1), levels[3]);
    EXPECT_EQ(sequence.GetLevel(INT_MIN), levels[3]);
    EXPECT_EQ(sequence.GetLevel(0), levels[0]);
    EXPECT_EQ(sequence.GetLevel(3), levels[1]);
    EXPECT_EQ(sequence.GetLevel(4), levels[2]);
    sequence.m_levelsData.clear();
    EXPECT_EQ(sequence.GetLevel(0), nullptr);
    EXPECT_EQ(sequence.GetLevel(-1), levels[3]);
}

// --- Shuffles, steps and loops -------------------------------------------------------------

TEST(ShuffleOrdered, KeepsTheFirstElementAndPermutesTheRestByTheSeed) {
    EXPECT_EQ(LevelSequenceByLoopAndStep::ShuffleOrdered(std::vector<int>{7}, 123),
              std::vector<int>{7});
    EXPECT_TRUE(LevelSequenceByLoopAndStep::ShuffleOrdered(std::vector<int>{}, 1).empty());

    const std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::set<std::vector<int>> orders;
    // Negative and extreme seeds are included because a caller's seed may be any int. For each one
    // the first element must stay, no element may be lost or doubled, and a repeated call must
    // give the same order.
    for (int seed : {0, 1, 2, 3, 17, -1, -99, INT_MAX, INT_MIN}) {
        const std::vector<int> order = LevelSequenceByLoopAndStep::ShuffleOrdered(list, seed);
        EXPECT_EQ(order.front(), 0) << seed;
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, list) << seed;
        EXPECT_EQ(LevelSequenceByLoopAndStep::ShuffleOrdered(list, seed), order) << seed;
        orders.insert(order);
    }
    // Only asks that two of the seeds differ. The exact orders are left open, since small lists
    // can give equal orders for different seeds.
    EXPECT_GT(orders.size(), 1U);
}

TEST(Step, EachBlockOfItsSizeSeesOneShuffle) {
    const Levels levels(3);
    Step step;
    step.m_levels = levels.Range(0, 3);
    constexpr int seed = 5;
    for (int block = 0; block < 4; ++block) {
        // The block number is added to the seed, so each pass through the step has its own order.
        // With three levels and seed 5, index 7 is block 2, position 1: the second entry of the
        // shuffle with seed 7.
        const auto order = LevelSequenceByLoopAndStep::ShuffleOrdered(step.m_levels, seed + block);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(step.GetLevel(block * 3 + i, seed), order[static_cast<size_t>(i)])
                << block << " " << i;
        }
    }
    EXPECT_EQ(Step{}.GetLevel(0, seed), nullptr);
    // Negative indices continue the pattern downwards instead of reading out of range.
    const auto previous = LevelSequenceByLoopAndStep::ShuffleOrdered(step.m_levels, seed - 1);
    // Index −1 is position 2 of block −1, which uses seed 4. This needs division that rounds down;
    // C++ division would give block 0 and remainder −1.
    EXPECT_EQ(step.GetLevel(-1, seed), previous[2]);
}

// The step is chosen by (index − m_levelMin) modulo the number of steps, rounded down, so 9 is one
// turn before 10 and falls to the second step. With one level in each step, the turn alone decides
// the answer.
TEST(Loop, ItsStepsTakeTurnsFromItsLevelMin) {
    const Levels levels(2);
    Loop loop;
    loop.m_levelMin = 10;
    loop.m_steps.resize(2);
    loop.m_steps[0].m_levels = {levels[0]};
    loop.m_steps[1].m_levels = {levels[1]};
    EXPECT_EQ(loop.LevelMin(), 10);
    EXPECT_EQ(loop.NumberOfStep(), 2);
    EXPECT_EQ(loop.GetLevel(10, 0), levels[0]);
    EXPECT_EQ(loop.GetLevel(11, 0), levels[1]);
    EXPECT_EQ(loop.GetLevel(12, 0), levels[0]);
    EXPECT_EQ(loop.GetLevel(9, 0), levels[1]);
    EXPECT_EQ(Loop{}.GetLevel(0, 0), nullptr);
}

// Loops from 0 (steps A, B) and from 6 (steps C, D, E), each step one level.
class LevelSequenceByLoopAndStepTest : public ::testing::Test {
protected:
    LevelSequenceByLoopAndStepTest() : levels(6) {
        // No step holds levels[5], so an unwanted fallback to the default shows up as a mismatch.
        sequence.m_defaultlevel = levels[5];
        sequence.m_loops.resize(2);
        sequence.m_loops[0].m_levelMin = 0;
        sequence.m_loops[1].m_levelMin = 6;
        for (int i = 0; i < 2; ++i) {
            sequence.m_loops[0].m_steps.push_back(Step{{levels[i]}});
        }
        for (int i = 2; i < 5; ++i) {
            sequence.m_loops[1].m_steps.push_back(Step{{levels[i]}});
        }
    }

    Levels levels;
    LevelSequenceByLoopAndStep sequence;
};

TEST_F(LevelSequenceByLoopAndStepTest, TheLastLoopAtOrBelowTheIndexServesIt) {
    // Index 5 still belongs to the first loop, 5 % 2 = 1, while 6 starts the second at its first
    // step. Index 9 is (9 − 6) % 3 = 0 and returns to that step.
    const std::vector<std::pair<int, int>> cases{
        {0, 0}, {1, 1}, {5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 2}, {INT_MAX, 2 + (INT_MAX - 6) % 3}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(sequence.GetLevel(index), levels[expected]) << index;
        EXPECT_EQ(sequence.CachedLevel(), levels[expected]) << index;
    }
}

TEST_F(LevelSequenceByLoopAndStepTest, IndicesBelowEveryLoopAreRaisedIntoTheFirst) {
    sequence.m_loops[0].m_levelMin = 4;
    // −3 + 4 × 2 = 5: the second step of the first loop.
    EXPECT_EQ(sequence.GetLevel(-3), levels[1]);
    // 0 + 2 × 2 = 4: its first step.
    EXPECT_EQ(sequence.GetLevel(0), levels[0]);
    // INT_MIN is even, so adding twos reaches 4, the first step. The total added is larger than
    // INT_MAX, so it cannot be held in an int.
    EXPECT_EQ(sequence.GetLevel(INT_MIN), levels[0]);
}

TEST_F(LevelSequenceByLoopAndStepTest, AnswersAreCachedForTheRun) {
    EXPECT_EQ(sequence.GetLevel(7), levels[3]);
    // Changes the step that serves both 7 and 10. Index 7 keeps its first answer, while 10, not
    // asked before, is worked out from the new content. Edits to the loops thus do not reach
    // indices already answered.
    sequence.m_loops[1].m_steps[1].m_levels = {levels[0]};
    EXPECT_EQ(sequence.GetLevel(7), levels[3]);
    EXPECT_EQ(sequence.GetLevel(10), levels[0]);
}

TEST(LevelSequenceByLoopAndStep, WithoutLoopsEveryIndexIsTheDefaultLevel) {
    const Levels levels(1);
    LevelSequenceByLoopAndStep sequence;
    sequence.m_defaultlevel = levels[0];
    for (int index : {0, 3, -1, INT_MAX}) {
        EXPECT_EQ(sequence.GetLevel(index), levels[0]) << index;
    }
    sequence.m_loops.resize(1);  // a loop without steps has no levels
    sequence.m_loops[0].m_levelMin = 5;
    EXPECT_EQ(sequence.GetLevel(6), nullptr);
    // Index 0 lies below m_levelMin and would be raised by multiples of the step count, which is
    // zero here. The answer is null and not the default, which serves only a sequence with no
    // loops at all.
    EXPECT_EQ(sequence.GetLevel(0), nullptr);
}

// --- Scene levels of a sequence ------------------------------------------------------------

TEST(LevelSequenceScenes, EveryKindListsItsSceneLevelsInItsOwnOrder) {
    const Levels prefabs(1);
    SceneLevelData a("A");
    SceneLevelData b("B");
    SceneLevelData c("C");
    const LevelData* prefab = prefabs[0];
    auto ids = [](const std::vector<const SceneLevelData*>& scenes) {
        std::vector<std::string> out;
        for (const SceneLevelData* scene : scenes) {
            out.push_back(scene->Id());
        }
        return out;
    };
    using Ids = std::vector<std::string>;

    LevelSequenceByLoop loop;
    // Prefab levels and null entries are both passed over, and the remaining scenes keep the order
    // of the list.
    loop.m_levelsData = {&b, prefab, nullptr, &a};
    EXPECT_EQ(ids(loop.GetSceneLevelsData()), (Ids{"B", "A"}));

    LevelSequenceByLoopAndHub hub;
    hub.m_hubData = &c;
    hub.m_levelsData = {prefab, &a};
    EXPECT_EQ(ids(hub.GetSceneLevelsData()), (Ids{"C", "A"}));

    LevelSequenceByWorld worlds;
    // The default level comes before those of the worlds, as the hub does above. Duplicates are
    // kept: "A" is in both worlds and is listed twice, so a caller that needs unique scenes must
    // filter them.
    worlds.m_defaultlevel = &c;
    worlds.m_worlds.resize(2);
    worlds.m_worlds[0].m_levels = {&a, prefab};
    worlds.m_worlds[1].m_levels = {&b, &a};
    EXPECT_EQ(ids(worlds.GetSceneLevelsData()), (Ids{"C", "A", "B", "A"}));

    LevelSequenceByLoopAndStep steps;
    // A default that is a prefab level adds nothing to the list. The scenes then follow loop by
    // loop and step by step, in stored order and without any shuffle.
    steps.m_defaultlevel = prefab;
    steps.m_loops.resize(1);
    steps.m_loops[0].m_steps = {Step{{&b}}, Step{{&c, prefab}}};
    EXPECT_EQ(ids(steps.GetSceneLevelsData()), (Ids{"B", "C"}));
}

}  // namespace
