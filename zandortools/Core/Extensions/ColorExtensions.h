#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace ZandorTools::Core::Extensions {

// Colour parsing and channel replacement. Stateless.
class ColorExtensions {
public:
    ColorExtensions() = delete;

    // Six hexadecimal digits RRGGBB (either case, an optional leading '#'), alpha 1. Anything
    // else is logged as an error and gives opaque black.
    static Engine::Color HexToColor(std::string_view s);

    // b's red, green and blue with a's alpha.
    static Engine::Color WithColor(Engine::Color a, Engine::Color b) {
        return {b.r, b.g, b.b, a.a};
    }
    // c with its alpha replaced.
    static Engine::Color WithAlpha(Engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
};

}  // namespace ZandorTools::Core::Extensions
