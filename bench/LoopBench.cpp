#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppOptions.h"
#include "app/HeadlessMode.h"
#include "app/RunLog.h"

namespace {

// The program's whole headless loop, as `fighter --headless --levels N` plays it: start-up,
// the splash, the promotion and the ads, the screens between fights, the bot's taps, N fights
// from a fresh start, with the log going to its file. `x_real_time` is the run's own figure
// (game seconds over real seconds, start-up included) from its report.
void BM_HeadlessLoop(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    double speed = 0.0;
    double fights = 0.0;
    for (auto _ : state) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "fighter-bench-loop";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        App::AppOptions options;
        options.headless = true;
        options.levels = levels;
        options.seed = 1;
        options.dataDir = data.string();
        options.report =
            (std::filesystem::temp_directory_path() / "fighter-bench-loop.json").string();
        {
            App::RunLog log(false);
            log.OpenFile(data);
            if (App::RunHeadless(options) != 0) {
                state.SkipWithError("the headless run failed");
                return;
            }
        }
        std::ifstream file(options.report);
        const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
        if (report.is_discarded()) {
            state.SkipWithError("the run's report cannot be read");
            return;
        }
        speed += report["totals"]["speedTimesRealTime"].get<double>();
        fights += report["totals"]["fights"].get<double>();
        std::filesystem::remove_all(data);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = speed / iterations;
    state.counters["fights"] = fights / iterations;
}
BENCHMARK(BM_HeadlessLoop)->Arg(30)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
