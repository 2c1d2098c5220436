#include "zandortools/LevelManager/SceneLevelDataCoroutine.h"

#include "engine/core/Log.h"

namespace ZandorTools::LevelManager {

Engine::RoutineHandle SceneLevelData::Coroutine::Start(Engine::Routine routine) {
    Coroutine* host = Instance();
    if (host != nullptr && host->IsPendingDestroy()) {
        // A host that dies at the end of this frame would take the routine with it.
        Instantiate(nullptr, nullptr);
        host = Instance();
    }
    if (host == nullptr || host->IsPendingDestroy()) {
        Engine::Log::Warning("SceneLevelData.Coroutine: no host to run a routine on");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

}  // namespace ZandorTools::LevelManager
