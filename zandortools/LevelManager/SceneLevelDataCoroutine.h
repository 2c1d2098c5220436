#pragma once

#include "engine/routine/Routine.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"
#include "zandortools/Core/DesignPatterns/SingletonAttribute.h"
#include "zandortools/LevelManager/SceneLevelData.h"

namespace ZandorTools::LevelManager {

// The component that runs the scene levels' timed routines (data assets cannot run routines of
// their own). A component singleton: not kept across scene loads, a newcomer replaces the
// registered host (destroying its scene object, and with it the routines it ran), created on
// first use on a scene object named "ZandorTools.LevelManager.SceneLevelData.Coroutine".
class SceneLevelData::Coroutine : public Core::DesignPatterns::Singleton<Coroutine> {
public:
    static constexpr Core::DesignPatterns::SingletonAttribute singletonAttribute{
        Core::DesignPatterns::DontDestroyOnLoadMode::Disable,
        Core::DesignPatterns::MultipleInstanceMode::Replace,
        Core::DesignPatterns::AutoCreateMode::Enable,
        Core::DesignPatterns::DestroyMode::SceneObject};

    // Runs `routine` on the host (created when there is none). Returns an empty handle when the
    // routine ended before its first wait or could not run (no host once the application quits,
    // or an inactive host); a routine that cannot run is dropped.
    static Engine::RoutineHandle Start(Engine::Routine routine);

protected:
    // The host has no visible part: there is nothing to hide when it starts.
    void Start() override {}
};

}  // namespace ZandorTools::LevelManager
