#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// A 64-bit FNV-1a digest of what a fight is at one moment: the level, and both fighters' hit
// points, combo count, position and every ragdoll body's position, bit for bit. Two runs whose
// digests match at the same frame are playing the same fight.
class FightStateHash {
public:
    void Add(float value);
    void Add(int value);
    void Add(uint64_t value);
    void Add(std::string_view text);
    uint64_t Value() const { return hash_; }

    // The digest of the running game's current fight (of the level alone when no fighters are
    // in the scene).
    static uint64_t OfCurrentFight();

private:
    void Byte(uint8_t byte);
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace App
