#pragma once

#include <string>

namespace ZandorTools::ItemMaster {

// Reads the integers an item keeps in the key/value store ("_remainingCost", "_unlocked",
// "_equipped") and says so, once per key and run, when what it finds is not what an item
// writes: a value of another type (a string or a float put there by hand or by an older
// build) reads as absent, and a flag other than 0 or 1 reads as false. The stored value is left
// as it is, so nothing is lost; the next write of the item replaces it.
class ItemStateStore {
public:
    ItemStateStore() = delete;

    // The stored integer, or `fallback` when the key is absent or holds another type.
    static int ReadInt(const std::string& key, int fallback);
    // A flag: true only when the stored integer is 1; `fallback` when absent or of another type.
    static bool ReadFlag(const std::string& key, bool fallback);

    // Forgets which keys have been reported (tests start from a clean slate).
    static void ResetReports();
};

}  // namespace ZandorTools::ItemMaster
