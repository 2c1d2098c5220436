#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine's JSON text conventions, shared by the key/value store and the record serializer:
// parsing that survives hostile files, compact output, and floats that read back bit-exact.
class JsonText {
public:
    // Deeper documents are refused before nlohmann sees them: the tree would be recursive to
    // walk and to destroy, and no file of ours nests more than a few levels.
    static constexpr std::size_t kMaxDepth = 64;

    // Parses `text` into a tree with members in file order. Returns nothing and sets `error`
    // (when given) for text that is not one JSON value, or nests deeper than kMaxDepth.
    // A member name that appears twice in one object keeps its last value; with
    // `duplicateKeys` given, each repeated name is added to it (once per repeat, as a dotted
    // path such as "config.level"). Never throws.
    static std::optional<nlohmann::ordered_json> Parse(
        std::string_view text, std::string* error = nullptr,
        std::vector<std::string>* duplicateKeys = nullptr);

    // One line, no blanks. Invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string DumpCompact(const nlohmann::ordered_json& value);

    // The JSON number that reads back as exactly `value` when narrowed to float, chosen so that
    // it prints in the float's own shortest form ("0.1", not "0.10000000149011612").
    static double EncodeFloat(float value);

    // The float a JSON number stands for, or nothing when it is not finite or lies beyond the
    // float range. Numbers just past FLT_MAX that round to it are accepted: they are how the
    // shortest form of FLT_MAX reads as a double.
    static std::optional<float> NarrowToFloat(double value);

    // True when the document nests no deeper than `maxDepth` arrays/objects. Linear, no
    // recursion; brackets inside strings are skipped.
    static bool DepthWithin(std::string_view text, std::size_t maxDepth);
};

}  // namespace Engine
