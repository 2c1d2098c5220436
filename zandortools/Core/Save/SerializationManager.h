#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/storage/JsonRecordReader.h"
#include "engine/storage/JsonRecordWriter.h"
#include "engine/storage/Record.h"

namespace ZandorTools::Core::Save {

// Reads and writes records (Engine::Record: types with VisitFields) as compact JSON files.
// All writes go through Engine::AtomicFile, so a crash leaves the old or the new file.
// Errors are logged and reported by the return value, never thrown. Main thread only.
class SerializationManager {
public:
    enum class ExistingFileResolveMode {
        Replace = 0,    // write over the existing file
        Increment = 1,  // write beside it, to the first free "<name>_<n>.<ext>" (n from 1)
        Ignore = 2,     // leave the existing file alone and write nothing
    };

    // Only Json is implemented; Binary is declared for completeness of the format list.
    enum class SaveFormat { Json = 0, Binary = 1 };

    // Appended to a file's path to keep an unreadable file aside.
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    // Save files larger than this are refused as unreadable (and kept aside): a record of ours
    // is a few kilobytes, and reading is bounded by the file before any parsing (4 MiB).
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} * 1024U * 1024U;
    // Increment gives up after this many numbered files.
    static constexpr int kMaxIncrement = 9999;

    // Creates the file's directory when missing, resolves an existing file by `mode`, writes
    // the record. Returns false, having logged why, when the directory cannot be created, the
    // conflict cannot be solved (logs "[Save] Error, can not solve conflict with file path
    // name ") or the write fails; the file on disk is then unchanged.
    template <Engine::Record T>
    static bool SaveToJson(const T& dataToSave, const std::string& filePath,
                           ExistingFileResolveMode mode) {
        std::string target;
        if (!PrepareTarget(filePath, mode, target)) {
            return false;
        }
        return WriteText(target, Engine::JsonRecordWriter::ToText(dataToSave));
    }

    // Overwrites the members present in the file (see Engine::JsonRecordReader).
    // - No file: logs the warning "[Save] Error, can not load from path <path>, file does not
    //   exist" and returns false.
    // - A file that cannot be read or parsed (empty, truncated, not a JSON object, nested too
    //   deep, larger than kMaxFileBytes): logs the error "[Save] Error,
    //   fail to load file at <path>", leaves the record untouched, moves the file to
    //   "<path>.unreadable" (older copies move to "<path>.unreadable.1" ... ".9") so that no
    //   later save destroys it, logs where it was kept, and returns false. A named pipe or a
    //   device is not read: an error line, and it counts as no file.
    // - A dangling symbolic link is reported as one, with its target.
    // - A member name given twice: a warning, the last value is used, a copy is kept aside.
    // - A readable file with members of the wrong type: those members are skipped with a
    //   warning each, the rest is loaded, a copy of the file is kept as "<path>.unreadable"
    //   (older copies numbered as above), and the result is true.
    template <Engine::Record T>
    static bool OverwriteFromJson(T& dataToOverwrite, const std::string& filePath) {
        std::string text;
        if (!ReadForLoad(filePath, text)) {
            return false;
        }
        const Engine::JsonRecordReader::Result result =
            Engine::JsonRecordReader::FromText(text, dataToOverwrite, filePath);
        if (!result.parsed) {
            RejectUnreadable(filePath, result.error);
            return false;
        }
        WarnDuplicates(filePath, result.duplicateMembers);
        if (result.rejectedMembers > 0 || !result.duplicateMembers.empty()) {
            KeepCopyOf(filePath);
        }
        return true;
    }

    // Without a file at `filePath`: `newFilePath` = `filePath`, true. Otherwise
    // ResolveExistingFile decides.
    static bool ResolvePathConflict(const std::string& filePath, std::string& newFilePath,
                                    ExistingFileResolveMode mode);

    // For a path where a file exists. Replace: true, path unchanged. Ignore: false.
    // Increment: the first numbered path without a file (GetIncrementedFilePath), or false
    // when all kMaxIncrement are taken.
    static bool ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath,
                                    std::string& newFullPath);

    // "dir/name.ext" with number 3 gives "dir/name_3.ext".
    static std::string GetIncrementedFilePath(const std::string& filePath, int number);

    // Where an unreadable file at `filePath` is kept.
    static std::string UnreadablePath(const std::string& filePath);

    // Deletes the file when it exists; logs "[Save] Error deleting the file at <path>" when
    // that fails. Nothing is reported to the caller.
    static void DeleteFileAt(const std::string& filePath);

private:
    static bool PrepareTarget(const std::string& filePath, ExistingFileResolveMode mode,
                              std::string& target);
    static bool WriteText(const std::string& filePath, const std::string& text);
    static bool ReadForLoad(const std::string& filePath, std::string& text);
    static void RejectUnreadable(const std::string& filePath, const std::string& reason);
    static void KeepCopyOf(const std::string& filePath);
    static void WarnDuplicates(const std::string& filePath, const std::vector<std::string>& names);
};

}  // namespace ZandorTools::Core::Save
