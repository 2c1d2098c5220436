/*
 * Finds the loop that serves an index, lets it pick the level with the sequence's seed, and caches
 * the result by index. Each return goes through Remember, so CachedLevel() follows the latest
 * answer, null included.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndStep.h"

#include <limits>

namespace ZandorTools::LevelManager::Levels::LevelSequences {

const LevelData* LevelSequenceByLoopAndStep::GetLevel(int index) {
    // A stored null counts as a hit too. Later changes to m_seed or m_loops do not reach indices
    // already cached.
    if (const auto cached = m_cachedLevels.find(index); cached != m_cachedLevels.end()) {
        return Remember(cached->second);
    }
    // Searching backwards relies on the increasing LevelMin() order: with loops from 0, 10 and 20,
    // index 14 passes over 20 and stops at 10.
    for (auto loop = m_loops.rbegin(); loop != m_loops.rend(); ++loop) {
        if (loop->LevelMin() <= index) {
            const LevelData* level = loop->GetLevel(index, m_seed);
            m_cachedLevels.emplace(index, level);
            return Remember(level);
        }
    }
    if (m_loops.empty()) {
        return Remember(m_defaultlevel);
    }
    // Below every loop: serve it from the first loop, at the same step it would have there.
    const Loop& first = m_loops.front();
    // Without steps the rounding below would divide by zero.
    if (first.NumberOfStep() == 0) {
        return Remember(nullptr);
    }
    const int64_t steps = first.NumberOfStep();
    const int64_t shortfall = int64_t{first.LevelMin()} - index;
    // Rounds the shortfall up to whole rounds of steps: with LevelMin() 10, 3 steps and index 2,
    // the shortfall 8 becomes 9 and the index 11, which is step 1.
    const int64_t raised = index + (shortfall + steps - 1) / steps * steps;
    if (raised > std::numeric_limits<int>::max()) {
        return Remember(m_defaultlevel);
    }
    const auto raisedIndex = static_cast<int>(raised);
    const LevelData* level = first.GetLevel(raisedIndex, m_seed);
    m_cachedLevels.emplace(raisedIndex, level);
    return Remember(level);
}

std::vector<const SceneLevelData*> LevelSequenceByLoopAndStep::GetSceneLevelsData() const {
    std::vector<const SceneLevelData*> out;
    AppendIfSceneLevel(m_defaultlevel, out);
    for (const Loop& loop : m_loops) {
        for (const Step& step : loop.m_steps) {
            for (const LevelData* level : step.m_levels) {
                AppendIfSceneLevel(level, out);
            }
        }
    }
    return out;
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
