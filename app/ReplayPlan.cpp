/*
 * Turns a replay file into a run that can start: it reads and parses the file, checks the data
 * file names, unpacks those files into a fresh temporary folder and fills in the run's options.
 * Each step that fails puts its reason in `why` and ends the load with no plan. The plan owns the
 * folder from the moment it is made, so a failure after that point also removes it through the
 * destructor.
 */
#include "app/ReplayPlan.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/DataDirectoryFiles.h"
#include "engine/storage/AtomicFile.h"

namespace App {

namespace {

bool ReadWhole(const std::string& path, std::string& bytes, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "no such file";
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        why = "it cannot be read";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return true;
}

std::filesystem::path MakeScratchFolder(std::string& why) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "fighter-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so on success the pattern itself holds the name of the
    // new folder.
    if (error || ::mkdtemp(pattern.data()) == nullptr) {
        why = "no scratch folder for its data files could be made";
        return {};
    }
    return pattern;
}

}  // namespace

std::unique_ptr<ReplayPlan> ReplayPlan::Load(const AppOptions& options, std::string& why) {
    std::string text;
    if (!ReadWhole(options.replay, text, why)) {
        return nullptr;
    }
    std::optional<RunRecording> recording = RunRecording::Parse(text, why);
    if (!recording) {
        return nullptr;
    }
    // The file names come from outside: only the data directory's own names, never a path.
    for (const auto& [name, bytes] : recording->dataFiles) {
        // The slash check matters for the join further down: joining a folder with an absolute
        // name yields that name alone, outside the scratch folder.
        if (name.find('/') != std::string::npos || name == "." || name == ".." ||
            !DataDirectoryFiles::IsOwnFileName(name)) {
            why = "the replay file is corrupted: it holds a data file named '" + name + "'";
            return nullptr;
        }
    }
    std::unique_ptr<ReplayPlan> plan(new ReplayPlan());
    plan->scratch_ = MakeScratchFolder(why);
    if (plan->scratch_.empty()) {
        return nullptr;
    }
    for (const auto& [name, bytes] : recording->dataFiles) {
        if (!Engine::AtomicFile::WriteAtomically(plan->scratch_ / name, bytes)) {
            why = "its data file " + name + " could not be written to " + plan->scratch_.string();
            return nullptr;
        }
    }
    AppOptions& run = plan->options_;
    run.headless = !options.window;
    run.levels = recording->levels;
    run.seed = recording->seed;
    run.bot = recording->bot;
    run.dataDir = plan->scratch_.string();
    run.contentDir = options.contentDir;
    run.report = options.report;
    run.verbose = options.verbose;
    run.replay = options.replay;
    run.window = options.window;
    // Moving the recording out comes last, because the data files, levels, seed and bot above are
    // still read from it.
    plan->replayer_ = std::make_unique<RunReplayer>(std::move(*recording));
    return plan;
}

ReplayPlan::~ReplayPlan() {
    // The replayer goes before its files do. A failed removal is ignored through the error code,
    // as a destructor must not throw.
    replayer_.reset();
    if (!scratch_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(scratch_, error);
    }
}

}  // namespace App
