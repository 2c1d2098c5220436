/*
 * Tests a read-only view of a file's bytes: contents, size, transfer of ownership by move, and the
 * empty state that a missing or zero-length file gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/storage/MappedFile.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::MappedFile;

TEST(MappedFileTest, MapsTheWholeFileAndKeepsItAcrossAMove) {
    TestSupport::TempDir dir("mapped");
    // The explicit length 9 keeps the zero byte inside the literal, so a mapping treated as a C
    // string would come out short. The total is 70009 bytes, more than one 4 KiB page.
    const std::string bytes = std::string("font\0data", 9) + std::string(70000, 'x');
    TestSupport::TempDir::WriteFile(dir / "face.ttf", bytes);
    MappedFile mapped(dir / "face.ttf");
    ASSERT_TRUE(mapped.Valid());
    ASSERT_EQ(mapped.Size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.Data()), mapped.Size()), bytes);

    MappedFile moved = std::move(mapped);
    EXPECT_FALSE(mapped.Valid());  // NOLINT(bugprone-use-after-move): the source is emptied
    ASSERT_TRUE(moved.Valid());
    // Index 70008 is the last byte, read through the new owner after the move.
    EXPECT_EQ(moved.Data()[70008], 'x');
}

TEST(MappedFileTest, MissingAndEmptyFilesGiveNoMapping) {
    TestSupport::TempDir dir("mapped");
    TestSupport::TempDir::WriteFile(dir / "empty.ttf", "");
    for (const char* name : {"missing.ttf", "empty.ttf"}) {
        SCOPED_TRACE(name);
        const MappedFile mapped(dir / name);
        EXPECT_FALSE(mapped.Valid());
        EXPECT_EQ(mapped.Size(), 0u);
        EXPECT_EQ(mapped.Data(), nullptr);
    }
}

}  // namespace
