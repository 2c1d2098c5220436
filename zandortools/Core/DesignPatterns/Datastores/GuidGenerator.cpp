#include "zandortools/Core/DesignPatterns/Datastores/GuidGenerator.h"

#include <unistd.h>

#include <chrono>

namespace ZandorTools::Core::DesignPatterns::Datastores {

namespace {

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

// Fixed once per process: two processes started in the same clock tick still differ by pid.
std::uint64_t ProcessSeed() {
    static const std::uint64_t seed = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto nanos = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
        return SplitMix64(nanos ^ (static_cast<std::uint64_t>(::getpid()) << 40U));
    }();
    return seed;
}

}  // namespace

std::string GuidGenerator::NewGuid() {
    static std::uint64_t counter = 0;
    ++counter;
    // The counter alone guarantees distinct inputs within the run; the clock keeps ids apart
    // across runs even if the process seed collided.
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t base = ProcessSeed() + counter * 0x9E3779B97F4A7C15ULL;
    const std::uint64_t high = SplitMix64(base);
    const std::uint64_t low = SplitMix64(base ^ SplitMix64(ticks));
    return Format(high, low);
}

std::string GuidGenerator::Format(std::uint64_t high, std::uint64_t low) {
    // Version 4 in the third group, variant 10xx in the fourth.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    const auto put = [&out](std::uint64_t value, int hexDigits) {
        for (int shift = (hexDigits - 1) * 4; shift >= 0; shift -= 4) {
            out.push_back(kHex[(value >> static_cast<unsigned>(shift)) & 0xFU]);
        }
    };
    put(high >> 32U, 8);
    out.push_back('-');
    put((high >> 16U) & 0xFFFFU, 4);
    out.push_back('-');
    put(high & 0xFFFFU, 4);
    out.push_back('-');
    put(low >> 48U, 4);
    out.push_back('-');
    put(low & 0xFFFFFFFFFFFFULL, 12);
    return out;
}

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
