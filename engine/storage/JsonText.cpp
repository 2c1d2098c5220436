/*
 * Guards, parses and prints JSON text, and carries floats through JSON's double numbers without
 * changing them. Parsing first scans the raw text for nesting depth, then hands it to nlohmann,
 * with a callback when the caller wants repeated member names reported. The two float conversions
 * are a pair: one picks the double to print, the other narrows a parsed double back. No state is
 * kept between calls.
 */
#include "engine/storage/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <unordered_set>

namespace Engine {

std::optional<float> JsonText::NarrowToFloat(double value) {
    // This test must come first: NaN compares false with both limits below and would reach the
    // final cast.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    // Halfway between FLT_MAX and the next power of two: from there on, narrowing overflows.
    constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    const double magnitude = std::fabs(value);
    // The halfway point itself is refused, because ties round to even and that would be 2^128,
    // which no float holds.
    if (magnitude >= kOverflow) {
        return std::nullopt;
    }
    // For example, 3.4028235e38 lies slightly above the exact FLT_MAX and comes back as FLT_MAX.
    if (magnitude > kMax) {
        // Narrowing a value outside the float range is undefined, so round it by hand.
        return value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    return static_cast<float>(value);
}

// Counts brackets without matching their kinds, so "[}" passes here and fails in the parser. With
// a maxDepth of 2, "[[1]]" passes and "[[[" stops at the third bracket.
bool JsonText::DepthWithin(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) {
                    return false;
                }
                break;
            case ']':
            case '}':
                // Unbalanced closers are left for the parser to reject.
                if (depth > 0) {
                    --depth;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, std::string* error,
                                                      std::vector<std::string>* duplicateKeys) {
    if (!DepthWithin(text, kMaxDepth)) {
        if (error != nullptr) {
            *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        }
        return std::nullopt;
    }
    try {
        if (duplicateKeys == nullptr) {
            return nlohmann::ordered_json::parse(text.begin(), text.end());
        }
        // The names seen so far in each object being read, innermost last; the path of the
        // object's own name beside it.
        struct OpenObject {
            std::string path;
            std::unordered_set<std::string> names;
        };
        std::vector<OpenObject> open;
        // The member name whose value comes next; empty inside an array, which is how an object
        // there is told from a named one.
        std::string lastKey;
        const auto track = [&](int /*depth*/, nlohmann::ordered_json::parse_event_t event,
                               nlohmann::ordered_json& parsed) {
            using Event = nlohmann::ordered_json::parse_event_t;
            switch (event) {
                case Event::object_start: {
                    std::string path;
                    if (!open.empty()) {
                        const std::string& outer = open.back().path;
                        // In {"a":{"b":[{"c":1,"c":2}]}} the innermost object gets the path "a[]",
                        // since the array's start cleared "b", and the repeat is reported as
                        // "a[].c".
                        path = lastKey.empty() ? outer + "[]"
                               : outer.empty() ? lastKey
                                               : outer + "." + lastKey;
                    }
                    open.push_back(OpenObject{std::move(path), {}});
                    lastKey.clear();
                    break;
                }
                case Event::object_end:
                    if (!open.empty()) {
                        open.pop_back();
                    }
                    lastKey.clear();
                    break;
                case Event::key:
                    if (!open.empty() && parsed.is_string()) {
                        lastKey = parsed.get_ref<const std::string&>();
                        // A failed insert means the name was already seen in this object; three
                        // occurrences add two entries.
                        if (!open.back().names.insert(lastKey).second) {
                            duplicateKeys->push_back(open.back().path.empty()
                                                         ? lastKey
                                                         : open.back().path + "." + lastKey);
                        }
                    }
                    break;
                case Event::array_start:
                case Event::array_end:
                    lastKey.clear();
                    break;
                case Event::value:
                    break;
            }
            // Returning false would make nlohmann discard the element from the tree.
            return true;
        };
        return nlohmann::ordered_json::parse(text.begin(), text.end(), track);
    } catch (const nlohmann::ordered_json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    }
    // Repeated names found before the failure stay in duplicateKeys.
    return std::nullopt;
}

std::string JsonText::DumpCompact(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double JsonText::EncodeFloat(float value) {
    const double exact = static_cast<double>(value);
    if (!std::isfinite(value)) {
        return exact;
    }
    // The float's shortest decimal, read as a double, prints back as that same short text.
    // Narrowing it again almost always gives the float back; where double rounding could bite,
    // fall back to the exact widening, which always does.
    char buffer[32];
    // to_chars writes no terminating zero, so written.ptr marks the end of the text.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec != std::errc{}) {
        return exact;
    }
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // For 0.1f the text "0.1" reads as the double 0.1, which narrows to 0.1f and is returned. The
    // sign is compared separately because -0.0 equals 0.0.
    if (read.ec != std::errc{} || static_cast<float>(shortest) != value ||
        std::signbit(shortest) != std::signbit(value)) {
        return exact;
    }
    return shortest;
}

}  // namespace Engine
