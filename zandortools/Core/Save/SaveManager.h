#pragma once

#include <string>

#include "engine/storage/Record.h"
#include "zandortools/Core/Save/SerializationManager.h"

namespace ZandorTools::Core::Save {

// Path-based access to records of type T, for callers that manage their own file names.
template <Engine::Record T>
class SaveManager {
public:
    static bool Save(const T& data, const std::string& filePath,
                     SerializationManager::ExistingFileResolveMode mode) {
        return SerializationManager::SaveToJson(data, filePath, mode);
    }

    static bool LoadTo(T& data, const std::string& filePath) {
        return SerializationManager::OverwriteFromJson(data, filePath);
    }

    static void DeleteSaveFile(const std::string& filePath) {
        SerializationManager::DeleteFileAt(filePath);
    }
};

}  // namespace ZandorTools::Core::Save
