// The replay file reader: any bytes as a replay file, and the same bytes as the body of a file
// closed with a matching line count and digest (most damaged files stop at the digest; these
// reach the records behind it). What reads must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/RunRecording.h"
#include "fuzz/FuzzScratch.h"

namespace {

void ReadAndWriteBack(const std::string& text) {
    std::string why;
    const std::optional<App::RunRecording> recording = App::RunRecording::Parse(text, why);
    if (!recording) {
        if (why.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return;
    }
    const std::string written = recording->Serialize();
    const std::optional<App::RunRecording> again = App::RunRecording::Parse(written, why);
    if (!again || again->Serialize() != written) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(Fuzz::AsText(data, size));
    ReadAndWriteBack(bytes);
    std::string body = bytes;
    if (!body.empty() && body.back() != '\n') {
        body += '\n';
    }
    ReadAndWriteBack(App::RunRecording::Closed(std::move(body), size));
    return 0;
}
