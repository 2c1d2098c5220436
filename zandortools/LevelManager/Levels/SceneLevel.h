#pragma once

#include "zandortools/LevelManager/Levels/Level.h"

namespace ZandorTools::LevelManager::Levels {

// The root of a scene level's content: one root object of the level's scene (or a child of
// one) carries it.
class SceneLevel : public Level {};

}  // namespace ZandorTools::LevelManager::Levels
