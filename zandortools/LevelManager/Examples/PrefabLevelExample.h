#pragma once

#include "zandortools/Core/DesignPatterns/EventBus.h"
#include "zandortools/LevelManager/Levels/PrefabLevel.h"

namespace ZandorTools::LevelManager::Examples {

// The root of an example template-object level. Finishing such a level raises OnFinish on the
// event bus (see GameManagerExample).
class PrefabLevelExample : public Levels::PrefabLevel {
public:
    struct OnFinish : Core::DesignPatterns::EventBus::EventBusAction<> {};
};

}  // namespace ZandorTools::LevelManager::Examples
