/*
 * Checks how a state machine component collects the states on its object, switches between them
 * and passes frame callbacks to the current one. The fixture builds an object with two labelled
 * states and then the machine, whose Awake picks them up. The states write their operations into
 * one shared list as "label.operation", so a test can compare the order of calls as well as ask
 * the machine which state is current. Tests clear that list after a preparatory switch, so that
 * the comparison covers just the step being checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Core/DesignPatterns/State.h"
#include "zandortools/Core/DesignPatterns/StateMachineComponent.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using ZandorTools::Core::DesignPatterns::State;
using ZandorTools::Core::DesignPatterns::StateMachineComponent;

// Points at the running fixture's list and is null outside it, in which case Record drops the
// call.
std::vector<std::string>* g_calls = nullptr;

class Machine : public StateMachineComponent<Machine> {};

// Records every operation the machine calls, by the label given to it.
class Recording : public State<Machine> {
public:
    // Stays "?" until Add assigns the real label, so an operation recorded while the component is
    // still being added would read "?.Start".
    std::string label = "?";

    void StartState() override {
        State<Machine>::StartState();
        Record("Start");
    }
    void UpdateState() override { Record("Update"); }
    void FixedUpdateState() override { Record("FixedUpdate"); }
    void LateUpdateState() override { Record("LateUpdate"); }
    void EndState() override {
        State<Machine>::EndState();
        Record("End");
    }

private:
    void Record(const char* what) {
        if (g_calls != nullptr) {
            g_calls->push_back(label + "." + what);
        }
    }
};

class Idle : public Recording {};
class Attack : public Recording {};
// Attack is the base of a state on the fixture's object but is not itself there, which lets the
// tests tell an exact class match from a match through inheritance.
class HeavyAttack : public Attack {};

class StateMachineTest : public Testing::EngineTest {
protected:
    StateMachineTest() : object(SceneObject::Create("Fighter")) {
        // Connected before the first state is added, so a state started by mistake during setup
        // would show up in the list.
        g_calls = &calls;
        idle = &Add<Idle>("Idle");
        heavy = &Add<HeavyAttack>("Heavy");
        // Added last, so that its Awake sees both states.
        machine = &object.AddComponent<Machine>();
    }
    // Runs before the calls member and the base fixture are destroyed, so states torn down with
    // the engine cannot write into a dead list.
    ~StateMachineTest() override { g_calls = nullptr; }

    template <class S>
    S& Add(const char* label) {
        S& state = object.AddComponent<S>();
        state.label = label;
        return state;
    }

    SceneObject& object;
    Idle* idle = nullptr;
    HeavyAttack* heavy = nullptr;
    Machine* machine = nullptr;
    std::vector<std::string> calls;
};

TEST_F(StateMachineTest, AwakeCollectsTheObjectsOwnStatesInComponentOrderWithoutStartingOne) {
    // A state on another object is not the machine's.
    SceneObject& child = SceneObject::Create("Child", &object.GetTransform());
    child.AddComponent<Idle>();

    ASSERT_EQ(machine->States().size(), 2u);
    EXPECT_EQ(machine->States()[0].Get(), idle);
    EXPECT_EQ(machine->States()[1].Get(), heavy);
    EXPECT_EQ(idle->Context(), machine);
    EXPECT_EQ(heavy->Context(), machine);
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_FALSE(idle->Activate());
    EXPECT_TRUE(calls.empty());
}

TEST_F(StateMachineTest, SwitchingEndsTheCurrentStateAndStartsTheNextOne) {
    machine->SwitchToState<Idle>();
    EXPECT_EQ(machine->State(), idle);
    EXPECT_TRUE(idle->Activate());
    machine->SwitchToState(heavy);
    EXPECT_EQ(machine->State(), heavy);
    EXPECT_FALSE(idle->Activate());
    EXPECT_TRUE(heavy->Activate());
    // The old state ends before the new one starts; the reverse order would fail here although the
    // final state is the same.
    EXPECT_EQ(calls, (std::vector<std::string>{"Idle.Start", "Idle.End", "Heavy.Start"}));
}

TEST_F(StateMachineTest, SwitchesThatChangeNothing) {
    // Makes idle current and drops its "Idle.Start", so any later entry comes from a row. The rows
    // share this machine, and each must leave idle current for the next one to mean anything.
    machine->SwitchToState(idle);
    calls.clear();
    struct Row {
        const char* label;
        void (*apply)(Machine&, Idle&);
    };
    const Row rows[] = {
        {"the current state itself", [](Machine& m, Idle& i) { m.SwitchToState(&i); }},
        {"the current state's class", [](Machine& m, Idle&) { m.SwitchToState(typeid(Idle)); }},
        // Only HeavyAttack is present: its base class does not match.
        {"a class no state has", [](Machine& m, Idle&) { m.SwitchToState<Attack>(); }},
        {"a class no state has, by type",
         [](Machine& m, Idle&) { m.SwitchToState(typeid(Recording)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        row.apply(*machine, *idle);
        EXPECT_EQ(machine->State(), idle);
        EXPECT_TRUE(idle->Activate());
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(StateMachineTest, GetStateMatchesTheExactRunTimeClassOnly) {
    EXPECT_EQ(machine->GetState(typeid(HeavyAttack)), heavy);
    EXPECT_EQ(machine->GetState<Idle>(), idle);
    EXPECT_EQ(machine->GetState(typeid(Attack)), nullptr);
    EXPECT_EQ(machine->GetState(typeid(State<Machine>)), nullptr);
    EXPECT_EQ(machine->GetState<Attack>(), nullptr);
}

TEST_F(StateMachineTest, DisableStateEndsTheCurrentStateAndLeavesNone) {
    idle->EnableState();
    EXPECT_EQ(machine->State(), idle);
    idle->DisableState();
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_FALSE(idle->Activate());
    EXPECT_EQ(calls, (std::vector<std::string>{"Idle.Start", "Idle.End"}));

    calls.clear();
    machine->SwitchToState(nullptr);  // already none
    EXPECT_TRUE(calls.empty());
}

// Disabling clears whatever state is current, not just the one it is called on: idle was never
// started, yet heavy is the one that stops.
TEST_F(StateMachineTest, DisableStateOfAnotherStateStillLeavesTheMachineWithoutState) {
    heavy->EnableState();
    idle->DisableState();
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_FALSE(heavy->Activate());
}

TEST_F(StateMachineTest, FrameCallbacksGoToTheCurrentStateOnly) {
    Clock().FrameStep(0.02);  // one physics step per frame
    Frames(1);
    EXPECT_TRUE(calls.empty());

    heavy->EnableState();
    // Drops "Heavy.Start", leaving the callbacks of one frame: the physics step first, then the
    // update, then the late update.
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Heavy.FixedUpdate", "Heavy.Update", "Heavy.LateUpdate"}));
}

TEST_F(StateMachineTest, AddAndRemoveStateLeaveTheCurrentStateAlone) {
    Attack& attack = Add<Attack>("Attack");  // after Awake: not collected
    EXPECT_EQ(machine->GetState<Attack>(), nullptr);
    EXPECT_EQ(attack.Context(), nullptr);
    attack.EnableState();  // without a machine: nothing
    EXPECT_EQ(machine->State(), nullptr);

    machine->AddState(&attack);
    EXPECT_EQ(attack.Context(), machine);
    ASSERT_EQ(machine->States().size(), 3u);
    EXPECT_EQ(machine->States()[2].Get(), &attack);

    // The list is now idle, heavy, attack, idle. Removing attack leaves idle, heavy, idle, and
    // removing idle takes the front entry, which leaves heavy, idle.
    machine->AddState(idle);  // listed twice: removal takes the first
    machine->SwitchToState<Attack>();
    machine->RemoveState(&attack);
    machine->RemoveState(idle);
    ASSERT_EQ(machine->States().size(), 2u);
    EXPECT_EQ(machine->States()[0].Get(), heavy);
    EXPECT_EQ(machine->States()[1].Get(), idle);
    EXPECT_EQ(machine->State(), &attack);  // removed, still current

    // Leaving the list does not stop a state: attack still gets its callbacks. No 0.02 step is set
    // here, and the expected frame has no FixedUpdate.
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Attack.Update", "Attack.LateUpdate"}));
}

TEST_F(StateMachineTest, DestroyedStatesAreSkipped) {
    heavy->EnableState();
    // Destroys the component alone, so the object, the machine and idle live on. The destruction
    // is carried out during the next frame, hence the Frames call before the checks.
    Engine::Destroy(*heavy);
    Frames(1);
    EXPECT_EQ(machine->GetState<HeavyAttack>(), nullptr);
    EXPECT_EQ(machine->State(), nullptr);
    calls.clear();
    Frames(1);
    EXPECT_TRUE(calls.empty());
    // The machine stays usable after losing its current state.
    machine->SwitchToState<Idle>();
    EXPECT_EQ(machine->State(), idle);
}

}  // namespace
