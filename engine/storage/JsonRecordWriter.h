#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/storage/JsonText.h"
#include "engine/storage/Record.h"

namespace Engine {

// Turns a record (see Record.h) into a JSON object with one member per visited field, in visit
// order. Floats and doubles are written so that JsonRecordReader reads back the same bits;
// NaN and infinities have no JSON form and are written as null.
class JsonRecordWriter {
public:
    template <Record T>
    static nlohmann::ordered_json ToJson(const T& record) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        auto add = [&object](const char* name, const auto& field) {
            object[name] = ToValue(field);
        };
        // VisitFields is declared non-const so that the reader can reuse it; this visitor only
        // reads through the references it is handed.
        const_cast<T&>(record).VisitFields(add);
        return object;
    }

    // Compact text: one line, no blanks.
    template <Record T>
    static std::string ToText(const T& record) {
        return JsonText::DumpCompact(ToJson(record));
    }

    template <class F>
    static nlohmann::ordered_json ToValue(const F& field) {
        if constexpr (std::is_same_v<F, bool>) {
            return field;
        } else if constexpr (std::is_enum_v<F>) {
            return static_cast<std::underlying_type_t<F>>(field);
        } else if constexpr (std::is_integral_v<F>) {
            return field;
        } else if constexpr (std::is_same_v<F, float>) {
            return JsonText::EncodeFloat(field);
        } else if constexpr (std::is_same_v<F, double>) {
            return field;
        } else if constexpr (std::is_same_v<F, std::string>) {
            return field;
        } else if constexpr (Detail::IsVector<F>::value) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const auto& element : field) {
                if constexpr (std::is_same_v<typename F::value_type, bool>) {
                    // std::vector<bool> hands out proxies, not bools.
                    array.push_back(static_cast<bool>(element));
                } else {
                    array.push_back(ToValue(element));
                }
            }
            return array;
        } else if constexpr (Record<F>) {
            return ToJson(field);
        } else {
            static_assert(sizeof(F) == 0, "field type has no JSON form; see Record.h");
        }
    }
};

}  // namespace Engine
