#include "game/Game/GameSaveData.h"

namespace Game {

// Out of line so the vtable is emitted once, here.
GameSaveData::~GameSaveData() = default;

}  // namespace Game
