#pragma once

#include <vector>

namespace ZandorTools::LevelManager {
class LevelData;
}  // namespace ZandorTools::LevelManager

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// One step of a Loop: a pool of levels played in a shuffled order. Consecutive blocks of
// LevelCount() indices each see one fixed shuffle (LevelSequenceByLoopAndStep::ShuffleOrdered
// with seed + block number); the shuffle changes from block to block.
class Step {
public:
    int LevelCount() const { return static_cast<int>(m_levels.size()); }

    // For the global sequence index `index`: entry index mod n of the shuffle of block
    // index / n (n = LevelCount(); floored, so negative indices continue the pattern). Null
    // without levels.
    const LevelData* GetLevel(int index, int seed) const;

    // Not owned. Default empty.
    std::vector<const LevelData*> m_levels;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
