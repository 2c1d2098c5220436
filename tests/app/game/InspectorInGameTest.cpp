/*
 * Opens the inspector over the real game scene and works it through its own UI: hot keys, the
 * on-screen toggle, argument fields and execute buttons. MethodOf finds a method's agent on a
 * component's panel, RunWithArgument types a value and presses the button, and the tests then read
 * the effect from the game's own state. The tests show the inspector before they look a panel up.
 * The last one runs the game twice on one data folder to see that a change survives a restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameKeys.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/InputFeed.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "tests/app/game/GameAppTest.h"
#include "tests/support/TempDir.h"
#include "zandortools/Chestroom/ChestRoomTest.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Lumet/InputFieldAgent.h"
#include "zandortools/Lumet/LumetGUI.h"
#include "zandortools/Lumet/MethodAgent.h"
#include "zandortools/Lumet/Minion.h"

namespace {

using AppTesting::GameAppTest;
using ZandorTools::Lumet::LumetGUI;
using ZandorTools::Lumet::MethodAgent;

// The method agent named `method` on the panel of `component`.
MethodAgent* MethodOf(const LumetGUI& gui, const Engine::Component& component,
                      const std::string& method) {
    // Panels are matched by the component's address, not its type, so the player's panel and the
    // opponent's are told apart. The result is null when no panel or no method agent matches.
    for (const auto& panelRef : gui.minions) {
        const ZandorTools::Lumet::Minion* panel = panelRef.Get();
        if (panel == nullptr || panel->component.Get() != &component) {
            continue;
        }
        for (const auto& agentRef : panel->agents) {
            // A panel holds agents of several kinds; the cast gives null for those that are not
            // method agents, and they are passed over.
            if (auto* agent = dynamic_cast<MethodAgent*>(agentRef.Get());
                agent != nullptr && agent->field == method) {
                return agent;
            }
        }
    }
    return nullptr;
}

void TapCentre(const Engine::RectTransform& rect) {
    // Brings the layout up to date first, so that the rectangle read below is where the control
    // now stands.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::UiEventSystem::Get().Tap(rect.ScreenRect().Center());
}

// Types `text` into the method's first argument and presses its execute button, as a developer
// does.
void RunWithArgument(MethodAgent& agent, const std::string& text) {
    // A failed ASSERT here leaves just this helper, not the test that called it; the caller's own
    // expectations still run.
    auto* input = agent.Owner().GetComponentInChildren<ZandorTools::Lumet::InputFieldAgent>();
    ASSERT_NE(input, nullptr);
    TapCentre(*input->input->GetRectTransform());
    ASSERT_TRUE(input->input->IsFocused());
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    // Empties the field first, or the new text would join the value already there: "5" typed after
    // a default "0" would read "05". The loop relies on Backspace reaching this field, hence the
    // focus check above.
    while (!input->input->GetText().empty()) {
        events.SubmitKey(Engine::UiKey::Backspace);
    }
    events.SubmitText(text);
    events.SubmitKey(Engine::UiKey::Return);
    TapCentre(*agent.executeButton->GetRectTransform());
}

class InspectorInGameTest : public GameAppTest {
protected:
    InspectorInGameTest() { app.GetSystem<App::GameKeys>(); }

    // Down and up get a frame each, so the game sees the key held before it sees it released.
    void Press(Engine::Key key) {
        Engine::InputFeed::KeyDown(key);
        Step();
        Engine::InputFeed::KeyUp(key);
        Step();
    }
    // After the splash screen and the start-up promotion, with the fighters in place.
    void ReachTheStartMenu() {
        ASSERT_TRUE(CloseStartPromotion());
        ASSERT_TRUE(StepUntil([] { return IsShown(Screens().StartMenu()); }, 10.0));
    }
};

TEST_F(InspectorInGameTest, TheKeysAndTheOnScreenButtonShowAndHideTheInspector) {
    Begin(1);
    ReachTheStartMenu();
    LumetGUI* gui = LumetGUI::Instance();
    ASSERT_NE(gui, nullptr);
    EXPECT_FALSE(gui->shown);
    Press(Engine::Key::F1);
    EXPECT_TRUE(gui->shown);
    Press(Engine::Key::BackQuote);
    EXPECT_FALSE(gui->shown);

    ASSERT_NE(gui->toggleButton.Get(), nullptr);
    // The toggle has to be active while the inspector itself is hidden, since it is what brings it
    // back.
    ASSERT_TRUE(gui->toggleButton->ActiveInHierarchy());
    TapCentre(*gui->toggleButton->GetComponent<Engine::RectTransform>());
    EXPECT_TRUE(gui->shown);
}

TEST_F(InspectorInGameTest, ThePanelsShowTheGameFlowBothFightersAndTheOtherMarkedComponents) {
    Begin(1);
    ReachTheStartMenu();
    LumetGUI* gui = LumetGUI::Instance();
    ASSERT_NE(gui, nullptr);
    gui->Show();
    std::vector<std::string> titles;
    for (const auto& panel : gui->minions) {
        titles.push_back(panel->title->GetText());
    }
    // Whether one title holds both names, each in its own bold tags. The tags make the match
    // exact: a search for "Fighter" does not find "<b>FighterHud</b>".
    auto has = [&](const std::string& type, const std::string& object) {
        for (const std::string& title : titles) {
            if (title.find("<b>" + type + "</b>") != std::string::npos &&
                title.find("<b>" + object + "</b>") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("GameManager", "GameManager"));
    EXPECT_TRUE(has("Fighter", "Player"));
    EXPECT_TRUE(has("Fighter", "Opponent"));
    EXPECT_TRUE(has("Advertisement", "Advertisement"));
    EXPECT_TRUE(has("ChestRoomTest", "GameManager"));
}

TEST_F(InspectorInGameTest, MaxHPThroughItsMethodAgentSetsTheFightersHitPoints) {
    Begin(1);
    ReachTheStartMenu();
    LumetGUI* gui = LumetGUI::Instance();
    gui->Show();
    Step();
    Game::Fighter* player = nullptr;
    // The scene has two fighters of the same type, so the player's is picked by its object's name.
    for (Game::Fighter* fighter : Engine::FindObjectsOfType<Game::Fighter>()) {
        if (fighter->Owner().Name() == "Player") {
            player = fighter;
        }
    }
    ASSERT_NE(player, nullptr);
    MethodAgent* maxHp = MethodOf(*gui, *player, "MaxHP");
    ASSERT_NE(maxHp, nullptr);
    RunWithArgument(*maxHp, "500");
    // The method sets the hit points left as well as the maximum, so both are checked. 500 has an
    // exact float value, so plain equality will do.
    EXPECT_EQ(player->maxHp, 500.0f);
    EXPECT_EQ(player->hp, 500.0f);
}

TEST_F(InspectorInGameTest, TheChestRoomTestComponentGivesAndTakesKeys) {
    Begin(1);
    ReachTheStartMenu();
    LumetGUI* gui = LumetGUI::Instance();
    gui->Show();
    Step();
    auto* tester = Engine::FindFirstObjectOfType<ZandorTools::Chestroom::ChestRoomTest>();
    ASSERT_NE(tester, nullptr);
    // Starts the count from a known 0, whatever the save held, so that one key obtained reads as
    // 1.
    ZandorTools::Chestroom::ChestroomManager::NbKeys(0);
    TapCentre(*MethodOf(*gui, *tester, "ObtainKey")->executeButton->GetRectTransform());
    EXPECT_EQ(ZandorTools::Chestroom::ChestroomManager::NbKeys(), 1);
    TapCentre(*MethodOf(*gui, *tester, "CancelAllKeys")->executeButton->GetRectTransform());
    EXPECT_EQ(ZandorTools::Chestroom::ChestroomManager::NbKeys(), 0);
}

// The game as it starts from a saved state and runs until the level after the splash screen is
// loaded: the level's name from the level manager's log line.
class InspectorRestartTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the data directory is reset while the
    // scratch folder still exists.
    ~InspectorRestartTest() override { Engine::DataDirectory::Reset(); }

    TestSupport::TempDir data{"inspector-restart"};
};

TEST_F(InspectorRestartTest, ResetLevelThroughItsMethodAgentLoadsLevelSixOnTheNextStart) {
    Engine::DataDirectory::Set(data.Path());
    TestSupport::TempDir::WriteFile(data / "GameSave.save", "{\"level\": 2}");
    // A function rather than one shared value: the settings own their clock through a unique_ptr
    // and cannot be copied, and each of the two runs needs a clock starting afresh.
    auto settings = [] {
        Engine::ApplicationSettings s;
        s.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
        return s;
    };
    {
        // The inner block ends the first run: session and application are destroyed at its close,
        // before the second application is built. What the second run knows of the first comes
        // through the save folder.
        Engine::Application app(settings());
        Engine::ScreenSizeSync::Install();
        App::GameSession session;
        // 200 frames of 1/60 s are about 3.3 s of game time.
        app.RunFrames(200);
        LumetGUI* gui = LumetGUI::Instance();
        ASSERT_NE(gui, nullptr);
        gui->Show();
        app.RunFrames(2);
        Game::GameManager* game = Game::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        MethodAgent* reset = MethodOf(*gui, *game, "ResetLevel");
        ASSERT_NE(reset, nullptr);
        EXPECT_EQ(reset->parametorObjects[0], ZandorTools::Lumet::AgentValue(0));
        // Capturing starts after the first level has loaded, so the line found below comes from
        // the reset.
        Engine::LogCapture log;
        RunWithArgument(*reset, "5");
        // The index counts from 0 and the level names from 1: index 5 is Level_06, and the saved
        // index 2 is Level_03.
        EXPECT_EQ(game->PlayerLevel(), 5);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Load PrefabLevel of Level_06"));
        app.RunFrames(2);
    }
    // Declared before the application this time, so that the log of the whole start is captured.
    Engine::LogCapture log;
    Engine::Application app(settings());
    Engine::ScreenSizeSync::Install();
    App::GameSession session;
    app.RunFrames(200);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Load PrefabLevel of Level_06"));
    // Level_03 is what the save written at the top would load; its absence shows that the reset
    // replaced that save.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "Load PrefabLevel of Level_03"));
}

}  // namespace
