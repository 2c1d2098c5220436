#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Lumet/Agent.h"
#include "zandortools/Lumet/LumetCanvasBuilder.h"
#include "zandortools/Lumet/LumetGUI.h"
#include "zandortools/Lumet/MethodAgent.h"
#include "zandortools/Lumet/Minion.h"

namespace LumetTests {

enum class Mood { Calm = 0, Angry = 3, Sleepy = 7 };

}  // namespace LumetTests

// Declared beside the enumeration, so every file that shows a Mood finds its names.
template <>
const ZandorTools::Lumet::EnumType* ZandorTools::Lumet::EnumTypeOf<LumetTests::Mood>();

namespace LumetTests {

// A component with one marked member of every kind the inspector shows (marks in
// LumetTestMarks.cpp).
class Probe : public Engine::Component {
public:
    float ranged = 4.0f;          // range 0 .. 20: a slider
    float stepped = 1.0f;         // step 0.5: a counter
    float plain = 2.5f;           // unmarked by range or step: a text field
    int counted = 10;             // step 5: a counter
    int rangedInt = 3;            // range 0 .. 10: a slider
    int plainInt = 7;             // a text field
    bool flag = false;            // a switch
    std::string label = "hi";     // a text field
    glm::vec2 point{1.0f, 2.0f};  // two number fields
    Mood mood = Mood::Angry;      // a drop-down
    Engine::Color tint{};         // not supported
    std::vector<std::string> calls;

    void Ping(int count) { calls.push_back("Ping " + std::to_string(count)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    void Choose(Mood m, bool loud) {
        calls.push_back("Choose " + std::to_string(static_cast<int>(m)) + (loud ? " loud" : ""));
    }

protected:
    void Awake() override;
};

// Marks only fields: its panel goes with its last field agent.
class FieldsOnly : public Engine::Component {
public:
    float speed = 1.0f;

protected:
    void Awake() override;
};

// Inherits Probe's marks and adds one method of its own.
class DerivedProbe : public Probe {
public:
    int extra = 0;
    void Bump() { ++extra; }
};

// The inspector's canvas, as the game builds it, on the test screen; `probe` is a marked
// component the inspector finds.
class LumetTest : public Testing::EngineTest {
protected:
    LumetTest() {
        // Tall enough for every agent of the probe's panel to be on screen at once.
        Engine::Screen::SetResolution(540, 3200);
        Engine::UiSystem::Get().SetScreenSize({540.0f, 3200.0f});
        gui = &ZandorTools::Lumet::LumetCanvasBuilder::Build();
        gui->clock = [] { return ZandorTools::Lumet::ClockTime{9, 5, 3}; };
        probeObject = &Engine::SceneObject::Create("ProbeObject");
        probe = &probeObject->AddComponent<Probe>();
        Frames(1);
    }

    void ShowInspector() {
        gui->Show();
        Frames(2);
        Engine::Canvas::ForceUpdateCanvases();
    }

    template <class A = ZandorTools::Lumet::Agent>
    A* AgentFor(const std::string& field) const {
        for (const auto& panelRef : gui->minions) {
            const ZandorTools::Lumet::Minion* panel = panelRef.Get();
            if (panel == nullptr) {
                continue;
            }
            for (const auto& agentRef : panel->agents) {
                if (auto* agent = dynamic_cast<A*>(agentRef.Get());
                    agent != nullptr && agent->field == field) {
                    return agent;
                }
            }
        }
        return nullptr;
    }

    // A tap at a point of a rectangle given in fractions of its size.
    static void TapAt(const Engine::RectTransform& rect, glm::vec2 fraction, int pointer = 0) {
        Engine::Canvas::ForceUpdateCanvases();
        const Engine::Rect area = rect.ScreenRect();
        const glm::vec2 point(area.x + area.width * fraction.x, area.y + area.height * fraction.y);
        Engine::UiEventSystem::Get().Tap(point, pointer);
    }
    static void Tap(const Engine::Ref<Engine::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        TapAt(*button->GetRectTransform(), {0.5f, 0.5f});
    }

    ZandorTools::Lumet::LumetGUI* gui = nullptr;
    Engine::SceneObject* probeObject = nullptr;
    Probe* probe = nullptr;
};

}  // namespace LumetTests
