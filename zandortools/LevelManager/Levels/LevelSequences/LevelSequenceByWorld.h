#pragma once

#include <vector>

#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "zandortools/LevelManager/Levels/LevelSequences/World.h"

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// Levels grouped into worlds, played world after world; after the last level of the last world
// the sequence loops back to the reset index (see LevelSequence::Fold with GetLevelCount()
// levels). The only state is the worlds' start indices, refreshed by every lookup.
//
// Edge rules: an index that falls in no world (negative, or every world empty) belongs to world
// 0; GetLevel answers m_defaultlevel wherever no world holds the index (no worlds, a negative
// index). GetWorld answers null when there are no worlds.
class LevelSequenceByWorld : public LevelSequence {
public:
    using World = LevelSequences::World;

    // The level at the folded index in the world that holds it, else m_defaultlevel.
    const LevelData* GetLevel(int index) override;
    // The default level, then each world's levels in order.
    std::vector<const SceneLevelData*> GetSceneLevelsData() const override;

    // The number of levels of all worlds.
    int GetLevelCount() const;
    // The index folded into the sequence (LevelSequence::Fold with m_resetIndex).
    int GetLoopIndex(int index) const;
    // The position in m_worlds of the world that holds the folded index, 0 when none does.
    // Sets the start index of every world it walks past, up to the one it returns.
    int GetWorldIndex(int index);
    // m_worlds[GetWorldIndex(index)]; null without worlds. Points into m_worlds: valid while
    // the list is not changed.
    World* GetWorld(int index);

    // Not owned. Default none.
    const LevelData* m_defaultlevel = nullptr;
    // Default empty.
    std::vector<World> m_worlds;
    // The first level of the loop, below GetLevelCount(). Default 0.
    int m_resetIndex = 0;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
