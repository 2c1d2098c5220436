#pragma once

#include <string_view>

namespace ZandorTools::Core::Save {

// Booleans in the engine's key/value store, kept as the integer 1 (true) or 0 (false).
class KeyValueStoreX {
public:
    // Stores 1 or 0 under `name`; false when the store refused the write (the store logs why).
    static bool SetBool(std::string_view name, bool value);

    // True exactly when the stored integer is 1; a missing key reads as 0.
    static bool GetBool(std::string_view name);

    // True exactly when the stored integer, read with default 1 or 0 from `defaultValue`, is 1.
    static bool GetBool(std::string_view name, bool defaultValue);
};

}  // namespace ZandorTools::Core::Save
