#pragma once

#include <cstdint>
#include <string>

#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"

namespace ZandorTools::Core::AppInfo {

enum class BuildPlatforms : std::int32_t {
    Android = 0,
    iOS = 1,
    Desktop = 2,
};

// The release channel a build is made for; it tunes logging and ads.
enum class BuildTypes : std::int32_t {
    Development = 0,
    UA = 1,
    SoftLaunch = 2,
    Launch = 3,
};

// The build's identity, loaded at start from the resources file "BuildHelpersSetting.json".
// Stored as a record (enums as their integer values); a value outside an enum is kept as read.
class BuildSetting : public DesignPatterns::SingletonAsset<BuildSetting> {
public:
    static constexpr DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{
        "BuildHelpersSetting"};

    BuildPlatforms buildPlatform = BuildPlatforms::Desktop;
    BuildTypes buildType = BuildTypes::Development;
    // Marketing version, e.g. "0.1.0".
    std::string version = "0.0.0";
    // Grows by one with every build handed out.
    int buildNumber = 0;

    BuildPlatforms BuildPlatform() const { return buildPlatform; }
    BuildTypes BuildType() const { return buildType; }
    const std::string& Version() const { return version; }
    int BuildNumber() const { return buildNumber; }

    template <class V>
    void VisitFields(V& v) {
        v("buildPlatform", buildPlatform);
        v("buildType", buildType);
        v("version", version);
        v("buildNumber", buildNumber);
    }
};

}  // namespace ZandorTools::Core::AppInfo
