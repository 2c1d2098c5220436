/*
 * Exercises writes that replace a whole file, reads that tell their outcomes apart by status, and
 * moving or copying a file aside. Test files live in a temporary directory, where WriteRaw and
 * ReadRaw prepare and check content. Counting the directory's entries reveals a leftover
 * temporary, and a LogCapture that is alive during a call collects the error lines it writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/StorageTestFiles.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::AtomicFile;
using StorageTest::ReadRaw;
using StorageTest::WriteRaw;

// Counts direct entries and does not descend, so a subdirectory counts as one whatever it holds.
std::size_t EntriesIn(const std::filesystem::path& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++count;
    }
    return count;
}

TEST(AtomicFileTest, WritesAndReplacesWholeContentLeavingNoTemporary) {
    TestSupport::TempDir dir("atomic");
    const auto path = dir / "file.json";
    // The first content is the longer one, so a second write that overwrote in place without
    // truncating would leave a visible tail.
    ASSERT_TRUE(AtomicFile::WriteAtomically(path, "a much longer first content"));
    ASSERT_TRUE(AtomicFile::WriteAtomically(path, "short"));
    EXPECT_EQ(ReadRaw(path), "short");
    EXPECT_EQ(EntriesIn(dir.Path()), 1U);

    const AtomicFile::ReadResult read = AtomicFile::ReadWhole(path);
    EXPECT_EQ(read.status, AtomicFile::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, "short");
}

TEST(AtomicFileTest, WritesEmptyAndBinaryContent) {
    TestSupport::TempDir dir("atomic");
    // The explicit length of 4 keeps the embedded NUL; built from the bare pointer, the string
    // would end after "a".
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(AtomicFile::WriteAtomically(dir / "bin", binary));
    ASSERT_TRUE(AtomicFile::WriteAtomically(dir / "empty", ""));
    EXPECT_EQ(AtomicFile::ReadWhole(dir / "bin").bytes, binary);
    const AtomicFile::ReadResult empty = AtomicFile::ReadWhole(dir / "empty");
    // An empty file is a successful read, so callers must look at status and not at whether bytes
    // is empty.
    EXPECT_EQ(empty.status, AtomicFile::ReadStatus::Ok);
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(AtomicFileTest, FailedWriteLogsPathAndReasonAndKeepsOldFile) {
    TestSupport::TempDir dir("atomic");
    WriteRaw(dir / "regular", "I am a file");
    const auto underFile = dir / "regular" / "x.json";

    // Runs as root in CI, where permissions do not stop writes: a parent that is a regular
    // file and a target that is a non-empty directory fail for everybody.
    std::filesystem::create_directories(dir / "taken" / "inside");
    struct Case {
        std::filesystem::path path;
        // Left empty where the reason text is not fixed; then only the start of the message is
        // checked.
        std::string reason;
    };
    const Case cases[] = {
        {underFile, std::strerror(ENOTDIR)},
        {dir / "taken", ""},  // rename onto a directory; the reason depends on the kernel
        {"/proc/self/no-such-file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Declared inside the loop so that each case starts with an empty log and must produce
        // exactly one entry.
        Engine::LogCapture log;
        EXPECT_FALSE(AtomicFile::WriteAtomically(c.path, "new"));
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Error);
        const std::string prefix = "[Storage] Could not write " + c.path.string() + ": ";
        // rfind with position 0 can match only at the very start, which makes this a starts-with
        // test.
        EXPECT_EQ(log.Entries()[0].message.rfind(prefix, 0), 0U) << log.Entries()[0].message;
        if (!c.reason.empty()) {
            EXPECT_EQ(log.Entries()[0].message, prefix + c.reason);
        }
    }
    EXPECT_EQ(ReadRaw(dir / "regular"), "I am a file");
    // The directory in the way must keep its content. Together with "regular" it accounts for the
    // two entries counted below.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    // The temporary of the failed rename was removed.
    EXPECT_EQ(EntriesIn(dir.Path()), 2U);
}

TEST(AtomicFileTest, ReadReportsMissingTooLargeAndFailuresDistinctly) {
    TestSupport::TempDir dir("atomic");
    WriteRaw(dir / "ten", "0123456789");
    std::filesystem::create_directory(dir / "folder");

    EXPECT_EQ(AtomicFile::ReadWhole(dir / "none").status, AtomicFile::ReadStatus::Missing);
    // The cap is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    EXPECT_EQ(AtomicFile::ReadWhole(dir / "ten", 10).status, AtomicFile::ReadStatus::Ok);

    const AtomicFile::ReadResult large = AtomicFile::ReadWhole(dir / "ten", 9);
    EXPECT_EQ(large.status, AtomicFile::ReadStatus::TooLarge);
    // A refused file yields no partial content.
    EXPECT_TRUE(large.bytes.empty());
    EXPECT_NE(large.error.find("too large"), std::string::npos);

    // A directory does exist, so this must be Failed and not Missing.
    const AtomicFile::ReadResult folder = AtomicFile::ReadWhole(dir / "folder");
    EXPECT_EQ(folder.status, AtomicFile::ReadStatus::Failed);
    EXPECT_FALSE(folder.error.empty());
}

TEST(AtomicFileTest, CapHoldsForFilesThatReportNoSize) {
    // /proc files claim size 0; the cap must still apply while reading.
    const AtomicFile::ReadResult read = AtomicFile::ReadWhole("/proc/self/maps", 16);
    // The list is longer than 16 bytes, yet a check of the reported size alone would compare 0
    // with 16 and let it through.
    EXPECT_EQ(read.status, AtomicFile::ReadStatus::TooLarge);
}

TEST(AtomicFileTest, HugeFileIsRefusedWithoutReadingIt) {
    TestSupport::TempDir dir("atomic");
    StorageTest::WriteHuge(dir / "huge", 100U * 1024U * 1024U);
    // No limit is passed, so this relies on the default cap being below 100 MiB.
    const AtomicFile::ReadResult read = AtomicFile::ReadWhole(dir / "huge");
    EXPECT_EQ(read.status, AtomicFile::ReadStatus::TooLarge);
    EXPECT_TRUE(read.bytes.empty());
}

TEST(AtomicFileTest, MoveAndCopyAsideReplaceOlderCopies) {
    TestSupport::TempDir dir("atomic");
    WriteRaw(dir / "f", "v1");
    // An older copy is already in place, so success here means it was replaced.
    WriteRaw(dir / "f.aside", "old");
    EXPECT_TRUE(AtomicFile::CopyAside(dir / "f", dir / "f.aside"));
    EXPECT_EQ(ReadRaw(dir / "f.aside"), "v1");
    EXPECT_EQ(ReadRaw(dir / "f"), "v1");

    // New content tells the moved file apart from the "v1" copied before.
    WriteRaw(dir / "f", "v2");
    EXPECT_TRUE(AtomicFile::MoveAside(dir / "f", dir / "f.aside"));
    EXPECT_EQ(ReadRaw(dir / "f.aside"), "v2");
    EXPECT_FALSE(std::filesystem::exists(dir / "f"));

    Engine::LogCapture log;
    // The move above took the source away, so this one has nothing to move and must report it with
    // one error line.
    EXPECT_FALSE(AtomicFile::MoveAside(dir / "f", dir / "f.aside"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

}  // namespace
