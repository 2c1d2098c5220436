#pragma once

#include "zandortools/LevelManager/Levels/Level.h"

namespace ZandorTools::LevelManager::Levels {

// The root of a template-object level's content: a PrefabLevelData's template carries it on its
// root object.
class PrefabLevel : public Level {};

}  // namespace ZandorTools::LevelManager::Levels
