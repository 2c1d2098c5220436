/*
 * Turns the command line into a single run and its exit code. Help and balance runs return early,
 * before the data directory is locked. Other runs pass the startup checks and the output path
 * checks, and then reach Play() with a replayer, a recorder or no tape at all. Play() prefers a
 * window and falls back to headless.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/BalanceMode.h"
#include "app/DataDirectoryFiles.h"
#include "app/HeadlessMode.h"
#include "app/ReplayPlan.h"
#include "app/RunLog.h"
#include "app/RunRecorder.h"
#include "app/StartupChecks.h"
#include "app/WindowMode.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"

namespace {

int Play(const App::AppOptions& options, std::chrono::steady_clock::time_point launch,
         App::RunTape* tape) {
    if (!options.headless) {
        int exitCode = 0;
        // False means that no window opened and exitCode was not set, so the headless run below
        // supplies the code instead.
        if (App::RunWindow(options, launch, exitCode, tape)) {
            return App::ExitCodeAfterSaving(exitCode, Engine::AtomicFile::FailedWrites());
        }
        Engine::Log::Warning("No display could be opened: running headless instead");
    }
    return App::RunHeadless(options, tape);
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the startup times RunWindow() logs include the option parsing
    // and the checks.
    const auto launch = std::chrono::steady_clock::now();
    // Keep the report and the log lines in the order they happen when both go to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = App::ParseOptions(arguments);
    if (!options) {
        return App::ExitUnusable;
    }
    if (options->help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return App::ExitOk;
    }
    if (options->balance) {
        return App::RunBalance(*options);
    }
    int startup = App::ExitOk;
    // Held until the program ends: one instance per data directory.
    const auto lock = App::PrepareStartup(*options, startup);
    if (startup != App::ExitOk) {
        return startup;
    }
    // Created after the lock and so destroyed before it: whatever the log does while closing
    // happens with the directory still held.
    App::RunLog log(options->verbose);
    if (!options->dataDir.empty()) {
        Engine::DataDirectory::Set(options->dataDir);
    }
    // The run would overwrite a file it was asked to write, or the other way round.
    for (const std::string* path : {&options->report, &options->record}) {
        if (path->empty()) {
            continue;
        }
        if (const auto conflict =
                App::DataDirectoryFiles::Conflict(*path, Engine::DataDirectory::Path())) {
            std::fprintf(stderr, "fighter: %s; give another path\n", conflict->c_str());
            return App::ExitUnusable;
        }
    }
    // Comes after the path checks, so a run refused there ends before the log's file is opened.
    log.OpenFile(Engine::DataDirectory::Path());
    if (!options->replay.empty()) {
        std::string why;
        auto plan = App::ReplayPlan::Load(*options, why);
        if (!plan) {
            std::fprintf(stderr, "fighter: cannot replay %s: %s\n", options->replay.c_str(),
                         why.c_str());
            return App::ExitReplayUnreadable;
        }
        // The replay runs on the plan's options, not on those of the command line. The tape goes
        // in as a bare pointer, so plan has to stay alive until Play() returns. Returning here
        // also means a record path given with a replay creates no recorder.
        return Play(plan->Options(), launch, &plan->Replayer());
    }
    std::unique_ptr<App::RunRecorder> recorder;
    if (!options->record.empty()) {
        recorder = std::make_unique<App::RunRecorder>(options->record,
                                                      App::RunRecorder::HeaderFor(*options));
    }
    // Without a record path the pointer is null, and the run goes untaped.
    return Play(*options, launch, recorder.get());
}
