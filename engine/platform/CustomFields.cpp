/*
 * Stores key and value pairs in a vector, searched linearly. Both Add overloads wrap their value
 * in the variant and hand it to Put, which keeps keys unique, so the first match in Find is the
 * only one. Add returns the object even when Put drops the field, so calls can be chained.
 */
#include "engine/platform/CustomFields.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

CustomFields& CustomFields::Add(std::string_view key, int value) {
    Put(key, Value(value));
    return *this;
}

CustomFields& CustomFields::Add(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
    return *this;
}

const CustomFields::Value* CustomFields::Find(std::string_view key) const {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [key](const Field& field) { return field.key == key; });
    // The pointer leads into the vector: adding a new key may reallocate it and leave the pointer
    // dangling.
    return it != fields_.end() ? &it->value : nullptr;
}

void CustomFields::Put(std::string_view key, Value value) {
    if (key.empty()) {
        Log::Warning("[Analytics] A custom field with an empty key was dropped");
        return;
    }
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [key](const Field& field) { return field.key == key; });
    if (it != fields_.end()) {
        Log::Warning("[Analytics] Custom field \"" + std::string(key) +
                     "\" given twice; the last value is kept");
        // Adding a, b and then a again keeps the order a, b.
        it->value = std::move(value);
        return;
    }
    fields_.push_back(Field{std::string(key), std::move(value)});
}

}  // namespace Engine
