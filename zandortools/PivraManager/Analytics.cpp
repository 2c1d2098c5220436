/*
 * Builds colon-separated event names for levels and their steps and sends them to the engine's
 * analytics client. GetLevel creates or finds a level in the shared levelEvents map, and GetStep
 * does the same for a step inside that level, which points back to its owner for the level name.
 * Starting a level or step stores the current playtime, and completing or failing it sends the
 * difference as a "Time:" event, so a start has to come first for that time to cover just one
 * attempt.
 */
#include "zandortools/PivraManager/Analytics.h"

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/AnalyticsText.h"
#include "engine/platform/Platform.h"
#include "zandortools/PivraManager/AnalyticsTime.h"

namespace ZandorTools::PivraManager {

// Owns the levels through pointers, so a level keeps its address while the map grows; its steps
// rely on that for their back pointer.
std::map<int, std::unique_ptr<Analytics::LevelEvent>> Analytics::levelEvents;

namespace {

Engine::IAnalyticsClient& Client() {
    return Engine::Platform::Analytics();
}

float Playtime() {
    const Analyticss::AnalyticsTime* clock = Analyticss::AnalyticsTime::Instance();
    return clock != nullptr ? clock->SessionPlaytime() : 0.0f;
}

std::string Joined(std::string_view a, std::string_view b) {
    std::string text(a);
    text += ':';
    text += b;
    return text;
}

std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
    return Joined(Joined(a, b), c);
}

// The local static makes the registration happen once, on the first GetLevel call. Clearing the
// map destroys the levels together with their steps.
void HookReset() {
    static const bool hooked = [] {
        Engine::Application::RegisterStaticReset([] { Analytics::levelEvents.clear(); });
        return true;
    }();
    (void)hooked;
}

}  // namespace

// --- Analytics -----------------------------------------------------------------------------

void Analytics::CustomEvent(std::string_view eventName) {
    Client().DesignEvent(eventName);
}

void Analytics::CustomEvent(std::string_view eventName, float eventValue) {
    Client().DesignEvent(eventName, eventValue);
}

Analytics::LevelEvent& Analytics::GetLevel(int index, std::string_view id) {
    HookReset();
    // For an unseen index operator[] inserts an empty pointer, and the reference lets the code
    // below fill that same slot without a second lookup.
    std::unique_ptr<LevelEvent>& slot = levelEvents[index];
    if (!slot) {
        slot = std::make_unique<LevelEvent>(index, id);
    }
    return *slot;
}

// Pads the magnitude and adds the sign last: -42 becomes "42", then "0042", then "-0042". Names
// for 0 to 9999 therefore sort as text in numeric order.
std::string Analytics::FourDigits(int number) {
    // Through a wider type: the magnitude of INT_MIN does not fit an int.
    const long long value = number;
    std::string digits = std::to_string(std::llabs(value));
    // The test also protects the subtraction below, which is unsigned: for the five digits of
    // 12345 it would wrap to a huge count.
    if (digits.size() < 4) {
        digits.insert(0, 4 - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::string Analytics::LevelName(int index) {
    return "Level_" + FourDigits(index);
}

std::string Analytics::LevelIdName(std::string_view id) {
    return "LvlId_" + std::string(id);
}

std::string Analytics::WorldName(int index) {
    return "World_" + FourDigits(index);
}

std::string Analytics::StepName(int index) {
    return "Part_" + FourDigits(index);
}

// --- LevelEvent ----------------------------------------------------------------------------

Analytics::LevelEvent::LevelEvent(int levelIndex, std::string_view levelId)
    : index(LevelName(levelIndex)), indexAndWorld(index) {
    // indexAndWorld was copied from index, which is built first because the class declares it
    // first; swapping the declarations would copy a string that does not exist yet.
    if (!levelId.empty()) {
        id = LevelIdName(levelId);
        hasId = true;
    }
}

Analytics::LevelEvent& Analytics::LevelEvent::SetWorld(int worldIndex) {
    world = WorldName(worldIndex);
    // Built from index rather than from the old value, so a second call replaces the world:
    // Level_0007:World_0002 becomes Level_0007:World_0003.
    indexAndWorld = Joined(index, world);
    hasWorld = true;
    return *this;
}

Analytics::StepEvent& Analytics::LevelEvent::GetStep(int stepIndex) {
    // try_emplace builds the step in place, which a non-copyable type needs, and only when the
    // index is new. Map nodes do not move, so earlier step references stay valid as steps are
    // added.
    return stepEvents.try_emplace(stepIndex, *this, stepIndex).first->second;
}

void Analytics::LevelEvent::CustomEvent(std::string_view eventName) {
    Client().DesignEvent(Joined(index, eventName));
}

void Analytics::LevelEvent::CustomEvent(std::string_view eventName, float eventValue) {
    Client().DesignEvent(Joined(index, eventName), eventValue);
}

void Analytics::LevelEvent::ProgressionStart() {
    Client().ProgressionEvent(Engine::ProgressionStatus::Start, index);
    if (hasId) {
        Client().ProgressionEvent(Engine::ProgressionStatus::Start, id);
    }
    // A repeated start overwrites the value, so the time then counts from the latest attempt.
    sessionPlaytimeStart = Playtime();
}

void Analytics::LevelEvent::ProgressionComplete() {
    Client().ProgressionEvent(Engine::ProgressionStatus::Complete, index);
    if (hasId) {
        Client().ProgressionEvent(Engine::ProgressionStatus::Complete, id);
    }
    ProgressionTime();
}

void Analytics::LevelEvent::ProgressionFailed() {
    Client().ProgressionEvent(Engine::ProgressionStatus::Fail, index);
    if (hasId) {
        Client().ProgressionEvent(Engine::ProgressionStatus::Fail, id);
    }
    ProgressionTime();
}

void Analytics::LevelEvent::ProgressionTime() {
    // Started at 12.5 s and completed at 45 s, the event carries 32.5. The start is kept, so
    // another completion without a new start measures from 12.5 again.
    Client().DesignEvent("Time:" + index, Playtime() - sessionPlaytimeStart);
}

void Analytics::LevelEvent::Reset() {
    Client().DesignEvent("Reset:" + index);
}

void Analytics::LevelEvent::Skip() {
    Client().DesignEvent("Skip:" + index);
}

// Amounts travel as floats, which hold every whole number up to 16,777,216; larger ones may be
// rounded.
void Analytics::LevelEvent::Money(int value, int valueInWallet) {
    Client().DesignEvent("ClaimableMoney:" + indexAndWorld, static_cast<float>(value));
    Client().DesignEvent("TotalMoney:" + indexAndWorld, static_cast<float>(valueInWallet));
}

void Analytics::LevelEvent::Score(int value) {
    Client().DesignEvent("Score:" + indexAndWorld, static_cast<float>(value));
}

void Analytics::LevelEvent::Progression(int value) {
    Client().DesignEvent("Progression:" + indexAndWorld, static_cast<float>(value));
}

void Analytics::LevelEvent::PlayerPerformance(std::string_view name, int value) {
    // The view points into a temporary string that lives until this call returns, so the overload
    // it reaches must not keep it.
    PlayerPerformance(name, std::string_view(std::to_string(value)));
}

void Analytics::LevelEvent::PlayerPerformance(std::string_view name, float value) {
    PlayerPerformance(name, std::string_view(Engine::AnalyticsText::Float(value)));
}

void Analytics::LevelEvent::PlayerPerformance(std::string_view name, std::string_view value) {
    // The value becomes part of the name: "Stars" with 3 in level 7 gives
    // PlayerPerformance:Level_0007:Stars:3, so each different value is a different event.
    Client().DesignEvent(Joined(Joined("PlayerPerformance", indexAndWorld), name, value));
}

// For example, "Speed" at level 4 in level 7 without a world gives SpeedLvl:Level_0007:4.
void Analytics::LevelEvent::IncrementalUpgrade(std::string_view name, int level) {
    std::string eventName(name);
    eventName += "Lvl:";
    eventName += indexAndWorld;
    eventName += ':';
    eventName += std::to_string(level);
    Client().DesignEvent(eventName);
}

void Analytics::LevelEvent::IncrementalOfflineReward(int value) {
    Client().DesignEvent("OfflineReward:" + indexAndWorld, static_cast<float>(value));
}

// --- StepEvent -----------------------------------------------------------------------------

Analytics::StepEvent::StepEvent(LevelEvent& owner, int stepIndex)
    : levelEvent(&owner), index(StepName(stepIndex)) {}

// Step events use the plain level name, so a world set on the level does not appear in them:
// Level_0007:Part_0003:jump.
void Analytics::StepEvent::CustomEvent(std::string_view eventName) {
    Client().DesignEvent(Joined(levelEvent->index, index, eventName));
}

void Analytics::StepEvent::CustomEvent(std::string_view eventName, float eventValue) {
    Client().DesignEvent(Joined(levelEvent->index, index, eventName), eventValue);
}

void Analytics::StepEvent::ProgressionStart() {
    Client().ProgressionEvent(Engine::ProgressionStatus::Start, levelEvent->index, index);
    // Each step has its own start, independent of the level's, so the level's time also includes
    // the time spent in its steps.
    sessionPlaytimeStart = Playtime();
}

void Analytics::StepEvent::ProgressionComplete() {
    Client().ProgressionEvent(Engine::ProgressionStatus::Complete, levelEvent->index, index);
    ProgressionTime();
}

void Analytics::StepEvent::ProgressionFailed() {
    Client().ProgressionEvent(Engine::ProgressionStatus::Fail, levelEvent->index, index);
    ProgressionTime();
}

void Analytics::StepEvent::ProgressionTime() {
    Client().DesignEvent("Time:" + Joined(levelEvent->index, index),
                         Playtime() - sessionPlaytimeStart);
}

// Only reports the reset; the stored start time stays until the next ProgressionStart.
void Analytics::StepEvent::Reset() {
    Client().DesignEvent("Reset:" + Joined(levelEvent->index, index));
}

void Analytics::StepEvent::Skip() {
    Client().DesignEvent("Skip:" + Joined(levelEvent->index, index));
}

}  // namespace ZandorTools::PivraManager
