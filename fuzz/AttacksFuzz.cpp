// The attack list: any bytes as fight/attacks.json.
#include "fuzz/FightContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::LoadFightContent("attacks.json", data, size);
    return 0;
}
