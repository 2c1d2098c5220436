#pragma once

#include <cstdint>

namespace ZandorTools::Core::Extensions {

// Layer masks are 32-bit sets with bit n standing for layer n (0..31). Stateless.
class LayerMaskX {
public:
    LayerMaskX() = delete;

    // Bit `layer` is set in the mask; false for a layer outside 0..31.
    static constexpr bool Contains(uint32_t layerMask, int layer) {
        return layer >= 0 && layer < 32 && ((layerMask >> static_cast<uint32_t>(layer)) & 1U) != 0;
    }
    static constexpr bool Contains(int32_t layerMask, int layer) {
        return Contains(static_cast<uint32_t>(layerMask), layer);
    }
};

}  // namespace ZandorTools::Core::Extensions
