#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/storage/JsonText.h"
#include "engine/storage/Record.h"

namespace Engine {

// Overwrites a record (see Record.h) from JSON written by JsonRecordWriter, or by an older or
// newer version of the program:
// - only the members present replace their fields; the others keep their current values;
// - members the record does not know are ignored;
// - a member of the wrong type (or out of the field's range) keeps the field's value and logs
//   one warning naming the member, as a dotted path such as "config.fileName" or "items[2].id";
//   a list member is taken whole or not at all.
class JsonRecordReader {
public:
    struct Result {
        bool parsed = false;              // the text was one JSON object; the record was updated
        std::string error;                // why the text was refused, when not parsed
        std::size_t rejectedMembers = 0;  // members skipped for their type (each logged)
        // Member names given more than once in one object (the last value was used).
        std::vector<std::string> duplicateMembers;
    };

    // Longer lists are refused whole (the field keeps its value): no record of ours holds more,
    // and a hostile file could otherwise make the reader allocate without bound.
    static constexpr std::size_t kMaxListLength = 100000;

    // Parses `text` (depth-limited, see JsonText) and applies it. Text that does not parse, or
    // whose top level is not an object, leaves the record untouched and logs nothing: the
    // caller knows what the file means and words the error. `source` names the text in
    // warnings (usually the file path).
    template <Record T>
    static Result FromText(std::string_view text, T& record, std::string_view source = {}) {
        Result result;
        std::optional<nlohmann::ordered_json> json =
            JsonText::Parse(text, &result.error, &result.duplicateMembers);
        if (!json) {
            return result;
        }
        if (!json->is_object()) {
            result.error = "the top level is not a JSON object";
            return result;
        }
        result.parsed = true;
        result.rejectedMembers = FromJson(*json, record, source);
        return result;
    }

    // Applies an already parsed object; returns the number of rejected members.
    template <Record T>
    static std::size_t FromJson(const nlohmann::ordered_json& object, T& record,
                                std::string_view source = {}) {
        std::size_t rejected = 0;
        if (object.is_object()) {
            ReadRecord(object, record, std::string(), source, rejected);
        }
        return rejected;
    }

private:
    static void WarnWrongType(std::string_view memberPath, std::string_view source);
    static void WarnTooLong(std::string_view memberPath, std::string_view source,
                            std::size_t length);

    // A plain scan of the member list: records are short, and nlohmann's iterators trip GCC's
    // null-dereference analysis once inlined.
    static const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json::object_t& members,
                                                    std::string_view name) {
        for (const auto& member : members) {
            if (member.first == name) {
                return &member.second;
            }
        }
        return nullptr;
    }

    template <Record T>
    static void ReadRecord(const nlohmann::ordered_json& object, T& record, const std::string& path,
                           std::string_view source, std::size_t& rejected) {
        const auto& members = object.get_ref<const nlohmann::ordered_json::object_t&>();
        auto visit = [&](const char* name, auto& field) {
            const nlohmann::ordered_json* member = FindMember(members, name);
            if (member == nullptr) {
                return;
            }
            const std::string memberPath = path.empty() ? std::string(name) : path + "." + name;
            if (member->is_array() && member->size() > kMaxListLength) {
                WarnTooLong(memberPath, source, member->size());
                ++rejected;
                return;
            }
            if (!ReadValue(*member, field, memberPath, source, rejected)) {
                WarnWrongType(memberPath, source);
                ++rejected;
            }
        };
        record.VisitFields(visit);
    }

    template <class I>
    static bool ReadInteger(const nlohmann::ordered_json& json, I& out) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (!std::in_range<I>(value)) {
                return false;
            }
            out = static_cast<I>(value);
            return true;
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (!std::in_range<I>(value)) {
                return false;
            }
            out = static_cast<I>(value);
            return true;
        }
        return false;
    }

    // Returns false, leaving `out` unchanged, when `json` does not fit the field's type.
    template <class F>
    static bool ReadValue(const nlohmann::ordered_json& json, F& out, const std::string& path,
                          std::string_view source, std::size_t& rejected) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!json.is_boolean()) {
                return false;
            }
            out = json.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<F>) {
            std::underlying_type_t<F> value{};
            if (!ReadInteger(json, value)) {
                return false;
            }
            out = static_cast<F>(value);
            return true;
        } else if constexpr (std::is_integral_v<F>) {
            return ReadInteger(json, out);
        } else if constexpr (std::is_same_v<F, float>) {
            if (!json.is_number()) {
                return false;
            }
            const std::optional<float> value = JsonText::NarrowToFloat(json.get<double>());
            if (!value) {
                return false;
            }
            out = *value;
            return true;
        } else if constexpr (std::is_same_v<F, double>) {
            if (!json.is_number()) {
                return false;
            }
            out = json.get<double>();
            return true;
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!json.is_string()) {
                return false;
            }
            out = json.get_ref<const std::string&>();
            return true;
        } else if constexpr (Detail::IsVector<F>::value) {
            if (!json.is_array()) {
                return false;
            }
            F values;
            values.reserve(json.size());
            std::size_t index = 0;
            for (const auto& element : json) {
                typename F::value_type value{};
                if constexpr (Record<typename F::value_type>) {
                    if (!element.is_object()) {
                        return false;
                    }
                    ReadRecord(element, value, path + "[" + std::to_string(index) + "]", source,
                               rejected);
                } else if (!ReadValue(element, value, path, source, rejected)) {
                    return false;
                }
                values.push_back(std::move(value));
                ++index;
            }
            out = std::move(values);
            return true;
        } else if constexpr (Record<F>) {
            if (!json.is_object()) {
                return false;
            }
            ReadRecord(json, out, path, source, rejected);
            return true;
        } else {
            static_assert(sizeof(F) == 0, "field type has no JSON form; see Record.h");
        }
    }
};

}  // namespace Engine
