/*
 * Splits the global index into a block and a position, then rebuilds that block's shuffle on each
 * call. Nothing is stored: the same index, seed and list give the same level.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/Step.h"

#include <cstddef>
#include <cstdint>

#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndStep.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

const LevelData* Step::GetLevel(int index, int seed) const {
    if (m_levels.empty()) {
        return nullptr;
    }
    const int64_t count = LevelCount();
    int64_t block = index / count;
    int64_t position = index % count;
    // Turns truncation into flooring: with 4 levels, index −1 starts as block 0, position −1 and
    // becomes block −1, position 3.
    if (position < 0) {
        position += count;
        --block;
    }
    // The seed wraps around like the int arithmetic of the authoring tools.
    const auto blockSeed =
        static_cast<int>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(block));
    const std::vector<const LevelData*> order =
        LevelSequenceByLoopAndStep::ShuffleOrdered(m_levels, blockSeed);
    return order[static_cast<size_t>(position)];
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
