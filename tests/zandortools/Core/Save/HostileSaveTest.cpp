// Save files as a hostile tester leaves them: a pipe, a dangling link, repeated members, lists
// and files far beyond any real save, and one bad save after another.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"
#include "tests/zandortools/Core/Save/SaveTestFixture.h"
#include "zandortools/Core/Save/SaveData.h"

namespace {

using Engine::LogLevel;
using ZandorTools::Core::Save::SaveData;

// One number and one list are enough to show whether a bad member spoils the other. The names
// given in VisitFields are the JSON member names that the tests write by hand.
class Progress : public SaveData<Progress> {
public:
    int level = 0;
    std::vector<int> powerUps;

    template <class V>
    void VisitFields(V& v) {
        v("level", level);
        v("powerUps", powerUps);
    }
};

class HostileSaveTest : public SaveTest::ScratchDataDirTest {
protected:
    // The file name in SavePath has to match the name passed to Create, or the tests would prepare
    // a file that Load does not look at.
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::string SavePath() const { return PathOf("Progress.save"); }
};

TEST_F(HostileSaveTest, APipeInPlaceOfTheSaveIsNotWaitedOnAndCountsAsNoFile) {
    ::alarm(20);  // a blocking open ends the test instead of hanging it
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0);
    Progress p = Progress::Create("Progress");
    p.level = 5;
    Engine::LogCapture log;
    EXPECT_FALSE(p.Load());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Save] Error, can not load from path " + SavePath() +
                                                  ": it is a named pipe, not a regular file; "
                                                  "starting without it"))
        << ::testing::PrintToString(log.Messages());
    // Saving has to fail as well, and the pipe must still be there afterwards instead of being
    // replaced by a regular file.
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(std::filesystem::is_fifo(SavePath()));
    ::alarm(0);
}

TEST_F(HostileSaveTest, ADanglingLinkIsReportedAsALinkWithItsTarget) {
    // The target is never created, so the link itself exists while opening it finds nothing.
    std::filesystem::create_symlink(dir / "gone.save", SavePath());
    Progress p = Progress::Create("Progress");
    Engine::LogCapture log;
    EXPECT_FALSE(p.Load());
    // Comparing the whole list, not just searching it, also proves that no second warning was
    // logged.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"[Save] Error, can not load from path " + SavePath() +
                                        ", it is a symbolic link to " +
                                        (dir / "gone.save").string() + ", which does not exist"}));
}

TEST_F(HostileSaveTest, AMemberGivenTwiceIsNamedAndTheFileKeptAside) {
    // Both values of level are valid, 37 first and 17 last, so the value loaded tells which one
    // won.
    const std::string original = R"({"level":37,"powerUps":[1],"level":17})";
    Write(SavePath(), original);
    Progress p = Progress::Create("Progress");
    Engine::LogCapture log;
    EXPECT_TRUE(p.Load());
    EXPECT_EQ(p.level, 17);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Save] Member \"level\" appears more than once "
                             "in " +
                                 SavePath() + "; the last one is used"));
    ASSERT_TRUE(p.Save());
    // Load succeeded here, yet the original text is still kept: the save visits level once, so the
    // 37 would otherwise be lost.
    EXPECT_EQ(Read(SavePath() + ".unreadable"), original);
}

// The newest bad file gets the plain ".unreadable" name and the earlier copy is found under
// ".unreadable.1", so neither overwrites the other.
TEST_F(HostileSaveTest, ASecondBadSaveKeepsTheFirstOnesCopyToo) {
    // Cut off inside the list, as a half-written file would be.
    const std::string first = R"({"level":37,"powerUps":[)";
    const std::string second = "garbage";
    Write(SavePath(), first);
    Progress p = Progress::Create("Progress");
    EXPECT_FALSE(p.Load());
    ASSERT_TRUE(p.Save());
    Write(SavePath(), second);
    EXPECT_FALSE(p.Load());
    EXPECT_EQ(Read(SavePath() + ".unreadable"), second);
    EXPECT_EQ(Read(SavePath() + ".unreadable.1"), first);
}

// The bytes can run to megabytes, so PrintTo gives gtest the name alone to print when a case
// fails.
struct OversizedCase {
    const char* name;
    std::string bytes;
    std::string warning;  // empty: refused whole as unreadable
    friend void PrintTo(const OversizedCase& c, std::ostream* out) { *out << c.name; }
};

class OversizedSaveTest : public HostileSaveTest,
                          public ::testing::WithParamInterface<OversizedCase> {};

TEST_P(OversizedSaveTest, IsRefusedWithALineAndTheLevelKept) {
    const OversizedCase& c = GetParam();
    Write(SavePath(), c.bytes);
    Progress p = Progress::Create("Progress");
    // Differs from the 12 in the file, so finding 12 later proves that level was read even though
    // the list beside it was refused.
    p.level = 31;
    Engine::LogCapture log;
    p.Load();
    EXPECT_TRUE(p.powerUps.empty());
    if (c.warning.empty()) {
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "[Save] Error, fail to load file at " + SavePath()));
        EXPECT_TRUE(std::filesystem::exists(SavePath() + ".unreadable"));
    } else {
        EXPECT_EQ(p.level, 12);
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "[Storage] Member \"powerUps\" of " + SavePath() + c.warning))
            << ::testing::PrintToString(log.Messages());
    }
}

// ListOf(3) gives {"level":12,"powerUps":[1,1,1]}. The text takes 2 * count + 25 bytes for a count
// of at least 1.
std::string ListOf(std::size_t count) {
    std::string text = R"({"level":12,"powerUps":[)";
    for (std::size_t i = 0; i < count; ++i) {
        text += i == 0 ? "1" : ",1";
    }
    return text + "]}";
}

// The first case is one entry over the limit, so only the list is dropped. The second has 7000000
// entries, which makes 14000025 bytes, and the file is refused as a whole.
INSTANTIATE_TEST_SUITE_P(, OversizedSaveTest,
                         ::testing::Values(
                             OversizedCase{
                                 "ListBeyondTheLimit", ListOf(100001),
                                 " lists 100001 entries, more than 100000; kept its current value"},
                             OversizedCase{"FourteenMegabytes", ListOf(7000000), ""}),
                         [](const ::testing::TestParamInfo<OversizedCase>& param) {
                             // gtest builds the test's name from this, so the case names must be
                             // unique and free of spaces and punctuation.
                             return std::string(param.param.name);
                         });

}  // namespace
