#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ZandorTools::PivraManager {

// The toolkit's own level analytics: level and step events that build their event names
// themselves and send them straight to the engine's analytics client (Engine::Platform::
// Analytics()). Every value is sent as a float.
//
// Name segments (numbers zero-padded to at least four digits, a longer number keeps all its
// digits, a negative one keeps its sign in front: -0007):
//   L   level name       "Level_" + level index            Level_0007
//       level id name    "LvlId_" + id                     LvlId_boss
//   W   world name       "World_" + world index            World_0002
//   LW  level-and-world  L, or after SetWorld L + ":" + W  Level_0007:World_0002
//   S   step name        "Part_" + step index              Part_0003
//
// Playtime comes from the AnalyticsTime clock (0 while it does not exist). Level and step events
// live until the Application is destroyed (then levelEvents is emptied); references to them are
// valid until then. Main thread only.
class Analytics {
public:
    class LevelEvent;
    class StepEvent;

    Analytics() = delete;

    // Design events with the name unchanged.
    static void CustomEvent(std::string_view eventName);
    static void CustomEvent(std::string_view eventName, float eventValue);

    // The level event of `index`, made with `id` on the first request; later requests return it
    // unchanged whatever id they pass.
    static LevelEvent& GetLevel(int index, std::string_view id = "");

    // The segments of the table above.
    static std::string LevelName(int index);
    static std::string LevelIdName(std::string_view id);
    static std::string WorldName(int index);
    static std::string StepName(int index);
    // `number` in decimal, zero-padded to at least four digits after its sign.
    static std::string FourDigits(int number);

    // Every level event made so far, by level index.
    static std::map<int, std::unique_ptr<LevelEvent>> levelEvents;
};

// One step (part) of a level. Events: progression (L, S); "Time:" + L + ":" + S; "Reset:" / "Skip:"
// + L + ":" + S; custom L + ":" + S + ":" + name.
class Analytics::StepEvent {
public:
    StepEvent(LevelEvent& owner, int stepIndex);
    StepEvent(const StepEvent&) = delete;
    StepEvent& operator=(const StepEvent&) = delete;

    void CustomEvent(std::string_view eventName);
    void CustomEvent(std::string_view eventName, float eventValue);
    // Progression start with the names (L, S); remembers the playtime.
    void ProgressionStart();
    // Progression complete / fail with (L, S), then ProgressionTime().
    void ProgressionComplete();
    void ProgressionFailed();
    // "Time:" + L + ":" + S with the playtime since the last ProgressionStart (since the session
    // began when there was none).
    void ProgressionTime();
    void Reset();
    void Skip();

    // The level this step belongs to; outlives the step.
    LevelEvent* levelEvent = nullptr;
    // The step name S.
    std::string index;
    // Playtime at the last ProgressionStart, seconds.
    float sessionPlaytimeStart = 0.0f;
};

// One level. Progression events name the level (L), and also its id name when it has one;
// design events are named as listed with each operation.
class Analytics::LevelEvent {
public:
    // index = L and indexAndWorld = L; an id other than "" gives id = "LvlId_" + id and hasId.
    LevelEvent(int levelIndex, std::string_view levelId);
    LevelEvent(const LevelEvent&) = delete;
    LevelEvent& operator=(const LevelEvent&) = delete;

    // world = W, indexAndWorld = L + ":" + W, hasWorld.
    LevelEvent& SetWorld(int worldIndex);
    // The step of `stepIndex`, made on first request.
    StepEvent& GetStep(int stepIndex);

    // L + ":" + name.
    void CustomEvent(std::string_view eventName);
    void CustomEvent(std::string_view eventName, float eventValue);
    // Progression start (L), then (id name) when hasId; remembers the playtime.
    void ProgressionStart();
    // Progression complete / fail (L), then (id name) when hasId; then ProgressionTime().
    void ProgressionComplete();
    void ProgressionFailed();
    // "Time:" + L with the playtime since the last ProgressionStart.
    void ProgressionTime();
    // "Reset:" + L / "Skip:" + L.
    void Reset();
    void Skip();
    // "ClaimableMoney:" + LW with `value`, then "TotalMoney:" + LW with `valueInWallet`.
    void Money(int value, int valueInWallet);
    // "Score:" + LW / "Progression:" + LW with the value.
    void Score(int value);
    void Progression(int value);
    // "PlayerPerformance:" + LW + ":" + name + ":" + the value as text (integers in decimal,
    // floats in their shortest form, strings unchanged); no value field.
    void PlayerPerformance(std::string_view name, int value);
    void PlayerPerformance(std::string_view name, float value);
    void PlayerPerformance(std::string_view name, std::string_view value);
    // name + "Lvl:" + LW + ":" + level (the name runs straight into "Lvl:"); no value field.
    void IncrementalUpgrade(std::string_view name, int level);
    // "OfflineReward:" + LW with the value.
    void IncrementalOfflineReward(int value);

    // The level name L.
    std::string index;
    // The level id name, "" without an id.
    std::string id;
    bool hasId = false;
    // The world name W, "" until SetWorld.
    std::string world;
    std::string indexAndWorld;
    bool hasWorld = false;
    std::map<int, StepEvent> stepEvents;
    // Playtime at the last ProgressionStart, seconds.
    float sessionPlaytimeStart = 0.0f;
};

}  // namespace ZandorTools::PivraManager
