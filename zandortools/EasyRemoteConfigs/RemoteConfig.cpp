/*
 * Ties a remote value's text to a typed field by visiting the variant that holds the field's
 * pointer. The pointer's type decides at compile time which type name, formatter and parser apply,
 * so supporting a new field type means extending the variant and the branches here. Text and field
 * can differ: the text follows whatever was received, the field only what parsed.
 */
#include "zandortools/EasyRemoteConfigs/RemoteConfig.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "zandortools/EasyRemoteConfigs/RemoteConfigText.h"

namespace ZandorTools::EasyRemoteConfigs {

// The type and the starting text are computed from the parameter, because the member field is
// declared last and is not yet initialised when they are built.
RemoteConfig::RemoteConfig(std::string pKey, std::string pDescription, RemoteConfigField pField)
    : key(std::move(pKey)),
      description(std::move(pDescription)),
      type(TypeName(pField)),
      value(FieldText(pField)),
      field(pField) {}

RemoteConfig RemoteConfig::Debug(std::string pKey, std::string pValue) {
    // The field stays std::monostate, so SetValue on such an entry stores the text and returns
    // false.
    RemoteConfig entry;
    entry.key = std::move(pKey);
    entry.value = std::move(pValue);
    return entry;
}

std::string RemoteConfig::TypeName(const RemoteConfigField& field) {
    return std::visit(
        [](auto pointer) -> std::string {
            using T = decltype(pointer);
            if constexpr (std::is_same_v<T, int*>) {
                return "Int";
            } else if constexpr (std::is_same_v<T, float*>) {
                return "Float";
            } else if constexpr (std::is_same_v<T, bool*>) {
                return "Bool";
            } else if constexpr (std::is_same_v<T, std::string*>) {
                return "String";
            } else {
                // Taken by std::monostate, the one alternative that is not a pointer.
                return "";
            }
        },
        field);
}

std::string RemoteConfig::FieldText(const RemoteConfigField& field) {
    return std::visit(
        [](auto pointer) -> std::string {
            using T = decltype(pointer);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<T, std::string*>) {
                // Strings are copied directly, since RemoteConfigText has no Format for them. A
                // null pointer gives empty text, as no field does.
                return pointer != nullptr ? *pointer : std::string();
            } else {
                return pointer != nullptr ? RemoteConfigText::Format(*pointer) : std::string();
            }
        },
        field);
}

bool RemoteConfig::SetValue(std::string_view text) {
    // Stored before parsing, so the text is kept even on failure: an int field holding 5 that
    // receives "abc" stays 5, Value() becomes "abc" and the result is false.
    value = std::string(text);
    return std::visit(
        [text](auto pointer) {
            using T = decltype(pointer);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return false;
            } else {
                if (pointer == nullptr) {
                    return false;
                }
                // Typed after the field, so one check and one assignment below serve every type.
                // The string branch always fills it, so a string field accepts any text.
                std::optional<std::remove_pointer_t<T>> parsed;
                if constexpr (std::is_same_v<T, int*>) {
                    parsed = RemoteConfigText::ParseInt(text);
                } else if constexpr (std::is_same_v<T, float*>) {
                    parsed = RemoteConfigText::ParseFloat(text);
                } else if constexpr (std::is_same_v<T, bool*>) {
                    parsed = RemoteConfigText::ParseBool(text);
                } else {
                    parsed = std::string(text);
                }
                if (!parsed) {
                    return false;
                }
                *pointer = std::move(*parsed);
                return true;
            }
        },
        field);
}

}  // namespace ZandorTools::EasyRemoteConfigs
