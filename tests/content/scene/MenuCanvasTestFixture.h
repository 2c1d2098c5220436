#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <initializer_list>
#include <string>

#include "content/scene/menus/MenuCanvasBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Game/GameManager.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/Menus/MenuManager.h"

namespace MenuCanvasTesting {

// An engine with the menu canvas built on a screen of the reference size (canvas units are
// pixels), the build's log lines kept in `buildLog`.
//
// Some screens reach for the game manager when they show, and the game manager creates itself
// when asked; a real one would start the whole game flow (splash, save file, level load) under
// the test. So the fixture registers an inert one first: a game manager on an inactive object,
// which never wakes, and which the screens find and leave alone without a level sequence.
class MenuCanvasTest : public Testing::EngineTest {
protected:
    explicit MenuCanvasTest(glm::ivec2 screen = {946, 2048}) {
        Engine::Screen::SetResolution(screen.x, screen.y);
        Engine::UiSystem::Get().SetScreenSize(glm::vec2(screen));
        Engine::SceneObject& host = Engine::SceneObject::Create("InertGameManager");
        host.SetActive(false);
        Game::GameManager::Instantiate(nullptr, &host);
        {
            Engine::LogCapture capture;
            result = Content::MenuCanvasBuilder::Build(nullptr);
            Frames(1);
            buildLog = capture.Entries();
        }
    }

    ZandorTools::Menus::MenuManager& Manager() { return *result.manager; }
    Menus::MenuList& Screens() { return result.screens; }

    // Hides every screen at once, then shows the given ones at once, and lets every transition
    // their hooks start (the start menu shows the settings with a fade) play out.
    void ShowOnly(std::initializer_list<ZandorTools::Menus::Menu*> menus) {
        Manager().HideAllMenusImmediately();
        for (ZandorTools::Menus::Menu* menu : menus) {
            ASSERT_NE(menu, nullptr);
            menu->ShowImmediately();
        }
        SettleFrames();
    }
    // Half a second of frames: longer than every menu transition.
    void SettleFrames() { Frames(30); }

    // The name of the object the top-most raycast target at `point` belongs to ("" for none).
    static std::string HitName(glm::vec2 point) {
        const Engine::UiRaycastResult hit = Engine::UiEventSystem::Get().HitTest(point);
        return hit.IsHit() ? hit.object->Name() : std::string();
    }

    Content::MenuCanvasBuilder::Result result;
    std::vector<Engine::LogEntry> buildLog;
};

}  // namespace MenuCanvasTesting
