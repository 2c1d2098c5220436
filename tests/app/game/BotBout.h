#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace AppTesting {

// A run of the bot from a saved level: a case of the tests that watch whole fights.
struct BotBout {
    const char* name;
    uint64_t seed;
    // The saved level index the run starts from (0: the tutorial).
    int level;
    // Fights to watch, the retries after a defeat included.
    int fights = 1;
};

inline void PrintTo(const BotBout& bout, std::ostream* out) {
    *out << bout.name;
}

inline std::string BotBoutName(const ::testing::TestParamInfo<BotBout>& info) {
    return info.param.name;
}

}  // namespace AppTesting
