#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonText.h"

namespace Engine {

namespace {

// One stored value. A plain tagged struct rather than std::variant: GCC 12 reports false
// "maybe uninitialized" errors for variant<..., std::string> in sanitizer builds.
struct Value {
    enum class Kind { Int, Float, String };
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;

    static Value Of(int value) { return Value{Kind::Int, value, 0.0f, {}}; }
    static Value Of(float value) { return Value{Kind::Float, 0, value, {}}; }
    static Value Of(std::string value) { return Value{Kind::String, 0, 0.0f, std::move(value)}; }
};

struct StoreState {
    bool loaded = false;
    std::uint64_t generation = 0;  // DataDirectory::Generation() at load time
    std::map<std::string, Value, std::less<>> values;
    // Keys read as a type they do not hold since the load, each warned about once.
    std::vector<std::string> mismatched;
    // A copy of the file was kept aside since the load.
    bool keptCopy = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::filesystem::path AsidePath(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += KeyValueStore::kUnreadableSuffix;
    return aside;
}

void DropUnreadable(const std::filesystem::path& path, const std::string& reason) {
    Log::Error("[KeyValueStore] Could not read " + path.string() + ": " + reason +
               "; starting without its keys");
    // Moved rather than left in place: the next Set would otherwise replace it for good.
    const std::filesystem::path aside = AsidePath(path);
    AtomicFile::ShiftAsideCopies(aside);
    if (AtomicFile::MoveAside(path, aside)) {
        Log::Info("[KeyValueStore] Kept the unreadable file as " + aside.string());
    }
}

std::optional<Value> ToValue(const nlohmann::ordered_json& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (std::in_range<int>(value)) {
            return Value::Of(static_cast<int>(value));
        }
        return std::nullopt;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (std::in_range<int>(value)) {
            return Value::Of(static_cast<int>(value));
        }
        return std::nullopt;
    }
    if (json.is_number_float()) {
        if (const std::optional<float> value = JsonText::NarrowToFloat(json.get<double>())) {
            return Value::Of(*value);
        }
        return std::nullopt;
    }
    if (json.is_string()) {
        return Value::Of(json.get<std::string>());
    }
    return std::nullopt;
}

const char* KindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Int:
            return "an int";
        case Value::Kind::Float:
            return "a float";
        case Value::Kind::String:
            return "a string";
    }
    return "a value";
}

std::string ValueText(const Value& value) {
    switch (value.kind) {
        case Value::Kind::Int:
            return std::to_string(value.i);
        case Value::Kind::Float:
            return JsonText::DumpCompact(nlohmann::ordered_json(JsonText::EncodeFloat(value.f)));
        case Value::Kind::String: {
            // Long texts are cut in the log line; the file keeps them whole.
            constexpr std::size_t kShown = 40;
            std::string shown =
                value.s.size() > kShown ? value.s.substr(0, kShown) + "..." : value.s;
            return JsonText::DumpCompact(nlohmann::ordered_json(shown));
        }
    }
    return {};
}

void KeepCopy(StoreState& state, const std::filesystem::path& path) {
    if (state.keptCopy) {
        return;
    }
    state.keptCopy = true;
    const std::filesystem::path aside = AsidePath(path);
    AtomicFile::ShiftAsideCopies(aside);
    if (AtomicFile::CopyAside(path, aside)) {
        Log::Info("[KeyValueStore] Kept a copy of the file as " + aside.string());
    }
}

void Load(StoreState& state) {
    state.values.clear();
    state.mismatched.clear();
    state.keptCopy = false;
    state.loaded = true;
    state.generation = DataDirectory::Generation();

    const std::filesystem::path path = KeyValueStore::FilePath();
    AtomicFile::ReadResult read = AtomicFile::ReadWhole(path);
    if (read.status == AtomicFile::ReadStatus::Missing) {
        return;
    }
    if (read.status == AtomicFile::ReadStatus::NotRegular) {
        Log::Error("[KeyValueStore] Could not read " + path.string() + ": " + read.error +
                   "; it is left alone and the store starts empty");
        return;
    }
    if (read.status != AtomicFile::ReadStatus::Ok) {
        DropUnreadable(path, read.error);
        return;
    }
    std::string error;
    std::vector<std::string> duplicates;
    std::optional<nlohmann::ordered_json> json = JsonText::Parse(read.bytes, &error, &duplicates);
    if (!json) {
        DropUnreadable(path, error);
        return;
    }
    if (!json->is_object()) {
        DropUnreadable(path, "the top level is not a JSON object");
        return;
    }
    bool droppedSome = !duplicates.empty();
    for (const std::string& key : duplicates) {
        Log::Warning("[KeyValueStore] Key \"" + key + "\" appears more than once in " +
                     path.string() + "; the last one is used");
    }
    for (const auto& [key, member] : json->items()) {
        if (std::optional<Value> value = ToValue(member)) {
            state.values.insert_or_assign(key, std::move(*value));
        } else {
            Log::Error("[KeyValueStore] Key \"" + key + "\" in " + path.string() +
                       " is not an int, float or string; ignored");
            droppedSome = true;
        }
    }
    if (droppedSome) {
        // The next write drops those members; keep the original for whoever wants them back.
        KeepCopy(state, path);
    }
}

StoreState& Loaded() {
    StoreState& state = State();
    if (!state.loaded || state.generation != DataDirectory::Generation()) {
        Load(state);
    }
    return state;
}

bool Write(const StoreState& state) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : state.values) {
        switch (value.kind) {
            case Value::Kind::Int:
                object[key] = value.i;
                break;
            case Value::Kind::Float:
                object[key] = JsonText::EncodeFloat(value.f);
                break;
            case Value::Kind::String:
                object[key] = value.s;
                break;
        }
    }
    if (!DataDirectory::EnsureExists()) {
        return false;
    }
    return AtomicFile::WriteAtomically(KeyValueStore::FilePath(), JsonText::DumpCompact(object));
}

// A key read as a type it does not hold: the caller gets its default, which the game may well
// write back over the value. Say so once, and keep the file as it was.
void ReportMismatch(StoreState& state, std::string_view key, const Value& value,
                    Value::Kind wanted) {
    if (std::find(state.mismatched.begin(), state.mismatched.end(), key) !=
        state.mismatched.end()) {
        return;
    }
    state.mismatched.emplace_back(key);
    const std::filesystem::path path = KeyValueStore::FilePath();
    Log::Warning("[KeyValueStore] Key \"" + std::string(key) + "\" holds " + KindName(value.kind) +
                 " (" + ValueText(value) + "), not " + KindName(wanted) + "; the default is used");
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        KeepCopy(state, path);
    }
}

// The value under `key` when it holds `kind`, else null.
const Value* Find(std::string_view key, Value::Kind kind) {
    StoreState& state = Loaded();
    const auto it = state.values.find(key);
    if (it == state.values.end()) {
        return nullptr;
    }
    if (it->second.kind != kind) {
        ReportMismatch(state, key, it->second, kind);
        return nullptr;
    }
    return &it->second;
}

bool Set(std::string_view key, Value value) {
    StoreState& state = Loaded();
    const auto it = state.values.find(key);
    if (it != state.values.end()) {
        it->second = std::move(value);
    } else {
        state.values.emplace(std::string(key), std::move(value));
    }
    return Write(state);
}

}  // namespace

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Set(key, Value::Of(value));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const Value* value = Find(key, Value::Kind::Int);
    return value != nullptr ? value->i : defaultValue;
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Set(key, Value::Of(value));
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    const Value* value = Find(key, Value::Kind::Float);
    return value != nullptr ? value->f : defaultValue;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, Value::Of(std::string(value)));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* value = Find(key, Value::Kind::String);
    return value != nullptr ? value->s : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) {
    const StoreState& state = Loaded();
    return state.values.find(key) != state.values.end();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    StoreState& state = Loaded();
    const auto it = state.values.find(key);
    if (it == state.values.end()) {
        return true;
    }
    state.values.erase(it);
    return Write(state);
}

bool KeyValueStore::DeleteAll() {
    StoreState& state = Loaded();
    state.values.clear();
    return Write(state);
}

std::filesystem::path KeyValueStore::FilePath() {
    return DataDirectory::Path() / kFileName;
}

void KeyValueStore::Reload() {
    State().loaded = false;
}

}  // namespace Engine
