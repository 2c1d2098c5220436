#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The custom fields of a design event: string keys to integer or string values, kept in the
// order they were added (the order the analytics file writes them in).
//
// Keys are unique: adding a key again replaces its value where it stands, with a warning (two
// values for one key would be read back as one anyway). An empty key is refused with a warning.
class CustomFields {
public:
    using Value = std::variant<int, std::string>;

    struct Field {
        std::string key;
        Value value;

        bool operator==(const Field&) const = default;
    };

    CustomFields() = default;

    CustomFields& Add(std::string_view key, int value);
    CustomFields& Add(std::string_view key, std::string_view value);

    const std::vector<Field>& Fields() const { return fields_; }
    size_t Size() const { return fields_.size(); }
    bool Empty() const { return fields_.empty(); }
    // The value of `key`, or nullptr.
    const Value* Find(std::string_view key) const;

    bool operator==(const CustomFields&) const = default;

private:
    void Put(std::string_view key, Value value);

    std::vector<Field> fields_;
};

}  // namespace Engine
