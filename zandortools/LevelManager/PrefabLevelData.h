#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "zandortools/LevelManager/LevelConfigBase.h"
#include "zandortools/LevelManager/LevelData.h"

namespace ZandorTools::LevelManager {

// A level whose content is one template object, built under the level manager's transform when
// the level loads and destroyed when it unloads. Loading completes within the call.
class PrefabLevelData : public LevelData {
public:
    PrefabLevelData() = default;
    explicit PrefabLevelData(std::string id, const Engine::Template* levelRef = nullptr,
                             const LevelConfigBase* config = nullptr)
        : LevelData(std::move(id)), m_levelRef(levelRef), Config(config) {}
    PrefabLevelData(const PrefabLevelData& other) = default;

    std::unique_ptr<LevelData> Clone() const override;
    const LevelConfigBase* GetConfig() const override { return Config; }

    // The content's template; its root must carry a PrefabLevel. Not owned (templates live in
    // the asset registry or as statics for the whole run). Default none.
    const Engine::Template* m_levelRef = nullptr;
    // The level's tuning, the game's configuration asset. Not owned. Default none.
    const LevelConfigBase* Config = nullptr;

protected:
    // Builds the template under the level manager, makes its PrefabLevel this copy's Level and
    // this copy the manager's active level data, logs "Load PrefabLevel of <id>", then calls
    // onFinish. onProgress is never called. Without a level manager, a template, or a
    // PrefabLevel on the template's root, logs an error, leaves nothing behind and never calls
    // onFinish.
    void Load(ProgressAction onProgress, Action onFinish) override;
    // Logs "Destroy PrefabLevel of <id>", deactivates the content's root and destroys it (at the
    // end of the frame), then calls onFinish at once.
    void Unload(Action onFinish) override;
};

}  // namespace ZandorTools::LevelManager
