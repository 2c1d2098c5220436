/*
 * Checks that records survive being written as JSON text and read back, and that bad input leaves
 * them in a defined state. A record names its members in VisitFields, and that one list gives both
 * the member names and their order. Tests typically fill an Everything, pass it through writer or
 * reader and compare records with operator==. Text that cannot be parsed changes nothing, while a
 * wrong-typed member is skipped with a warning and the others still load.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecordReader.h"
#include "engine/storage/JsonRecordWriter.h"
#include "tests/engine/storage/StorageTestFiles.h"

namespace {

using Engine::JsonRecordReader;
using Engine::JsonRecordWriter;

// The gap between 1 and 7 shows that the enumerator's value is stored and not its position.
enum class Color : int { Red = 0, Green = 1, Blue = 7 };
// The value 200 fits an unsigned byte but not a signed one, so the reader has to respect the
// underlying type.
enum Small : std::uint8_t { SmallA = 1, SmallB = 200 };

struct Inner {
    int id = 0;
    // A default other than the empty string lets tests tell a fresh element from one whose label
    // was cleared.
    std::string label = "none";

    bool operator==(const Inner&) const = default;
    // The visitor gets a name and a reference to the member. A member left out here would take
    // part in comparison but never reach the JSON.
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("label", label);
    }
};

struct Base {
    int baseValue = 1;

    bool operator==(const Base&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("baseValue", baseValue);
    }
};

struct Everything : Base {
    bool flag = false;
    int i = 0;
    unsigned u = 0;
    std::int64_t big = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string s;
    Color color = Color::Red;
    Small small = SmallA;
    std::vector<bool> flags;
    std::vector<int> ints;
    std::vector<std::int64_t> bigs;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    std::vector<Color> colors;
    Inner inner;
    std::vector<Inner> inners;

    // Also compares the Base part. Floating-point members compare by value, so -0.0 equals 0.0
    // here; the bit-exact tests use SameBits instead.
    bool operator==(const Everything&) const = default;
    template <class V>
    void VisitFields(V& v) {
        // Must come first to put baseValue at the head of the output; without the call the
        // inherited member would be lost.
        Base::VisitFields(v);
        v("flag", flag);
        v("i", i);
        v("u", u);
        v("big", big);
        v("f", f);
        v("d", d);
        v("s", s);
        v("color", color);
        v("small", small);
        v("flags", flags);
        v("ints", ints);
        v("bigs", bigs);
        v("floats", floats);
        v("doubles", doubles);
        v("strings", strings);
        v("colors", colors);
        v("inner", inner);
        v("inners", inners);
    }
};

// Gives each member a value other than its default, so one that is dropped on the way shows up
// when compared with a default-built record.
Everything Sample() {
    Everything e;
    e.baseValue = -3;
    e.flag = true;
    e.i = std::numeric_limits<int>::min();
    e.u = std::numeric_limits<unsigned>::max();
    e.big = std::numeric_limits<std::int64_t>::min();
    e.f = 0.1f;
    e.d = -1e-300;
    static constexpr char kAwkward[] = "quote\" backslash\\ nul\0 tab\t \xe5\x85\xb3";
    // The length comes from sizeof, less the terminator, because the text contains a NUL that
    // would otherwise cut it short. Its last three bytes form one UTF-8 character.
    e.s = std::string(kAwkward, sizeof kAwkward - 1);
    e.color = Color::Blue;
    e.small = SmallB;
    e.flags = {true, false, true};
    e.ints = {0, -1, 2147483647};
    e.bigs = {std::numeric_limits<std::int64_t>::max(), 0};
    e.floats = {1.5f, -0.0f};
    e.doubles = {0.1, 1.0 / 3.0};
    e.strings = {"", "two words"};
    e.colors = {Color::Green, Color::Blue};
    e.inner = {42, "inner"};
    e.inners = {{1, "a"}, {2, "b"}};
    return e;
}

TEST(JsonRecordTest, EveryFieldTypeRoundTrips) {
    const Everything written = Sample();
    Everything read;
    Engine::LogCapture log;
    const auto result = JsonRecordReader::FromText(JsonRecordWriter::ToText(written), read);
    EXPECT_TRUE(result.parsed) << result.error;
    EXPECT_EQ(result.rejectedMembers, 0U);
    EXPECT_EQ(read, written);
    // A clean round trip must not log anything, not even a warning.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonRecordTest, MembersFollowDeclarationOrderBaseFirst) {
    std::vector<std::string> keys;
    // ordered_json keeps members in the order of insertion; the library's plain json type would
    // sort them by name and hide the order under test.
    const nlohmann::ordered_json json = JsonRecordWriter::ToJson(Everything{});
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    const std::vector<std::string> expected = {"baseValue", "flag",   "i",     "u",      "big",
                                               "f",         "d",      "s",     "color",  "small",
                                               "flags",     "ints",   "bigs",  "floats", "doubles",
                                               "strings",   "colors", "inner", "inners"};
    EXPECT_EQ(keys, expected);
}

TEST(JsonRecordTest, WritesCompactTextWithEnumsAsIntegersAndShortFloats) {
    Everything e;
    // Widened to double, 0.1f is about 0.10000000149. The expected text is "0.1", the shortest
    // form that reads back as the same float.
    e.f = 0.1f;
    e.color = Color::Blue;
    e.inners = {{3, "a\"b"}};
    EXPECT_EQ(JsonRecordWriter::ToText(e),
              R"({"baseValue":1,"flag":false,"i":0,"u":0,"big":0,"f":0.1,"d":0.0,"s":"",)"
              R"("color":7,"small":1,"flags":[],"ints":[],"bigs":[],"floats":[],"doubles":[],)"
              R"("strings":[],"colors":[],"inner":{"id":0,"label":"none"},)"
              R"("inners":[{"id":3,"label":"a\"b"}]})");
}

TEST(JsonRecordTest, OverwritesOnlyMembersPresentAndIgnoresUnknownOnes) {
    Everything e = Sample();
    Everything expected = e;
    expected.i = 5;
    expected.inner.id = 2;  // label stays: nested records are overwritten member by member
    Engine::LogCapture log;
    const auto result = JsonRecordReader::FromText(
        R"({"unknown":[1,{"x":2}],"i":5,"inner":{"id":2,"extra":true}})", e);
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(e, expected);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonRecordTest, ListsOfRecordsAreReplacedWithFreshElements) {
    Everything e = Sample();
    ASSERT_TRUE(JsonRecordReader::FromText(R"({"inners":[{"id":9}]})", e).parsed);
    // The sample list held {1, "a"} and {2, "b"}. The new element has no label and takes "none"
    // from a fresh Inner, not "a" from the element it replaces.
    EXPECT_EQ(e.inners, (std::vector<Inner>{{9, "none"}}));
}

struct WrongTypeCase {
    const char* json;
    const char* member;  // as named in the warning
    // False where the record changes in spite of the rejected member.
    bool recordUnchanged;
};

TEST(JsonRecordTest, WrongTypedMemberKeepsValueAndWarnsNamingIt) {
    // Number cases fail on range as well as on kind: 3000000000 is above the int maximum of
    // 2147483647, 256 does not fit a byte and 1e300 does not fit a float. One bad element in a
    // list of plain values rejects the whole list.
    const WrongTypeCase cases[] = {
        {R"({"flag":1})", "flag", true},
        {R"({"i":"5"})", "i", true},
        {R"({"i":1.5})", "i", true},
        {R"({"i":3000000000})", "i", true},
        {R"({"u":-1})", "u", true},
        {R"({"big":1e30})", "big", true},
        {R"({"small":256})", "small", true},
        {R"({"f":"x"})", "f", true},
        {R"({"f":1e300})", "f", true},
        {R"({"d":null})", "d", true},
        {R"({"s":5})", "s", true},
        {R"({"color":"Blue"})", "color", true},
        {R"({"flags":[true,0]})", "flags", true},
        {R"({"ints":[1,"x"]})", "ints", true},
        {R"({"ints":5})", "ints", true},
        {R"({"inner":[1]})", "inner", true},
        {R"({"inners":[{"id":1},2]})", "inners", true},
        {R"({"inner":{"id":"x"}})", "inner.id", true},
        {R"({"inners":[{"id":1},{"label":3}]})", "inners[1].label", false},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.json);
        Everything e = Sample();
        Engine::LogCapture log;
        // The last argument is the source name that the warning quotes.
        const auto result = JsonRecordReader::FromText(c.json, e, "test.json");
        EXPECT_TRUE(result.parsed);
        EXPECT_EQ(result.rejectedMembers, 1U);
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_EQ(log.Entries()[0],
                  (Engine::LogEntry{Engine::LogLevel::Warning,
                                    std::string("[Storage] Member \"") + c.member +
                                        "\" of test.json has the wrong "
                                        "type; kept its current value"}));
        // In the last row both elements are objects, so the list itself is accepted and replaced
        // by {1, "none"} and {0, "none"}; only the label inside is rejected. The record then
        // differs from the sample.
        if (c.recordUnchanged) {
            EXPECT_EQ(e, Sample());
        }
    }
}

TEST(JsonRecordTest, OtherMembersStillLoadBesideAWrongTypedOne) {
    Everything e;
    Engine::LogCapture log;
    const auto result =
        JsonRecordReader::FromText(R"({"i":"x","s":"ok","inners":[{"id":"y"}]})", e);
    // The two rejections are "i" and the id inside the list. The element is still added, with its
    // defaults.
    EXPECT_EQ(result.rejectedMembers, 2U);
    EXPECT_EQ(e.s, "ok");
    EXPECT_EQ(e.i, 0);
    EXPECT_EQ(e.inners, (std::vector<Inner>{{0, "none"}}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);
}

// Compares bit patterns because == would call 0.0 and -0.0 equal and miss a lost sign. bit_cast
// needs an integer of exactly the same size, hence the branch on sizeof.
template <class F>
bool SameBits(F a, F b) {
    if constexpr (sizeof(F) == 4) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    } else {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
}

void ExpectBitExact(const std::vector<float>& floats, const std::vector<double>& doubles) {
    Everything written;
    written.floats = floats;
    written.doubles = doubles;
    Everything read;
    ASSERT_TRUE(JsonRecordReader::FromText(JsonRecordWriter::ToText(written), read).parsed);
    // The sizes are asserted before the loops because these index the lists read back by the
    // length of the originals. ASSERT macros return from the function, so it has to return void.
    ASSERT_EQ(read.floats.size(), floats.size());
    ASSERT_EQ(read.doubles.size(), doubles.size());
    for (std::size_t k = 0; k < floats.size(); ++k) {
        EXPECT_TRUE(SameBits(read.floats[k], floats[k])) << "float " << floats[k];
    }
    for (std::size_t k = 0; k < doubles.size(); ++k) {
        EXPECT_TRUE(SameBits(read.doubles[k], doubles[k])) << "double " << doubles[k];
    }
}

TEST(JsonRecordTest, FloatsAndDoublesRoundTripBitExact) {
    using FL = std::numeric_limits<float>;
    using DL = std::numeric_limits<double>;
    // Covers the largest values, the smallest normal and subnormal ones and both zeros. Literals
    // such as 16777217.0f (2^24 + 1) and 9007199254740993.0 (2^53 + 1) cannot be held exactly, so
    // what must survive is the neighbour they round to.
    ExpectBitExact({0.1f, 1.0f / 3.0f, FL::max(), FL::lowest(), FL::min(), FL::denorm_min(),
                    -FL::denorm_min(), 1e-40f, -0.0f, 0.0f, 16777217.0f, 3.4e38f, 1e-45f},
                   {0.1, 1e-300, 1.0 / 3.0, DL::max(), DL::lowest(), DL::min(), DL::denorm_min(),
                    -DL::denorm_min(), 2.2250738585072009e-308, -0.0, 0.0, 9007199254740993.0,
                    5e-324, 1e308, 123456789012345678.0});
}

TEST(JsonRecordTest, RandomBitPatternsRoundTripBitExact) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(20240501);
    std::vector<float> floats;
    std::vector<double> doubles;
    while (floats.size() < 50000) {
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs are left out because they are written as null and would not come
        // back. The loop counts accepted values, so skipped ones do not shrink the set.
        if (std::isfinite(f)) {
            floats.push_back(f);
        }
    }
    while (doubles.size() < 50000) {
        const auto d = std::bit_cast<double>(random());
        if (std::isfinite(d)) {
            doubles.push_back(d);
        }
    }
    ExpectBitExact(floats, doubles);
}

TEST(JsonRecordTest, NonFiniteNumbersAreWrittenAsNullAndNotReadBack) {
    Everything e;
    e.d = std::numeric_limits<double>::quiet_NaN();
    e.f = std::numeric_limits<float>::infinity();
    const std::string text = JsonRecordWriter::ToText(e);
    // JSON has no notation for NaN or infinity, so null stands in for both.
    EXPECT_NE(text.find(R"("f":null,"d":null)"), std::string::npos) << text;

    Everything read;
    read.d = 2.0;
    Engine::LogCapture log;
    // On reading, null is a wrong type for a number. Both members are rejected, and d keeps the
    // 2.0 set beforehand.
    EXPECT_EQ(JsonRecordReader::FromText(text, read).rejectedMembers, 2U);
    EXPECT_EQ(read.d, 2.0);
}

TEST(JsonRecordTest, FloatRangeEdgesRoundAsNarrowingWould) {
    // The shortest text of FLT_MAX is a little above it; anything that rounds to infinity is
    // refused rather than narrowed (undefined behaviour).
    Everything e;
    Engine::LogCapture log;
    ASSERT_TRUE(JsonRecordReader::FromText(R"({"f":3.4028235e38})", e).parsed);
    EXPECT_EQ(e.f, std::numeric_limits<float>::max());
    ASSERT_TRUE(JsonRecordReader::FromText(R"({"f":-3.4028235e38})", e).parsed);
    EXPECT_EQ(e.f, std::numeric_limits<float>::lowest());
    // The midpoint between FLT_MAX and the next step lies near 3.40282357e38. The 3.4028235e38
    // above is below it and rounds down to FLT_MAX; this value is beyond it and would round to
    // infinity.
    EXPECT_EQ(JsonRecordReader::FromText(R"({"f":3.4028236e38})", e).rejectedMembers, 1U);
    // Still the value from the previous successful read, as a refused member is not touched.
    EXPECT_EQ(e.f, std::numeric_limits<float>::lowest());
}

TEST(JsonRecordTest, UnusableTextLeavesRecordUntouchedAndLogsNothing) {
    // The truncated text and the one with trailing garbage both begin with a valid "i":5, so the
    // whole text must be accepted before any member is stored. The 10,000-level cases must end in
    // an ordinary error and not exhaust the stack.
    const StorageTest::BadFile cases[] = {
        {"empty", ""},
        {"blank", "  \n"},
        {"truncated", R"({"i":5,"s":"abc)"},
        {"not JSON", "level=3"},
        {"top level array", "[1,2]"},
        {"top level number", "42"},
        {"trailing garbage", R"({"i":5} x)"},
        {"nested 10,000 levels", StorageTest::DeeplyNested(10000)},
        {"nested 10,000 levels in a member",
         "{\"inner\":" + StorageTest::DeeplyNested(10000) + "}"},
        {"unbalanced 10,000 openers", std::string(10000, '{')},
    };
    for (const StorageTest::BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        Everything e = Sample();
        Engine::LogCapture log;
        const auto result = JsonRecordReader::FromText(c.bytes, e);
        EXPECT_FALSE(result.parsed);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(e, Sample());
        // Unlike a wrong-typed member, unusable text is reported through the result alone, which
        // leaves logging to the caller.
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(JsonRecordTest, BracketsInsideStringsDoNotCountAsNesting) {
    // After the brackets comes a backslash and a quote, which in JSON is an escaped quote that
    // does not end the string. A nesting count that took it for the end would see the three braces
    // as structure, and one that ignored strings would count 10,000 levels.
    const std::string deep = std::string(10000, '[') + "\\\"{{{";
    Everything e;
    ASSERT_TRUE(JsonRecordReader::FromText("{\"s\":\"" + deep + "\"}", e).parsed);
    EXPECT_EQ(e.s, std::string(10000, '[') + "\"{{{");
}

}  // namespace
