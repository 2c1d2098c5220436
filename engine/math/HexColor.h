#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace Engine {

// Hexadecimal colour notation shared by every parser that reads colours from text (rich-text
// tags, content files, toolkit helpers).
class HexColor {
public:
    // `digits` without any leading '#': RGB, RGBA (one digit per channel, 0xF = 1) or RRGGBB,
    // RRGGBBAA; either case. Alpha defaults to 1. Any other length or a non-hex digit gives none.
    static std::optional<Color> Parse(std::string_view digits);
};

}  // namespace Engine
