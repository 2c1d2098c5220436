/*
 * Index arithmetic the sequence kinds share, all static and stateless: FoldedLevel turns away
 * negative indices and empty lists before Fold brings the rest into the list's range.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"

#include <algorithm>
#include <cstdint>

#include "zandortools/LevelManager/SceneLevelData.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

int LevelSequence::Fold(int index, int levelCount, int resetIndex) {
    if (levelCount <= 0 || index < levelCount) {
        return index;
    }
    // The clamp keeps loopLength at least 1, so the modulo never divides by zero. With 5 levels
    // and reset index 2, index 9 becomes 2 + (9 − 5) % 3 = 3.
    const int64_t reset = std::clamp(resetIndex, 0, levelCount - 1);
    const int64_t loopLength = levelCount - reset;
    return static_cast<int>(reset + (int64_t{index} - levelCount) % loopLength);
}

void LevelSequence::AppendIfSceneLevel(const LevelData* level,
                                       std::vector<const SceneLevelData*>& out) {
    // The cast also gives null for a null entry, so empty slots are skipped.
    if (const auto* sceneLevel = dynamic_cast<const SceneLevelData*>(level);
        sceneLevel != nullptr) {
        out.push_back(sceneLevel);
    }
}

const LevelData* LevelSequence::FoldedLevel(const std::vector<const LevelData*>& levels, int index,
                                            int resetIndex) {
    if (index < 0 || levels.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(levels.size());
    return levels[static_cast<size_t>(Fold(index, count, resetIndex))];
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
