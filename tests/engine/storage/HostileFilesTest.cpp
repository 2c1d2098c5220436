// Files a hostile tester puts where the engine keeps its data: pipes, devices, links, left-over
// temporaries, repeated keys and copies kept aside again and again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageTestFiles.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::AtomicFile;
using Engine::KeyValueStore;
using Engine::LogLevel;
using StorageTest::ReadRaw;
using StorageTest::WriteRaw;

// A test that would block for ever on a pipe ends with SIGALRM instead of at the ctest timeout.
class NoHang {
public:
    // The default action of SIGALRM ends the whole process, so a hang past 20 seconds takes the
    // remaining tests of this run with it.
    NoHang() { ::alarm(20); }
    // Cancels the pending alarm; otherwise it would go off during a later test that has no guard.
    ~NoHang() { ::alarm(0); }
    // A process has just one alarm, so the destructor of a copy would switch off the guard of the
    // original.
    NoHang(const NoHang&) = delete;
    NoHang& operator=(const NoHang&) = delete;
};

// Looks at the path without opening it, so it cannot block on the pipe. symlink_status does not
// follow links, so a link to a pipe does not count as one.
bool IsFifo(const std::filesystem::path& path) {
    return std::filesystem::is_fifo(std::filesystem::symlink_status(path));
}

// A pid that certainly runs no process: a child that has been waited for.
pid_t DeadPid() {
    const pid_t child = ::fork();
    // The child leaves through _exit, which skips exit handlers and does not flush the output
    // buffers it shares in copy with the test process.
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is waited for, an ended child stays in the process table as a zombie and its pid
    // would still seem to be in use.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Opening a pipe for reading normally blocks until a writer appears, and /dev/zero never reaches
// an end, so a plain read of the whole file would finish with neither. The type has to be found
// out before reading.
TEST(HostileFilesTest, ReadingAPipeOrADeviceNeitherBlocksNorReadsIt) {
    NoHang guard;
    TestSupport::TempDir dir("hostile");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    struct Case {
        std::filesystem::path path;
        std::string kind;
    };
    const Case cases[] = {{dir / "pipe", "a named pipe"}, {"/dev/zero", "a character device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const AtomicFile::ReadResult read = AtomicFile::ReadWhole(c.path);
        EXPECT_EQ(read.status, AtomicFile::ReadStatus::NotRegular);
        EXPECT_EQ(read.error, "it is " + c.kind + ", not a regular file");
        EXPECT_TRUE(read.bytes.empty());
    }
}

// Replacing a file by renaming a temporary over it would turn a device or pipe into a regular
// file. What is not a regular file is therefore either written in place, as /dev/null is, or
// refused with a reason.
TEST(HostileFilesTest, AtomicReplaceIsForRegularFilesOnly) {
    NoHang guard;
    TestSupport::TempDir dir("hostile");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool written;
        std::string reason;  // of the error line when not written
    };
    const Case cases[] = {
        {"a device that takes anything is written in place", "/dev/null", true, ""},
        {"a full device fails and stays a device", "/dev/full", false, "No space left on device"},
        {"a pipe nobody reads is refused", dir / "pipe", false,
         "it is a named pipe that nobody reads"},
        {"an empty directory is refused", dir / "folder", false,
         "it is a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Noted before the write and compared after it, which catches both a replaced and a
        // removed target.
        const auto type = std::filesystem::status(c.path).type();
        // The counter belongs to the class and goes on from case to case, so only the difference
        // tells about this write.
        const std::size_t failuresBefore = AtomicFile::FailedWrites();
        Engine::LogCapture log;
        EXPECT_EQ(AtomicFile::WriteAtomically(c.path, "report"), c.written);
        // Never turned into a regular file, never removed.
        EXPECT_EQ(std::filesystem::status(c.path).type(), type);
        if (c.written) {
            EXPECT_TRUE(log.Entries().empty());
            EXPECT_EQ(AtomicFile::FailedWrites(), failuresBefore);
        } else {
            // The same text has to reach the log and LastWriteFailure, so a caller can show the
            // reason without reading the log.
            const std::string line =
                "[Storage] Could not write " + c.path.string() + ": " + c.reason;
            EXPECT_TRUE(log.Contains(LogLevel::Error, line))
                << ::testing::PrintToString(log.Messages());
            EXPECT_EQ(AtomicFile::FailedWrites(), failuresBefore + 1);
            EXPECT_EQ(AtomicFile::LastWriteFailure(), line);
        }
    }
    // No temporary was left beside the targets.
    EXPECT_FALSE(std::filesystem::exists(dir / ("pipe.tmp." + std::to_string(::getpid()))));
}

// A temporary is named after its target, followed by ".tmp." and the pid of its writer. Only that
// pid tells a left-over from a write still going on, so a file goes only when the name has this
// form and the process is gone.
TEST(HostileFilesTest, StaleTemporariesOfDeadProcessesAreRemovedAtStartUp) {
    TestSupport::TempDir dir("hostile");
    const std::string dead = std::to_string(DeadPid());
    std::filesystem::create_directories(dir / "sub" / "deeper");
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool removed;
    };
    // Pid 1 is always running on a Unix system, which makes it a dependable live writer. "abc" is
    // no pid, and ".tmp.12" has no target name in front.
    const Case cases[] = {
        {"a dead writer's temporary", dir / ("GameSave.save.tmp." + dead), true},
        {"one in a save folder", dir / "sub" / ("Progress.save.tmp." + dead), true},
        {"a temporary of a process that runs", dir / "prefs.json.tmp.1", false},
        {"a name that only looks like one", dir / "notes.tmp.abc", false},
        {"a file named just that", dir / ".tmp.12", false},
        {"the saves themselves", dir / "GameSave.save", false},
    };
    for (const Case& c : cases) {
        WriteRaw(c.path, "{}");
    }
    // The name marks it as a dead writer's, but it is a pipe and not a regular file, so it has to
    // stay.
    ASSERT_EQ(::mkfifo((dir / ("pipe.tmp." + dead)).c_str(), 0644), 0);

    Engine::LogCapture log;
    // The two are the cases marked removed; the one under "sub" shows that folders below the data
    // directory are searched too.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.Path()), 2U);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(c.path), !c.removed);
        if (c.removed) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, "[Storage] Removed " + c.path.string() +
                                                         ", left by a write that never ended"));
        }
    }
    EXPECT_TRUE(IsFifo(dir / ("pipe.tmp." + dead)));
}

// Ten copies are kept in all: the plain name and the numbers 1 to 9. After twelve rounds the plain
// name holds copy 12, ".1" holds copy 11 and ".9" holds copy 3.
TEST(HostileFilesTest, EveryKeptAsideCopySurvivesUpToTheNewestTen) {
    TestSupport::TempDir dir("hostile");
    const auto aside = dir / "GameSave.save.unreadable";
    for (int copy = 1; copy <= 12; ++copy) {
        // Has to come before each write: it frees the plain name by moving the older copies up one
        // number, and without it the write would replace the copy kept last.
        AtomicFile::ShiftAsideCopies(aside);
        ASSERT_TRUE(AtomicFile::WriteAtomically(aside, "copy " + std::to_string(copy)));
    }
    // The newest at the plain name, then one number per older copy; copies 1 and 2 are gone.
    EXPECT_EQ(ReadRaw(aside), "copy 12");
    for (int number = 1; number <= 9; ++number) {
        const auto older = dir / ("GameSave.save.unreadable." + std::to_string(number));
        EXPECT_EQ(ReadRaw(older), "copy " + std::to_string(12 - number)) << number;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "GameSave.save.unreadable.10"));
}

TEST(HostileFilesTest, ASecondInstanceOnOneDataDirectoryIsRefusedUntilTheFirstEnds) {
    TestSupport::TempDir dir("hostile");
    const auto data = dir / "data";
    using Status = Engine::DataDirectoryLock::Status;
    {
        // The "data" folder has not been created by the test, so taking the lock also has to work
        // on a directory that is not there yet.
        const Engine::DataDirectoryLock first(data);
        ASSERT_EQ(first.GetStatus(), Status::Held);
        const Engine::DataDirectoryLock second(data);
        EXPECT_EQ(second.GetStatus(), Status::InUse);
        // Both locks are taken by this process, so the holder named to the second is the test's
        // own pid. It also shows that a lock excludes another one within the same process.
        EXPECT_EQ(second.Holder(), std::to_string(::getpid()));
    }
    // The block above has ended both locks, so this one finds the directory free again.
    const Engine::DataDirectoryLock afterwards(data);
    EXPECT_EQ(afterwards.GetStatus(), Status::Held);
    WriteRaw(dir / "file", "x");
    // "file" is a regular file, so no directory can be made below it. That is reported as
    // Unavailable and not as InUse, since no other instance is to blame.
    const Engine::DataDirectoryLock nowhere(dir / "file" / "data");
    EXPECT_EQ(nowhere.GetStatus(), Status::Unavailable);
    EXPECT_FALSE(nowhere.Reason().empty());
}

class HostilePrefsTest : public StorageTest::ScratchDataDirTest {
protected:
    std::filesystem::path File() const { return dir / "prefs.json"; }
    std::filesystem::path Aside() const { return dir / "prefs.json.unreadable"; }
};

TEST_F(HostilePrefsTest, APipeInPlaceOfTheFileIsLeftAloneAndTheStoreStartsEmpty) {
    NoHang guard;
    // The pipe is in place before the first access, because that access is what loads the file.
    ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    Engine::LogCapture log;
    EXPECT_EQ(KeyValueStore::GetInt("level", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[KeyValueStore] Could not read " + File().string() +
                                 ": it is a named pipe, not a regular file; it is left alone "
                                 "and the store starts empty"));
    // A write is refused rather than blocking or replacing the pipe; the value stays in memory.
    EXPECT_FALSE(KeyValueStore::SetInt("level", 3));
    EXPECT_EQ(KeyValueStore::GetInt("level"), 3);
    EXPECT_TRUE(IsFifo(File()));
    // No copy is made of a pipe, as there are no contents to keep.
    EXPECT_FALSE(std::filesystem::exists(Aside()));
}

// Values that cannot be read as the type asked for (see KeyValueStoreTest for those that can).
TEST_F(HostilePrefsTest, AValueReadAsAnotherTypeIsNamedOnceAndTheFileIsKeptAside) {
    // Each member is a valid JSON number or string, so the file loads; the trouble appears only
    // when GetInt asks for a type the value does not fit.
    const std::string original = R"({"coins":"3 coins","level":2.5,"stars":1e20})";
    WriteRaw(File(), original);
    struct Case {
        const char* key;
        std::string line;
    };
    const Case cases[] = {
        {"coins",
         "[KeyValueStore] Key \"coins\" holds a string (\"3 coins\"), not an int; the default "
         "is used"},
        {"level",
         "[KeyValueStore] Key \"level\" holds a float (2.5), not a whole number; the default "
         "is used"},
        {"stars",
         "[KeyValueStore] Key \"stars\" holds a float (1e+20), beyond the range of an int; "
         "the default is used"},
    };
    // Each key is read twice with its own log capture, so the single warning proves that the
    // second read is silent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Engine::LogCapture log;
        EXPECT_EQ(KeyValueStore::GetInt(c.key, -1), -1);
        EXPECT_EQ(KeyValueStore::GetInt(c.key, -1), -1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.line))
            << ::testing::PrintToString(log.Messages());
    }
    // The game writes its default back over the value; the original is still on disk.
    ASSERT_TRUE(KeyValueStore::SetInt("coins", 10));
    EXPECT_EQ(ReadRaw(Aside()), original);
    // Three keys were at fault, yet one copy was made. A second one would have moved the first to
    // ".1".
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.unreadable.1"));
}

TEST_F(HostilePrefsTest, AKeyGivenTwiceIsNamedAndTheFileKeptAside) {
    const std::string original = R"({"level":37,"coins":5,"level":17})";
    WriteRaw(File(), original);
    Engine::LogCapture log;
    // Of 37 and 17 the later one wins. The earlier value would be lost with the next write, which
    // is why the file is copied aside.
    EXPECT_EQ(KeyValueStore::GetInt("level"), 17);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[KeyValueStore] Key \"level\" appears more than "
                             "once in " +
                                 File().string() + "; the last one is used"));
    // Nothing has been written through the store here, so the copy was already made by loading.
    EXPECT_EQ(ReadRaw(Aside()), original);
}

TEST_F(HostilePrefsTest, ASecondUnreadableFileKeepsTheFirstOneToo) {
    WriteRaw(File(), R"({"level":37)");
    EXPECT_EQ(KeyValueStore::GetInt("level", -1), -1);
    // Replaces the broken file with a valid one, so that the next broken file is a separate
    // incident.
    ASSERT_TRUE(KeyValueStore::SetInt("level", 1));
    WriteRaw(File(), "not json");
    // WriteRaw goes past the store, which would otherwise answer from the values it has in memory.
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetInt("level", -1), -1);
    EXPECT_EQ(ReadRaw(Aside()), "not json");
    // The first broken file, with its closing brace missing, has moved from the plain name to ".1"
    // to make room for the second.
    EXPECT_EQ(ReadRaw(dir / "prefs.json.unreadable.1"), R"({"level":37)");
}

}  // namespace
