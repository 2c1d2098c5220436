#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "zandortools/LevelManager/LevelConfigBase.h"

namespace ZandorTools::LevelManager {

namespace Levels {
class Level;
}  // namespace Levels

// Describes one level and knows how to bring its content into the scene (Load) and take it out
// again (Unload). An abstract data asset: PrefabLevelData builds the content from a template
// under the level manager, SceneLevelData loads a scene additively.
//
// Copies. The level manager never loads an authored asset itself: every load works on a fresh
// copy (Clone, the copy constructor), so per-load state (the live Level, a running scene
// operation) never leaks into the asset. A copy takes the authored fields only; its per-load
// state starts empty.
//
// Lifetime: authored assets live in the asset registry for the whole run; the copies are owned
// by the level manager that loaded them and live as long as it does. Main thread only.
class LevelData : public Engine::Asset {
public:
    using Action = std::function<void()>;
    // Receives the loading progress, 0 to 1.
    using ProgressAction = std::function<void(float)>;

    ~LevelData() override = default;
    LevelData& operator=(const LevelData&) = delete;

    // A new copy of this asset of the same concrete kind (authored fields only).
    virtual std::unique_ptr<LevelData> Clone() const = 0;

    // The level's identifier (also reported in analytics). Default empty.
    const std::string& Id() const { return m_id; }
    void Id(std::string value) { m_id = std::move(value); }

    // The Level component of the live content; null before the content is in place and once it
    // has been destroyed.
    Levels::Level* Level() const;
    void Level(Levels::Level* value);

    // The level's configuration, null when the kind carries none or none is set.
    virtual const LevelConfigBase* GetConfig() const { return nullptr; }
    // The configuration as the game's own type; null when there is none or it is another type.
    template <class T>
    const T* ConfigAs() const {
        return dynamic_cast<const T*>(GetConfig());
    }

    // Brings the content in: `onProgress` (optional) receives the progress while it loads,
    // `onFinish` (optional) runs once the content is in place and the level manager's active
    // level data is this one. A load that fails logs an error and never calls `onFinish`.
    void LoadLevel(ProgressAction onProgress, Action onFinish) {
        Load(std::move(onProgress), std::move(onFinish));
    }
    // Takes the content out; `onFinish` (optional) runs once it is gone.
    void UnloadLevel(Action onFinish) { Unload(std::move(onFinish)); }

    std::string m_id;

protected:
    LevelData() = default;
    explicit LevelData(std::string id) : m_id(std::move(id)) {}
    // Authored fields only: the copy has no live Level.
    LevelData(const LevelData& other) : Engine::Asset(other), m_id(other.m_id) {}

    virtual void Load(ProgressAction onProgress, Action onFinish) = 0;
    virtual void Unload(Action onFinish) = 0;

private:
    Engine::Ref<Levels::Level> level_;
};

}  // namespace ZandorTools::LevelManager
