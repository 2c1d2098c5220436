#pragma once

#include "zandortools/Core/DesignPatterns/EventBus.h"
#include "zandortools/LevelManager/Levels/SceneLevel.h"

namespace ZandorTools::LevelManager::Examples {

// The root of an example scene level. Finishing such a level raises OnFinish on the event bus
// (see GameManagerExample).
class SceneLevelExample : public Levels::SceneLevel {
public:
    struct OnFinish : Core::DesignPatterns::EventBus::EventBusAction<> {};
};

}  // namespace ZandorTools::LevelManager::Examples
