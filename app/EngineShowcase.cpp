/*
 * Boots the engine, builds a small scene, runs it for a few seconds and prints what came of it.
 * The scene sets game time against real time: the director slows the time scale, the spinner and
 * the heartbeat slow down with it, and the coin's tween does not. The saved progress is loaded
 * before the scene is built and written back after the run, and that save decides the exit code.
 */
#include "app/EngineShowcase.h"

#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "game/Game/GameSaveData.h"
#include "zandortools/Chronos/Chronos.h"
#include "zandortools/Core/AppInfo/AppVersion.h"
#include "zandortools/Core/Startup/ContentDirectory.h"
#include "zandortools/Core/Startup/StartupScans.h"

namespace App {

namespace {

// Prints both clocks, so the lines show game time falling behind real time once the scale drops.
void Report(const std::string& what) {
    std::printf("  [%6.2fs game %6.2fs real] %s\n", Engine::Time::GameTime(),
                Engine::Time::UnscaledTime(), what.c_str());
}

// Turns its object at a steady rate of game time.
class Spinner : public Engine::Component {
public:
    float degreesPerSecond = 75.0f;

protected:
    void Update() override {
        // DeltaTime is game time, so at time scale 0.1 the 75 degrees per second become 7.5 per
        // real second.
        GetTransform().Rotate({0.0f, degreesPerSecond * Engine::Time::DeltaTime(), 0.0f});
    }
};

// Beats once a second of game time, from a routine, so slow motion shows in its rhythm.
class Heartbeat : public Engine::Component {
public:
    int beats = 0;

protected:
    void Start() override { StartRoutine(Beat()); }

private:
    Engine::Routine Beat() {
        // The loop has no end of its own; the wait inside it hands control back to the engine on
        // each pass, and without it the frame would never finish.
        for (;;) {
            co_await Engine::WaitForSeconds{1.0f};
            ++beats;
            Report("heartbeat " + std::to_string(beats));
        }
    }
};

// Plays the knock-out moment: slow motion, then the time scale eased back on real time.
class SlowMotionDirector : public Engine::Component {
protected:
    void Start() override { StartRoutine(Direct()); }

private:
    Engine::Routine Direct() {
        // Game time, which still runs level with real time here because the scale has not been
        // lowered yet.
        co_await Engine::WaitForSeconds{1.5f};
        ZandorTools::Chronos::Chronos::SetTimescale(0.1f);
        Report("knock-out: time scale 0.1, physics step " +
               std::to_string(Engine::Time::FixedDeltaTime()) + " s");
        // Waits on real time: at scale 0.1, one second of game time would last ten real seconds.
        // The slow stretch thus runs from about 1.5 s to 2.5 s of real time, and the ease back
        // ends near 3.5 s.
        co_await Engine::WaitForSecondsRealtime{1.0f};
        ZandorTools::Chronos::Chronos::DOTimescale(1.0f, 1.0f, Engine::Ease::InOutQuad)
            .OnComplete([] { Report("time scale back to 1"); });
        Report("easing the time scale back over 1 s of real time");
    }
};

}  // namespace

int RunEngineShowcase(const AppOptions& options) {
    if (!options.dataDir.empty()) {
        Engine::DataDirectory::Set(options.dataDir);
    }
    if (!options.contentDir.empty()) {
        ZandorTools::Core::Startup::ContentDirectory(options.contentDir);
    }
    // No clock is set here, so the Application runs on its default one.
    Engine::ApplicationSettings settings;
    settings.randomSeed = options.seed;
    Engine::Application app(std::move(settings));
    ZandorTools::Core::Startup::InstallStartupScans();
    app.Boot();

    std::printf("Engine showcase, headless on the manual clock (60 frames per second)\n");
    if (auto* version = ZandorTools::Core::AppInfo::AppVersion::Instance(); version != nullptr) {
        std::printf("  version %s\n", version->VersionText().c_str());
    }
    std::printf("  data directory %s\n", Engine::DataDirectory::Path().c_str());

    // Read, raised by one and written back before the scene runs: a stored 4 prints as launch 5.
    const int launches = Engine::KeyValueStore::GetInt("ShowcaseLaunches") + 1;
    Engine::KeyValueStore::SetInt("ShowcaseLaunches", launches);
    std::printf("  launch number %d (kept in %s)\n", launches,
                Engine::KeyValueStore::FilePath().c_str());

    auto progress = Game::GameSaveData::Create("GameSave");
    // The result only picks the word printed below; a run without a save goes on with the fresh
    // record.
    const bool hadSave = progress.Load();
    std::printf("  progress: %s, level %d, %d coins\n", hadSave ? "loaded" : "fresh",
                progress.level + 1, progress.currency);

    // The spinner, the heart and the crate are read again after RunFor through these references,
    // so nothing in the scene may destroy them during the run.
    Engine::SceneObject& spinner = Engine::SceneObject::Create("Spinner");
    spinner.AddComponent<Spinner>();
    auto& heart = Engine::SceneObject::Create("Heart").AddComponent<Heartbeat>();
    Engine::SceneObject::Create("Director").AddComponent<SlowMotionDirector>();

    // A crate bobbing on a yoyo tween, and a coin that flies in on real time.
    Engine::SceneObject& crate = Engine::SceneObject::Create("Crate");
    // Half a second each way, and -1 repeats without end, so the height printed after the run is a
    // moment of the swing and not a final value.
    Engine::Tweens::DOMoveY(crate.GetTransform(), 2.0f, 0.5f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    Engine::SceneObject& coin = Engine::SceneObject::Create("Coin");
    coin.GetTransform().Position({-3.0f, 0.0f, 0.0f});
    Engine::Tweens::DOMove(coin.GetTransform(), {0.0f, 1.0f, 0.0f}, 2.0f)
        .SetEase(Engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([] { Report("coin arrived (a real-time tween)"); });

    // Drawn before the run, so the number follows from the seed and the draws made up to here, not
    // from what happens in the frames.
    const int randomPick = Engine::Random::Range(0, 100);
    app.RunFor(5.0);

    std::printf("Ran %llu frames: %.2f s of game time in %.2f s of real time\n",
                static_cast<unsigned long long>(Engine::Time::FrameCount()),
                Engine::Time::GameTime(), Engine::Time::UnscaledTime());
    std::printf("Spinner yaw %.1f degrees, crate height %.2f, %d heartbeats, seeded pick %d\n",
                static_cast<double>(spinner.GetTransform().EulerAngles().y),
                static_cast<double>(crate.GetTransform().Position().y), heart.beats, randomPick);

    // One coin per showcase run, so the next launch can show that the save was kept: 7 coins
    // loaded now means 8 loaded then. A failed save still quits the engine in order, but returns
    // 1.
    progress.currency += 1;
    const bool saved = progress.Save();
    std::printf("Progress %s (%d coins)\n", saved ? "saved" : "NOT saved", progress.currency);
    app.Quit();
    return saved ? 0 : 1;
}

}  // namespace App
