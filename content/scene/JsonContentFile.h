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
    // Files nested deeper than Engine::JsonText::kMaxDepth are refused before parsing: no
    // authored file comes near it, and deep trees are recursive to print and to destroy.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path,
                                              std::string_view what);

    // A value as a warning shows it, bounded whatever the value: strings quoted and cut after
    // 40 characters, numbers and booleans as written, lists and objects by their kind only.
    static std::string Describe(const nlohmann::json& value);

    // `object[key]` as a number within [min, max]; outside it, a warning naming the entry, the
    // member and the value, and the nearest bound. A wrong type gives `fallback` as Float does.
    static float FloatInRange(const nlohmann::json& object, const char* key, float fallback,
                              float min, float max, std::string_view where);

    // `object[key]` when it holds the right type; `fallback` otherwise (a warning when the
    // member is present with a wrong type).
    static float Float(const nlohmann::json& object, const char* key, float fallback,
                       std::string_view where);
    // Integers are range-checked: one that does not fit an int gives `fallback` with a warning
    // that shows the number as written.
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
