#pragma once

#include <string>
#include <string_view>

#include "zandortools/EasyRemoteConfigs/RemoteConfigField.h"

namespace ZandorTools::EasyRemoteConfigs {

// One remotely configurable value: its key and description, the class-wide field it writes,
// the field's type name and the current value as text. Debug entries (edited in the scene)
// carry a key and a value and no field.
class RemoteConfig {
public:
    RemoteConfig() = default;
    // A registered value; `value` starts as the field's current value as text.
    RemoteConfig(std::string pKey, std::string pDescription, RemoteConfigField pField);
    // A debug entry: a key and the text to apply to the registered value of that key.
    static RemoteConfig Debug(std::string pKey, std::string pValue);

    const std::string& Key() const { return key; }
    const std::string& Description() const { return description; }
    // "Int", "Float", "Bool" or "String"; empty for an entry without a field.
    const std::string& Type() const { return type; }
    // The value as text: the last text received, even one that did not parse.
    const std::string& Value() const { return value; }
    const RemoteConfigField& Field() const { return field; }

    // Stores `text` as the value and writes it into the field when it parses for the field's
    // type (see RemoteConfigText); otherwise the field keeps its value. Returns whether the
    // field was written.
    bool SetValue(std::string_view text);

    // The type name of a field: "Int", "Float", "Bool", "String" (empty for none).
    static std::string TypeName(const RemoteConfigField& field);
    // The field's current value as text (empty for none).
    static std::string FieldText(const RemoteConfigField& field);

private:
    std::string key;
    std::string description;
    std::string type;
    std::string value;
    RemoteConfigField field;
};

}  // namespace ZandorTools::EasyRemoteConfigs
