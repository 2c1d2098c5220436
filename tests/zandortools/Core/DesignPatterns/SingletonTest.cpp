#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"
#include "zandortools/Core/DesignPatterns/SingletonAttribute.h"

// Named (not anonymous) so that the dotted type names the singletons create objects under read
// plainly: "SingletonTypes.DefaultManager".
namespace SingletonTypes {

using namespace ZandorTools::Core::DesignPatterns;

std::vector<std::string>* g_events = nullptr;

template <class T>
class Recorded : public Singleton<T> {
protected:
    void OnUninstantiate() override {
        if (g_events != nullptr) {
            g_events->push_back("Uninstantiate:" + this->Name());
        }
    }
};

// (Enable, Ignore, Enable, Component): the defaults, without an attribute.
class DefaultManager : public Recorded<DefaultManager> {};

// (Enable, Ignore, Disable, Component).
class NoAutoCreate : public Recorded<NoAutoCreate> {
public:
    static constexpr SingletonAttribute singletonAttribute{
        DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Ignore, AutoCreateMode::Disable,
        DestroyMode::Component};
};

// Like the menu manager: (Enable, Replace, Disable, SceneObject).
class MenuLike : public Recorded<MenuLike> {
public:
    static constexpr SingletonAttribute singletonAttribute{
        DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Replace, AutoCreateMode::Disable,
        DestroyMode::SceneObject};
};

// Like the level manager: (Disable, Ignore, Disable, SceneObject).
class LevelLike : public Recorded<LevelLike> {
public:
    static constexpr SingletonAttribute singletonAttribute{
        DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Ignore, AutoCreateMode::Disable,
        DestroyMode::SceneObject};
};

// (Enable, Replace, Enable, Component).
class ReplaceComponent : public Recorded<ReplaceComponent> {
public:
    static constexpr SingletonAttribute singletonAttribute{
        DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Replace, AutoCreateMode::Enable,
        DestroyMode::Component};
};

// The attribute comes from an intermediate base.
template <class T>
class PerSceneBase : public Recorded<T> {
public:
    static constexpr SingletonAttribute singletonAttribute{
        DontDestroyOnLoadMode::Disable, MultipleInstanceMode::Replace, AutoCreateMode::Enable,
        DestroyMode::SceneObject};
};
class PerSceneHelper : public PerSceneBase<PerSceneHelper> {};

// Overrides Awake and calls the base first, as subclasses must.
class WithAwake : public Recorded<WithAwake> {
public:
    bool sawItselfRegistered = false;

protected:
    void Awake() override {
        Recorded<WithAwake>::Awake();
        sawItselfRegistered = Instance() == this;
    }
};

// Reads a singleton from its destruction hook.
class ReadsOnDestroy : public Engine::Component {
public:
    static inline bool ran = false;
    static inline DefaultManager* seen = nullptr;

protected:
    void OnDestroy() override {
        ran = true;
        seen = DefaultManager::Instance();
    }
};

}  // namespace SingletonTypes

namespace {

using namespace SingletonTypes;
using Engine::Ref;
using Engine::SceneObject;

static_assert(SingletonAttributeOf<DefaultManager>() ==
              SingletonAttribute(DontDestroyOnLoadMode::Enable, MultipleInstanceMode::Ignore,
                                 AutoCreateMode::Enable, DestroyMode::Component));
static_assert(SingletonAttributeOf<PerSceneHelper>() ==
              PerSceneBase<PerSceneHelper>::singletonAttribute);
static_assert(static_cast<int>(DontDestroyOnLoadMode::Disable) == 1 &&
              static_cast<int>(MultipleInstanceMode::Ignore) == 1 &&
              static_cast<int>(AutoCreateMode::Disable) == 1 &&
              static_cast<int>(DestroyMode::SceneObject) == 1);
static_assert(sizeof(DestroyMode) == 4 && sizeof(AutoCreateMode) == 4);
static_assert(DefaultManager::ExecutionOrder == -1000 && PerSceneHelper::ExecutionOrder == -1000);

class SingletonTest : public Testing::EngineTest {
protected:
    SingletonTest() { g_events = &events; }
    ~SingletonTest() override { g_events = nullptr; }

    Engine::Scene& DontDestroyScene() { return app.Scenes().DontDestroyOnLoadScene(); }

    size_t RootCount() {
        size_t count = DontDestroyScene().RootCount();
        for (const auto& scene : app.Scenes().LoadedScenes()) {
            count += scene->RootCount();
        }
        return count;
    }

    bool InDontDestroyScene(const Engine::Component& component) {
        return component.Owner().GetScene() == &DontDestroyScene();
    }

    // Scenes are registered once per process under unique names and looked up by name, so the
    // tests survive any order and repetition.
    static void EnsureScene(const std::string& name, std::function<void(Engine::Scene&)> build) {
        if (Engine::SceneManager::BuildIndexOf(name) < 0) {
            Engine::SceneManager::Register(Engine::SceneDefinition{name, std::move(build)});
        }
    }

    std::vector<std::string> events;
};

TEST_F(SingletonTest, InstanceCreatesOneNamedObjectThatSurvivesSceneLoads) {
    EnsureScene("SingletonTest.Empty", [](Engine::Scene&) {});
    app.Scenes().LoadScene("SingletonTest.Empty");
    const size_t before = RootCount();

    DefaultManager* created = DefaultManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(RootCount(), before + 1);
    EXPECT_EQ(created->Name(), "SingletonTypes.DefaultManager");
    EXPECT_TRUE(InDontDestroyScene(*created));
    EXPECT_EQ(created->Order(), -1000);

    EXPECT_EQ(DefaultManager::Instance(), created);
    EXPECT_EQ(DefaultManager::instance(), created);
    EXPECT_EQ(RootCount(), before + 1);

    Ref<DefaultManager> kept = created;
    app.Scenes().LoadScene("SingletonTest.Empty");
    Frames(1);
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_EQ(DefaultManager::Instance(), kept.Get());
    EXPECT_TRUE(events.empty());
}

TEST_F(SingletonTest, ComponentAlreadyInTheSceneIsRegisteredByItsAwake) {
    SceneObject& object = SceneObject::Create("Placed");
    WithAwake& placed = object.AddComponent<WithAwake>();
    EXPECT_TRUE(placed.sawItselfRegistered);
    EXPECT_EQ(WithAwake::Instance(), &placed);
    EXPECT_TRUE(InDontDestroyScene(placed));
    EXPECT_EQ(object.Name(), "Placed");
}

// What is left after a second instance was created while one is registered.
struct SecondInstanceOutcome {
    bool firstComponentAlive;
    bool firstObjectAlive;
    bool secondComponentAlive;
    bool secondObjectAlive;
    bool secondRegistered;  // else the first one is

    bool operator==(const SecondInstanceOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SecondInstanceOutcome& o) {
    return out << "{first component " << o.firstComponentAlive << ", first object "
               << o.firstObjectAlive << ", second component " << o.secondComponentAlive
               << ", second object " << o.secondObjectAlive << ", second registered "
               << o.secondRegistered << "}";
}

// Creates "First" and then "Second", each with a T, checks the registration right away and
// after the frame that carries out the destruction, and reports what is left.
template <class T>
SecondInstanceOutcome RunSecondInstance(Engine::Application& app, std::vector<std::string>& log) {
    SceneObject& firstObject = SceneObject::Create("First");
    Ref<T> first = firstObject.template AddComponent<T>();
    Ref<SceneObject> firstObjectRef = firstObject;
    EXPECT_EQ(T::Instance(), first.Get());

    SceneObject& secondObject = SceneObject::Create("Second");
    Ref<T> second = secondObject.template AddComponent<T>();
    Ref<SceneObject> secondObjectRef = secondObject;
    // Decided at once: the loser is pending destruction and no longer counts.
    const bool secondRegisteredAtOnce = T::Instance() == second.Get();

    app.Frame();
    SecondInstanceOutcome outcome{first.IsAlive(), firstObjectRef.IsAlive(), second.IsAlive(),
                                  secondObjectRef.IsAlive(), T::Instance() == second.Get()};
    EXPECT_EQ(secondRegisteredAtOnce, outcome.secondRegistered);
    if (outcome.secondRegistered) {
        EXPECT_EQ(second->Owner().GetScene() == &app.Scenes().DontDestroyOnLoadScene(),
                  SingletonAttributeOf<T>().DontDestroyOnLoad() == DontDestroyOnLoadMode::Enable);
    }
    // The registered instance was never destroyed, and the loser was not registered when its
    // destruction hook ran.
    EXPECT_EQ(log, std::vector<std::string>{});
    return outcome;
}

TEST_F(SingletonTest, SecondInstanceFollowsTheMultipleInstanceAndDestroyModes) {
    struct Row {
        const char* label;
        SecondInstanceOutcome (*run)(Engine::Application&, std::vector<std::string>&);
        SecondInstanceOutcome expected;
    };
    const Row rows[] = {
        // The newcomer removes only its own component; its object stays.
        {"Ignore+Component (defaults)",
         &RunSecondInstance<DefaultManager>,
         {true, true, false, true, false}},
        // The newcomer removes its whole object.
        {"Ignore+SceneObject (level manager)",
         &RunSecondInstance<LevelLike>,
         {true, true, false, false, false}},
        // The registered one loses its whole object; the search then finds the newcomer.
        {"Replace+SceneObject (menu manager)",
         &RunSecondInstance<MenuLike>,
         {false, false, true, true, true}},
        // The registered one loses only its component.
        {"Replace+Component",
         &RunSecondInstance<ReplaceComponent>,
         {false, true, true, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        events.clear();
        EXPECT_EQ(row.run(app, events), row.expected);
    }
}

TEST_F(SingletonTest, InheritedAttributeApplies) {
    SceneObject& level = SceneObject::Create("Level");
    Ref<PerSceneHelper> first = level.AddComponent<PerSceneHelper>();
    EXPECT_EQ(first->Owner().GetScene(), app.Scenes().ActiveScene());  // not kept across loads
    Ref<PerSceneHelper> second = SceneObject::Create("Level2").AddComponent<PerSceneHelper>();
    Frames(1);
    EXPECT_FALSE(first);  // Replace + SceneObject
    EXPECT_EQ(PerSceneHelper::Instance(), second.Get());
}

TEST_F(SingletonTest, DestroyingTheRegisteredInstanceCallsOnUninstantiateOnceAndClearsIt) {
    SceneObject& managers = SceneObject::Create("Managers");
    Ref<NoAutoCreate> registered = managers.AddComponent<NoAutoCreate>();
    SceneObject::Create("Duplicate").AddComponent<NoAutoCreate>();
    Frames(1);
    EXPECT_TRUE(events.empty());  // the duplicate's destruction calls nothing

    Engine::Destroy(managers);
    Engine::Destroy(managers);    // a second request changes nothing
    EXPECT_TRUE(events.empty());  // deferred to the end of the frame
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Uninstantiate:Managers"}));
    EXPECT_FALSE(registered);
    EXPECT_EQ(NoAutoCreate::Instance(), nullptr);
}

TEST_F(SingletonTest, UninstantiateDestroysTheObjectOrOnlyTheComponent) {
    struct Row {
        bool destroySceneObject;
        bool objectSurvives;
    };
    for (const Row row : {Row{true, false}, Row{false, true}}) {
        SCOPED_TRACE(row.destroySceneObject ? "scene object" : "component");
        events.clear();
        SceneObject& host = SceneObject::Create("Host");
        Ref<SceneObject> hostRef = host;
        Ref<NoAutoCreate> registered = host.AddComponent<NoAutoCreate>();

        NoAutoCreate::Uninstantiate(row.destroySceneObject);
        // The registration lapses with the destruction, at the end of the frame.
        EXPECT_EQ(NoAutoCreate::Instance(), registered.Get());
        EXPECT_TRUE(events.empty());
        Frames(1);
        EXPECT_FALSE(registered);
        EXPECT_EQ(static_cast<bool>(hostRef), row.objectSurvives);
        EXPECT_EQ(events, (std::vector<std::string>{"Uninstantiate:Host"}));
        EXPECT_EQ(NoAutoCreate::Instance(), nullptr);
    }
    NoAutoCreate::Uninstantiate(true);  // nothing registered: nothing happens
    Frames(1);
}

TEST_F(SingletonTest, InstanceAfterTheRegisteredObjectWasDestroyedLooksAgain) {
    DefaultManager* original = DefaultManager::Instance();
    ASSERT_NE(original, nullptr);
    Ref<DefaultManager> originalRef = original;
    Engine::Destroy(original->Owner());

    // Until the end of the frame the dying instance is still the registered one: nothing is
    // rebuilt meanwhile.
    const size_t before = RootCount();
    EXPECT_EQ(DefaultManager::Instance(), original);
    EXPECT_EQ(RootCount(), before);
    Frames(1);
    EXPECT_FALSE(originalRef);
    EXPECT_EQ(events, (std::vector<std::string>{"Uninstantiate:SingletonTypes.DefaultManager"}));

    DefaultManager* fresh = DefaultManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), "SingletonTypes.DefaultManager");
    EXPECT_TRUE(InDontDestroyScene(*fresh));
    EXPECT_EQ(DontDestroyScene().RootCount(), 1u);
}

TEST_F(SingletonTest, ComponentWokenAfterTheRegisteredOneWasDestroyedTakesOver) {
    Ref<NoAutoCreate> registered = SceneObject::Create("Registered").AddComponent<NoAutoCreate>();
    // Inactive objects are skipped by the search; this one is woken later.
    SceneObject& reserve = SceneObject::Create("Reserve");
    reserve.SetActive(false);
    Ref<NoAutoCreate> spare = reserve.AddComponent<NoAutoCreate>();  // not awake while inactive
    Engine::Destroy(registered->Owner());
    Frames(1);
    EXPECT_EQ(NoAutoCreate::Instance(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Uninstantiate:Registered"}));

    reserve.SetActive(true);  // its Awake registers it
    EXPECT_EQ(NoAutoCreate::Instance(), spare.Get());
}

TEST_F(SingletonTest, InstanceSearchFindsAComponentThatIsNotAwakeYet) {
    // A template's builder reads Instance() before the hierarchy wakes up: the search finds
    // the component it has just added, and its later Awake leaves the registration alone.
    NoAutoCreate* seen = nullptr;
    Engine::Template manager("ManagerTemplate", [&seen](SceneObject& root) {
        root.AddComponent<NoAutoCreate>();
        seen = NoAutoCreate::Instance();
    });
    SceneObject& built = manager.Instantiate();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(&seen->Owner(), &built);
    EXPECT_EQ(NoAutoCreate::Instance(), seen);
    Frames(1);
    EXPECT_EQ(NoAutoCreate::Instance(), seen);
    EXPECT_TRUE(seen->IsActiveAndEnabled());
}

TEST_F(SingletonTest, AutoCreateDisabledYieldsNoneAndMarksNothing) {
    const size_t before = RootCount();
    EXPECT_EQ(NoAutoCreate::Instance(), nullptr);
    EXPECT_EQ(MenuLike::Instance(), nullptr);
    EXPECT_EQ(LevelLike::Instance(), nullptr);
    EXPECT_EQ(RootCount(), before);
    EXPECT_EQ(DontDestroyScene().RootCount(), 0u);

    // Once one is placed, the next read finds it.
    SceneObject& placed = SceneObject::Create("Placed");
    placed.AddComponent<LevelLike>();
    EXPECT_EQ(&LevelLike::Instance()->Owner(), &placed);
    EXPECT_EQ(placed.GetScene(), app.Scenes().ActiveScene());  // level managers stay in scene
}

TEST_F(SingletonTest, InstantiateForcesCreationOnTheHostOrOnANewObject) {
    SceneObject& host = SceneObject::Create("Host");
    NoAutoCreate::Instantiate(nullptr, &host);
    NoAutoCreate* onHost = NoAutoCreate::Instance();
    ASSERT_NE(onHost, nullptr);
    EXPECT_EQ(&onHost->Owner(), &host);
    EXPECT_TRUE(InDontDestroyScene(*onHost));

    LevelLike::Instantiate(nullptr, nullptr);
    ASSERT_NE(LevelLike::Instance(), nullptr);
    EXPECT_EQ(LevelLike::Instance()->Name(), "SingletonTypes.LevelLike");
    EXPECT_FALSE(InDontDestroyScene(*LevelLike::Instance()));

    // With one registered (Ignore mode) the candidate is the duplicate and goes.
    Engine::Template spare("Spare", [](SceneObject& root) { root.AddComponent<NoAutoCreate>(); });
    SceneObject& spareObject = spare.Instantiate();
    Ref<NoAutoCreate> candidate = spareObject.GetComponent<NoAutoCreate>();
    ASSERT_TRUE(candidate);
    EXPECT_FALSE(candidate.IsAlive());         // its own Awake already refused it
    NoAutoCreate::Instantiate(onHost, &host);  // the registered one is no duplicate of itself
    Frames(1);
    EXPECT_FALSE(candidate);
    EXPECT_EQ(NoAutoCreate::Instance(), onHost);
    EXPECT_EQ(host.GetComponents<NoAutoCreate>().size(), 1u);
}

TEST_F(SingletonTest, InstantiateOnAnInactiveHostRegistersBeforeAwake) {
    SceneObject& host = SceneObject::Create("Dormant");
    host.SetActive(false);
    NoAutoCreate::Instantiate(nullptr, &host);
    NoAutoCreate* registered = NoAutoCreate::Instance();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(&registered->Owner(), &host);

    host.SetActive(true);  // Awake finds itself registered and keeps it
    Frames(1);
    EXPECT_EQ(NoAutoCreate::Instance(), registered);
    EXPECT_TRUE(registered->IsActiveAndEnabled());
}

TEST_F(SingletonTest, NothingIsCreatedOrRegisteredOnceTheApplicationQuits) {
    SceneObject& managers = SceneObject::Create("Managers");
    Ref<DefaultManager> registered = managers.AddComponent<DefaultManager>();
    const size_t before = RootCount();
    app.Quit();

    EXPECT_EQ(DefaultManager::Instance(), registered.Get());  // what remains stays readable
    EXPECT_EQ(MenuLike::Instance(), nullptr);                 // never created
    ReplaceComponent::Instantiate(nullptr, nullptr);          // even when forced
    EXPECT_EQ(ReplaceComponent::Instance(), nullptr);
    EXPECT_EQ(RootCount(), before);

    // A component created now is not registered and does not refuse itself either.
    Ref<NoAutoCreate> late = SceneObject::Create("Late").AddComponent<NoAutoCreate>();
    EXPECT_EQ(NoAutoCreate::Instance(), nullptr);
    Frames(1);
    EXPECT_TRUE(late.IsAlive());

    // The quit flag of a type whose instance saw the quit keeps it from being rebuilt.
    Engine::Destroy(managers);
    Frames(1);
    EXPECT_EQ(DefaultManager::Instance(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Uninstantiate:Managers"}));
}

TEST_F(SingletonTest, SceneReloadRegistersTheNewSceneInstance) {
    EnsureScene("SingletonTest.Level", [](Engine::Scene&) {
        SceneObject::Create("LevelManager").AddComponent<LevelLike>();
        SceneObject::Create("Second").AddComponent<LevelLike>();
    });
    app.Scenes().LoadScene("SingletonTest.Level");
    Ref<LevelLike> first = LevelLike::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "LevelManager");  // the first to wake up; the second removed itself
    EXPECT_EQ(first->Owner().GetScene(), app.Scenes().ActiveScene());
    Frames(1);
    EXPECT_EQ(app.Scenes().ActiveScene()->RootCount(), 1u);

    app.Scenes().LoadScene("SingletonTest.Level");  // unloads the old scene first
    EXPECT_FALSE(first);
    EXPECT_EQ(events, (std::vector<std::string>{"Uninstantiate:LevelManager"}));
    LevelLike* second = LevelLike::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Owner().GetScene(), app.Scenes().ActiveScene());
    Frames(1);
    EXPECT_EQ(LevelLike::Instance(), second);
}

TEST_F(SingletonTest, ReplacementCreatedInTheFrameOfTheDestructionIsRegistered) {
    // A level rebuilt right after the old one was destroyed: the dying instance no longer
    // counts, so the Ignore mode does not refuse the newcomer.
    SceneObject& oldLevel = SceneObject::Create("OldLevel");
    Ref<LevelLike> dying = oldLevel.AddComponent<LevelLike>();
    Engine::Destroy(oldLevel);
    Ref<LevelLike> replacement = SceneObject::Create("NewLevel").AddComponent<LevelLike>();
    EXPECT_TRUE(replacement.IsAlive());
    EXPECT_EQ(LevelLike::Instance(), replacement.Get());
    Frames(1);
    EXPECT_FALSE(dying);
    EXPECT_TRUE(replacement.IsAlive());
    EXPECT_EQ(LevelLike::Instance(), replacement.Get());
    // The dying one had been superseded by the time its destruction hook ran.
    EXPECT_TRUE(events.empty());
}

// Outside the fixture: this test owns the Application whose teardown it watches.
TEST(SingletonTeardownTest, DestructionHookReadingAGoneSingletonDuringTeardownCreatesNothing) {
    const size_t liveBefore = Engine::ObjectRegistry::Instance().LiveCount();
    {
        Engine::Application app;
        ASSERT_NE(DefaultManager::Instance(), nullptr);
        SceneObject::Create("Reader").AddComponent<ReadsOnDestroy>();
        Engine::DestroyImmediate(DefaultManager::Instance()->Owner());
    }
    EXPECT_TRUE(ReadsOnDestroy::ran);
    EXPECT_EQ(ReadsOnDestroy::seen, nullptr);
    EXPECT_EQ(Engine::ObjectRegistry::Instance().LiveCount(), liveBefore);
}

TEST(SingletonLifetime, RegistrationStartsEmptyInEveryApplication) {
    {
        Engine::Application first(Testing::EngineTest::MakeSettings());
        ASSERT_NE(DefaultManager::Instance(), nullptr);
        SceneObject::Create("Managers").AddComponent<NoAutoCreate>();
        ASSERT_NE(NoAutoCreate::Instance(), nullptr);
    }
    Engine::Application next(Testing::EngineTest::MakeSettings());
    EXPECT_EQ(NoAutoCreate::Instance(), nullptr);
    EXPECT_EQ(next.Scenes().DontDestroyOnLoadScene().RootCount(), 0u);
}

}  // namespace
