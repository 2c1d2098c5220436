#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/TypeName.h"

namespace ZandorTools::Lumet {

// The names and values of one enumeration, declared once beside the enumeration's marks.
struct EnumType {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    // The position of `value` in `values`, or -1.
    int IndexOf(int value) const;
};

// One value of an enumeration the inspector knows by its EnumType.
struct EnumValue {
    const EnumType* type = nullptr;
    int value = 0;

    bool operator==(const EnumValue&) const = default;
};

// A member whose type the inspector cannot show; it keeps the type's name for the log.
struct UnsupportedValue {
    std::string typeName;

    bool operator==(const UnsupportedValue&) const = default;
};

// What a marked field holds, or a method argument: nothing (an empty value), or one of the
// kinds the agents edit.
using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3,
                           EnumValue, UnsupportedValue>;

// The kind a method parameter or a field is declared with.
enum class ValueKind { None, Bool, Int, Float, String, Vector2, Vector3, Enum, Unsupported };

ValueKind KindOf(const Value& value);
bool IsEmpty(const Value& value);

// The text a label shows for a value: numbers in their shortest round-trip form ("15.75", "9",
// "0.5"), vectors as "(x, y)" or "(x, y, z)", enumeration values by name.
std::string ValueText(const Value& value);
std::string FloatText(float value);

// The nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
int RoundHalfToEven(float value);

// A C++ value as an inspector value, and back. Enumerations need their EnumType (see
// EnumTypeOf); other types become UnsupportedValue.
template <class T>
struct ValueTraits {
    static constexpr ValueKind kind = ValueKind::Unsupported;
    static Value To(const T&) { return UnsupportedValue{Engine::DottedTypeName(typeid(T))}; }
    static bool From(const Value&, T&) { return false; }
};

template <>
struct ValueTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static Value To(bool v) { return v; }
    static bool From(const Value& v, bool& out) {
        if (const bool* b = std::get_if<bool>(&v)) {
            out = *b;
            return true;
        }
        return false;
    }
};

template <>
struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value To(int v) { return v; }
    static bool From(const Value& v, int& out) {
        if (const int* i = std::get_if<int>(&v)) {
            out = *i;
            return true;
        }
        if (const float* f = std::get_if<float>(&v)) {
            out = RoundHalfToEven(*f);
            return true;
        }
        return false;
    }
};

template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value To(float v) { return v; }
    static bool From(const Value& v, float& out) {
        if (const float* f = std::get_if<float>(&v)) {
            out = *f;
            return true;
        }
        if (const int* i = std::get_if<int>(&v)) {
            out = static_cast<float>(*i);
            return true;
        }
        return false;
    }
};

template <>
struct ValueTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value To(const std::string& v) { return v; }
    static bool From(const Value& v, std::string& out) {
        if (const std::string* s = std::get_if<std::string>(&v)) {
            out = *s;
            return true;
        }
        return false;
    }
};

template <>
struct ValueTraits<glm::vec2> {
    static constexpr ValueKind kind = ValueKind::Vector2;
    static Value To(glm::vec2 v) { return v; }
    static bool From(const Value& v, glm::vec2& out) {
        if (const glm::vec2* p = std::get_if<glm::vec2>(&v)) {
            out = *p;
            return true;
        }
        return false;
    }
};

template <>
struct ValueTraits<glm::vec3> {
    static constexpr ValueKind kind = ValueKind::Vector3;
    static Value To(glm::vec3 v) { return v; }
    static bool From(const Value& v, glm::vec3& out) {
        if (const glm::vec3* p = std::get_if<glm::vec3>(&v)) {
            out = *p;
            return true;
        }
        return false;
    }
};

// The EnumType of an enumeration: declare the specialisation in the enumeration's header,
// `template <> const EnumType* EnumTypeOf<MyEnum>();`, and define it in one source file,
// `{ static const EnumType t{"MyEnum", {{"A", 0}, ...}}; return &t; }`. Without a
// specialisation an enumeration is unsupported.
template <class E>
const EnumType* EnumTypeOf() {
    return nullptr;
}

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static constexpr ValueKind kind = ValueKind::Enum;
    static Value To(E v) {
        const EnumType* type = EnumTypeOf<E>();
        if (type == nullptr) {
            return UnsupportedValue{Engine::DottedTypeName(typeid(E))};
        }
        return EnumValue{type, static_cast<int>(v)};
    }
    static bool From(const Value& v, E& out) {
        if (const EnumValue* e = std::get_if<EnumValue>(&v)) {
            out = static_cast<E>(e->value);
            return true;
        }
        return false;
    }
};

// The value a parameter of `kind` starts with when its declaration gives none: false, 0, 0.0,
// "string", the zero vectors, the enumeration's first value.
Value DefaultOf(ValueKind kind, const EnumType* enumType);

}  // namespace ZandorTools::Lumet
