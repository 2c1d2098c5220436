#pragma once

namespace ZandorTools::Chestroom {

// How late in a visit the top prize may appear: in the first batch of keys (Easy), the middle
// batch (Normal) or the last one (Hard).
enum class Difficulty : int {
    Easy = 0,
    Normal = 1,
    Hard = 2,
};

}  // namespace ZandorTools::Chestroom
