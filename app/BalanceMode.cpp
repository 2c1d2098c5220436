/*
 * Runs a whole balance session from the parsed options to the exit code. BalancePlan decides the
 * fights, BalanceRunner plays them in child processes, and BalanceTable turns plan and results
 * into files and a list of missed targets. Each stage needs the one before it, and a failed plan,
 * executable lookup or table write ends the run with 1.
 */
#include "app/BalanceMode.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/BalancePlan.h"
#include "app/BalanceRunner.h"
#include "app/BalanceTable.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace App {

int RunBalance(const AppOptions& options) {
    const std::filesystem::path contentDir = options.contentDir.empty()
                                                 ? ZandorTools::Core::Startup::ContentDirectory()
                                                 : std::filesystem::path(options.contentDir);
    const auto plan = BalancePlan::Load(contentDir, options.balanceFrom, options.balanceTo,
                                        options.balanceSeeds, options.seed);
    if (!plan) {
        return 1;
    }
    BalanceRunner::Settings settings;
    std::error_code error;
    // Each fight is run by this same program, and the link gives its full path however it was
    // started.
    settings.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "balance: cannot find the game executable: %s\n",
                     error.message().c_str());
        return 1;
    }
    settings.contentDir = std::filesystem::absolute(contentDir);
    const std::filesystem::path out = options.balanceOut;
    settings.workDir = out / ".fights";
    // The standard lets hardware_concurrency return 0 when the count is unknown; one fight at a
    // time is used then.
    const unsigned cores = std::thread::hardware_concurrency();
    settings.jobs =
        options.balanceJobs > 0 ? options.balanceJobs : static_cast<int>(cores > 0 ? cores : 1);
    // The progress line rewrites itself with carriage returns, which would clutter a file or a
    // pipe.
    settings.progress = isatty(STDOUT_FILENO) == 1;
    std::printf("balance: levels %d to %d, %zu loadouts, %d seeds: %zu fights, %d at a time\n",
                plan->Levels().front().number, plan->Levels().back().number,
                plan->Levels().front().loadouts.size(), options.balanceSeeds, plan->Cases().size(),
                settings.jobs);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<BalanceRunner::Fight> fights = BalanceRunner::Run(*plan, settings);
    // remove deletes a folder only when it is empty, so the logs of failed fights stay. The error
    // goes into a variable that is not read, so leftovers do not stop the tables from being
    // written.
    std::filesystem::remove(settings.workDir, error);  // empty unless a fight failed
    const BalanceTable table(*plan, fights);
    if (!table.Write(out)) {
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("balance: %zu fights in %.0f s; tables and plot in %s\n", fights.size(), seconds,
                out.string().c_str());
    const std::vector<std::string> missed = table.MissedTargets();
    if (missed.empty()) {
        std::printf("balance: all targets met\n");
    }
    for (const std::string& line : missed) {
        std::printf("missed: %s\n", line.c_str());
    }
    return 0;
}

}  // namespace App
