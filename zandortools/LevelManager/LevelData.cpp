/*
 * Holds the live Level through a Ref, so a destroyed component reads as null rather than as a
 * dangling pointer.
 */
#include "zandortools/LevelManager/LevelData.h"

#include "zandortools/LevelManager/Levels/Level.h"

namespace ZandorTools::LevelManager {

Levels::Level* LevelData::Level() const {
    return level_.Get();
}

void LevelData::Level(Levels::Level* value) {
    level_ = value;
}

}  // namespace ZandorTools::LevelManager
