/*
 * Maps a sequence index to this world's own list, using the start index last set on it.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"

#include <cstddef>
#include <cstdint>

namespace ZandorTools::LevelManager::Levels::LevelSequences {

const LevelData* World::GetLevel(int index) const {
    // Widened first so that the subtraction cannot overflow.
    const int64_t local = int64_t{index} - m_startIndex;
    if (local < 0 || local >= LevelCount()) {
        return nullptr;
    }
    return m_levels[static_cast<size_t>(local)];
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
