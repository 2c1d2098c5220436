/*
 * Parses remote configuration text into bounded values and an A/B variant, and answers typed
 * lookups from the data delivered last. Parse only produces a RemoteConfigData; Deliver posts it
 * to the main thread, where data_ is swapped in a later frame and listeners are told, so until
 * then lookups answer from the earlier data. The getters share Lookup: an absent key gives the
 * default silently, an unusable value gives it with one warning per key until the next delivery.
 */
#include "engine/platform/RemoteConfigValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsText.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/storage/JsonText.h"

namespace Engine {

namespace {

std::string Quoted(std::string_view key) {
    std::string text = "\"";
    text += key;
    text += '"';
    return text;
}

// A null would be called an object here; the getters pass what Lookup returned, which is never
// null.
std::string_view TypeName(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number_float()) {
        return "a decimal number";
    }
    if (value.is_boolean()) {
        return "a boolean";
    }
    if (value.is_string()) {
        return "a string";
    }
    if (value.is_array()) {
        return "an array";
    }
    return "an object";
}

// Reads "abTesting"; leaves the identifiers empty when it is absent or malformed.
void ReadABTesting(const nlohmann::ordered_json& test,
                   const std::function<std::string()>& installId, RemoteConfigData& data) {
    // In nlohmann::json, find on something that is not an object returns end(), so it may run
    // before the is_object test.
    const auto id = test.find("id");
    if (!test.is_object() || id == test.end() || !id->is_string() ||
        id->get_ref<const std::string&>().empty()) {
        Log::Warning("[RemoteConfig] \"abTesting\" needs a non-empty string \"id\"; ignored");
        return;
    }
    const std::string& testId = id->get_ref<const std::string&>();
    // An explicit variant takes precedence over the list. If it is not a string, reading stops
    // instead of falling back to "variants".
    if (auto variant = test.find("variant"); variant != test.end()) {
        if (!variant->is_string()) {
            Log::Warning("[RemoteConfig] \"abTesting\".\"variant\" is not a string; ignored");
            return;
        }
        data.abTestingId = testId;
        data.abTestingVariantId = variant->get<std::string>();
        return;
    }
    std::vector<std::string> variants;
    if (auto list = test.find("variants"); list != test.end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_string()) {
                // One bad entry voids the whole list: leaving it out would change the list's
                // length, and with it the variant AssignVariant picks.
                variants.clear();
                break;
            }
            variants.push_back(entry.get<std::string>());
        }
    }
    if (variants.empty()) {
        Log::Warning(
            "[RemoteConfig] \"abTesting\" needs a \"variant\" string or a non-empty "
            "\"variants\" list of strings; ignored");
        return;
    }
    data.abTestingId = testId;
    // The install id is requested only here, when a variant must be drawn, so installId has to be
    // callable for such a document.
    data.abTestingVariantId = RemoteConfigValues::AssignVariant(installId(), testId, variants);
}

// Copies the values that fit the bounds: a configuration holds a few dozen short values, and
// every lookup and analytics event pays for more.
void KeepBounded(nlohmann::ordered_json& values, nlohmann::ordered_json& kept) {
    std::size_t tooLong = 0;
    std::size_t beyond = 0;
    for (auto& [key, value] : values.items()) {
        // Counts what was kept, not what was seen: an overlong value takes no place while there is
        // room. Once the limit is reached, the rest count as beyond it without being measured.
        if (kept.size() >= RemoteConfigValues::kMaxValues) {
            ++beyond;
            continue;
        }
        // Strings are measured in bytes without quotes, other values by their JSON text: "abc"
        // counts 3, true counts 4.
        const std::size_t length = value.is_string() ? value.get_ref<const std::string&>().size()
                                                     : JsonText::DumpCompact(value).size();
        if (key.size() > RemoteConfigValues::kMaxTextLength ||
            length > RemoteConfigValues::kMaxTextLength) {
            // The first overlong value is described in full, with its key cut to 64 bytes, and
            // later ones are just counted. Five of them give two lines: this one and the total of
            // 5 below.
            if (tooLong++ == 0) {
                Log::Warning("[RemoteConfig] The value of " + Quoted(key.substr(0, 64)) + " is " +
                             std::to_string(length) + " characters long, more than " +
                             std::to_string(RemoteConfigValues::kMaxTextLength) + "; ignored");
            }
            continue;
        }
        // Moving empties the entry in the source, so the caller must not read its values
        // afterwards.
        kept[key] = std::move(value);
    }
    if (tooLong > 1) {
        Log::Warning("[RemoteConfig] " + std::to_string(tooLong) +
                     " values too long to use were ignored in all");
    }
    if (beyond > 0) {
        Log::Warning("[RemoteConfig] More than " + std::to_string(RemoteConfigValues::kMaxValues) +
                     " values; the last " + std::to_string(beyond) + " are ignored");
    }
}

}  // namespace

// Only the lifetime of alive_ matters, not the number in it: it ends with this object, which makes
// the dispatcher skip deliveries still pending.
RemoteConfigValues::RemoteConfigValues() : alive_(std::make_shared<int>(0)) {}

bool RemoteConfigValues::HasKey(std::string_view key) const {
    return Lookup(key) != nullptr;
}

// A JSON null counts as absent. The pointer leads into data_, so it must not be kept past the next
// delivery.
const nlohmann::ordered_json* RemoteConfigValues::Lookup(std::string_view key) const {
    const auto it = data_.values.find(std::string(key));
    if (it == data_.values.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

std::string RemoteConfigValues::WrongType(const nlohmann::ordered_json& value,
                                          std::string_view wanted) {
    std::string problem(TypeName(value));
    problem += ", not ";
    problem += wanted;
    return problem;
}

void RemoteConfigValues::WarnUnusable(std::string_view key, const std::string& problem,
                                      const std::string& defaultText) const {
    // The list is shared by the getters: after GetInt has warned about a key, GetFloat stays
    // silent about it. This keeps a lookup made every frame from flooding the log.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return;
    }
    warned_.emplace_back(key);
    Log::Warning("[RemoteConfig] " + Quoted(key) + " is " + problem + "; the default " +
                 defaultText + " is used");
}

int RemoteConfigValues::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::ordered_json* value = Lookup(key);
    if (value == nullptr) {
        return defaultValue;
    }
    // Unsigned numbers are tested first, and as unsigned: read as int64, 18446744073709551615
    // would become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    // is_number_integer is also true for unsigned values, so both overflow cases read as out of
    // range. A value written 3.0 is a decimal number to the parser and is refused, not rounded.
    WarnUnusable(key,
                 value->is_number_integer() ? "out of the int range" : WrongType(*value, "an int"),
                 std::to_string(defaultValue));
    return defaultValue;
}

float RemoteConfigValues::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::ordered_json* value = Lookup(key);
    if (value == nullptr) {
        return defaultValue;
    }
    // Integers are accepted too, so 2 reads as 2.0f. A number that NarrowToFloat turns down falls
    // through to the warning.
    if (value->is_number()) {
        if (auto number = JsonText::NarrowToFloat(value->get<double>())) {
            return *number;
        }
    }
    WarnUnusable(key, value->is_number() ? "out of the float range" : WrongType(*value, "a float"),
                 AnalyticsText::Float(defaultValue));
    return defaultValue;
}

bool RemoteConfigValues::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::ordered_json* value = Lookup(key);
    if (value == nullptr) {
        return defaultValue;
    }
    // Nothing is converted: 1 and "true" both give the default.
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    WarnUnusable(key, WrongType(*value, "a boolean"), defaultValue ? "true" : "false");
    return defaultValue;
}

std::string RemoteConfigValues::GetString(std::string_view key,
                                          std::string_view defaultValue) const {
    const nlohmann::ordered_json* value = Lookup(key);
    if (value == nullptr) {
        return std::string(defaultValue);
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    WarnUnusable(key, WrongType(*value, "a string"), Quoted(defaultValue));
    return std::string(defaultValue);
}

// Serves any type without a warning: a string comes back without quotes, other values as JSON
// text, such as 5 or true.
std::string RemoteConfigValues::GetValueText(std::string_view key,
                                             std::string_view defaultValue) const {
    const nlohmann::ordered_json* value = Lookup(key);
    if (value == nullptr) {
        return std::string(defaultValue);
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return JsonText::DumpCompact(*value);
}

void RemoteConfigValues::Deliver(RemoteConfigData data) {
    // The lambda holds a bare this, which is sound because the dispatcher holds alive_ weakly and
    // checks it before the call. Two deliveries in one frame both run, in order, and the later
    // data stays.
    MainThreadDispatcher::Post(alive_, [this, delivered = std::move(data)]() {
        data_ = delivered;
        ready_ = true;
        warned_.clear();
        // Comes last so that listeners already see the new data and ready_, and a key that is
        // still unusable can warn again.
        onUpdated_.Invoke();
    });
}

// Fails only for text that is not JSON or whose root is not an object. A malformed section is
// logged and left out while the other one is still used. A null error is allowed, and on success
// it is not written.
std::optional<RemoteConfigData> RemoteConfigValues::Parse(
    std::string_view text, const std::function<std::string()>& installId, std::string* error) {
    std::string parseError;
    std::optional<nlohmann::ordered_json> document = JsonText::Parse(text, &parseError);
    if (!document) {
        if (error != nullptr) {
            *error = parseError;
        }
        return std::nullopt;
    }
    if (!document->is_object()) {
        if (error != nullptr) {
            *error = "the document is not a JSON object";
        }
        return std::nullopt;
    }
    RemoteConfigData data;
    if (auto values = document->find("values"); values != document->end()) {
        if (values->is_object()) {
            KeepBounded(*values, data.values);
        } else {
            Log::Warning("[RemoteConfig] \"values\" is not an object; no values are served");
        }
    }
    if (auto test = document->find("abTesting"); test != document->end()) {
        ReadABTesting(*test, installId, data);
    }
    return data;
}

std::string RemoteConfigValues::AssignVariant(std::string_view installId, std::string_view testId,
                                              const std::vector<std::string>& variants) {
    // Also keeps the modulo below from dividing by zero.
    if (variants.empty()) {
        return {};
    }
    // FNV-1a: fixed arithmetic, so an installation keeps its variant on every platform.
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](std::string_view part) {
        for (const char c : part) {
            // Plain char may be signed; without the cast a byte such as 0xE9 would be
            // sign-extended on some platforms and hash differently there.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
    };
    mix(installId);
    // The separator keeps "ab" + "c" and "a" + "bc" from being the same input.
    mix("/");
    mix(testId);
    // The pick depends on the list's length and order: a hash of 10 gives index 1 of three
    // variants but index 2 of four, so editing the list can move installations to another variant.
    return variants[static_cast<std::size_t>(hash % variants.size())];
}

}  // namespace Engine
