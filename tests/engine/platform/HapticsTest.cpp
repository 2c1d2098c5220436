/*
 * Checks vibration feedback from the Play call down to what an implementation receives. A
 * recording implementation shows which calls get through and with which options, while the desktop
 * one turns each pattern into a rumble command and hands it to a static hook. The pattern table is
 * also tested directly for its relative strengths and its scaling by intensity. The last test
 * creates its own applications to show that hook and installed service end with the application
 * that had them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/HapticPatterns.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingHaptics.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::HapticOptions;
using Engine::HapticPatterns;
using Engine::HapticTypes;
using Engine::RumbleCommand;

class HapticsTest : public Testing::EngineTest {};

// Leaves out None, which plays nothing. Commands are matched to this list by index, so the order
// in which they are played has to be the order here.
constexpr HapticTypes kAllPatterns[] = {
    HapticTypes::Selection,   HapticTypes::Success,     HapticTypes::Warning,
    HapticTypes::Failure,     HapticTypes::LightImpact, HapticTypes::MediumImpact,
    HapticTypes::HeavyImpact, HapticTypes::RigidImpact, HapticTypes::SoftImpact,
};

TEST_F(HapticsTest, TheRecorderKeepsEveryPatternWithItsOptionsAndFrame) {
    // The returned reference is the installed object itself, so calls made through
    // Platform::Haptics() below show up in its record.
    auto& haptics = Engine::Platform::Install<Engine::RecordingHaptics>();
    Frames(2);
    Engine::Platform::Haptics().Play(HapticTypes::Success);
    Frames(1);
    Engine::Platform::Haptics().Play(HapticTypes::LightImpact, HapticOptions{0.5f});
    Engine::Platform::Haptics().Play(HapticTypes::None);
    // Three calls, two records: None is dropped before it is recorded.
    ASSERT_EQ(haptics.Calls().size(), 2U);
    EXPECT_EQ(haptics.Calls()[0].type, HapticTypes::Success);
    EXPECT_EQ(haptics.Calls()[0].options, HapticOptions{});
    EXPECT_EQ(haptics.Calls()[0].frame, 2U);
    EXPECT_EQ(haptics.Calls()[1].type, HapticTypes::LightImpact);
    EXPECT_FLOAT_EQ(haptics.Calls()[1].options.intensity, 0.5f);
    EXPECT_EQ(haptics.Calls()[1].frame, 3U);
    EXPECT_EQ(haptics.Count(HapticTypes::LightImpact), 1U);
}

TEST_F(HapticsTest, BadOptionsAndTypesAreMadeSafeBeforeTheImplementation) {
    auto& haptics = Engine::Platform::Install<Engine::RecordingHaptics>();
    Engine::LogCapture log;
    // Paired by index with the expected values: NaN becomes full intensity 1, -2 is raised to 0
    // and 7 is lowered to 1.
    const float inputs[] = {std::numeric_limits<float>::quiet_NaN(), -2.0f, 7.0f};
    const float expected[] = {1.0f, 0.0f, 1.0f};
    for (float intensity : inputs) {
        haptics.Play(HapticTypes::HeavyImpact, HapticOptions{intensity});
    }
    // A value outside the enumerators; it is not recorded, so only the three impacts remain.
    haptics.Play(static_cast<HapticTypes>(42));
    ASSERT_EQ(haptics.Calls().size(), 3U);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(haptics.Calls()[i].options.intensity, expected[i]);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

TEST_F(HapticsTest, DesktopHapticsForwardEachPatternToTheRumbleHook) {
    std::vector<RumbleCommand> rumbles;
    // The hook refers to the local vector, so nothing may play through it once this test body has
    // returned.
    Engine::DesktopHaptics::SetRumbleHook([&](const RumbleCommand& r) { rumbles.push_back(r); });
    Engine::Platform::Install<Engine::DesktopHaptics>();
    for (HapticTypes type : kAllPatterns) {
        Engine::Platform::Haptics().Play(type);
    }
    Engine::Platform::Haptics().Play(HapticTypes::None);
    ASSERT_EQ(rumbles.size(), std::size(kAllPatterns));
    for (size_t i = 0; i < rumbles.size(); ++i) {
        // The hook has to receive the table's command unchanged when no options are given.
        EXPECT_EQ(rumbles[i], HapticPatterns::Rumble(kAllPatterns[i]))
            << HapticPatterns::Name(kAllPatterns[i]);
        EXPECT_GT(rumbles[i].seconds, 0.0f);
        EXPECT_GT(rumbles[i].lowFrequency + rumbles[i].highFrequency, 0.0f);
    }
}

TEST_F(HapticsTest, ImpactsGrowWithTheirWeightAndIntensityScalesBothMotors) {
    // Adds both motors, so a heavier impact may spread its strength between them in any
    // proportion.
    const auto strength = [](HapticTypes type) {
        const RumbleCommand r = HapticPatterns::Rumble(type);
        return r.lowFrequency + r.highFrequency;
    };
    EXPECT_LT(strength(HapticTypes::LightImpact), strength(HapticTypes::MediumImpact));
    EXPECT_LT(strength(HapticTypes::MediumImpact), strength(HapticTypes::HeavyImpact));
    const RumbleCommand full = HapticPatterns::Rumble(HapticTypes::Failure);
    const RumbleCommand half = HapticPatterns::Rumble(HapticTypes::Failure, HapticOptions{0.5f});
    EXPECT_FLOAT_EQ(half.lowFrequency, full.lowFrequency * 0.5f);
    EXPECT_FLOAT_EQ(half.highFrequency, full.highFrequency * 0.5f);
    // Intensity scales strength only; the duration stays the same.
    EXPECT_FLOAT_EQ(half.seconds, full.seconds);
}

TEST_F(HapticsTest, WithoutAHookDesktopHapticsDoNothing) {
    // The hook is static, so this also requires that no earlier test's hook is still set.
    ASSERT_FALSE(Engine::DesktopHaptics::HasRumbleHook());
    Engine::LogCapture log;
    for (HapticTypes type : kAllPatterns) {
        Engine::Platform::Haptics().Play(type);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// Uses TEST without the engine fixture, because it has to end one application and start another
// itself.
TEST(HapticsLifetime, TheRumbleHookAndServicesResetWithTheApplication) {
    // Declared outside the inner scope so that it outlives both applications; a surviving hook
    // would then raise the count and not touch a dead variable.
    int rumbles = 0;
    {
        Engine::Application app;
        Engine::Platform::Install<Engine::RecordingHaptics>();
        Engine::DesktopHaptics::SetRumbleHook([&](const RumbleCommand&) { ++rumbles; });
    }
    Engine::Application next;
    EXPECT_FALSE(Engine::DesktopHaptics::HasRumbleHook());
    // The cast gives null for any other implementation, which shows that the recorder went away
    // with the first application.
    EXPECT_EQ(dynamic_cast<Engine::RecordingHaptics*>(&Engine::Platform::Haptics()), nullptr);
    Engine::Platform::Haptics().Play(HapticTypes::HeavyImpact);
    EXPECT_EQ(rumbles, 0);
}

}  // namespace
