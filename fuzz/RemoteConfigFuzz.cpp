// Remote configuration: any bytes as remote_config.json.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/RemoteConfigValues.h"
#include "engine/storage/JsonText.h"
#include "fuzz/FuzzScratch.h"

// Parses the bytes as remote configuration and, if that succeeds, turns each value back into text,
// so that values are exercised beyond the parse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    std::string error;
    // The callback returns a constant, so it adds no variation between runs of the same bytes.
    const auto parsed = Engine::RemoteConfigValues::Parse(
        Fuzz::AsText(data, size), [] { return std::string("0123456789abcdef0123456789abcdef"); },
        &error);
    if (parsed) {
        for (const auto& [key, value] : parsed->values.items()) {
            (void)key;
            (void)Engine::JsonText::DumpCompact(value);
        }
    }
    return 0;
}
