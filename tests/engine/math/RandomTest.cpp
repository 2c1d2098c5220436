/*
 * Pins down RandomSource by exact sequences, by edge outputs and by statistics, and checks that
 * the process-wide Engine::Random mirrors it. Edge cases go through StateGiving, which builds a
 * state whose next raw output is chosen in advance, so a test can feed the lowest or highest
 * 32-bit value straight into a range function. Since a draw advances the state, the order and
 * number of calls in a test are part of what it checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace {

using Engine::RandomSource;
using Engine::RandomState;

// A state whose next output is exactly `output`: with the top five state bits clear the output
// is not rotated, and the xor-shift can be undone bit by bit from the top.
RandomState StateGiving(uint32_t output) {
    uint64_t old = 0;
    // Goes from high to low because a bit's value depends on the one 18 places above, which has to
    // be settled first. Output bits 31 to 0 sit in state bits 58 to 27; for output 0x80000000, bit
    // 58 is set, and bit 40 is then set too so that the xor cancels there.
    for (int bit = 58; bit >= 27; --bit) {
        const uint64_t wanted = (output >> (bit - 27)) & 1U;
        // Shifting a 64-bit value by 64 or more is undefined, so from bit 46 upwards the partner
        // counts as 0.
        const uint64_t above = bit + 18 <= 63 ? (old >> (bit + 18)) & 1U : 0U;
        old |= (wanted ^ above) << bit;
    }
    // The increment has to be odd; it affects the states after this output, not the output itself.
    return RandomState{old, 1};
}

std::vector<uint32_t> Draw(RandomSource& source, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(source.NextUInt32());
    }
    return out;
}

// These six values are the PCG32 reference output for seed 42 and stream 54, so a generator that
// merely agrees with itself would still fail here.
TEST(RandomSource, MatchesTheGeneratorsPublishedOutput) {
    RandomSource source;
    source.Seed(42, 54);
    EXPECT_EQ(Draw(source, 6), (std::vector<uint32_t>{0xa15c02b7U, 0x7b47f409U, 0xba1d3330U,
                                                      0x83d2f293U, 0xbfa4784bU, 0xcbed606eU}));
}

// Catches any change of generator or seeding: saved runs replay only with this exact sequence.
TEST(RandomSource, GoldenSequenceForAFixedSeed) {
    RandomSource source(12345);
    EXPECT_EQ(Draw(source, 8),
              (std::vector<uint32_t>{1825437329U, 1832904605U, 993331261U, 1740132745U, 3315639865U,
                                     3918583338U, 1486586274U, 1018850211U}));
    RandomSource zero(0);
    EXPECT_EQ(Draw(zero, 4),
              (std::vector<uint32_t>{2422489633U, 1176037471U, 2405161421U, 2938897158U}));
}

TEST(RandomSource, GoldenRangesForAFixedSeed) {
    RandomSource ints(7);
    std::vector<int> drawn;
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(ints.Range(0, 100));
    }
    EXPECT_EQ(drawn, (std::vector<int>{32, 34, 10, 70, 61, 0, 61, 59, 96, 20}));
    // Ints and floats start from the same output: Value gives 0.3247 and 0.3411 where Range(0,
    // 100) gave 32 and 34, so both scale the output by its size rather than taking a remainder.
    RandomSource floats(7);
    EXPECT_FLOAT_EQ(floats.Value(), 0.324662119f);
    EXPECT_FLOAT_EQ(floats.Value(), 0.341055006f);
}

TEST(RandomSource, SameSeedSameSequenceAndReseedRestarts) {
    RandomSource a(99);
    RandomSource b(99);
    EXPECT_EQ(Draw(a, 100), Draw(b, 100));
    // These are outputs 101 to 110 of seed 99, which is why the reseeded source first discards
    // 100.
    const std::vector<uint32_t> first = Draw(a, 10);
    a.Seed(99);
    Draw(a, 100);
    EXPECT_EQ(Draw(a, 10), first);
    RandomSource c(100);
    RandomSource d(99);
    EXPECT_NE(Draw(c, 10), Draw(d, 10));
}

TEST(RandomSource, StateRoundTripResumesTheSequence) {
    RandomSource source(5);
    Draw(source, 3);
    const RandomState saved = source.State();
    const std::vector<uint32_t> expected = Draw(source, 20);
    RandomSource other(1234);
    other.State(saved);
    EXPECT_EQ(Draw(other, 20), expected);

    // An even increment would collapse the stream; it is made odd instead.
    other.State(RandomState{7, 10});
    EXPECT_EQ(other.State(), (RandomState{7, 11}));
}

TEST(RandomSource, IntRangeExcludesMaxAndFallsBackToMin) {
    struct Case {
        int min;
        int max;
        int expected;
    };
    for (const Case& c : {Case{5, 5, 5}, Case{5, 2, 5}, Case{0, 1, 0}, Case{-7, -6, -7}}) {
        RandomSource source(3);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(source.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
        }
    }
    RandomSource source(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = source.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6U);
}

TEST(RandomSource, IntRangeExtremesOfTheGenerator) {
    RandomSource source;
    // The largest output lands on max − 1, the smallest on min.
    source.State(StateGiving(0xFFFFFFFFU));
    EXPECT_EQ(source.Range(0, 10), 9);
    source.State(StateGiving(0xFFFFFFFFU));
    EXPECT_EQ(source.Range(INT_MIN, INT_MAX), INT_MAX - 1);
    source.State(StateGiving(0));
    // A span of 16 divides 2^32 evenly, so output 0 is accepted here.
    EXPECT_EQ(source.Range(-8, 8), -8);
    // Output 0 on a span that does not divide 2^32 falls in the rejected (biased) zone.
    source.State(StateGiving(0));
    // Holds the state that follows a rejected output 0. Range must discard that output and use the
    // next one, so it has to agree with a source that starts there.
    const RandomState afterOneDraw = [] {
        RandomSource probe;
        probe.State(StateGiving(0));
        probe.NextUInt32();
        return probe.State();
    }();
    RandomSource next;
    next.State(afterOneDraw);
    EXPECT_EQ(source.Range(0, 10), next.Range(0, 10));
    // Output 1 instead of 0, because 2^32 leaves a remainder of 1 over this span and 0 would
    // therefore be rejected.
    source.State(StateGiving(1));
    EXPECT_EQ(source.Range(INT_MIN, INT_MAX), INT_MIN);
    source.State(StateGiving(0x12345678U));
    EXPECT_EQ(source.NextUInt32(), 0x12345678U);
}

TEST(RandomSource, FloatRangeIncludesBothEnds) {
    struct Case {
        float min;
        float max;
    };
    // Reversed bounds must still map the lowest output to min and the highest to max. The FLT_MAX
    // pair has a difference beyond float range, so computing max − min in float would give
    // infinity.
    const std::array<Case, 5> cases = {Case{0.1f, 0.3f}, Case{-5.0f, 5.0f}, Case{3.0f, -2.0f},
                                       Case{-FLT_MAX, FLT_MAX}, Case{2.5f, 2.5f}};
    for (const Case& c : cases) {
        RandomSource source;
        source.State(StateGiving(0xFFFFFFFFU));
        EXPECT_EQ(source.Range(c.min, c.max), c.max);
        source.State(StateGiving(0));
        EXPECT_EQ(source.Range(c.min, c.max), c.min);

        source.Seed(11);
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        for (int i = 0; i < 500; ++i) {
            const float value = source.Range(c.min, c.max);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
        }
    }
}

TEST(RandomSource, ValueCoversZeroToOneUniformly) {
    RandomSource source;
    source.State(StateGiving(0xFFFFFFFFU));
    EXPECT_EQ(source.Value(), 1.0f);
    source.State(StateGiving(0));
    EXPECT_EQ(source.Value(), 0.0f);

    source.Seed(2024);
    std::array<int, 10> buckets{};
    double sum = 0.0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const float value = source.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += static_cast<double>(value);
        // A value of exactly 1 would index bucket 10, past the end, so the product is capped at 9.
        ++buckets[static_cast<size_t>(std::min(value * 10.0f, 9.0f))];
    }
    EXPECT_NEAR(sum / count, 0.5, 0.01);
    for (int bucket : buckets) {
        EXPECT_NEAR(bucket, count / 10, count / 50);
    }
}

TEST(RandomSource, PointsInAndOnTheUnitShapes) {
    RandomSource source(8);
    glm::vec3 meanInside(0.0f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 disc = source.InsideUnitCircle();
        ASSERT_LE(glm::dot(disc, disc), 1.0f);
        const glm::vec3 ball = source.InsideUnitSphere();
        ASSERT_LE(glm::dot(ball, ball), 1.0f);
        meanInside += ball;
        const glm::vec3 direction = source.OnUnitSphere();
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
    }
    meanInside /= 2000.0f;
    EXPECT_LT(glm::length(meanInside), 0.05f);

    // Points are spread over the whole disc, not squeezed towards its centre.
    int outerRing = 0;
    for (int i = 0; i < 4000; ++i) {
        // The circle of radius √0.5 holds half the area, so 2000 of 4000 points belong outside it.
        // A radius drawn uniformly would put only about 1170 there.
        outerRing += glm::length(source.InsideUnitCircle()) > std::sqrt(0.5f) ? 1 : 0;
    }
    EXPECT_NEAR(outerRing, 2000, 150);
}

TEST(Random, ProcessWideSourceFollowsInitStateAndState) {
    Engine::Random::InitState(77);
    RandomSource reference(77);
    EXPECT_EQ(Engine::Random::Range(0, 1000), reference.Range(0, 1000));
    EXPECT_EQ(Engine::Random::Range(-1.0f, 1.0f), reference.Range(-1.0f, 1.0f));
    EXPECT_EQ(Engine::Random::Value(), reference.Value());
    EXPECT_EQ(Engine::Random::InsideUnitCircle(), reference.InsideUnitCircle());
    EXPECT_EQ(Engine::Random::InsideUnitSphere(), reference.InsideUnitSphere());
    EXPECT_EQ(Engine::Random::OnUnitSphere(), reference.OnUnitSphere());
    // Equal states show that both sides used up the same outputs, not just that the values
    // matched.
    EXPECT_EQ(Engine::Random::State(), reference.State());

    const RandomState saved = Engine::Random::State();
    const int first = Engine::Random::Range(0, 1 << 30);
    Engine::Random::State(saved);
    EXPECT_EQ(Engine::Random::Source().Range(0, 1 << 30), first);
}

}  // namespace
