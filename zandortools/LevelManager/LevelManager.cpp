/*
 * Turns load requests into owned copies of level data and keeps a bounded history of both. Both
 * LoadLevel overloads feed Load, which trims the history, records the request and, if asked,
 * unloads the active level first. AddLevel then finds the level, clones it and starts the clone.
 * m_loadedLevels owns the clones, while activeLevelData_ only points at level data and is not set
 * in this code path, so trimming has to check it before deleting.
 */
#include "zandortools/LevelManager/LevelManager.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "zandortools/LevelManager/Levels/Level.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"

namespace ZandorTools::LevelManager {

LevelManager::~LevelManager() {
    // Content that outlives the manager (a scene level's scene) must not point at its copies.
    for (const std::unique_ptr<LevelData>& copy : m_loadedLevels) {
        // The link is cleared only if it still names this copy; a Level that points at other data
        // keeps its link.
        if (Levels::Level* level = copy->Level();
            level != nullptr && level->LevelData() == copy.get()) {
            level->LevelData(nullptr);
        }
    }
}

LevelData* LevelManager::GetLoadedLevelDataAt(int index) const {
    // With 3 copies, 0 to 2 pass, while -1 and 3 log an error and give null.
    if (index < 0 || static_cast<size_t>(index) >= m_loadedLevels.size()) {
        Engine::Log::Error("No loaded level data at " + std::to_string(index) + " (" +
                           std::to_string(m_loadedLevels.size()) + " loaded)");
        return nullptr;
    }
    return m_loadedLevels[static_cast<size_t>(index)].get();
}

Levels::Level* LevelManager::ActiveLevel() const {
    return activeLevelData_ != nullptr ? activeLevelData_->Level() : nullptr;
}

// The index isn't looked up here but in AddLevel, so a missing level is reported only after any
// unload and after onStartLoad.
void LevelManager::LoadLevel(int index, Action onStartLoad, ProgressAction onProgressLoad,
                             Action onFinishLoad, bool autoUnload) {
    Load(sLoadingLevelInfos{index, std::move(onStartLoad), std::move(onProgressLoad),
                            std::move(onFinishLoad)},
         LevelSource{nullptr, true}, autoUnload);
}

// The false flag marks the pointer as the source, so a null levelData gets its own error instead
// of a sequence lookup.
void LevelManager::LoadLevel(const LevelData* levelData, Action onStartLoad,
                             ProgressAction onProgressLoad, Action onFinishLoad, bool autoUnload) {
    Load(sLoadingLevelInfos{-1, std::move(onStartLoad), std::move(onProgressLoad),
                            std::move(onFinishLoad)},
         LevelSource{levelData, false}, autoUnload);
}

void LevelManager::ForgetOldLoads() {
    // Leaves room for the request that Load appends next: with 8 records the oldest goes, 7 stay,
    // and the append makes 8 again.
    if (m_loadingLevelsInfo.size() >= KeptLoads) {
        m_loadingLevelsInfo.erase(
            m_loadingLevelsInfo.begin(),
            m_loadingLevelsInfo.end() - static_cast<std::ptrdiff_t>(KeptLoads - 1));
    }
    // Only copies whose content is gone: a copy still loaded (or still loading) has content or
    // callbacks that point at it.
    size_t dropped = 0;
    // Counts a droppable run from the oldest end and stops at the first copy still in use, even if
    // later ones are free. With 10 copies, 3 go if all three are free; if the second still has
    // content, only 1 goes and 9 stay.
    while (m_loadedLevels.size() - dropped >= KeptLoads) {
        const std::unique_ptr<LevelData>& oldest = m_loadedLevels[dropped];
        if (oldest.get() == activeLevelData_ || oldest->Level() != nullptr) {
            break;
        }
        ++dropped;
    }
    m_loadedLevels.erase(m_loadedLevels.begin(),
                         m_loadedLevels.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void LevelManager::Load(sLoadingLevelInfos info, LevelSource source, bool autoUnload) {
    ForgetOldLoads();
    // Stored as a copy because info is still needed below, where it is moved into the callback or
    // passed to AddLevel.
    m_loadingLevelsInfo.push_back(info);
    if (activeLevelData_ != nullptr && autoUnload) {
        // The unload may finish frames later: by then this manager may be gone.
        activeLevelData_->UnloadLevel(
            [self = Engine::Ref<LevelManager>(this), info = std::move(info), source] {
                if (LevelManager* manager = self.Get(); manager != nullptr) {
                    manager->AddLevel(info, source);
                }
            });
        return;
    }
    AddLevel(info, source);
}

void LevelManager::AddLevel(const sLoadingLevelInfos& info, LevelSource source) {
    // Runs before the source is checked, so a caller sees the start callback even when the load
    // then ends in an error.
    if (info.onStartLoad) {
        info.onStartLoad();
    }
    const LevelData* levelData = source.given;
    if (source.fromSequence) {
        if (m_levelSequence == nullptr) {
            Engine::Log::Error(NoSequenceError);
            return;
        }
        levelData = m_levelSequence->GetLevel(info.index);
        if (levelData == nullptr) {
            Engine::Log::Error("LevelManager has no level data at index " +
                               std::to_string(info.index));
            return;
        }
    } else if (levelData == nullptr) {
        Engine::Log::Error(NoLevelDataError);
        return;
    }
    // Appended before it loads: a finish callback that loads the next level (within this call,
    // for template-object levels) appends after it, so the list keeps the load order.
    m_loadedLevels.push_back(levelData->Clone());
    // Refers to the clone itself, not to its slot in the vector, so it stays valid if a nested
    // load appends and the vector reallocates.
    LevelData& copy = *m_loadedLevels.back();
    copy.LoadLevel(info.onProgressLoad, info.onFinishLoad);
}

void LevelManager::Unload(int index, Action onFinishUnload) {
    if (m_levelSequence == nullptr) {
        return;
    }
    const LevelData* level = m_levelSequence->GetLevel(index);
    if (level == nullptr) {
        return;
    }
    // Compares by Id because the list holds clones, whose addresses differ from the sequence's
    // asset. The loop returns right after the unload: the finish callback may start a load that
    // changes m_loadedLevels, which would make further iteration invalid.
    for (const std::unique_ptr<LevelData>& copy : m_loadedLevels) {
        if (copy->Id() == level->Id()) {
            copy->UnloadLevel(std::move(onFinishUnload));
            return;
        }
    }
}

}  // namespace ZandorTools::LevelManager
