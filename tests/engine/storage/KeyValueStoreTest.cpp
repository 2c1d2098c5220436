/*
 * Checks the key-value store kept in prefs.json against the real file in a scratch data directory.
 * Most tests set values through the store or put raw text into the file, then compare three
 * things: what the getters return, what was logged, and the exact bytes of prefs.json and of the
 * copy kept aside. The store is used through static calls and keeps its values in memory, so
 * Reload is needed wherever a test has to see the file's contents again. The last part runs a
 * table of conversions between stored and requested types.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageTestFiles.h"

namespace {

using Engine::KeyValueStore;
using Engine::LogLevel;
using StorageTest::ReadRaw;
using StorageTest::WriteRaw;

// The paths follow the scratch directory, not the current data directory, so they keep pointing
// there when a test calls DataDirectory::Set.
class KeyValueStoreTest : public StorageTest::ScratchDataDirTest {
protected:
    std::filesystem::path File() const { return dir / "prefs.json"; }
    std::filesystem::path Aside() const { return dir / "prefs.json.unreadable"; }
};

TEST_F(KeyValueStoreTest, MissingKeysReadAsDefaults) {
    EXPECT_EQ(KeyValueStore::GetInt("none"), 0);
    EXPECT_EQ(KeyValueStore::GetInt("none", 7), 7);
    EXPECT_EQ(KeyValueStore::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(KeyValueStore::GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(KeyValueStore::HasKey("none"));
    // Reading never creates anything.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(KeyValueStoreTest, ValuesAreWrittenThroughAndReadBackAfterReload) {
    ASSERT_TRUE(KeyValueStore::SetInt("coins", std::numeric_limits<int>::min()));
    // The float nearest to 0.1 is not exactly 0.1; the file has to hold the shortest text that
    // reads back as the same float, not a long run of digits.
    ASSERT_TRUE(KeyValueStore::SetFloat("volume", 0.1f));
    // The smallest positive float, about 1.4e-45. Its short form 1e-45 still reads back as the
    // same value, which the check after Reload confirms.
    ASSERT_TRUE(KeyValueStore::SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    // The two escaped bytes are one UTF-8 letter and have to reach the file unescaped, while the
    // quotes need a backslash in JSON. A hex escape takes in every hex digit that follows, so the
    // "t" after it also ends the escape.
    ASSERT_TRUE(KeyValueStore::SetString("name", "K\xc3\xa4the \"K\""));
    // Compact, keys sorted, UTF-8 kept as it is, floats in their short form.
    EXPECT_EQ(ReadRaw(File()),
              "{\"coins\":-2147483648,\"name\":\"K\xc3\xa4the \\\"K\\\"\",\"tiny\":1e-45,"
              "\"volume\":0.1}");

    // Drops the values in memory, so the checks below can be met only from the file.
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetInt("coins"), std::numeric_limits<int>::min());
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.1f);
    EXPECT_EQ(KeyValueStore::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(KeyValueStore::GetString("name"), "K\xc3\xa4the \"K\"");
}

// One meaning here is: the float 2.0 is the int 2, the text "4" is the int 4, and the int 3 is the
// float 3.0 or the text "3".
TEST_F(KeyValueStoreTest, ReadingAKeyAsAnotherTypeConvertsOnlyWhatHasOneMeaning) {
    KeyValueStore::SetInt("i", 3);
    KeyValueStore::SetFloat("f", 2.0f);
    KeyValueStore::SetString("s", "4");
    KeyValueStore::Reload();  // also after a round trip through the file
    EXPECT_EQ(KeyValueStore::GetInt("f", -1), 2);
    EXPECT_EQ(KeyValueStore::GetInt("s", -1), 4);
    EXPECT_EQ(KeyValueStore::GetFloat("i", -1.0f), 3.0f);
    EXPECT_EQ(KeyValueStore::GetString("i", "d"), "3");
    EXPECT_EQ(KeyValueStore::GetFloat("f"), 2.0f);
    // A key changes type when set again; a text that is no number reads as the default.
    KeyValueStore::SetString("i", "now text");
    EXPECT_EQ(KeyValueStore::GetInt("i", -1), -1);
    EXPECT_EQ(KeyValueStore::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(KeyValueStore::GetString("i"), "now text");
    // Reading converts; it never rewrites what the file holds.
    EXPECT_EQ(ReadRaw(File()), R"({"f":2.0,"i":"now text","s":"4"})");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllAreWrittenThrough) {
    KeyValueStore::SetInt("a", 1);
    KeyValueStore::SetInt("b", 2);
    EXPECT_TRUE(KeyValueStore::DeleteKey("a"));
    // The result tells whether the store is in order on disk, not whether the key existed, so
    // deleting an absent key succeeds.
    EXPECT_TRUE(KeyValueStore::DeleteKey("never there"));
    KeyValueStore::Reload();
    EXPECT_FALSE(KeyValueStore::HasKey("a"));
    EXPECT_TRUE(KeyValueStore::HasKey("b"));
    EXPECT_TRUE(KeyValueStore::DeleteAll());
    KeyValueStore::Reload();
    EXPECT_FALSE(KeyValueStore::HasKey("b"));
    // DeleteAll leaves an empty object behind and does not remove the file.
    EXPECT_EQ(ReadRaw(File()), "{}");
}

TEST_F(KeyValueStoreTest, FollowsTheDataDirectoryWhenItChanges) {
    KeyValueStore::SetInt("where", 1);
    TestSupport::TempDir other("storage-other");
    const auto missing = other / "not" / "yet";
    Engine::DataDirectory::Set(missing);
    // The change of directory is noticed without a Reload, and the values of the old directory are
    // not carried over.
    EXPECT_FALSE(KeyValueStore::HasKey("where"));
    // The first write creates the directory.
    EXPECT_TRUE(KeyValueStore::SetInt("where", 2));
    EXPECT_TRUE(std::filesystem::exists(missing / "prefs.json"));
    Engine::DataDirectory::Set(dir.Path());
    // Gives 1 and not 2: the value set in the other directory did not reach this one's file.
    EXPECT_EQ(KeyValueStore::GetInt("where"), 1);
}

TEST_F(KeyValueStoreTest, RefusedWriteLogsKeepsValueInMemoryAndReturnsFalse) {
    WriteRaw(dir / "file", "x");
    // A path below a regular file, so the directory can never be created and every write fails.
    const auto unusable = dir / "file" / "data";
    Engine::DataDirectory::Set(unusable);
    Engine::LogCapture log;
    EXPECT_FALSE(KeyValueStore::SetInt("coins", 5));
    EXPECT_FALSE(KeyValueStore::SetString("name", "n"));
    // Each refused write logs its own error; the second is not swallowed because the first has
    // already been reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 2U);
    for (const auto& entry : log.Entries()) {
        EXPECT_NE(entry.message.find(unusable.string()), std::string::npos) << entry.message;
    }
    // The data directory is still the unusable one, so this value can only come from memory.
    EXPECT_EQ(KeyValueStore::GetInt("coins"), 5);
    EXPECT_EQ(KeyValueStore::GetString("name"), "n");
}

// For each kind of damage the order is the same: the load fails, the file is put aside, the
// default is returned, and a later write starts a fresh file. The copy has to match the damaged
// file byte for byte. The deep nesting is valid JSON that could exhaust the stack of a parser that
// recurses once per level.
TEST_F(KeyValueStoreTest, UnreadableFileLoadsEmptyAndIsKeptAsideBeforeTheNextWrite) {
    const StorageTest::BadFile cases[] = {
        {"empty", ""},
        {"truncated", R"({"coins":12,"na)"},
        {"not JSON", "coins=12"},
        {"top level array", R"([{"coins":12}])"},
        {"nested 10,000 levels", "{\"coins\":" + StorageTest::DeeplyNested(10000) + "}"},
        {"huge", ""},
    };
    for (const StorageTest::BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The name picks this case out: its file is 100 MiB and is made by WriteHuge, so its bytes
        // member is not used.
        const bool huge = std::string(c.name) == "huge";
        if (huge) {
            StorageTest::WriteHuge(File(), 100U * 1024U * 1024U);
        } else {
            WriteRaw(File(), c.bytes);
        }
        // Reload only makes the store forget its values. The file is read by GetInt below, which
        // is why the capture can be set up in between and still see both lines.
        KeyValueStore::Reload();
        Engine::LogCapture log;
        EXPECT_EQ(KeyValueStore::GetInt("coins", -1), -1);
        ASSERT_EQ(log.Entries().size(), 2U);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // rfind with position 0 tests for a prefix. The reason after the colon differs from case
        // to case and is left open.
        EXPECT_EQ(log.Entries()[0].message.rfind(
                      "[KeyValueStore] Could not read " + File().string() + ": ", 0),
                  0U)
            << log.Entries()[0].message;
        EXPECT_EQ(log.Entries()[1],
                  (Engine::LogEntry{LogLevel::Info, "[KeyValueStore] Kept the unreadable file as " +
                                                        Aside().string()}));

        ASSERT_TRUE(KeyValueStore::SetInt("coins", 3));
        if (huge) {
            // Compares the size only, which spares reading 100 MiB back into memory.
            EXPECT_EQ(std::filesystem::file_size(Aside()), 100U * 1024U * 1024U);
        } else {
            EXPECT_EQ(ReadRaw(Aside()), c.bytes);
        }
        EXPECT_EQ(ReadRaw(File()), R"({"coins":3})");
        // Clears the copy so that the next case starts without an older one that would have to be
        // moved to a number.
        std::filesystem::remove(Aside());
    }
}

// One bad member does not cost the others: "ok" and "f" stay readable. "big" is a whole number but
// lies above 2147483647, the largest int, so it is dropped like a value of a wrong type.
TEST_F(KeyValueStoreTest, WrongTypedMembersAreDroppedWithAnErrorAndTheFileCopiedAside) {
    const std::string original =
        R"({"ok":1,"list":[1],"flag":true,"obj":{},"nothing":null,"big":3000000000,"f":1.5})";
    WriteRaw(File(), original);
    Engine::LogCapture log;
    EXPECT_EQ(KeyValueStore::GetInt("ok"), 1);
    EXPECT_EQ(KeyValueStore::GetFloat("f"), 1.5f);
    for (const char* key : {"list", "flag", "obj", "nothing", "big"}) {
        EXPECT_FALSE(KeyValueStore::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[KeyValueStore] Key \"") + key +
                                                      "\" in " + File().string() +
                                                      " is not an int, float or string; "
                                                      "ignored"))
            << key;
    }
    // One error per dropped key and none for the two good ones.
    EXPECT_EQ(log.Count(LogLevel::Error), 5U);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[KeyValueStore] Kept a copy of the file as " + Aside().string()));
    ASSERT_TRUE(KeyValueStore::SetInt("ok", 2));
    EXPECT_EQ(ReadRaw(Aside()), original);
    // The write puts down only what the store holds, so the five dropped members vanish from
    // prefs.json and live on in the copy alone.
    EXPECT_EQ(ReadRaw(File()), R"({"f":1.5,"ok":2})");
}

// A value stored as one type and read as another, as a hand-edited or older prefs.json holds
// them: what has one meaning converts silently; the rest reads as the default with one warning
// naming the key and the value, and the file is copied aside before a write can replace it.
enum class ReadAs { Int, Float, String };

// A null refusal marks a case that converts. For example, {"IntAsFloat", "7", Float, 7.0} puts 7
// in the file and expects GetFloat to give 7.
struct ConversionCase {
    const char* name;
    const char* stored;  // the member's value in the file, as JSON
    ReadAs as;
    // What the read gives when it converts (`number` for ints and floats, `text` for strings);
    // with `refusal` set it gives the default, and the warning says the key "holds <refusal>".
    double number = 0.0;
    const char* text = "";
    const char* refusal = nullptr;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the paths and the scratch directory from the fixture above. WithParamInterface adds just
// the parameter; TestWithParam would bring in a second ::testing::Test base.
class KeyValueConversionTest : public KeyValueStoreTest,
                               public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(KeyValueConversionTest, ConvertsWhatHasOneMeaningAndNamesTheRest) {
    const ConversionCase& c = GetParam();
    const std::string original = std::string(R"({"key":)") + c.stored + "}";
    WriteRaw(File(), original);
    Engine::LogCapture log;
    // Neither default equals a number expected in the table, so a read that wrongly fell back
    // cannot pass as a conversion.
    constexpr int kDefaultInt = -7;
    constexpr float kDefaultFloat = -7.5f;
    const std::string defaultText = "default";
    for (int read = 0; read < 2; ++read) {  // the second read warns no more
        switch (c.as) {
            case ReadAs::Int:
                // The expected number is held as a double, which represents 2147483647 exactly; a
                // float would round it up to 2147483648.
                EXPECT_EQ(KeyValueStore::GetInt("key", kDefaultInt),
                          c.refusal != nullptr ? kDefaultInt : static_cast<int>(c.number));
                break;
            case ReadAs::Float:
                EXPECT_EQ(KeyValueStore::GetFloat("key", kDefaultFloat),
                          c.refusal != nullptr ? kDefaultFloat : static_cast<float>(c.number));
                break;
            case ReadAs::String:
                EXPECT_EQ(KeyValueStore::GetString("key", defaultText),
                          c.refusal != nullptr ? defaultText : std::string(c.text));
                break;
        }
    }
    // A conversion leaves no trace: no log line of any level and no copy, since no information is
    // at risk.
    if (c.refusal == nullptr) {
        EXPECT_TRUE(log.Entries().empty()) << ::testing::PrintToString(log.Messages());
        EXPECT_FALSE(std::filesystem::exists(Aside()));
    } else {
        EXPECT_EQ(log.Count(LogLevel::Warning), 1U) << ::testing::PrintToString(log.Messages());
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, std::string("[KeyValueStore] Key \"key\" holds ") +
                                                c.refusal + "; the default is used"))
            << ::testing::PrintToString(log.Messages());
        // Reading alone has made the copy, before any write could replace the value.
        EXPECT_EQ(ReadRaw(Aside()), original);
    }
    // Holds for both outcomes: neither a converted nor a refused read changes prefs.json.
    EXPECT_EQ(ReadRaw(File()), original);
}

// The limits are tested from both sides: "2147483647" converts and "2147483648" is refused. 1e39
// is above the largest float, about 3.4e38, and -1e999 is beyond a double as well, yet both give
// the same message. A text counts as a number only in the form JSON allows, so a blank, a plus
// sign, a leading zero, hexadecimal, a decimal comma or "inf" is refused; "010" in particular is
// read neither as 10 nor as octal 8. The case names become test names, so they must be unique and
// free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueConversionTest,
    ::testing::Values(
        // Converted.
        ConversionCase{"IntAsFloat", "7", ReadAs::Float, 7.0},
        ConversionCase{"NegativeIntAsText", "-12", ReadAs::String, 0.0, "-12"},
        ConversionCase{"WholeFloatAsInt", "3.0", ReadAs::Int, 3.0},
        ConversionCase{"WholeFloatWithExponentAsInt", "-2e3", ReadAs::Int, -2000.0},
        ConversionCase{"FloatAsItsText", "2.5", ReadAs::String, 0.0, "2.5"},
        ConversionCase{"FloatAsItsShortestText", "0.1", ReadAs::String, 0.0, "0.1"},
        ConversionCase{"TextOfAnIntAsInt", R"("3")", ReadAs::Int, 3.0},
        ConversionCase{"TextOfANegativeIntAsFloat", R"("-40")", ReadAs::Float, -40.0},
        ConversionCase{"TextOfAFloatAsFloat", R"("-0.5")", ReadAs::Float, -0.5},
        ConversionCase{"TextOfAWholeFloatAsInt", R"("3.0")", ReadAs::Int, 3.0},
        ConversionCase{"TextWithExponentAsInt", R"("1e3")", ReadAs::Int, 1000.0},
        ConversionCase{"TextOfTheLargestIntAsInt", R"("2147483647")", ReadAs::Int, 2147483647.0},
        // Refused: no single reading.
        ConversionCase{"FractionAsInt", "2.5", ReadAs::Int, 0.0, "",
                       "a float (2.5), not a whole number"},
        ConversionCase{"FloatBeyondTheIntRangeAsInt", "1e20", ReadAs::Int, 0.0, "",
                       "a float (1e+20), beyond the range of an int"},
        ConversionCase{"TextOfAFractionAsInt", R"("2.5")", ReadAs::Int, 0.0, "",
                       R"(a string ("2.5"), not a whole number)"},
        ConversionCase{"TextBeyondTheIntRangeAsInt", R"("2147483648")", ReadAs::Int, 0.0, "",
                       R"(a string ("2147483648"), beyond the range of an int)"},
        ConversionCase{"TextBeyondTheFloatRangeAsFloat", R"("1e39")", ReadAs::Float, 0.0, "",
                       R"(a string ("1e39"), beyond the range of a float)"},
        ConversionCase{"TextBeyondEveryRangeAsFloat", R"("-1e999")", ReadAs::Float, 0.0, "",
                       R"(a string ("-1e999"), beyond the range of a float)"},
        ConversionCase{"WordAsInt", R"("three")", ReadAs::Int, 0.0, "",
                       R"(a string ("three"), not an int)"},
        ConversionCase{"EmptyTextAsFloat", R"("")", ReadAs::Float, 0.0, "",
                       R"(a string (""), not a float)"},
        ConversionCase{"NumberWithABlankAsInt", R"(" 3")", ReadAs::Int, 0.0, "",
                       R"(a string (" 3"), not an int)"},
        ConversionCase{"NumberWithAPlusAsInt", R"("+3")", ReadAs::Int, 0.0, "",
                       R"(a string ("+3"), not an int)"},
        ConversionCase{"NumberWithALeadingZeroAsInt", R"("010")", ReadAs::Int, 0.0, "",
                       R"(a string ("010"), not an int)"},
        ConversionCase{"HexadecimalAsInt", R"("0x10")", ReadAs::Int, 0.0, "",
                       R"(a string ("0x10"), not an int)"},
        ConversionCase{"DecimalCommaAsFloat", R"("1,5")", ReadAs::Float, 0.0, "",
                       R"(a string ("1,5"), not a float)"},
        ConversionCase{"InfinityAsFloat", R"("inf")", ReadAs::Float, 0.0, "",
                       R"(a string ("inf"), not a float)"},
        ConversionCase{"NumberWithAUnitAsInt", R"("3 coins")", ReadAs::Int, 0.0, "",
                       R"(a string ("3 coins"), not an int)"}),
    [](const ::testing::TestParamInfo<ConversionCase>& each) { return each.param.name; });

}  // namespace
