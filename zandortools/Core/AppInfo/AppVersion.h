#pragma once

#include <string>

#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"

namespace ZandorTools::Core::AppInfo {

// The running build's version for display, created before the first scene (auto-initialised).
// Reads the BuildSetting asset on every call, so it is right whichever start-up scan ran first;
// without that asset it reports the record's defaults ("0.0.0", build 0).
class AppVersion : public DesignPatterns::SingletonAutoInitialize<AppVersion> {
public:
    static constexpr int ExecutionOrder = -1100;

    // e.g. "0.1.0".
    std::string Version() const;
    int BuildNumber() const;
    // Version and build number as shown to players: "0.1.0 (1)".
    std::string VersionText() const;
};

}  // namespace ZandorTools::Core::AppInfo
