#include "zandortools/ItemMaster/ItemStateStore.h"

#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace ZandorTools::ItemMaster {

namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> keys;
    return keys;
}

// Once per key: item state is read on every access, so a bad value would otherwise flood the log.
void ReportOnce(const std::string& key, const std::string& message) {
    if (Reported().insert(key).second) {
        Engine::Log::Warning(message);
    }
}

// A stored value that is not an integer, for the warning. The store reads a number as its text
// too: what also reads as a float is a number.
std::string Describe(const std::string& key) {
    const std::string text = Engine::KeyValueStore::GetString(key);
    if (!std::isnan(Engine::KeyValueStore::GetFloat(key, std::nanf("")))) {
        return "the number " + text;
    }
    return "the text \"" + text + "\"";
}

}  // namespace

int ItemStateStore::ReadInt(const std::string& key, int fallback) {
    const int low = Engine::KeyValueStore::GetInt(key, INT_MIN);
    if (low != INT_MIN) {
        return low;
    }
    // INT_MIN is also a storable integer: tell it apart from "absent or another type".
    if (Engine::KeyValueStore::GetInt(key, INT_MAX) == INT_MIN) {
        return INT_MIN;
    }
    if (Engine::KeyValueStore::HasKey(key)) {
        ReportOnce(key, "Items: \"" + key + "\" holds " + Describe(key) +
                            ", not an integer; read as " + std::to_string(fallback));
    }
    return fallback;
}

bool ItemStateStore::ReadFlag(const std::string& key, bool fallback) {
    const int value = ReadInt(key, fallback ? 1 : 0);
    if (value != 0 && value != 1) {
        ReportOnce(key, "Items: \"" + key + "\" holds " + std::to_string(value) +
                            ", not 0 or 1; read as false");
    }
    return value == 1;
}

void ItemStateStore::ResetReports() {
    Reported().clear();
}

}  // namespace ZandorTools::ItemMaster
