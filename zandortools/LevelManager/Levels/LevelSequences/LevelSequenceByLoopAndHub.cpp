/*
 * Splits lookups on the sign of the index: the hub answers below zero, the folded level list from
 * zero up.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndHub.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

const LevelData* LevelSequenceByLoopAndHub::GetLevel(int index) {
    // Has to precede FoldedLevel, which answers null for negative indices.
    if (index < 0) {
        return m_hubData;
    }
    return FoldedLevel(m_levelsData, index, m_resetIndex);
}

std::vector<const SceneLevelData*> LevelSequenceByLoopAndHub::GetSceneLevelsData() const {
    std::vector<const SceneLevelData*> out;
    AppendIfSceneLevel(m_hubData, out);
    for (const LevelData* level : m_levelsData) {
        AppendIfSceneLevel(level, out);
    }
    return out;
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
