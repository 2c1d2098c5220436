// The fighting styles and power-ups: any bytes as fight/styles.json.
#include "fuzz/FightContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::LoadFightContent("styles.json", data, size);
    return 0;
}
