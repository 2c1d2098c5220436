/*
 * Chooses whose turn it is among the steps and hands that step the global index, not one relative
 * to the loop.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/Loop.h"

#include <cstddef>
#include <cstdint>

namespace ZandorTools::LevelManager::Levels::LevelSequences {

const LevelData* Loop::GetLevel(int index, int seed) const {
    if (m_steps.empty()) {
        return nullptr;
    }
    const int64_t count = NumberOfStep();
    int64_t step = (int64_t{index} - m_levelMin) % count;
    // The remainder takes the dividend's sign: LevelMin() 10, 3 steps and index 8 give −2, raised
    // to 1.
    if (step < 0) {
        step += count;
    }
    return m_steps[static_cast<size_t>(step)].GetLevel(index, seed);
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
