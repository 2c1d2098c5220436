#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace HeadlessTesting {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
    std::string error;  // standard error, where kept apart (Program)

    // The output lines that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::istringstream stream(output);
        for (std::string line; std::getline(stream, line);) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// Runs `fighter --headless` with `arguments` in its own data folder inside `directory`.
inline ProgramRun Headless(const TestSupport::TempDir& directory, const std::string& name,
                           const std::string& arguments) {
    const std::filesystem::path data = directory / (name + "-data");
    std::filesystem::create_directories(data);
    const std::filesystem::path log = directory / (name + ".log");
    const std::string command = std::string("'") + FIGHTER_EXECUTABLE +
                                "' --headless --data-dir '" + data.string() + "' " + arguments +
                                " > '" + log.string() + "' 2>&1";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TestSupport::TempDir::ReadFile(log);
    return run;
}

// Runs the program with `arguments` alone (no --headless, no data folder added), its standard
// output and standard error kept apart.
inline ProgramRun Program(const TestSupport::TempDir& directory, const std::string& name,
                          const std::string& arguments) {
    const std::filesystem::path out = directory / (name + ".out");
    const std::filesystem::path err = directory / (name + ".err");
    const std::string command = std::string("'") + FIGHTER_EXECUTABLE + "' " + arguments + " > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TestSupport::TempDir::ReadFile(out);
    run.error = TestSupport::TempDir::ReadFile(err);
    return run;
}

}  // namespace HeadlessTesting
