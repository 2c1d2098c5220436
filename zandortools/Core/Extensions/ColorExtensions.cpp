#include "zandortools/Core/Extensions/ColorExtensions.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/HexColor.h"

namespace ZandorTools::Core::Extensions {

Engine::Color ColorExtensions::HexToColor(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '#') {
        digits.remove_prefix(1);
    }
    // Only the six-digit form is accepted here; the shorter and alpha forms are rich-text ones.
    const std::optional<Engine::Color> parsed =
        digits.size() == 6 ? Engine::HexColor::Parse(digits) : std::nullopt;
    const bool valid = parsed.has_value();
    if (!valid) {
        Engine::Log::Error("HexToColor: \"" + std::string(s) + "\" is not a RRGGBB colour");
        return Engine::Color::Black();
    }
    return *parsed;
}

}  // namespace ZandorTools::Core::Extensions
