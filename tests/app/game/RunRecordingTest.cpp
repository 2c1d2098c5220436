/*
 * Checks the replay file format in both directions: bodies that must be refused and a recording
 * that must read back. Each refused body is sealed by RunRecording::Closed and given to Parse,
 * which has to return nothing and leave a message with the line and the reason in `why`. The round
 * trip fills a recording by hand and takes it through Serialize, Parse and Serialize again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/RunRecording.h"

namespace {

using App::RunRecording;

const std::string kHeader =
    R"({"program":"fighter","contentDigest":"0","mode":"headless","seed":1,"levels":1,)"
    R"("bot":true,"dataFiles":{}})";

// A replay file whose body passes the closing line's count and digest, so that what is refused
// is refused for its records.
struct BadBody {
    const char* name;
    std::string body;
    // Only the start of the expected message; whatever follows it, such as the detail behind an
    // open bracket, is free to change.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of its body, which can hold 20000 brackets.
void PrintTo(const BadBody& c, std::ostream* out) {
    *out << c.name;
}

class RunRecordingBody : public ::testing::TestWithParam<BadBody> {};

TEST_P(RunRecordingBody, IsRefusedWithTheLineAndTheReason) {
    std::string why;
    const std::optional<RunRecording> read =
        RunRecording::Parse(RunRecording::Closed(GetParam().body, 1), why);
    EXPECT_FALSE(read.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(why.rfind(GetParam().reason, 0), 0U) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRecordingBody,
    ::testing::Values(
        BadBody{"HeaderNestedTenThousandDeep",
                "fighter-replay 1\n{\"program\":" + std::string(10000, '[') +
                    std::string(10000, ']') + "}\n",
                "the replay file is corrupted at line 2: the header cannot be read ("},
        BadBody{"HeaderNotAnObject", "fighter-replay 1\n[1,2]\n",
                "the replay file is corrupted at line 2: the header cannot be read ("},
        BadBody{"KeyTheProgramDoesNotKnow",
                "fighter-replay 1\n" + kHeader + "\ne 3 7 0 0x0p+0 0x0p+0 0 1000\n",
                "the replay file is corrupted at line 3: 'e 3 7 0 0x0p+0 0x0p+0 0 1000' is not "
                "a record of a replay"},
        BadBody{"LevelsBeyondTheIntRange",
                "fighter-replay 1\n{\"program\":\"f\",\"contentDigest\":\"0\",\"mode\":"
                "\"headless\",\"seed\":1,\"levels\":2888888888888888888888888888,\"bot\":"
                "true,\"dataFiles\":{}}\n",
                "the replay file is corrupted at line 2: the header's levels 2.888888888888889e+27 "
                "is not a count of fights"},
        BadBody{"LevelsAFraction",
                "fighter-replay 1\n{\"program\":\"f\",\"contentDigest\":\"0\",\"mode\":"
                "\"headless\",\"seed\":1,\"levels\":2.5,\"bot\":true,\"dataFiles\":{}}\n",
                "the replay file is corrupted at line 2: the header's levels 2.5 is not a count "
                "of fights"},
        BadBody{"SeedNegative",
                "fighter-replay 1\n{\"program\":\"f\",\"contentDigest\":\"0\",\"mode\":"
                "\"headless\",\"seed\":-1,\"levels\":1,\"bot\":true,\"dataFiles\":{}}\n",
                "the replay file is corrupted at line 2: the header's seed -1 is not a whole "
                "number of 0 or more"},
        BadBody{"NegativeKey", "fighter-replay 1\n" + kHeader + "\ne 3 7 0 0x0p+0 0x0p+0 0 -1\n",
                "the replay file is corrupted at line 3: "}),
    [](const ::testing::TestParamInfo<BadBody>& each) { return std::string(each.param.name); });

TEST(RunRecordingTest, AClosedBodyReadsBackAsTheRecordingItWasWrittenFrom) {
    RunRecording recording;
    recording.program = "fighter";
    recording.mode = "headless";
    recording.frames = 40;
    recording.clock.push_back({0, 0.0});
    recording.clock.push_back({1, 1.0 / 60.0});
    recording.events.push_back({3, Engine::RawInputEvent{}});
    recording.events.back().event.kind = Engine::RawInputEvent::Kind::KeyDown;
    recording.events.back().event.key = Engine::Key::Return;
    recording.fights.push_back({39, 0x1234, "fight level 1: player wins"});
    const std::string text = recording.Serialize();
    std::string why;
    const std::optional<RunRecording> read = RunRecording::Parse(text, why);
    ASSERT_TRUE(read.has_value()) << why;
    // Equal text covers whatever Serialize writes, so a written field that Parse loses or alters
    // shows here without a comparison of its own.
    EXPECT_EQ(read->Serialize(), text);
    ASSERT_EQ(read->events.size(), 1U);
    EXPECT_EQ(read->events[0].event.key, Engine::Key::Return);
    // Exact equality is meant: 1/60 has no finite decimal or binary form, so a time written with
    // too few digits would read back as a neighbouring double.
    EXPECT_EQ(read->clock[1].now, 1.0 / 60.0);
}

}  // namespace
