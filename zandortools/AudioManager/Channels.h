#pragma once

#include <cstdint>

namespace ZandorTools::AudioManager {

// The mixing channels a sound can belong to; each has its own pool of players.
enum class Channels : std::int32_t {
    SFX = 0,
};

}  // namespace ZandorTools::AudioManager
