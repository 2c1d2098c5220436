#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "zandortools/LevelManager/Levels/LevelSequences/Loop.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// Levels drawn from loops of shuffled steps: the loop that serves an index is the last one whose
// LevelMin() is at or below it (loops are listed by increasing LevelMin()). Indices below every
// loop are raised by multiples of the first loop's number of steps until it serves them.
//
// Every answer is cached for the rest of the run (per sequence asset), so an index always maps
// to the same level. Without loops every index is m_defaultlevel (not cached).
class LevelSequenceByLoopAndStep : public LevelSequence {
public:
    const LevelData* GetLevel(int index) override;
    // The default level, then each loop's steps' levels in order.
    std::vector<const SceneLevelData*> GetSceneLevelsData() const override;

    // The list's elements in an order fixed by the seed: a copy of the list is emptied by moving
    // its element at position p to the end of the result, p starting at 0 and then being
    // a mod (elements left), where a ≥ 0 is the first draw of a generator seeded with `seed`.
    // The first element always stays first.
    template <class T>
    static std::vector<T> ShuffleOrdered(const std::vector<T>& list, int seed) {
        std::vector<T> remaining = list;
        std::vector<T> result;
        result.reserve(remaining.size());
        // Negative seeds are as good as positive ones: sign-extended.
        Engine::RandomSource source(static_cast<uint64_t>(static_cast<int64_t>(seed)));
        const auto draw = static_cast<size_t>(source.Range(0, std::numeric_limits<int>::max()));
        size_t position = 0;
        while (!remaining.empty()) {
            result.push_back(std::move(remaining[position]));
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(position));
            if (!remaining.empty()) {
                position = draw % remaining.size();
            }
        }
        return result;
    }

    // The last answer of GetLevel; none before the first.
    const LevelData* CachedLevel() const { return m_cachedLevel; }

    // Not owned. Default none.
    const LevelData* m_defaultlevel = nullptr;
    // Seeds every step's shuffles. Default 0.
    int m_seed = 0;
    // By increasing LevelMin(). Default empty.
    std::vector<Loop> m_loops;

private:
    const LevelData* Remember(const LevelData* level) {
        m_cachedLevel = level;
        return level;
    }

    std::unordered_map<int, const LevelData*> m_cachedLevels;
    const LevelData* m_cachedLevel = nullptr;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
