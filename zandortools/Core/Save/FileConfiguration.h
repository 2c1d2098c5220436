#pragma once

#include <string>

namespace ZandorTools::Core::Save {

// Where one save file lives. A plain record: it is itself serialisable (see VisitFields), so a
// data asset can carry one in its own save file.
class FileConfiguration {
public:
    enum class DirectoryMode {
        RelativeToPersistentDataPath = 0,  // `directory` is below the persistent data directory
        FullPath = 1,                      // `directory` is used as it stands
    };

    DirectoryMode directoryMode = DirectoryMode::RelativeToPersistentDataPath;
    std::string directory;  // sub-directory or full directory path; "" = the base itself
    std::string fileName = "mySave";
    std::string fileExtension = "save";  // without the dot

    // In relative mode the persistent data directory joined with `directory` (the data
    // directory itself when `directory` is empty); otherwise `directory`.
    std::string fileDirectory() const;

    // fileDirectory() joined with fileName + "." + fileExtension.
    std::string GetFilePath() const;

    template <class V>
    void VisitFields(V& v) {
        v("directoryMode", directoryMode);
        v("directory", directory);
        v("fileName", fileName);
        v("fileExtension", fileExtension);
    }
};

}  // namespace ZandorTools::Core::Save
