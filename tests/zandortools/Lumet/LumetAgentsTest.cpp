/*
 * Tests the in-game inspector from the choice of a control for each marked member to the edits
 * those controls make. Each test shows the inspector, finds an agent by its member's name, taps or
 * types through the UI event system and then reads the probe component to see what was written.
 * Labels are refreshed by frames, so tests run one before they read text that follows a changed
 * value. Other tests cover destroyed components, watching a single agent, tabs and resizing, the
 * scan that lists marked components, and scrolling on a small screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/zandortools/Lumet/LumetTestFixture.h"
#include "zandortools/Lumet/CounterAgent.h"
#include "zandortools/Lumet/DropAgent.h"
#include "zandortools/Lumet/InputFieldAgent.h"
#include "zandortools/Lumet/Lumet.h"
#include "zandortools/Lumet/NiceToggle.h"
#include "zandortools/Lumet/SliderAgent.h"
#include "zandortools/Lumet/ToggleAgent.h"
#include "zandortools/Lumet/VectorAgent.h"

namespace LumetTests {

namespace {

using namespace ZandorTools::Lumet;

// --- Which agent a field gets, by its value and its mark.

struct ChoiceCase {
    // Name of a member of the probe component, and the word KindName should give for its agent.
    const char* field;
    const char* expected;
};

// Turns the agent's dynamic type into a word, so that a failed comparison reads as "slider"
// against "input" instead of two pointers. A missing agent gives "none" and a type not tested here
// gives "other".
std::string KindName(const Agent* agent) {
    if (agent == nullptr) {
        return "none";
    }
    if (dynamic_cast<const SliderAgent*>(agent) != nullptr) {
        return "slider";
    }
    if (dynamic_cast<const CounterAgent*>(agent) != nullptr) {
        return "counter";
    }
    if (dynamic_cast<const InputFieldAgent*>(agent) != nullptr) {
        return "input";
    }
    if (dynamic_cast<const ToggleAgent*>(agent) != nullptr) {
        return "toggle";
    }
    if (dynamic_cast<const DropAgent*>(agent) != nullptr) {
        return "dropdown";
    }
    if (dynamic_cast<const VectorAgent*>(agent) != nullptr) {
        return "vector";
    }
    return "other";
}

class AgentChoiceTest : public LumetTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AgentChoiceTest, EachMarkedFieldGetsTheControlItsValueAndMarkCallFor) {
    // Agents can be looked up by member name once the inspector has been shown.
    ShowInspector();
    EXPECT_EQ(KindName(AgentFor(GetParam().field)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AgentChoiceTest,
    ::testing::Values(ChoiceCase{"ranged", "slider"}, ChoiceCase{"stepped", "counter"},
                      ChoiceCase{"plain", "input"}, ChoiceCase{"counted", "counter"},
                      ChoiceCase{"rangedInt", "slider"}, ChoiceCase{"plainInt", "input"},
                      ChoiceCase{"flag", "toggle"}, ChoiceCase{"label", "input"},
                      ChoiceCase{"point", "vector"}, ChoiceCase{"mood", "dropdown"},
                      ChoiceCase{"tint", "none"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) {
        // Names each case after its field and control, such as "ranged_slider". GoogleTest accepts
        // letters, digits and underscores here and needs the names to be unique.
        return std::string(param.param.field) + "_" + param.param.expected;
    });

// The same float field under each of the three marks.
TEST_F(LumetTest, AFloatFieldIsASliderACounterOrAFieldByItsMark) {
    ShowInspector();
    // Field descriptions are registered per type. The pointer taken below refers into this table,
    // so it is valid as long as the table is left unchanged.
    const MemberTable* table = MemberRegistry::Find(typeid(Probe));
    ASSERT_NE(table, nullptr);
    const MemberTable::Field* ranged = nullptr;
    for (const auto& field : table->fields) {
        if (field.name == "ranged") {
            ranged = &field;
        }
    }
    ASSERT_NE(ranged, nullptr);
    // The mark is passed in directly and replaces the one registered with the field. Value and
    // type stay the same over the three calls, so the mark alone decides the control.
    EXPECT_EQ(KindName(gui->CreateAgent(*probe, *ranged, Command::RangeFloat(0.0f, 20.0f))),
              "slider");
    EXPECT_EQ(KindName(gui->CreateAgent(*probe, *ranged, Command::StepFloat(0.5f))), "counter");
    // An empty mark has neither range nor step, which leaves a plain input field.
    EXPECT_EQ(KindName(gui->CreateAgent(*probe, *ranged, Command{})), "input");
}

TEST_F(LumetTest, AnUnsupportedFieldIsLoggedAndGetsNoControl) {
    // Opened before the inspector is shown, because the message is logged while the agents are
    // being built.
    Engine::LogCapture log;
    ShowInspector();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "Color isn't supported (yet) in the Lumet inspector :("));
    EXPECT_EQ(AgentFor("tint"), nullptr);
}

// --- Editing through the UI event system.

TEST_F(LumetTest, TheSliderOfARangedFloatWritesTheInterpolatedValue) {
    ShowInspector();
    auto* agent = AgentFor<SliderAgent>("ranged");
    ASSERT_NE(agent, nullptr);
    Engine::Slider* slider = agent->slider.Get();
    ASSERT_NE(slider, nullptr);
    // Shown where the value lies: 4 of 0 .. 20.
    EXPECT_NEAR(slider->Value(), 0.2f, 1e-5f);
    // The tap is aimed at three quarters of the slider's width, but the exact value it gives is
    // not assumed. The test reads the value back and allows 0.6 to 0.9.
    TapAt(*slider->GetRectTransform(), {0.75f, 0.5f});
    const float t = slider->Value();
    EXPECT_GT(t, 0.6f);
    EXPECT_LT(t, 0.9f);
    // The slider runs from 0 to 1 and the field from 0 to 20, so a slider value of 0.75 would
    // write 15.
    EXPECT_FLOAT_EQ(probe->ranged, 20.0f * t);
    // The text showing the current value is updated by the frame, not by the tap itself.
    Frames(1);
    EXPECT_EQ(agent->currentText->GetText(), FloatText(probe->ranged));
    EXPECT_EQ(agent->minText->GetText(), "0");
    EXPECT_EQ(agent->maxText->GetText(), "20");
}

TEST_F(LumetTest, TheSliderOfAnIntFieldWritesTheRoundedValue) {
    ShowInspector();
    auto* agent = AgentFor<SliderAgent>("rangedInt");
    ASSERT_NE(agent, nullptr);
    TapAt(*agent->slider->GetRectTransform(), {0.33f, 0.5f});
    const float interpolated = 10.0f * agent->slider->Value();
    // Guards the test itself: if the tap gave a whole number, the rounding would not be exercised.
    EXPECT_NE(interpolated, std::round(interpolated));
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4, while a value such as
    // 3.3 becomes 3.
    EXPECT_EQ(probe->rangedInt, RoundHalfToEven(interpolated));
}

TEST_F(LumetTest, ACounterOnASteppedIntMovesByItsStepPerPress) {
    ShowInspector();
    auto* agent = AgentFor<CounterAgent>("counted");
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->backwardText->GetText(), "-5");
    EXPECT_EQ(agent->forwardText->GetText(), "+5");
    // The field starts at 10 with a step of 5: one press forward gives 15, and the two presses
    // back give 10 and then 5.
    Tap(agent->forwardButton);
    EXPECT_EQ(probe->counted, 15);
    EXPECT_EQ(agent->currentText->GetText(), "15");
    Tap(agent->backwardButton);
    Tap(agent->backwardButton);
    EXPECT_EQ(probe->counted, 5);
}

TEST_F(LumetTest, ACounterOnAFloatUsesItsFractionalStep) {
    ShowInspector();
    auto* agent = AgentFor<CounterAgent>("stepped");
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->forwardText->GetText(), "+0.5");
    Tap(agent->forwardButton);
    // Starts at 1 and moves by 0.5, so the fraction must not be lost as it would be in an integer
    // counter.
    EXPECT_FLOAT_EQ(probe->stepped, 1.5f);
}

TEST_F(LumetTest, TypedTextEditsTheFieldAndTextThatDoesNotReadChangesNothing) {
    ShowInspector();
    auto* agent = AgentFor<InputFieldAgent>("plainInt");
    ASSERT_NE(agent, nullptr);
    Engine::InputField* input = agent->input.Get();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetText(), "7");
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    TapAt(*input->GetRectTransform(), {0.5f, 0.5f});
    ASSERT_TRUE(input->IsFocused());
    // Typed text is added after what the field already shows, so "7" followed by "3" becomes "73".
    events.SubmitText("3");
    Frames(1);
    // The field keeps what is typed while it has the focus.
    EXPECT_TRUE(agent->selected);
    // Return is what commits the text to the component.
    events.SubmitKey(Engine::UiKey::Return);
    EXPECT_EQ(probe->plainInt, 73);

    TapAt(*input->GetRectTransform(), {0.5f, 0.5f});
    // A letter does not make a readable integer, so the value stays 73 and the following frames
    // bring the shown text back to "73".
    events.SubmitText("x");
    events.SubmitKey(Engine::UiKey::Return);
    EXPECT_EQ(probe->plainInt, 73);
    Frames(2);
    EXPECT_EQ(input->GetText(), "73");
}

TEST_F(LumetTest, TheSwitchFlipsABoolAndTheDropDownPicksAnEnumerationValue) {
    ShowInspector();
    auto* toggle = AgentFor<ToggleAgent>("flag");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->niceToggle->value);
    // The tap goes to the switch's background, through the same event path a finger would use.
    TapAt(*toggle->back->GetRectTransform(), {0.5f, 0.5f});
    EXPECT_TRUE(probe->flag);

    auto* drop = AgentFor<DropAgent>("mood");
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->dropdown->Options().size(), 3U);
    EXPECT_EQ(drop->dropdown->Options()[2].text, "Sleepy");
    // The drop-down's value is the index of the option, and index 1 is the mood the probe starts
    // with.
    EXPECT_EQ(drop->dropdown->Value(), 1);
    // Set from code instead of by tapping; the change must still reach the probe's field.
    drop->dropdown->Value(2);
    EXPECT_EQ(probe->mood, Mood::Sleepy);
}

TEST_F(LumetTest, AVectorIsEditedComponentByComponent) {
    ShowInspector();
    auto* vector = AgentFor<VectorAgent>("point");
    ASSERT_NE(vector, nullptr);
    // A two-component vector uses two of the agent's inputs, and the third is switched off instead
    // of being removed.
    EXPECT_EQ(vector->count, 2);
    InputFieldAgent* y = vector->inputs[1].Get();
    ASSERT_NE(y, nullptr);
    EXPECT_FALSE(vector->inputs[2]->Owner().ActiveSelf());
    EXPECT_EQ(y->input->GetText(), "2");
    TapAt(*y->input->GetRectTransform(), {0.5f, 0.5f});
    // Added to the shown "2" to make "2.5". The x component must keep its value of 1, since each
    // input writes its own component.
    Engine::UiEventSystem::Get().SubmitText(".5");
    Engine::UiEventSystem::Get().SubmitKey(Engine::UiKey::Return);
    EXPECT_EQ(probe->point, glm::vec2(1.0f, 2.5f));
}

// --- Methods.

TEST_F(LumetTest, MethodArgumentsStartAtZeroAndStringAndExecuteCallsWithThem) {
    ShowInspector();
    auto* ping = AgentFor<MethodAgent>("Ping");
    auto* say = AgentFor<MethodAgent>("Say");
    auto* choose = AgentFor<MethodAgent>("Choose");
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(say, nullptr);
    ASSERT_NE(choose, nullptr);
    // Arguments are kept in the agent between calls, one entry per parameter, and begin with a
    // default for their type: 0, "string", the enumeration's value 0 or false.
    ASSERT_EQ(ping->parametorObjects.size(), 1U);
    EXPECT_EQ(ping->parametorObjects[0], AgentValue(0));
    EXPECT_EQ(say->parametorObjects[0], AgentValue(std::string("string")));
    EXPECT_EQ(choose->parametorObjects[0], AgentValue(EnumValue{EnumTypeOf<Mood>(), 0}));
    EXPECT_EQ(choose->parametorObjects[1], AgentValue(false));
    // The controls for the arguments are children of the method's own object, which is how they
    // are found here.
    auto* countInput = ping->Owner().GetComponentInChildren<InputFieldAgent>();
    ASSERT_NE(countInput, nullptr);
    EXPECT_EQ(countInput->input->GetText(), "0");
    EXPECT_EQ(say->Owner().GetComponentInChildren<InputFieldAgent>()->input->GetText(), "string");

    Tap(ping->executeButton);
    Tap(say->executeButton);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping 0", "Say string"}));

    // An edited argument is what the next call passes.
    TapAt(*countInput->input->GetRectTransform(), {0.5f, 0.5f});
    // Removes the default "0" so that the field reads "42" and not "042".
    Engine::UiEventSystem::Get().SubmitKey(Engine::UiKey::Backspace);
    Engine::UiEventSystem::Get().SubmitText("42");
    Engine::UiEventSystem::Get().SubmitKey(Engine::UiKey::Return);
    Tap(ping->executeButton);
    EXPECT_EQ(probe->calls.back(), "Ping 42");
    Frames(1);
    // The label is rich text: the method's name in a larger size above its description in grey.
    EXPECT_EQ(ping->noon->GetText(),
              "<size=15.75>Ping</size>\n<size=9><color=#808080>Counts pings.</size>");
}

// --- Components that go.

TEST_F(LumetTest, ADestroyedComponentsFieldAgentsGoWithinAFrameAndItsMethodsStay) {
    Engine::SceneObject& other = Engine::SceneObject::Create("Other");
    // Adds a second component that has marked fields but no methods, so its panel has nothing left
    // once the fields go.
    other.AddComponent<FieldsOnly>();
    ShowInspector();
    ASSERT_EQ(gui->minions.size(), 2U);
    ASSERT_NE(AgentFor("ranged"), nullptr);
    ASSERT_NE(AgentFor("speed"), nullptr);

    Engine::Destroy(*probe);
    Engine::Destroy(*other.GetComponent<FieldsOnly>());
    // Gives the agents frames in which to notice that their component is gone and to remove
    // themselves.
    Frames(2);
    EXPECT_EQ(AgentFor("ranged"), nullptr);
    EXPECT_EQ(AgentFor("point"), nullptr);
    ASSERT_NE(AgentFor<MethodAgent>("Ping"), nullptr);
    EXPECT_EQ(AgentFor<MethodAgent>("Ping")->Owner().IsPendingDestroy(), false);
    // The fields-only panel went with its last agent.
    ASSERT_EQ(gui->minions.size(), 1U);
    // What remains are the agents of the probe's three methods, Ping, Say and Choose.
    EXPECT_EQ(gui->minions[0]->agents.size(), 3U);
    // Pressing execute on the orphaned method does nothing.
    Tap(AgentFor<MethodAgent>("Ping")->executeButton);
}

// --- Watching one agent.

TEST_F(LumetTest, WatchingDocksOneAgentAndToggleWaitsUntilItIsUnwatched) {
    ShowInspector();
    auto* agent = AgentFor<CounterAgent>("counted");
    ASSERT_NE(agent, nullptr);
    // Parent, position among siblings, size and anchor are recorded before docking, because
    // unwatching has to put all of them back.
    Engine::Transform* holder = agent->GetTransform().Parent();
    const size_t index = agent->GetTransform().GetSiblingIndex();
    const glm::vec2 size = agent->self->SizeDelta();
    const glm::vec2 anchorMin = agent->self->AnchorMin();

    // Watching moves the agent's own object under the canvas root and hides the header and
    // background. The agent is not copied, so its buttons stay connected to the probe.
    Tap(agent->watchButton);
    EXPECT_TRUE(gui->Focusing());
    EXPECT_FALSE(gui->shown);
    EXPECT_FALSE(gui->header->Owner().ActiveSelf());
    EXPECT_FALSE(gui->background->Owner().ActiveSelf());
    EXPECT_EQ(agent->GetTransform().Parent(), &gui->self->GetTransform());
    EXPECT_EQ(agent->self->SizeDelta().y, 200.0f);
    // The watched counter still works.
    Frames(1);
    Tap(agent->forwardButton);
    EXPECT_EQ(probe->counted, 15);

    // Toggle has no effect while an agent is watched; otherwise the full inspector would open
    // around the docked one.
    gui->Toggle();
    EXPECT_FALSE(gui->shown);
    EXPECT_FALSE(gui->background->Owner().ActiveSelf());

    // The same button ends the watching. The inspector returns to being shown, as it was before,
    // and Toggle works again.
    Tap(agent->watchButton);
    EXPECT_FALSE(gui->Focusing());
    EXPECT_EQ(agent->GetTransform().Parent(), holder);
    EXPECT_EQ(agent->GetTransform().GetSiblingIndex(), index);
    EXPECT_EQ(agent->self->SizeDelta(), size);
    EXPECT_EQ(agent->self->AnchorMin(), anchorMin);
    EXPECT_TRUE(gui->shown);
    EXPECT_TRUE(gui->header->Owner().ActiveSelf());
    gui->Toggle();
    EXPECT_FALSE(gui->shown);
}

// --- The canvas itself.

TEST_F(LumetTest, TheInspectorStartsHiddenSurvivesSceneLoadsAndRescansOnShow) {
    EXPECT_FALSE(gui->shown);
    EXPECT_FALSE(gui->background->Owner().ActiveSelf());
    // -1 is the build index of a scene that is not in the build list, as with the one for objects
    // kept across scene loads.
    EXPECT_EQ(gui->Owner().GetScene()->BuildIndex(), -1);
    // The panels built at start are there before the first Show.
    EXPECT_EQ(gui->minions.size(), 1U);

    Engine::SceneObject& later = Engine::SceneObject::Create("Later");
    // Added after the inspector built its first panels, so a second panel can only come from the
    // new scan made when it is shown.
    later.AddComponent<FieldsOnly>();
    gui->Toggle();
    EXPECT_TRUE(gui->shown);
    EXPECT_EQ(gui->minions.size(), 2U);
    gui->Toggle();
    EXPECT_FALSE(gui->shown);
    EXPECT_FALSE(gui->header->Owner().ActiveSelf());
}

TEST_F(LumetTest, TheTabsShowOneListAtATimeAndResizeScalesCellsAndTitles) {
    ShowInspector();
    // Switching tabs does two things that must agree: one panel is active while the other is not,
    // and the open tab's button has the lighter role colour from the settings.
    gui->OpenLogs();
    EXPECT_FALSE(gui->agentsPanel->Owner().ActiveSelf());
    EXPECT_TRUE(gui->logsPanel->Owner().ActiveSelf());
    EXPECT_EQ(gui->logsButtonImage->Color(), gui->settings.button);
    EXPECT_EQ(gui->agentsButtonImage->Color(), gui->settings.dark);
    gui->OpenAgents();
    EXPECT_TRUE(gui->agentsPanel->Owner().ActiveSelf());
    EXPECT_EQ(gui->agentsButtonImage->Color(), gui->settings.button);

    // At a scale of 1 the cells have their full size of 400 by 200. Title sizes are written into
    // the rich text itself, so resizing must rebuild the string and not just set a font size.
    gui->Resize(1.0f);
    const Minion& panel = *gui->minions[0].Get();
    EXPECT_EQ(panel.fieldLayout->CellSize(), glm::vec2(400.0f, 200.0f));
    EXPECT_EQ(panel.title->GetText(),
              "<size=12>Class </size><size=21><b>Probe</b></size><size=12> on </size><size=21>"
              "<b>ProbeObject</b></size>");
}

// --- The scan.

TEST_F(LumetTest, TheScanListsMarkedComponentsInOrderWithInheritedMarksFirst) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Derived");
    DerivedProbe& derived = object.AddComponent<DerivedProbe>();
    FieldsOnly& fields = object.AddComponent<FieldsOnly>();
    // Differs from the order of creation on purpose: the result has to follow the order of this
    // list.
    std::vector<Engine::Component*> order = {&fields, &derived, probe};
    Lumet::Scan(order);
    // A reference to the scan's static result, which the next scan replaces. The entries have to
    // be checked before Scan is called again.
    const auto& minions = Lumet::minions();
    ASSERT_EQ(minions.size(), 3U);
    EXPECT_EQ(minions[0].mono.Get(), &fields);
    EXPECT_EQ(minions[1].mono.Get(), &derived);
    EXPECT_EQ(minions[2].mono.Get(), probe);
    // Three methods inherited from the probe come first and the derived class's own Bump last. The
    // derived class adds no marked fields, so both field counts are equal.
    ASSERT_EQ(minions[1].methods.size(), 4U);
    EXPECT_EQ(minions[1].methods[0].info->name, "Ping");
    EXPECT_EQ(minions[1].methods[3].info->name, "Bump");
    EXPECT_EQ(minions[1].fields.size(), minions[2].fields.size());
    EXPECT_EQ(minions[0].fields[0].attribute.stepFloat, 0.25f);

    // A new scan starts over; an unmarked component leaves no entry.
    std::vector<Engine::Component*> again = {gui};
    Lumet::Scan(again);
    EXPECT_TRUE(Lumet::minions().empty());
}

}  // namespace

}  // namespace LumetTests

namespace LumetTests {

namespace {

// On a phone-sized screen the probe's panel is taller than the list: a finger drags it.
TEST_F(LumetTest, APanelTallerThanTheScreenScrollsUnderAFinger) {
    // The engine's screen and the UI system each hold a size, and both have to change before the
    // inspector is laid out.
    Engine::Screen::SetResolution(540, 960);
    Engine::UiSystem::Get().SetScreenSize({540.0f, 960.0f});
    ShowInspector();
    auto* ping = AgentFor<ZandorTools::Lumet::MethodAgent>("Ping");
    ASSERT_NE(ping, nullptr);
    // Lays the canvases out now, so that the rectangle read below is current and not left from the
    // previous size.
    Engine::Canvas::ForceUpdateCanvases();
    const glm::vec2 run = ping->executeButton->GetRectTransform()->ScreenRect().Center();
    // Screen y grows upwards from the bottom edge, so a negative value means the button is below
    // the screen, where the hit test cannot reach it.
    ASSERT_LT(run.y, 0.0f);
    EXPECT_FALSE(Engine::UiEventSystem::Get().HitTest(run).IsHit());

    // Drag the list up by the run button's depth below the screen plus half the screen.
    Engine::UiEventSystem& events = Engine::UiEventSystem::Get();
    // With the button at -200, for example, the lift is 200 + 480 = 680, which brings it to 480,
    // the middle of a screen 960 high.
    const float lift = -run.y + 480.0f;
    const glm::vec2 from(270.0f, 300.0f);
    events.PointerDown(0, from);
    // Moves in ten equal parts with a frame after each, so the list sees a continuing drag instead
    // of one jump. The last step reaches the full lift.
    for (int step = 1; step <= 10; ++step) {
        events.PointerMove(0, from + glm::vec2(0.0f, lift * static_cast<float>(step) / 10.0f));
        Frames(1);
    }
    events.PointerUp(0, from + glm::vec2(0.0f, lift));
    Frames(1);
    Engine::Canvas::ForceUpdateCanvases();
    const glm::vec2 moved = ping->executeButton->GetRectTransform()->ScreenRect().Center();
    // Being on the screen is enough; the exact resting place is not fixed, since the scrolling may
    // stop at the end of the list.
    EXPECT_GT(moved.y, 0.0f);
    EXPECT_LT(moved.y, 960.0f);
    TapAt(*ping->executeButton->GetRectTransform(), {0.5f, 0.5f});
    // Exactly one call: the drag itself must not have pressed a button on its way.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Ping 0"});
}

}  // namespace

}  // namespace LumetTests
