#include "zandortools/Core/Extensions/ColorExtensions.h"

#include <string>

#include "engine/core/Log.h"

namespace ZandorTools::Core::Extensions {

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

Engine::Color ColorExtensions::HexToColor(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '#') {
        digits.remove_prefix(1);
    }
    float channels[3] = {0.0f, 0.0f, 0.0f};
    bool valid = digits.size() == 6;
    for (size_t i = 0; valid && i < 3; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!valid) {
        Engine::Log::Error("HexToColor: \"" + std::string(s) + "\" is not a RRGGBB colour");
        return Engine::Color::Black();
    }
    return {channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace ZandorTools::Core::Extensions
