/*
 * Reads a content file into a JSON object and then pulls typed members out of it, so that bad
 * content costs a log line and not a crash. Read comes first and gives nothing when the file is
 * unusable. The member readers then share one pattern: an absent key quietly yields the fallback,
 * while a value of the wrong kind yields it with a warning that names the place and the key. No
 * state is kept between calls.
 */
#include "content/scene/JsonContentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/HexColor.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace Content {

namespace {

// Only logs; each caller returns its own fallback afterwards.
void WrongType(std::string_view where, const char* key, const char* expected) {
    Engine::Log::Warning(std::string(where) + ": member \"" + key + "\" is not " + expected +
                         "; using the default");
}

}  // namespace

std::optional<nlohmann::json> JsonContentFile::Read(const std::filesystem::path& path,
                                                    std::string_view what) {
    const Engine::AtomicFile::ReadResult file = Engine::AtomicFile::ReadWhole(path);
    if (file.status != Engine::AtomicFile::ReadStatus::Ok) {
        // A missing file gets its own wording first; otherwise the reader's error text is used,
        // with "unreadable" standing in when that text is empty.
        const std::string reason = file.status == Engine::AtomicFile::ReadStatus::Missing
                                       ? std::string("no such file")
                                   : file.error.empty() ? std::string("unreadable")
                                                        : file.error;
        Engine::Log::Error(std::string(what) + ": cannot read " + path.string() + ": " + reason);
        return std::nullopt;
    }
    // Nesting is measured on the raw text before parsing, so a file that is too deep is turned
    // down before a tree is built from it.
    if (!Engine::JsonText::DepthWithin(file.bytes, Engine::JsonText::kMaxDepth)) {
        Engine::Log::Error(std::string(what) + ": cannot read " + path.string() +
                           ": nested deeper than " + std::to_string(Engine::JsonText::kMaxDepth) +
                           " levels");
        return std::nullopt;
    }
    // The last argument turns exceptions off: a syntax error comes back as a discarded value. A
    // valid file whose top level is a list is refused too, because the readers look members up by
    // key.
    nlohmann::json parsed = nlohmann::json::parse(file.bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Error(std::string(what) + ": cannot read " + path.string() +
                           ": not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

float JsonContentFile::Float(const nlohmann::json& object, const char* key, float fallback,
                             std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // Whole numbers pass as well, so 3 reads as 3.0.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        WrongType(where, key, "a finite number");
        return fallback;
    }
    return it->get<float>();
}

int JsonContentFile::Int(const nlohmann::json& object, const char* key, int fallback,
                         std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // The test is on how the number is written: 3.0 is stored as floating point and refused,
    // although its value is whole.
    if (!it->is_number_integer()) {
        WrongType(where, key, "an integer");
        return fallback;
    }
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
    // read in its own type before the range test. 3000000000 is above the 32-bit int limit of
    // 2147483647 and gives the fallback instead of wrapping to a negative number.
    const bool fits = it->is_number_unsigned() ? std::in_range<int>(it->get<std::uint64_t>())
                                               : std::in_range<int>(it->get<std::int64_t>());
    if (!fits) {
        Engine::Log::Warning(std::string(where) + ": member \"" + key + "\" " + it->dump() +
                             " does not fit an integer; using " + std::to_string(fallback));
        return fallback;
    }
    return it->get<int>();
}

float JsonContentFile::FloatInRange(const nlohmann::json& object, const char* key, float fallback,
                                    float min, float max, std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        WrongType(where, key, "a finite number");
        return fallback;
    }
    // Compared as double, before narrowing, so a huge value such as 1e300 is still ordered
    // correctly against the limits. Both limits are inclusive.
    const double value = it->get<double>();
    if (value >= static_cast<double>(min) && value <= static_cast<double>(max)) {
        return static_cast<float>(value);
    }
    // An out-of-range number goes to the nearer limit, not to the fallback: for 0 to 1, 1.5 gives
    // 1 and -2 gives 0. The fallback itself is returned without a range check.
    const float bound = value < static_cast<double>(min) ? min : max;
    Engine::Log::Warning(
        std::string(where) + ": member \"" + key + "\" " + it->dump() + " is outside " +
        Engine::JsonText::DumpCompact(nlohmann::ordered_json::array(
            {Engine::JsonText::EncodeFloat(min), Engine::JsonText::EncodeFloat(max)})) +
        "; using " +
        Engine::JsonText::DumpCompact(
            nlohmann::ordered_json(Engine::JsonText::EncodeFloat(bound))));
    return bound;
}

// Gives a short text for a value, fit for a log line: lists and objects are only named, so their
// size never matters.
std::string JsonContentFile::Describe(const nlohmann::json& value) {
    if (value.is_string()) {
        constexpr std::size_t kShown = 40;
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= kShown) {
            return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        // The limit counts bytes, so the cut can split a UTF-8 character; the replace handler
        // substitutes the broken bytes where the default would throw. A text of 40 bytes is shown
        // whole, while one of 41 loses its last byte and gets dots after the closing quote.
        return nlohmann::json(text.substr(0, kShown))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               "...";
    }
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    // Numbers, true, false and null are left, all short when dumped.
    return value.dump();
}

bool JsonContentFile::Bool(const nlohmann::json& object, const char* key, bool fallback,
                           std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // No conversion is made: 0, 1 and "true" all count as the wrong type.
    if (!it->is_boolean()) {
        WrongType(where, key, "true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string JsonContentFile::String(const nlohmann::json& object, const char* key,
                                    std::string fallback, std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        WrongType(where, key, "a text");
        return fallback;
    }
    // An empty text is a value like any other and does not bring in the fallback.
    return it->get<std::string>();
}

Engine::Color JsonContentFile::Color(const nlohmann::json& object, const char* key,
                                     Engine::Color fallback, std::string_view where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        // The leading # is required and is stripped before parsing: "#FF8000" reaches the parser
        // as "FF8000", while "FF8000" alone is refused. Non-texts, a missing # and unparsable
        // digits all fall through to the one warning below.
        if (!text.empty() && text.front() == '#') {
            if (const std::optional<Engine::Color> parsed =
                    Engine::HexColor::Parse(std::string_view(text).substr(1))) {
                return *parsed;
            }
        }
    }
    WrongType(where, key, "a colour \"#RRGGBB\"");
    return fallback;
}

}  // namespace Content
