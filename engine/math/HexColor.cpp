/*
 * Turns a string of hex digits into a Color by checking its length, then its characters, and only
 * then converting pairs or single digits into channels.
 */
#include "engine/math/HexColor.h"

#include <cstddef>

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> HexColor::Parse(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    // Checking all digits first means the channel lambda never gets -1 from HexDigit.
    for (char c : digits) {
        if (HexDigit(c) < 0) {
            return std::nullopt;
        }
    }
    const bool shortForm = n <= 4;
    const auto channel = [&](size_t i) {
        if (shortForm) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88.
            return static_cast<float>(HexDigit(digits[i]) * 17) / 255.0f;
        }
        return static_cast<float>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1])) /
               255.0f;
    };
    const size_t channels = shortForm ? n : n / 2;
    return Color{channel(0), channel(1), channel(2), channels == 4 ? channel(3) : 1.0f};
}

}  // namespace Engine
