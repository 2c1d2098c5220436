#pragma once

#include <vector>

#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// A looping sequence (as LevelSequenceByLoop) with a hub level: every negative index (−1 by
// convention) is the hub.
class LevelSequenceByLoopAndHub : public LevelSequence {
public:
    const LevelData* GetLevel(int index) override;
    // The hub first, then the levels.
    std::vector<const SceneLevelData*> GetSceneLevelsData() const override;

    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    int MaxIndex() const { return NbLevels() - 1; }

    // Not owned. Default none.
    const LevelData* m_hubData = nullptr;
    // Not owned. Default empty.
    std::vector<const LevelData*> m_levelsData;
    // The first level of the loop, below NbLevels(). Default 0.
    int m_resetIndex = 0;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
