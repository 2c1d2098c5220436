#pragma once

#include <vector>

#include "engine/core/Asset.h"

namespace ZandorTools::LevelManager {
class LevelData;
class SceneLevelData;
}  // namespace ZandorTools::LevelManager

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// Maps an ever-growing level index (0, 1, 2, … without upper bound) to a level-data asset. The
// player's progress is only that index; a sequence recomputes the level from it on every call.
// An abstract data asset.
//
// The level data a sequence lists are assets it does not own (alive for the run); entries may
// be null. Sequences are safe with any input: an index or a layout they cannot map (a negative
// index where the kind has no meaning for it, empty lists) answers null or the kind's default
// level, never out-of-range access. Main thread only.
class LevelSequence : public Engine::Asset {
public:
    ~LevelSequence() override = default;

    // The level at `index`, or null. Not const: some kinds refresh their state on lookups.
    virtual const LevelData* GetLevel(int index) = 0;
    // Every scene level the sequence holds, in the sequence's own order (a level listed twice
    // appears twice), skipping other kinds: the scenes a build needs.
    virtual std::vector<const SceneLevelData*> GetSceneLevelsData() const = 0;

    // The folding of the looping kinds: with `levelCount` levels, an index at or past the end
    // becomes resetIndex + (index − levelCount) mod (levelCount − resetIndex), so after the
    // last level the levels resetIndex … levelCount − 1 replay forever; an index below
    // levelCount (negative ones too) is returned unchanged, as is every index when there are no
    // levels. A reset index outside [0, levelCount) is taken as the nearest end of that range.
    static int Fold(int index, int levelCount, int resetIndex);

protected:
    // Appends `level` to `out` when it is a scene level.
    static void AppendIfSceneLevel(const LevelData* level, std::vector<const SceneLevelData*>& out);
    // levels[Fold(index)], or null for a negative index or an empty list.
    static const LevelData* FoldedLevel(const std::vector<const LevelData*>& levels, int index,
                                        int resetIndex);
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
