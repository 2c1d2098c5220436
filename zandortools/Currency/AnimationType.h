#pragma once

#include <cstdint>

namespace ZandorTools::Currency {

// How an interface coin flies to the currency icon.
enum class AnimationType : std::int32_t {
    // Straight to the icon, fading by a curve.
    Default = 0,
    // Out to a random point nearby, then to the icon; the colour stays.
    TwoSteps = 1,
};

}  // namespace ZandorTools::Currency
