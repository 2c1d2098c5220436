#pragma once

#include <cstdint>
#include <string>

namespace ZandorTools::Core::DesignPatterns::Datastores {

// Identifiers for elements and stores: 36 characters, lowercase hex, hyphenated 8-4-4-4-12,
// with the version-4 and variant bits set like a random GUID.
//
// They need to be unique, not unpredictable, so they are not drawn from the engine's seedable
// random source: taking numbers from it would shift every later draw and break replays of a
// seeded run. Instead a process-wide counter is mixed with the wall clock and the process id
// through splitmix64, which gives distinct, well-spread values within a run and across runs.
class GuidGenerator {
public:
    static std::string NewGuid();

    // The same formatting for two given 64-bit halves (exposed for tests).
    static std::string Format(std::uint64_t high, std::uint64_t low);
};

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
