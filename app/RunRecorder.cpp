/*
 * Gathers what a run needs to be played again: the starting data files, clock readings, input
 * events and screen sizes, along with fight digests and checkpoints to compare against.
 * Construction takes the data files and starts listening for input. Clock() wraps the run's clock
 * so that each reading comes here, AfterFrame() adds what the finished frame changed, and Finish()
 * writes everything out in one go. Until then the recording exists only in memory.
 */
#include "app/RunRecorder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/BuildIdentity.h"
#include "app/Console.h"
#include "app/DataDirectoryFiles.h"
#include "app/FightReport.h"
#include "app/FightStateHash.h"
#include "app/RecordingClock.h"
#include "app/ReplayClock.h"
#include "app/RunLog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "game/Game/GameManager.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace App {

namespace {

bool FightRunning() {
    const Game::GameManager* game = Game::GameManager::Instance();
    return game != nullptr && game->Running();
}

}  // namespace

RunRecorder::RunRecorder(std::string path, RunRecording header)
    : path_(std::move(path)), recording_(std::move(header)) {
    // Read at construction, so that the copies show the files as they stood before the run changes
    // them.
    recording_.dataFiles = ReadDataFiles();
    // Each event is stamped with the frame in which it was applied. The listener captures this
    // object, so the destructor has to remove it.
    Engine::InputSystem::SetAppliedListener([this](const Engine::RawInputEvent& event) {
        recording_.events.push_back({Engine::Time::FrameCount(), event});
    });
}

RunRecorder::~RunRecorder() {
    Engine::InputSystem::SetAppliedListener({});
}

std::map<std::string, std::string> RunRecorder::ReadDataFiles() {
    std::map<std::string, std::string> files;
    std::error_code error;
    const std::filesystem::path& directory = Engine::DataDirectory::Path();
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        // The log's name is matched as a prefix below, which leaves out the kept "fighter.log.1"
        // as well. Names containing ".tmp." are also passed over.
        const std::string name = it->path().filename().string();
        // The run's own log and the analytics events are what it writes, not what it reads.
        if (!it->is_regular_file(error) || !DataDirectoryFiles::IsOwnFileName(name) ||
            name.rfind(RunLog::FileName, 0) == 0 || name.find(".tmp.") != std::string::npos ||
            name == "analytics.jsonl") {
            continue;
        }
        // An oversized file is skipped with a warning, and the recording goes on without it.
        if (it->file_size(error) > MaxDataFileBytes) {
            Engine::Log::Warning("recording: " + name + " is larger than 1 MB and left out");
            continue;
        }
        std::ifstream stream(it->path(), std::ios::binary);
        files[name] =
            std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }
    return files;
}

RunRecording RunRecorder::HeaderFor(const AppOptions& options) {
    RunRecording header;
    header.program = BuildIdentity::Program();
    header.mode = options.headless ? "headless" : "window";
    header.seed = options.seed;
    header.levels = options.levels;
    // A headless run counts as played by the bot whatever the options say. Starting() can later
    // replace both the mode and this flag.
    header.bot = options.headless || options.BotPlays();
    return header;
}

void RunRecorder::Reading(uint64_t frame, double now) {
    if (frame == 0) {
        // A new Application (a window that could not open hands over to the headless mode):
        // the run starts again.
        recording_.clock.clear();
        recording_.screens.clear();
        recording_.events.clear();
        recording_.checkpoints.clear();
        recording_.fights.clear();
        lastReading_ = 0.0;
        lastStep_ = 0.0;
    }
    // Only readings that break the steady step are stored. With readings 0, 0.5, 1.0, 1.5 and
    // 2.25, frames 0, 1 and 4 are kept, since 1.0 and 1.5 follow from the step of 0.5. The
    // comparison is exact on purpose: ReplayClock fills the gaps with the same Expected(), and a
    // near match would replay a slightly different time.
    if (frame == 0 || now != ReplayClock::Expected(lastReading_, lastStep_)) {
        recording_.clock.push_back({frame, now});
    }
    lastStep_ = now - lastReading_;
    lastReading_ = now;
}

void RunRecorder::Starting(const char* mode, bool botPlays) {
    recording_.mode = mode;
    recording_.bot = botPlays;
}

// RecordingClock reports reading 0 from its constructor, so this call already clears what an
// earlier run recorded, but not the header or the data files. The clock calls back into this
// object, which must therefore outlive it.
std::unique_ptr<Engine::IClock> RunRecorder::Clock(std::unique_ptr<Engine::IClock> live) {
    return std::make_unique<RecordingClock>(
        std::move(live), [this](uint64_t frame, double now) { Reading(frame, now); });
}

void RunRecorder::AfterFrame(const FightReport& report) {
    const uint64_t frame = Engine::Time::FrameCount();
    const RunRecording::ScreenSize screen{frame, Engine::Screen::Width(), Engine::Screen::Height(),
                                          Engine::Screen::Dpi()};
    // A size is stored only when it differs from the last one kept; the empty check makes sure the
    // first frame has one.
    if (recording_.screens.empty() || recording_.screens.back().width != screen.width ||
        recording_.screens.back().height != screen.height ||
        recording_.screens.back().dpi != screen.dpi) {
        recording_.screens.push_back(screen);
    }
    // The number of fights already recorded is the index of the next one to add, so several fights
    // ending in one frame are all caught and none is added twice.
    while (recording_.fights.size() < report.Fights().size()) {
        const std::string line = FightReport::Line(report.Fights()[recording_.fights.size()]);
        // The digest covers both the fight's state and its printed line, so a difference in either
        // changes the value.
        FightStateHash digest;
        digest.Add(FightStateHash::OfCurrentFight());
        digest.Add(line);
        recording_.fights.push_back({frame, digest.Value(), line});
    }
    // The fight in progress is numbered one past the finished ones: with two done, the checkpoint
    // belongs to fight 3.
    if (frame % RunRecording::CheckpointFrames == 0 && FightRunning()) {
        recording_.checkpoints.push_back({frame, static_cast<int>(report.Fights().size()) + 1,
                                          FightStateHash::OfCurrentFight()});
    }
}

int RunRecorder::Finish(const FightReport&) {
    recording_.frames = Engine::Time::FrameCount();
    // The content folder is known once the engine has started.
    recording_.contentDigest =
        BuildIdentity::ContentDigest(ZandorTools::Core::Startup::ContentDirectory());
    // The exit code depends on this write: 1 when it fails, 0 otherwise.
    if (!Engine::AtomicFile::WriteAtomically(path_, recording_.Serialize())) {
        Engine::Log::Error("the replay could not be written to " + path_);
        return 1;
    }
    Engine::Log::Info("replay of " + std::to_string(recording_.frames) + " frames written to " +
                      path_);
    return 0;
}

}  // namespace App
