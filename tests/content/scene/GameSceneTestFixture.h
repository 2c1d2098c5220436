#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "content/scene/GameContent.h"
#include "content/scene/GameSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/storage/DataDirectory.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/WinMenu.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "zandortools/Menus/MenuManager.h"

namespace GameSceneTesting {

// The whole game as the content builds it, on the manual clock, with its save and key/value
// files in a scratch folder and the analytics and haptics recorded. `Begin(level)` writes a save
// at that level index first (so a test can skip the tutorial).
class GameSceneTest : public Testing::EngineTest {
protected:
    GameSceneTest() {
        Engine::DataDirectory::Set(data.Path());
        analytics = &Engine::Platform::Install<Engine::RecordingAnalyticsClient>();
        haptics = &Engine::Platform::Install<Engine::RecordingHaptics>();
    }
    ~GameSceneTest() override { Engine::DataDirectory::Reset(); }

    void Begin(int level) {
        if (level > 0) {
            TestSupport::TempDir::WriteFile(data / "GameSave.save",
                                            "{\"level\": " + std::to_string(level) + "}");
        }
        content = Content::GameContent::Load(FIGHTER_CONTENT_DIR);
        app.Scenes().LoadScene(Content::GameSceneBuilder::Register(*content));
    }

    Game::GameManager& Game() { return *Game::GameManager::Instance(); }
    Game::FightInput& Input() { return *Game::FightInput::Instance(); }
    Menus::MenuList& Screens() {
        return *ZandorTools::Menus::MenuManager::Instance()->MenuList<Menus::MenuList>();
    }
    // Runs frames until `done` holds or `seconds` of game time pass; whether it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    // Splash, level load and the start menu, then the fight with the first owned style.
    void EnterFight() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* start = Screens().StartMenu();
                return start != nullptr &&
                       start->State() == ZandorTools::Menus::Menu::States::Shown;
            },
            10.0));
        Screens().StartMenu()->StartWithDefaultStyle();
        Frames(1);
    }

    TestSupport::TempDir data;
    Engine::RecordingAnalyticsClient* analytics = nullptr;
    Engine::RecordingHaptics* haptics = nullptr;
    std::unique_ptr<Content::GameContent> content;
};

// FNV-1a over the bytes of values, for state hashes.
class StateHash {
public:
    void Add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Mix(bits);
    }
    void Add(int value) { Mix(static_cast<uint32_t>(value)); }
    uint64_t Value() const { return hash_; }

private:
    void Mix(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xFFu;
            hash_ *= 1099511628211ull;
        }
    }
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace GameSceneTesting
