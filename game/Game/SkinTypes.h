#pragma once

namespace Game {

// The cosmetic slots of a fighter. `Skin`, `Shirt`, `Pants` and `Shoes` are textures on
// materials of the fighter's mesh; `Hat`, `Gloves` and `Belt` are 3D pieces switched on and off
// (scene objects carrying an EquippedItemActivator).
enum class SkinTypes { Skin = 0, Hat = 1, Shirt = 2, Pants = 3, Gloves = 4, Belt = 5, Shoes = 6 };

}  // namespace Game
