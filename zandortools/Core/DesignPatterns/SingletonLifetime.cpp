#include "zandortools/Core/DesignPatterns/SingletonLifetime.h"

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"

namespace ZandorTools::Core::DesignPatterns {

namespace {

bool g_tearingDown = false;

// Systems are shut down first when an Application is destroyed, before any object goes: the
// earliest moment the toolkit can learn that the run is ending without an explicit Quit.
class TeardownWatch final : public Engine::EngineSystem {
public:
    void Shutdown() override { g_tearingDown = true; }
};

void HookReset() {
    static const bool hooked = [] {
        Engine::Application::RegisterStaticReset([] { g_tearingDown = false; });
        return true;
    }();
    (void)hooked;
}

}  // namespace

bool SingletonLifetime::CreationAllowed() {
    Engine::Application* app = Engine::Application::CurrentOrNull();
    return app != nullptr && !app->IsQuitting() && !g_tearingDown;
}

void SingletonLifetime::Watch() {
    Engine::Application* app = Engine::Application::CurrentOrNull();
    if (app == nullptr || g_tearingDown) {
        return;
    }
    HookReset();
    app->GetSystem<TeardownWatch>();
}

}  // namespace ZandorTools::Core::DesignPatterns
