#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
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
    // Only the member that kind names carries the value; the others stay zero or empty.
    int i = 0;
    float f = 0.0f;
    std::string s;

    // The argument's type picks the kind, so a setter must pass exactly int, float or std::string.
    static Value Of(int value) { return Value{Kind::Int, value, 0.0f, {}}; }
    static Value Of(float value) { return Value{Kind::Float, 0, value, {}}; }
    static Value Of(std::string value) { return Value{Kind::String, 0, 0.0f, std::move(value)}; }
};

struct StoreState {
    bool loaded = false;
    std::uint64_t generation = 0;  // DataDirectory::Generation() at load time
    std::map<std::string, Value, std::less<>> values;
    // Keys read as a type their value cannot be converted to since the load, each warned about
    // once.
    std::vector<std::string> mismatched;
    // A copy of the file was kept aside since the load.
    bool keptCopy = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Appends to the whole file name instead of replacing its extension, giving
// "prefs.json.unreadable".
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

// Converts one JSON member, or returns nothing if no kind can hold it. The unsigned test must come
// first because is_number_integer is also true for unsigned numbers: 18446744073709551615 read as
// int64_t would become -1 and pass the range check.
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
    // A number's spelling decides its kind: 1 loads as Int but 1.0 as Float, and the typed getters
    // do not convert between them.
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

// The entry point for all access to the values. A changed generation discards the old directory's
// values, so they are never written into the new one.
StoreState& Loaded() {
    StoreState& state = State();
    if (!state.loaded || state.generation != DataDirectory::Generation()) {
        Load(state);
    }
    return state;
}

bool Write(const StoreState& state) {
    // Starting from an explicit object matters for an empty map: it is written as {}, whereas a
    // default-constructed JSON value would be null, which Load refuses.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : state.values) {
        switch (value.kind) {
            case Value::Kind::Int:
                object[key] = value.i;
                break;
            case Value::Kind::Float:
                // The value stays a double, so 1.0f is written as 1.0 and loads as a Float again,
                // not as an Int.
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

// A string spelling a number exactly as JSON writes one ("3", "-0.5", "1e3"): no blanks, no
// "+" sign, no hexadecimal, no "inf" or "nan". Such a text has one meaning as a number; any
// other text has none.
bool SpellsANumber(std::string_view text) {
    const auto digit = [&text](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    const auto digits = [&](std::size_t& at) {
        const std::size_t start = at;
        while (digit(at)) {
            ++at;
        }
        return at > start;
    };
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!digits(at)) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits(at)) {
            return false;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (!digits(at)) {
            return false;
        }
    }
    return at == text.size();
}

// What a stored value reads as when asked for another kind: the converted value, or why there
// is none (the end of a log line: "not an int", "not a whole number", ...).
struct Conversion {
    std::optional<Value> value;
    std::string refusal;
};

Conversion Converted(Value value) {
    return Conversion{std::move(value), {}};
}

Conversion Refused(std::string why) {
    return Conversion{std::nullopt, std::move(why)};
}

// A number read as an int: only a whole number within the int range has one int it means.
Conversion NumberAsInt(double number) {
    if (!std::isfinite(number) || number < static_cast<double>(std::numeric_limits<int>::min()) ||
        number > static_cast<double>(std::numeric_limits<int>::max())) {
        return Refused("beyond the range of an int");
    }
    if (std::trunc(number) != number) {
        return Refused("not a whole number");
    }
    return Converted(Value::Of(static_cast<int>(number)));
}

Conversion NumberAsFloat(double number) {
    if (const std::optional<float> value = JsonText::NarrowToFloat(number)) {
        return Converted(Value::Of(*value));
    }
    return Refused("beyond the range of a float");
}

// The number a string spells, when it spells one; out-of-range texts read as infinity.
std::optional<double> NumberIn(const std::string& text) {
    if (!SpellsANumber(text)) {
        return std::nullopt;
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
    }
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// A value of another kind than the one asked for is converted where it means one value of that
// kind: an int as the float it is, a whole float as an int, a number as its text and a text
// that spells a number as that number. Anything else (2.5 or 1e20 as an int, "three" as a
// number) has no single reading, and is refused.
Conversion Convert(const Value& stored, Value::Kind wanted) {
    switch (wanted) {
        case Value::Kind::Int:
            if (stored.kind == Value::Kind::Float) {
                return NumberAsInt(static_cast<double>(stored.f));
            }
            if (const std::optional<double> number = NumberIn(stored.s)) {
                return NumberAsInt(*number);
            }
            break;
        case Value::Kind::Float:
            if (stored.kind == Value::Kind::Int) {
                return Converted(Value::Of(static_cast<float>(stored.i)));
            }
            if (const std::optional<double> number = NumberIn(stored.s)) {
                return NumberAsFloat(*number);
            }
            break;
        case Value::Kind::String:
            if (stored.kind == Value::Kind::Int) {
                return Converted(Value::Of(std::to_string(stored.i)));
            }
            return Converted(Value::Of(
                JsonText::DumpCompact(nlohmann::ordered_json(JsonText::EncodeFloat(stored.f)))));
    }
    return Refused(std::string("not ") + KindName(wanted));
}

// A key read as a kind it does not hold and cannot be converted to: the caller gets its
// default, which the game may well write back over the value. Say so once, and keep the file
// as it was.
void ReportRefusal(StoreState& state, std::string_view key, const Value& value,
                   const std::string& refusal) {
    if (std::find(state.mismatched.begin(), state.mismatched.end(), key) !=
        state.mismatched.end()) {
        return;
    }
    state.mismatched.emplace_back(key);
    const std::filesystem::path path = KeyValueStore::FilePath();
    Log::Warning("[KeyValueStore] Key \"" + std::string(key) + "\" holds " + KindName(value.kind) +
                 " (" + ValueText(value) + "), " + refusal + "; the default is used");
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        KeepCopy(state, path);
    }
}

// The value under `key` as `kind`, converted when it holds another kind; null when the key is
// missing or its value cannot be read as `kind`.
std::optional<Value> Find(std::string_view key, Value::Kind kind) {
    StoreState& state = Loaded();
    const auto it = state.values.find(key);
    if (it == state.values.end()) {
        return std::nullopt;
    }
    if (it->second.kind == kind) {
        return it->second;
    }
    Conversion conversion = Convert(it->second, kind);
    if (!conversion.value) {
        ReportRefusal(state, key, it->second, conversion.refusal);
    }
    return std::move(conversion.value);
}

// Updates memory before writing, so a failed write still leaves the new value readable. An
// existing key may change kind, since the whole Value is replaced.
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
    const std::optional<Value> value = Find(key, Value::Kind::Int);
    return value ? value->i : defaultValue;
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Set(key, Value::Of(value));
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<Value> value = Find(key, Value::Kind::Float);
    return value ? value->f : defaultValue;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, Value::Of(std::string(value)));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<Value> value = Find(key, Value::Kind::String);
    return value ? std::move(value->s) : std::string(defaultValue);
}

// Ignores the kind, so this can be true while a getter of another type returns its default.
bool KeyValueStore::HasKey(std::string_view key) {
    const StoreState& state = Loaded();
    return state.values.find(key) != state.values.end();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    StoreState& state = Loaded();
    const auto it = state.values.find(key);
    if (it == state.values.end()) {
        // Nothing changed, so the file is not rewritten.
        return true;
    }
    state.values.erase(it);
    return Write(state);
}

bool KeyValueStore::DeleteAll() {
    // Loads even though the values are about to go: Load gets the chance to move an unreadable
    // file aside before Write replaces it.
    StoreState& state = Loaded();
    state.values.clear();
    return Write(state);
}

// Worked out on each call, so it follows a change of data directory.
std::filesystem::path KeyValueStore::FilePath() {
    return DataDirectory::Path() / kFileName;
}

// Only clears the flag; Load empties the map on the next access. Changes whose write failed are
// lost then.
void KeyValueStore::Reload() {
    State().loaded = false;
}

}  // namespace Engine
