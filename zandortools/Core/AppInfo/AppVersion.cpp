/*
 * Reports the build's version from the loaded BuildSetting, or from a default-constructed one
 * while none is loaded.
 */
#include "zandortools/Core/AppInfo/AppVersion.h"

#include "zandortools/Core/AppInfo/BuildSetting.h"

namespace ZandorTools::Core::AppInfo {

namespace {
const BuildSetting& Settings() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const BuildSetting defaults;
    const BuildSetting* loaded = BuildSetting::Instance();
    return loaded != nullptr ? *loaded : defaults;
}
}  // namespace

std::string AppVersion::Version() const {
    return Settings().Version();
}

int AppVersion::BuildNumber() const {
    return Settings().BuildNumber();
}

std::string AppVersion::VersionText() const {
    const BuildSetting& settings = Settings();
    return settings.Version() + " (" + std::to_string(settings.BuildNumber()) + ")";
}

}  // namespace ZandorTools::Core::AppInfo
