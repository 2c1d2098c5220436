#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/FightReport.h"
#include "app/GameBot.h"
#include "app/GameButtons.h"
#include "app/GameSession.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/storage/DataDirectory.h"
#include "game/Game/FightInput.h"
#include "game/Game/GameManager.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "zandortools/Menus/MenuManager.h"

namespace AppTesting {

// The game as the program plays it: a GameSession (desktop services, content, game scene) with
// its progress in a scratch folder, the fights' report watching, on the manual clock. Step()
// is one frame of the program's loop: the engine's frame, the report, then the bot if one
// plays.
class GameAppTest : public Testing::EngineTest {
protected:
    GameAppTest() {
        Engine::DataDirectory::Set(data.Path());
        Engine::ScreenSizeSync::Install();
    }
    ~GameAppTest() override {
        bot.reset();
        report.reset();
        session.reset();
        Engine::DataDirectory::Reset();
    }

    // `level` > 0 starts from that saved level index (past the tutorial).
    void Begin(int level = 0) {
        if (level > 0) {
            TestSupport::TempDir::WriteFile(data / "GameSave.save",
                                            "{\"level\": " + std::to_string(level) + "}");
        }
        session = std::make_unique<App::GameSession>();
        report = std::make_unique<App::FightReport>();
    }
    void Step() {
        Frames(1);
        report->Poll();
        if (bot) {
            bot->Tick();
        }
    }
    // Steps until `done` holds or `seconds` of the clock pass; whether it held.
    template <class F>
    bool StepUntil(F done, double seconds) {
        const double end = Engine::Time::UnscaledTime() + seconds;
        while (Engine::Time::UnscaledTime() < end) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
    // Steps until the start-up promotion (shown after the splash screen) is up, then closes it
    // as a player would; whether it came and went.
    bool CloseStartPromotion() {
        if (!StepUntil([] { return App::GameButtons::OverlayButton() != nullptr; }, 20.0)) {
            return false;
        }
        App::GameButtons::Tap(App::GameButtons::OverlayButton(), App::GameBot::PointerId);
        return StepUntil([] { return !App::GameButtons::OverlayShowing(); }, 2.0);
    }
    static Menus::MenuList& Screens() {
        return *ZandorTools::Menus::MenuManager::Instance()->MenuList<Menus::MenuList>();
    }
    static bool IsShown(const ZandorTools::Menus::Menu* menu) {
        return menu != nullptr && menu->State() == ZandorTools::Menus::Menu::States::Shown;
    }
    static bool FightRunning() {
        const Game::GameManager* game = Game::GameManager::Instance();
        return game != nullptr && game->Running();
    }

    TestSupport::TempDir data{"app-game"};
    std::unique_ptr<App::GameSession> session;
    std::unique_ptr<App::FightReport> report;
    std::unique_ptr<App::GameBot> bot;
};

}  // namespace AppTesting
