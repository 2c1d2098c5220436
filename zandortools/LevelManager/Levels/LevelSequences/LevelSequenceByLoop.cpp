/*
 * Lookups and the scene listing share one list: a lookup folds the index into it, while the
 * listing ignores the reset index and visits each entry once.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

const LevelData* LevelSequenceByLoop::GetLevel(int index) {
    return FoldedLevel(m_levelsData, index, m_resetIndex);
}

std::vector<const SceneLevelData*> LevelSequenceByLoop::GetSceneLevelsData() const {
    std::vector<const SceneLevelData*> out;
    for (const LevelData* level : m_levelsData) {
        AppendIfSceneLevel(level, out);
    }
    return out;
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
