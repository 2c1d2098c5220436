/*
 * Checks how log messages become lines in the inspector's log tab. Messages are logged first and
 * turned into text objects by the next frame, so each test runs a frame before it reads the list.
 * Most tests clear the list first, because earlier messages would shift the indices.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "tests/zandortools/Lumet/LumetTestFixture.h"

namespace LumetTests {

namespace {

using ZandorTools::Lumet::LumetGUI;

// An index past the end throws, which fails the test; a line whose text object was destroyed reads
// as "<gone>".
std::string Line(const LumetGUI& gui, size_t index) {
    const Engine::Text* text = gui.logs.at(index).Get();
    return text != nullptr ? text->GetText() : "<gone>";
}

TEST_F(LumetTest, LogLinesCarryTheirIconAndTheDeviceClockStamp) {
    gui->ClearLogs();
    Engine::LogCapture quiet;
    Engine::Log::Error("Unable to find menu Shop!");
    Engine::Log::Warning("low memory");
    Engine::Log::Info("Load PrefabLevel of Level_06");
    Frames(1);
    ASSERT_EQ(gui->logs.size(), 3U);
    // The clock parts are not padded with zeros, so 9:05:03 is shown as 9:5:3.
    EXPECT_EQ(Line(*gui, 0), "<sprite name=error> [9:5:3] Unable to find menu Shop!");
    EXPECT_EQ(Line(*gui, 1), "<sprite name=warning> [9:5:3] low memory");
    EXPECT_EQ(Line(*gui, 2), "<sprite name=log> [9:5:3] Load PrefabLevel of Level_06");
    // The lines go to the log's other outputs as before.
    EXPECT_EQ(quiet.Entries().size(), 3U);
    EXPECT_EQ(gui->logs[0]->FontSize(), gui->settings.H());
}

TEST_F(LumetTest, AssertionsAndExceptionsHaveNoIcon) {
    EXPECT_EQ(LumetGUI::LogLineText("boom", LumetGUI::LogKind::Exception, {23, 59, 0}),
              " [23:59:0] boom");
    EXPECT_EQ(LumetGUI::LogLineText("bad", LumetGUI::LogKind::Assert, {0, 0, 7}), " [0:0:7] bad");
}

TEST_F(LumetTest, OnlyTheNewest500LinesAreKept) {
    Engine::LogCapture quiet;
    for (int i = 0; i < 520; ++i) {
        Engine::Log::Info("line " + std::to_string(i));
        // A frame partway through puts 261 lines on display, so the limit is tested both on shown
        // lines and on waiting ones.
        if (i == 260) {
            Frames(1);
        }
    }
    Frames(2);
    ASSERT_EQ(gui->logs.size(), LumetGUI::MaxLogLines);
    // 520 lines less the newest 500 drops numbers 0 to 19.
    EXPECT_EQ(Line(*gui, 0), "<sprite name=log> [9:5:3] line 20");
    EXPECT_EQ(Line(*gui, 499), "<sprite name=log> [9:5:3] line 519");
    EXPECT_EQ(gui->logsHolder->GetTransform().ChildCount(), LumetGUI::MaxLogLines);
}

TEST_F(LumetTest, ClearEmptiesTheListAndResizeSetsTheLinesSize) {
    gui->ClearLogs();
    Engine::LogCapture quiet;
    Engine::Log::Info("one");
    Engine::Log::Info("two");
    Frames(1);
    gui->Resize(1.0f);
    EXPECT_EQ(gui->logs[1]->FontSize(), 21.0f);
    // The list is empty at once, but the text objects leave the holder with the next frame.
    gui->ClearLogs();
    EXPECT_TRUE(gui->logs.empty());
    Frames(1);
    EXPECT_EQ(gui->logsHolder->GetTransform().ChildCount(), 0U);
    Engine::Log::Info("three");
    Frames(1);
    ASSERT_EQ(gui->logs.size(), 1U);
}

TEST_F(LumetTest, ADisabledInspectorStopsListening) {
    gui->ClearLogs();
    Engine::LogCapture quiet;
    gui->Owner().SetActive(false);
    Engine::Log::Info("unheard");
    gui->Owner().SetActive(true);
    Engine::Log::Info("heard");
    Frames(1);
    ASSERT_EQ(gui->logs.size(), 1U);
    EXPECT_EQ(Line(*gui, 0), "<sprite name=log> [9:5:3] heard");
}

}  // namespace

}  // namespace LumetTests
