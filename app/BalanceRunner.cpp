/*
 * Plays the planned fights as child processes of the game and collects their results. Run keeps up
 * to the set number of children going, and Launch gives each one a folder of its own with a
 * prepared save. When a child ends, its report is read from that folder and stored under the index
 * of its case. A fight without a usable report stays marked as not played, and its folder is kept
 * if the child had started.
 */
#include "app/BalanceRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

// POSIX leaves it to the program to declare this variable; it hands the parent's environment on to
// the children.
extern char** environ;

namespace App {

namespace {

struct Running {
    size_t caseIndex = 0;
    std::filesystem::path folder;
};

// A file that cannot be opened gives an empty string, which ReadReport then treats as a fight
// without a result.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Starts one headless fight; its process id, or -1 when it could not be started.
pid_t Launch(const BalanceRunner::Settings& settings, const BalancePlan& plan,
             const BalancePlan::Case& fight, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const BalancePlan::Level& level = plan.Levels()[static_cast<size_t>(fight.level)];
    {
        // The block closes the stream, so the save is written out before the child starts and
        // reads it.
        std::ofstream save(folder / "GameSave.save");
        save << BalanceRunner::PlacedSave(level.number,
                                          level.loadouts[static_cast<size_t>(fight.loadout)]);
    }
    std::vector<std::string> arguments{settings.executable.string(),
                                       "--headless",
                                       "--levels",
                                       "1",
                                       "--seed",
                                       std::to_string(fight.seed),
                                       "--data-dir",
                                       folder.string(),
                                       "--report",
                                       (folder / "report.json").string()};
    if (!settings.contentDir.empty()) {
        arguments.insert(arguments.end(), {"--content-dir", settings.contentDir.string()});
    }
    std::vector<char*> argv;
    // argv only points into the strings of arguments, so that vector must be complete by now and
    // stay unchanged until the spawn: an insertion could move the strings.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / "fight.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The order matters: standard output is opened on the log first, then standard error is made a
    // copy of it, so both end up in one file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, and it does not search PATH, so argv[0] has to
    // be a real path.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "balance: cannot start %s\n", argv[0]);
        return -1;
    }
    return pid;
}

void ShowProgress(size_t done, size_t total, std::chrono::steady_clock::time_point start) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Assumes the remaining fights take as long as those done: 20 of 80 after 30 s gives 30 * 60 /
    // 20 = 90 s. With none done there is no rate to go by, and 0 is shown.
    const double left =
        done > 0 ? elapsed * static_cast<double>(total - done) / static_cast<double>(done) : 0.0;
    // The carriage return goes back over the previous line, and the trailing spaces cover what is
    // left of a longer one. Without a newline the text has to be flushed by hand.
    std::printf("\rbalance: %zu of %zu fights, %.0f s, about %.0f s left   ", done, total, elapsed,
                left);
    std::fflush(stdout);
}

}  // namespace

std::string BalanceRunner::PlacedSave(int level, const BalancePlan::Loadout& loadout) {
    // The save counts levels from 0, so level 5 is stored as 4. The ordered type keeps the keys in
    // the order written here.
    const nlohmann::ordered_json save = {{"level", level - 1},
                                         {"fightingStyles", loadout.styles},
                                         {"powerUps", loadout.powerUps},
                                         {"casino", false}};
    return save.dump(1) + "\n";
}

BalanceRunner::Fight BalanceRunner::ReadReport(const std::string& reportJson) {
    Fight fight;
    const nlohmann::json report = nlohmann::json::parse(reportJson, nullptr, false);
    // The order of the tests matters: a failed parse or a missing key is ruled out before the
    // array is looked into.
    if (report.is_discarded() || !report.contains("fights") || !report["fights"].is_array() ||
        report["fights"].empty()) {
        return fight;
    }
    // Launch asks for one fight per process, so only the first entry is read. Fields missing from
    // it fall back to zero, or to a loss when there is no winner.
    const nlohmann::json& first = report["fights"][0];
    fight.played = true;
    fight.victory = first.value("winner", "") == "player";
    fight.seconds = first.value("gameSeconds", 0.0);
    fight.playerHits = first.value("playerHits", 0);
    fight.opponentHits = first.value("opponentHits", 0);
    fight.knockDowns = first.value("knockDowns", 0);
    fight.projectiles = first.value("projectiles", 0);
    fight.shieldBlocks = first.value("shieldBlocks", 0);
    return fight;
}

std::vector<BalanceRunner::Fight> BalanceRunner::Run(const BalancePlan& plan,
                                                     const Settings& settings) {
    const std::vector<BalancePlan::Case>& cases = plan.Cases();
    // Sized in advance and filled by case index, so the results follow the plan's order although
    // the fights end in any order.
    std::vector<Fight> results(cases.size());
    std::map<pid_t, Running> running;
    size_t next = 0;
    size_t done = 0;
    const auto start = std::chrono::steady_clock::now();
    // At least one slot is needed: with none, nothing would ever be launched and done would never
    // reach the total.
    const size_t jobs = static_cast<size_t>(std::max(settings.jobs, 1));
    while (done < cases.size()) {
        while (next < cases.size() && running.size() < jobs) {
            const std::filesystem::path folder = settings.workDir / std::to_string(next);
            const pid_t pid = Launch(settings, plan, cases[next], folder);
            if (pid < 0) {
                // A failed start has to count as done, or the outer loop would wait for it
                // forever.
                ++done;  // recorded as not played
            } else {
                running[pid] = {next, folder};
            }
            ++next;
        }
        // When every launch of this round failed, there is no child to wait for.
        if (running.empty()) {
            continue;
        }
        int status = 0;
        // Waits for whichever child ends first, which frees its slot at once. The exit status is
        // not used: the report alone decides whether the fight counts.
        const pid_t ended = waitpid(-1, &status, 0);
        const auto found = running.find(ended);
        if (found == running.end()) {
            continue;
        }
        // Copied, because erasing the entry destroys the original.
        const Running finished = found->second;
        running.erase(found);
        results[finished.caseIndex] = ReadReport(ReadText(finished.folder / "report.json"));
        if (!results[finished.caseIndex].played) {
            std::fprintf(stderr, "\nbalance: fight %zu gave no result; its log is %s\n",
                         finished.caseIndex, (finished.folder / "fight.log").string().c_str());
        } else {
            std::error_code ignored;
            std::filesystem::remove_all(finished.folder, ignored);
        }
        ++done;
        if (settings.progress) {
            ShowProgress(done, cases.size(), start);
        }
    }
    if (settings.progress) {
        std::printf("\n");
    }
    return results;
}

}  // namespace App
