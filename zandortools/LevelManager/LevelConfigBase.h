#pragma once

#include <string>
#include <utility>

#include "engine/core/Asset.h"

namespace ZandorTools::LevelManager {

// The tuning of one level (opponent, attacks, flags), as the game defines it. The toolkit only
// carries it: a level's data holds a pointer to it and hands it back to the game, which derives
// its own configuration asset from this base and reads it back with LevelData::ConfigAs<T>().
//
// Lifetime: a data asset, owned by the application's asset registry for the whole run; level
// data (and every copy the level manager makes of it) points at it without owning it.
class LevelConfigBase : public Engine::Asset {
public:
    LevelConfigBase() = default;
    explicit LevelConfigBase(std::string name) : Engine::Asset(std::move(name)) {}
    ~LevelConfigBase() override = default;
    LevelConfigBase(const LevelConfigBase&) = default;
    LevelConfigBase& operator=(const LevelConfigBase&) = default;
};

}  // namespace ZandorTools::LevelManager
