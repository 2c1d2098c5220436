#include "app/HeadlessMode.h"

#include <cstdio>

#include "app/EngineSetup.h"
#include "app/EngineShowcase.h"
#include "app/ProcessStats.h"
#include "app/Sandbox.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenSizeSync.h"

namespace App {

namespace {

constexpr double kSandboxSeconds = 12.0;

int RunSandbox(const AppOptions& options) {
    auto app = StartEngine(options);
    Engine::ScreenSizeSync::Install();
    std::printf("Sandbox, headless on the manual clock: two ragdoll fighters spar for %.0f s\n",
                kSandboxSeconds);
    Sandbox sandbox = Sandbox::Build();
    for (int second = 3; second <= static_cast<int>(kSandboxSeconds); second += 3) {
        app->RunFor(3.0);
        std::printf("  [%5.1fs] %s\n", Engine::Time::GameTime(), sandbox.Summary().c_str());
    }
    std::printf("Sandbox ran %llu frames; resident memory %.1f MB (peak %.1f MB)\n",
                static_cast<unsigned long long>(Engine::Time::FrameCount()),
                ProcessStats::ResidentMegabytes(), ProcessStats::PeakResidentMegabytes());
    app->Quit();
    return 0;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    if (!options.screenshot.empty() || !options.screenshotInfo.empty()) {
        std::printf("Screenshots need a window; none is written headless\n");
    }
    const int showcase = RunEngineShowcase(options);
    const int sandbox = RunSandbox(options);
    return showcase != 0 ? showcase : sandbox;
}

}  // namespace App
