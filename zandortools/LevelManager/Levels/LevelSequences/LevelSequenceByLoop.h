#pragma once

#include <vector>

#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// The levels in order, then the levels from the reset index on, looping forever (see
// LevelSequence::Fold). A negative index has no level.
class LevelSequenceByLoop : public LevelSequence {
public:
    const LevelData* GetLevel(int index) override;
    std::vector<const SceneLevelData*> GetSceneLevelsData() const override;

    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    int MaxIndex() const { return NbLevels() - 1; }

    // Not owned. Default empty.
    std::vector<const LevelData*> m_levelsData;
    // The first level of the loop, below NbLevels(). Default 0.
    int m_resetIndex = 0;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
