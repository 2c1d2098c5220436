#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/zandortools/Core/Save/SaveTestFixture.h"
#include "zandortools/Core/Save/SaveData.h"

namespace {

using ZandorTools::Core::Save::SaveData;

// Every generation has its own size and content, so a file mixing two generations, or cut
// short, cannot pass Consistent().
class Journal : public SaveData<Journal> {
public:
    std::int64_t generation = 0;
    std::vector<int> values;
    std::string text;
    double check = 0.0;

    void Fill(std::int64_t g) {
        generation = g;
        values.assign(static_cast<std::size_t>((g * 37) % 500 + g % 7), 0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<int>((g * 7919 + static_cast<std::int64_t>(i)) % 100000);
        }
        text.assign(static_cast<std::size_t>((g * 131) % 4000), static_cast<char>('a' + g % 26));
        check = static_cast<double>(g) / 3.0;
    }

    bool Consistent() const {
        Journal expected;
        expected.Fill(generation);
        return values == expected.values && text == expected.text && check == expected.check;
    }

    template <class V>
    void VisitFields(V& v) {
        v("generation", generation);
        v("values", values);
        v("text", text);
        v("check", check);
    }
};

class CrashSafetyTest : public SaveTest::ScratchDataDirTest {};

// A child saves ever newer generations as fast as it can; the parent kills it at random
// moments. After every kill the file must hold one whole generation, never older than the
// last one seen.
TEST_F(CrashSafetyTest, KilledWriterLeavesTheOldOrTheNewFileNeverATornOne) {
    {
        Journal first = Journal::Create("Journal");
        first.Fill(1);
        ASSERT_TRUE(first.Save());
    }
    std::mt19937 random(12345);  // fixed seed: the same kill pattern on every run
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    std::int64_t lastSeen = 1;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Engine::LogCapture quiet;
            Journal journal = Journal::Create("Journal");
            journal.Load();
            for (std::int64_t g = journal.generation + 1;; ++g) {
                journal.Fill(g);
                journal.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        Journal read = Journal::Create("Journal");
        Engine::LogCapture log;
        ASSERT_TRUE(read.Load()) << "after kill " << kill;
        EXPECT_TRUE(log.Entries().empty()) << "after kill " << kill;
        ASSERT_TRUE(read.Consistent()) << "generation " << read.generation << " torn";
        ASSERT_GE(read.generation, lastSeen) << "after kill " << kill;
        lastSeen = read.generation;
    }
    // The children did get work done between kills.
    EXPECT_GT(lastSeen, 1);
}

}  // namespace
