#pragma once

#include <vector>

#include "zandortools/LevelManager/Levels/LevelSequences/Step.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// A stretch of a LevelSequenceByLoopAndStep from LevelMin() on: its steps take turns, one index
// each, starting with the first step at LevelMin().
class Loop {
public:
    int LevelMin() const { return m_levelMin; }
    int NumberOfStep() const { return static_cast<int>(m_steps.size()); }

    // The level of step (index − LevelMin()) mod NumberOfStep() (floored) at the global index.
    // Null without steps.
    const LevelData* GetLevel(int index, int seed) const;

    // The first index the loop serves. Default 0.
    int m_levelMin = 0;
    // Default empty.
    std::vector<Step> m_steps;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
