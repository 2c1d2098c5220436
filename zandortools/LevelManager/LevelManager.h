#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "zandortools/Core/DesignPatterns/Singleton.h"
#include "zandortools/Core/DesignPatterns/SingletonAttribute.h"
#include "zandortools/LevelManager/LevelData.h"

namespace ZandorTools::LevelManager {

namespace Levels {
class Level;
namespace LevelSequences {
class LevelSequence;
}  // namespace LevelSequences
}  // namespace Levels

// Loads and unloads levels by index through a level sequence, one level-data copy per load.
//
// A component singleton that lives in the game scene: not kept across scene loads, a second
// instance destroys its own scene object, never created by Instance() (which is null without a
// LevelManager in the loaded scenes). Template-object levels are built under its transform.
//
// Lifetime: the sequence and the level data given to LoadLevel are assets (not owned, alive for
// the run). The copies the manager loads are owned by it. It keeps the records of the last
// KeptLoads load requests and, of its copies, the last KeptLoads as well as every one whose
// content is still there or which is the active one: a game that plays level after level for
// hours loads without end. A pointer to a copy stays valid while its content is loaded, while it
// is active, and otherwise until KeptLoads later loads. Main thread only.
class LevelManager : public Core::DesignPatterns::Singleton<LevelManager> {
public:
    static constexpr Core::DesignPatterns::SingletonAttribute singletonAttribute{
        Core::DesignPatterns::DontDestroyOnLoadMode::Disable,
        Core::DesignPatterns::MultipleInstanceMode::Ignore,
        Core::DesignPatterns::AutoCreateMode::Disable,
        Core::DesignPatterns::DestroyMode::SceneObject};

    using Action = LevelData::Action;
    using ProgressAction = LevelData::ProgressAction;
    using LevelSequenceType = Levels::LevelSequences::LevelSequence;

    // One load request, as LoadLevel received it.
    struct sLoadingLevelInfos {
        // The requested sequence index; −1 when the level data was given directly.
        int index = -1;
        Action onStartLoad;
        ProgressAction onProgressLoad;
        Action onFinishLoad;
    };

    static constexpr std::string_view NoSequenceError = "LevelManager has no level sequence";
    static constexpr std::string_view NoLevelDataError = "LevelManager was given no level data";

    ~LevelManager() override;

    // The sequence that maps indices to levels; none (default) until set in the scene.
    LevelSequenceType* LevelSequence() const { return m_levelSequence; }
    void LevelSequence(LevelSequenceType* value) { m_levelSequence = value; }
    LevelSequenceType* GetLevelSequence() const { return m_levelSequence; }

    // How many of the latest loads the manager remembers (see above).
    static constexpr size_t KeptLoads = 8;

    // The copies kept (see above), in load order (unloading alone does not remove one).
    const std::vector<std::unique_ptr<LevelData>>& GetAllLoadedLevelData() const {
        return m_loadedLevels;
    }
    // The copy at that position of GetAllLoadedLevelData(); null (and an error) out of range.
    LevelData* GetLoadedLevelDataAt(int index) const;
    // The last KeptLoads load requests, in order.
    const std::vector<sLoadingLevelInfos>& LoadingLevelsInfo() const { return m_loadingLevelsInfo; }
    // The number of load requests kept (of LoadingLevelsInfo(), not of loaded copies).
    int LoadedLevelDataCount() const { return static_cast<int>(m_loadingLevelsInfo.size()); }

    // The copy whose content is live: set by the level data once its content is in place and
    // kept after it unloads (the next load replaces it). Null before the first load.
    LevelData* ActiveLevelData() const { return activeLevelData_; }
    void ActiveLevelData(LevelData* value) { activeLevelData_ = value; }
    // The active level data's Level; null without active level data (or once its content is
    // destroyed).
    Levels::Level* ActiveLevel() const;

    // Loads the sequence's level at `index`:
    //  1. records the request;
    //  2. with `autoUnload` and active level data, unloads it first and goes on (step 3) from
    //     its finish callback (at once for template-object levels, a few frames later for scene
    //     levels);
    //  3. calls `onStartLoad`, takes the sequence's level at `index`, copies it, appends the copy
    //     to GetAllLoadedLevelData() and loads it with `onProgressLoad` and `onFinishLoad`.
    // Without a sequence, or without a level at `index` (an empty sequence, an index the
    // sequence does not map), step 3 logs an error after `onStartLoad`: nothing is loaded and
    // `onFinishLoad` is never called. Callbacks are optional; a finish callback may load the
    // next level.
    void LoadLevel(int index, Action onStartLoad = {}, ProgressAction onProgressLoad = {},
                   Action onFinishLoad = {}, bool autoUnload = true);
    // The same with the given level data (an asset, or a copy this manager loaded); no sequence
    // is needed. The request records index −1. A null level data logs an error (step 3).
    void LoadLevel(const LevelData* levelData, Action onStartLoad = {},
                   ProgressAction onProgressLoad = {}, Action onFinishLoad = {},
                   bool autoUnload = true);

    // Unloads the first loaded copy (in load order) whose Id is the Id of the sequence's level
    // at `index`; `onFinishUnload` runs when its content is gone. Does nothing (no callback)
    // without a sequence, a level at `index`, or a loaded copy of it.
    void Unload(int index, Action onFinishUnload = {});

private:
    // Where a request's level comes from: the sequence, or the level data it was given.
    struct LevelSource {
        const LevelData* given = nullptr;
        bool fromSequence = false;
    };

    void Load(sLoadingLevelInfos info, LevelSource source, bool autoUnload);
    // Drops what a new load goes beyond KeptLoads with, before the load starts (no callback of
    // an old copy runs then).
    void ForgetOldLoads();
    void AddLevel(const sLoadingLevelInfos& info, LevelSource source);

    LevelSequenceType* m_levelSequence = nullptr;
    std::vector<std::unique_ptr<LevelData>> m_loadedLevels;
    std::vector<sLoadingLevelInfos> m_loadingLevelsInfo;
    LevelData* activeLevelData_ = nullptr;
};

}  // namespace ZandorTools::LevelManager
