#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Record.h"
#include "zandortools/Core/Save/FileConfiguration.h"
#include "zandortools/Core/Save/SerializationManager.h"

namespace ZandorTools::Core::Save {

// A record saved as one JSON file. T is the concrete record itself (CRTP):
//
//     class Progress : public SaveData<Progress> {
//     public:
//         int level = 0;
//         template <class V> void VisitFields(V& v) { v("level", level); }
//     };
//     Progress progress = Progress::Create("Progress");  // <data dir>/Progress.save
//     progress.Load();
//
// The fields T visits are the file's members, in visit order. The file configuration is not a
// field and is never written. The file is read only by Load and written only by Save; the
// object itself is the only cache. Main thread only.
template <class T>
class SaveData {
public:
    static constexpr const char* defaultSaveExtension = "save";
    static constexpr const char* defaultSaveSubFolder = "";

    virtual ~SaveData() = default;

    // A new T whose file is "<persistent data dir>/<saveName>.save". Touches no file.
    static T Create(const std::string& saveName) {
        FileConfiguration config;
        config.directoryMode = FileConfiguration::DirectoryMode::RelativeToPersistentDataPath;
        config.directory = defaultSaveSubFolder;
        config.fileName = saveName;
        config.fileExtension = defaultSaveExtension;
        return Create(config);
    }

    // A new T without a file configuration; Load and Save fail (logged) until one is set.
    static T Create() { return T{}; }

    static T Create(const FileConfiguration& config) {
        T data{};
        data.saveFileConfig(config);
        return data;
    }

    const std::optional<FileConfiguration>& saveFileConfig() const { return saveFileConfig_; }
    void saveFileConfig(std::optional<FileConfiguration> config) {
        saveFileConfig_ = std::move(config);
    }

    // OnBeforeLoad; overwrite the fields present in the file (SerializationManager::
    // OverwriteFromJson: missing file -> warning, unreadable file -> error and kept aside);
    // ResetData when that failed; OnAfterLoad. Returns true when the file existed and was read.
    bool Load() {
        static_assert(Engine::Record<T>, "a SaveData type lists its fields with VisitFields");
        OnBeforeLoad();
        bool loaded = false;
        if (const std::optional<std::string> path = FilePath()) {
            loaded = SerializationManager::OverwriteFromJson(Self(), *path);
        }
        if (!loaded) {
            ResetData();
        }
        OnAfterLoad();
        return loaded;
    }

    // OnBeforeSave; write the whole record (creating the directory, replacing the file
    // atomically); OnAfterSave. Returns false when the write failed: the error is logged, the
    // record in memory is unchanged and the previous file, if any, is intact.
    bool Save() {
        static_assert(Engine::Record<T>, "a SaveData type lists its fields with VisitFields");
        OnBeforeSave();
        bool saved = false;
        if (const std::optional<std::string> path = FilePath()) {
            saved = SerializationManager::SaveToJson(
                Self(), *path, SerializationManager::ExistingFileResolveMode::Replace);
        }
        OnAfterSave();
        return saved;
    }

    // Deletes the file if there is one; a failure is logged and not passed on.
    void DeleteFile() {
        if (const std::optional<std::string> path = FilePath()) {
            SerializationManager::DeleteFileAt(*path);
        }
    }

    // Hooks, in slot order; all do nothing here.
    virtual void ResetData() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
    virtual void OnBeforeLoad() {}
    virtual void OnAfterLoad() {}

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData(SaveData&&) noexcept = default;
    SaveData& operator=(const SaveData&) = default;
    SaveData& operator=(SaveData&&) noexcept = default;

private:
    T& Self() { return static_cast<T&>(*this); }

    std::optional<std::string> FilePath() const {
        if (!saveFileConfig_) {
            Engine::Log::Error("[Save] Error, the save data has no file configuration");
            return std::nullopt;
        }
        return saveFileConfig_->GetFilePath();
    }

    std::optional<FileConfiguration> saveFileConfig_;
};

}  // namespace ZandorTools::Core::Save
