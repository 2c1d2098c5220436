#pragma once

#include <cstdint>

namespace ZandorTools::AudioManager {

// How a sound with several clips picks the clip of each play.
enum class ShuffleModes : std::int32_t {
    Order = 0,                     // one after the other, back to the first after the last
    Random = 1,                    // any clip, drawn uniformly
    RandomWithoutRepetitions = 2,  // drawn uniformly, never the previous pick twice in a row
};

}  // namespace ZandorTools::AudioManager
