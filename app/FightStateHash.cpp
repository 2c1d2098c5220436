/*
 * Feeds values into a running FNV-1a hash byte by byte. Each Add ends in Byte, so the order of the
 * calls is part of the digest.
 */
#include "app/FightStateHash.h"

#include <cstring>

namespace App {

void FightStateHash::Byte(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 1099511628211ull;
}

void FightStateHash::Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        // Shifts take the lowest byte first, whatever the machine's byte order.
        Byte(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void FightStateHash::Add(float value) {
    uint32_t bits = 0;
    // Takes the exact bits, so 0.0 and -0.0 differ.
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<uint64_t>(bits));
}

void FightStateHash::Add(int value) {
    // Through 32 bits first, so -1 adds 0xFFFFFFFF without sign extension.
    Add(static_cast<uint64_t>(static_cast<uint32_t>(value)));
}

void FightStateHash::Add(std::string_view text) {
    for (const char c : text) {
        Byte(static_cast<uint8_t>(c));
    }
    // The length marks the end: "ab", "c" differs from "a", "bc".
    Add(static_cast<uint64_t>(text.size()));
}

}  // namespace App
