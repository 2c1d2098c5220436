#include "engine/platform/Platform.h"

#include "engine/core/Application.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopStoreReview.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/ScriptedStoreReview.h"

namespace Engine {

namespace {

struct Services {
    std::unique_ptr<IDeviceInfo> device;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IAnalyticsClient> analytics;
    std::unique_ptr<IStoreReview> storeReview;
};

Services& State() {
    static Services services;
    // Registered on first use: the library may be linked into programs that never ask.
    static const bool registered = [] {
        // The rumble hook registers its own reset on first use. Reset() touches it, so make that
        // first use happen now: registering from inside the Application's reset loop would grow
        // the list that loop walks.
        (void)DesktopHaptics::HasRumbleHook();
        Application::RegisterStaticReset([] { Platform::Reset(); });
        return true;
    }();
    (void)registered;
    return services;
}

// Fills an empty slot with its default on first use.
template <class Default, class Interface>
Interface& Slot(std::unique_ptr<Interface>& slot) {
    if (!slot) {
        slot = std::make_unique<Default>();
    }
    return *slot;
}

// Destroys the old service only after the slot holds the new one, so code run by the old
// service's destructor never sees a half-replaced slot.
template <class Interface>
void Replace(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
    std::unique_ptr<Interface> old = std::move(slot);
    slot = std::move(service);
    old.reset();
}

}  // namespace

IDeviceInfo& Platform::Device() {
    return Slot<DesktopDeviceInfo>(State().device);
}

IHaptics& Platform::Haptics() {
    return Slot<DesktopHaptics>(State().haptics);
}

IAnalyticsClient& Platform::Analytics() {
    return Slot<RecordingAnalyticsClient>(State().analytics);
}

IStoreReview& Platform::StoreReview() {
    return Slot<ScriptedStoreReview>(State().storeReview);
}

void Platform::Set(std::unique_ptr<IDeviceInfo> device) {
    Replace(State().device, std::move(device));
}

void Platform::Set(std::unique_ptr<IHaptics> haptics) {
    Replace(State().haptics, std::move(haptics));
}

void Platform::Set(std::unique_ptr<IAnalyticsClient> analytics) {
    Replace(State().analytics, std::move(analytics));
}

void Platform::Set(std::unique_ptr<IStoreReview> storeReview) {
    Replace(State().storeReview, std::move(storeReview));
}

void Platform::InstallDesktop(const DesktopPlatformSettings& settings) {
    Install<DesktopDeviceInfo>(settings.device);
    Install<DesktopHaptics>();
    Install<DesktopAnalyticsClient>(settings.analytics);
    Install<DesktopStoreReview>();
}

void Platform::Reset() {
    Services& services = State();
    Replace(services.device, {});
    Replace(services.haptics, {});
    Replace(services.analytics, {});
    Replace(services.storeReview, {});
    DesktopHaptics::SetRumbleHook(nullptr);
}

}  // namespace Engine
