#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Launch {
    double firstFrameMs = 0.0;
    double residentMb = 0.0;
    double peakMb = 0.0;
    bool ok = false;
};

// The number after `label` in `text`.
bool NumberAfter(const std::string& text, const std::string& label, double& out) {
    const size_t at = text.find(label);
    if (at == std::string::npos) {
        return false;
    }
    out = std::atof(text.c_str() + at + label.size());
    return true;
}

Launch Run(const std::string& command) {
    Launch launch;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return launch;
    }
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    launch.ok = status == 0 && NumberAfter(output, "first frame after ", launch.firstFrameMs) &&
                NumberAfter(output, "resident memory ", launch.residentMb) &&
                NumberAfter(output, "(peak ", launch.peakMb);
    if (!launch.ok) {
        std::fprintf(stderr, "%s\n%s", command.c_str(), output.c_str());
    }
    return launch;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The game launched in a window (a first start, fresh data folder) beside an empty SDL2 +
// OpenGL window of the same size, alternately, `rounds` times each in one run, both presenting
// 60 frames. Counters: the medians of launch to first presented frame (ms), of resident memory
// after the 60th frame and of its peak (MB) for each, `first_frame_ratio` = game / empty and
// `memory_over_empty_mb` and `peak_over_empty_mb` = game − empty. Without a display the launches go
// through xvfb-run.
void BM_WindowLaunchBesideEmptyWindow(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    std::string display;
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            state.SkipWithError("no display and no xvfb-run");
            return;
        }
        display = "xvfb-run -a -s '-screen 0 1080x1920x24' ";
    }
    const std::string environment = "SDL_AUDIODRIVER=dummy ";
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "fighter-bench-launch";
    std::vector<double> gameFirst, emptyFirst, gameMemory, emptyMemory, gamePeak, emptyPeak;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            const Launch empty = Run(environment + display + "'" + FIGHTER_EMPTY_WINDOW + "' 60");
            const Launch game = Run(environment + display + "'" + FIGHTER_EXECUTABLE +
                                    "' --verbose --frame 60 --data-dir '" + data.string() + "'");
            if (!empty.ok || !game.ok) {
                state.SkipWithError("a launch failed (see above)");
                return;
            }
            emptyFirst.push_back(empty.firstFrameMs);
            gameFirst.push_back(game.firstFrameMs);
            emptyMemory.push_back(empty.residentMb);
            gameMemory.push_back(game.residentMb);
            emptyPeak.push_back(empty.peakMb);
            gamePeak.push_back(game.peakMb);
        }
    }
    std::filesystem::remove_all(data);
    state.counters["game_first_ms"] = Median(gameFirst);
    state.counters["empty_first_ms"] = Median(emptyFirst);
    state.counters["first_frame_ratio"] = Median(gameFirst) / std::max(1.0, Median(emptyFirst));
    state.counters["game_mb"] = Median(gameMemory);
    state.counters["empty_mb"] = Median(emptyMemory);
    state.counters["memory_over_empty_mb"] = Median(gameMemory) - Median(emptyMemory);
    state.counters["game_peak_mb"] = Median(gamePeak);
    state.counters["empty_peak_mb"] = Median(emptyPeak);
    state.counters["peak_over_empty_mb"] = Median(gamePeak) - Median(emptyPeak);
}
BENCHMARK(BM_WindowLaunchBesideEmptyWindow)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
