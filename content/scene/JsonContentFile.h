#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Content {

// Reading helpers shared by the content loaders: a whole JSON file with one clear error line
// when it is missing or malformed, and typed members that fall back to the asset's default with
// a warning naming the file, the entry and the member. Nothing here throws.
class JsonContentFile {
public:
    JsonContentFile() = delete;

    // The parsed file, or none after an error line "<what>: cannot read <path>: <reason>".
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path,
                                              std::string_view what);

    // `object[key]` when it holds the right type; `fallback` otherwise (a warning when the
    // member is present with a wrong type).
    static float Float(const nlohmann::json& object, const char* key, float fallback,
                       std::string_view where);
    static int Int(const nlohmann::json& object, const char* key, int fallback,
                   std::string_view where);
    static bool Bool(const nlohmann::json& object, const char* key, bool fallback,
                     std::string_view where);
    static std::string String(const nlohmann::json& object, const char* key, std::string fallback,
                              std::string_view where);
    // "#RRGGBB" or "#RRGGBBAA" (also the short forms).
    static Engine::Color Color(const nlohmann::json& object, const char* key,
                               Engine::Color fallback, std::string_view where);
};

}  // namespace Content
