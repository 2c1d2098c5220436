/*
 * Treats the worlds' level lists as one long list. A lookup folds the index over the total count,
 * walks the worlds while adding up their sizes, and subtracts the found world's start index to get
 * the entry. The walk writes those start indices, so a World's own index methods depend on a
 * lookup having reached it.
 */
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequenceByWorld.h"

#include <cstddef>
#include <cstdint>

namespace ZandorTools::LevelManager::Levels::LevelSequences {

int LevelSequenceByWorld::GetLevelCount() const {
    int64_t count = 0;
    for (const World& world : m_worlds) {
        count += world.LevelCount();
    }
    return static_cast<int>(count);
}

int LevelSequenceByWorld::GetLoopIndex(int index) const {
    return Fold(index, GetLevelCount(), m_resetIndex);
}

int LevelSequenceByWorld::GetWorldIndex(int index) {
    const int folded = GetLoopIndex(index);
    int start = 0;
    for (size_t i = 0; i < m_worlds.size(); ++i) {
        World& world = m_worlds[i];
        // Set before the test so that the returned world's start is current too. With worlds of 3
        // and 4 levels, folded index 4 passes the first and stops at the second with start 3. An
        // empty world is passed over when the index equals its start.
        world.SetStartIndex(start);
        if (folded < start + world.LevelCount()) {
            return static_cast<int>(i);
        }
        start += world.LevelCount();
    }
    return 0;
}

LevelSequenceByWorld::World* LevelSequenceByWorld::GetWorld(int index) {
    if (m_worlds.empty()) {
        return nullptr;
    }
    return &m_worlds[static_cast<size_t>(GetWorldIndex(index))];
}

const LevelData* LevelSequenceByWorld::GetLevel(int index) {
    const int folded = GetLoopIndex(index);
    // GetWorld folds again, which changes nothing: a folded index is already below the level
    // count.
    if (const World* world = GetWorld(folded); world != nullptr) {
        // World 0 also stands in for indices no world holds, so the range is checked here. A null
        // entry within range is returned as null, not replaced by the default.
        if (const int local = world->LocalIndex(folded);
            local >= 0 && local < world->LevelCount()) {
            return world->m_levels[static_cast<size_t>(local)];
        }
    }
    return m_defaultlevel;
}

std::vector<const SceneLevelData*> LevelSequenceByWorld::GetSceneLevelsData() const {
    std::vector<const SceneLevelData*> out;
    AppendIfSceneLevel(m_defaultlevel, out);
    for (const World& world : m_worlds) {
        for (const LevelData* level : world.m_levels) {
            AppendIfSceneLevel(level, out);
        }
    }
    return out;
}

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
