#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/platform/DesktopAnalyticsClient.h"
#include "engine/platform/DesktopDeviceInfo.h"
#include "engine/platform/IAnalyticsClient.h"
#include "engine/platform/IDeviceInfo.h"
#include "engine/platform/IHaptics.h"
#include "engine/platform/IStoreReview.h"

namespace Engine {

// Settings of the desktop services InstallDesktop() puts in place.
struct DesktopPlatformSettings {
    DeviceSettings device;
    DesktopAnalyticsSettings analytics;
};

// Where game code finds the platform services: the device, haptics, the analytics client and the
// store review service, one implementation of each at a time.
//
// Until something else is installed, each slot holds an implementation with no effect outside
// the process: DesktopDeviceInfo (it only reads Engine::Screen), DesktopHaptics (silent until
// the window installs a rumble hook), RecordingAnalyticsClient (events kept in memory, remote
// configuration never ready) and ScriptedStoreReview (every request succeeds). The app installs
// the desktop services with InstallDesktop() once its Application exists; a test installs the
// ones it wants to observe:
//
//     auto& analytics = Engine::Platform::Install<Engine::RecordingAnalyticsClient>();
//
// Installing replaces (and destroys) the previous implementation of that slot; callbacks it had
// posted on itself are dropped. Do not replace a service from inside one of its own callbacks.
// Everything returns to the defaults when the Application is destroyed (the rumble hook too), so
// no test leaks services into the next. The references are valid until the slot is replaced or
// reset. Main thread only.
class Platform {
public:
    Platform() = delete;

    static IDeviceInfo& Device();
    static IHaptics& Haptics();
    static IAnalyticsClient& Analytics();
    static IStoreReview& StoreReview();

    // A null pointer puts the slot's default back.
    static void Set(std::unique_ptr<IDeviceInfo> device);
    static void Set(std::unique_ptr<IHaptics> haptics);
    static void Set(std::unique_ptr<IAnalyticsClient> analytics);
    static void Set(std::unique_ptr<IStoreReview> storeReview);

    // Makes a T from `args`, installs it in the slot of its interface and returns it.
    template <class T, class... Args>
    static T& Install(Args&&... args) {
        static_assert(std::is_base_of_v<IDeviceInfo, T> || std::is_base_of_v<IHaptics, T> ||
                          std::is_base_of_v<IAnalyticsClient, T> ||
                          std::is_base_of_v<IStoreReview, T>,
                      "T must implement one of the platform service interfaces");
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& installed = *service;
        Set(std::move(service));
        return installed;
    }

    // The desktop implementations of all four services.
    static void InstallDesktop(const DesktopPlatformSettings& settings = {});

    // Every slot back to its default.
    static void Reset();
};

}  // namespace Engine
