/*
 * Turns the inspector's variant values into kinds, label text and starting values. KindOf maps the
 * variant's active alternative to a ValueKind, and ValueText switches on that kind to pick the
 * matching std::get, handing floats and vector components to FloatText. RoundHalfToEven serves the
 * int conversion in ValueTraits, and DefaultOf supplies a starting value when a parameter declares
 * none. The functions keep no state between calls.
 */
#include "zandortools/Lumet/LumetValue.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ZandorTools::Lumet {

// Compares the stored numbers, not the positions; where two names share a number, the first one
// listed wins.
int EnumType::IndexOf(int value) const {
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].second == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ValueKind KindOf(const Value& value) {
    // The case numbers are the positions of the alternatives in Value, so reordering or inserting
    // an alternative there means changing them here too, or std::get in ValueText throws.
    switch (value.index()) {
        case 1:
            return ValueKind::Bool;
        case 2:
            return ValueKind::Int;
        case 3:
            return ValueKind::Float;
        case 4:
            return ValueKind::String;
        case 5:
            return ValueKind::Vector2;
        case 6:
            return ValueKind::Vector3;
        case 7:
            return ValueKind::Enum;
        case 8:
            return ValueKind::Unsupported;
        default:
            return ValueKind::None;
    }
}

bool IsEmpty(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

std::string FloatText(float value) {
    // Handled before to_chars, whose own spelling of these values would be "inf" and "nan".
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0.0f ? "Infinity" : "-Infinity");
    }
    std::array<char, 32> buffer{};
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float, so 15.75f gives "15.75" and 9.0f gives "9".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer.data(), end);
}

std::string ValueText(const Value& value) {
    switch (KindOf(value)) {
        case ValueKind::Bool:
            return std::get<bool>(value) ? "True" : "False";
        case ValueKind::Int:
            return std::to_string(std::get<int>(value));
        case ValueKind::Float:
            return FloatText(std::get<float>(value));
        case ValueKind::String:
            return std::get<std::string>(value);
        case ValueKind::Vector2: {
            const glm::vec2 v = std::get<glm::vec2>(value);
            std::string text = "(";
            text += FloatText(v.x);
            text += ", ";
            text += FloatText(v.y);
            text += ")";
            return text;
        }
        case ValueKind::Vector3: {
            const glm::vec3 v = std::get<glm::vec3>(value);
            std::string text = "(";
            text += FloatText(v.x);
            text += ", ";
            text += FloatText(v.y);
            text += ", ";
            text += FloatText(v.z);
            text += ")";
            return text;
        }
        case ValueKind::Enum: {
            const EnumValue& e = std::get<EnumValue>(value);
            // A missing type or an unlisted number gives -1, and the label then falls back to the
            // plain number.
            const int index = e.type != nullptr ? e.type->IndexOf(e.value) : -1;
            return index >= 0 ? e.type->values[static_cast<size_t>(index)].first
                              : std::to_string(e.value);
        }
        case ValueKind::Unsupported:
            return std::get<UnsupportedValue>(value).typeName;
        case ValueKind::None:
            break;
    }
    return "";
}

int RoundHalfToEven(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour. The limits are compared as doubles because a float cannot hold 2147483647
    // exactly. Casting an out-of-range value to int is undefined, so 3e9 stops at 2147483647.
    const double rounded = std::nearbyint(static_cast<double>(value));
    constexpr double Largest = 2147483647.0;
    if (rounded >= Largest) {
        return 2147483647;
    }
    if (rounded <= -Largest - 1.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(rounded);
}

Value DefaultOf(ValueKind kind, const EnumType* enumType) {
    switch (kind) {
        case ValueKind::Bool:
            return false;
        case ValueKind::Int:
            return 0;
        case ValueKind::Float:
            return 0.0f;
        case ValueKind::String:
            return std::string("string");
        case ValueKind::Vector2:
            return glm::vec2(0.0f);
        case ValueKind::Vector3:
            return glm::vec3(0.0f);
        case ValueKind::Enum:
            // Takes the first listed value, which need not be zero. With no type or an empty list
            // the result is an empty Value, which ValueTraits refuses to convert.
            if (enumType != nullptr && !enumType->values.empty()) {
                return EnumValue{enumType, enumType->values.front().second};
            }
            return std::monostate{};
        default:
            return std::monostate{};
    }
}

}  // namespace ZandorTools::Lumet
