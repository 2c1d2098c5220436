/*
 * Copies the serialised saveConfig into the base class's file configuration inside the
 * before-hooks, which Save and Load run before they work out the path. A saveConfig changed by a
 * load therefore takes effect at the next operation.
 */
#include "zandortools/Core/Save/ScriptableSaveData.h"

namespace ZandorTools::Core::Save {

void ScriptableSaveData::ResetData() {
    score = 0.0f;
}

void ScriptableSaveData::OnBeforeSave() {
    saveFileConfig(saveConfig);
    SaveData::OnBeforeSave();
}

void ScriptableSaveData::OnBeforeLoad() {
    saveFileConfig(saveConfig);
    SaveData::OnBeforeLoad();
}

bool ScriptableSaveData::SaveInEditor() {
    return Save();
}

bool ScriptableSaveData::LoadInEditor() {
    return Load();
}

void ScriptableSaveData::DeleteFileInEditor() {
    saveFileConfig(saveConfig);
    DeleteFile();
}

}  // namespace ZandorTools::Core::Save
