// The save record reader: any bytes as a save file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecordReader.h"
#include "engine/storage/JsonRecordWriter.h"
#include "fuzz/FuzzScratch.h"

namespace {

// Reads the bytes into a sample record and, if they parse, writes the record out and demands that
// the result parses again. Each struct names its fields in one VisitFields template, which serves
// both reading and writing, so the two directions cannot drift apart in names or order.
enum class Mode { Off = 0, On = 1, Auto = 2 };

struct Item {
    std::string id;
    int count = 0;
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("count", count);
    }
};

struct Settings {
    bool haptics = true;
    Mode mode = Mode::Auto;
    double closedAt = 0.0;
    template <class V>
    void VisitFields(V& v) {
        v("haptics", haptics);
        v("mode", mode);
        v("closedAt", closedAt);
    }
};

// Every kind of field a save of ours has.
struct GameRecord {
    int level = 0;
    std::int64_t coins = 0;
    unsigned keys = 0;
    float volume = 1.0f;
    std::string name;
    std::vector<int> styles;
    std::vector<float> curve;
    std::vector<std::string> names;
    std::vector<Item> items;
    Settings settings;
    template <class V>
    void VisitFields(V& v) {
        v("level", level);
        v("coins", coins);
        v("keys", keys);
        v("volume", volume);
        v("name", name);
        v("styles", styles);
        v("curve", curve);
        v("names", names);
        v("items", items);
        // Settings has a VisitFields of its own, as do the elements of `items`, so the record also
        // covers nesting.
        v("settings", settings);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    GameRecord record;
    const auto result =
        Engine::JsonRecordReader::FromText(Fuzz::AsText(data, size), record, "fuzz");
    // Input that does not parse is an accepted outcome and ends the run normally.
    if (result.parsed) {
        // What was read must write out and read back.
        const std::string text = Engine::JsonRecordWriter::ToText(record);
        GameRecord again;
        // Only the success of the second parse is checked; the values of `again` are not compared
        // with `record`.
        if (!Engine::JsonRecordReader::FromText(text, again, "again").parsed) {
            __builtin_trap();
        }
    }
    return 0;
}
