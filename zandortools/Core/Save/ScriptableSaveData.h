#pragma once

#include <string>

#include "zandortools/Core/Save/FileConfiguration.h"
#include "zandortools/Core/Save/SaveData.h"

namespace ZandorTools::Core::Save {

// A ready-made save-data asset for editor use: it carries its own file configuration as a
// field and applies it before every load and save.
class ScriptableSaveData : public SaveData<ScriptableSaveData> {
public:
    FileConfiguration saveConfig;
    // UTC, ISO 8601 to the second ("2024-05-01T12:30:00Z"); the earliest date by default.
    std::string lastSaveDate = "0001-01-01T00:00:00Z";
    float score = 0.0f;

    void ResetData() override;
    void OnBeforeSave() override;
    void OnBeforeLoad() override;

    bool SaveInEditor();
    bool LoadInEditor();
    // Applies saveConfig first too, since a delete may come before any load or save.
    void DeleteFileInEditor();

    template <class V>
    void VisitFields(V& v) {
        v("saveConfig", saveConfig);
        v("lastSaveDate", lastSaveDate);
        v("score", score);
    }
};

}  // namespace ZandorTools::Core::Save
