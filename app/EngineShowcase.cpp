#include "app/EngineShowcase.h"

#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

namespace App {

namespace {

// Turns its object at a steady rate of game time.
class Spinner : public Engine::Component {
public:
    float degreesPerSecond = 75.0f;

protected:
    void Update() override {
        GetTransform().Rotate({0.0f, degreesPerSecond * Engine::Time::DeltaTime(), 0.0f});
    }
};

// Reports once a second of game time, from a routine.
class Heartbeat : public Engine::Component {
public:
    int beats = 0;

protected:
    void Start() override { StartRoutine(Beat()); }

private:
    Engine::Routine Beat() {
        for (;;) {
            co_await Engine::WaitForSeconds{1.0f};
            ++beats;
            std::printf("  t=%5.2fs game, %5.2fs real: heartbeat %d\n", Engine::Time::GameTime(),
                        Engine::Time::UnscaledTime(), beats);
        }
    }
};

}  // namespace

int RunEngineShowcase(const AppOptions& options) {
    Engine::ApplicationSettings settings;
    settings.randomSeed = options.seed;
    Engine::Application app(std::move(settings));
    app.Boot();

    std::printf("Engine showcase (headless, manual clock at 60 frames per second)\n");
    Engine::SceneObject& spinner = Engine::SceneObject::Create("Spinner");
    spinner.AddComponent<Spinner>();
    auto& heart = Engine::SceneObject::Create("Heart").AddComponent<Heartbeat>();

    app.RunFor(4.0);

    std::printf("Ran %llu frames: %.2f s of game time, %.2f s of real time\n",
                static_cast<unsigned long long>(Engine::Time::FrameCount()),
                Engine::Time::GameTime(), Engine::Time::UnscaledTime());
    std::printf("Spinner yaw %.1f degrees; %d heartbeats\n",
                static_cast<double>(spinner.GetTransform().EulerAngles().y), heart.beats);
    app.Quit();
    return 0;
}

}  // namespace App
