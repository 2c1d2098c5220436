#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace Engine {
struct Sprite;
}  // namespace Engine

namespace ZandorTools::LevelManager {
class LevelData;
}  // namespace ZandorTools::LevelManager

namespace ZandorTools::LevelManager::Levels::LevelSequences {

// A named group of consecutive levels of a LevelSequenceByWorld, with the pictures the screens
// show for it. Its start index (the sequence index of its first level) is computed by the
// sequence's lookups (LevelSequenceByWorld::GetWorldIndex) and valid once a lookup has walked up
// to this world.
//
// Sprites and the sky are not owned (they live as long as the application's atlas and asset
// registry).
class World {
public:
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    int StartIndex() const { return m_startIndex; }
    void SetStartIndex(int index) { m_startIndex = index; }

    // `index` − the start index: the position of a sequence index inside this world.
    int LocalIndex(int index) const { return index - m_startIndex; }
    // The level at sequence index `index` (its entry LocalIndex(index)); null when that falls
    // outside this world.
    const LevelData* GetLevel(int index) const;

    // Not owned; entries may be null. Default empty.
    std::vector<const LevelData*> m_levels;
    // See above. Default 0.
    int m_startIndex = 0;
    std::string worldName = "Dojo";
    // Shown by the home screen and the level bar. Default none.
    const Engine::Sprite* worldIcon = nullptr;
    const Engine::Sprite* bossIcon = nullptr;
    // The world's sky, which the fight makes the scene's sky: a material asset of the renderer.
    // Default none.
    const Engine::Asset* skybox = nullptr;
};

}  // namespace ZandorTools::LevelManager::Levels::LevelSequences
