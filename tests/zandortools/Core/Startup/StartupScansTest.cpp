/*
 * Boots an Application with the start-up scans installed and checks which singletons exist
 * afterwards. One scan puts auto-initialised classes on persistent objects of their own; the other
 * loads singleton assets from JSON in the resources folder, from which AppVersion builds its text.
 * Resource files and extra registrations have to be in place before Boot, which does the work once
 * per Application. The content directory and the two registries are global, so the fixture
 * restores them after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "zandortools/Core/AppInfo/AppVersion.h"
#include "zandortools/Core/AppInfo/BuildSetting.h"
#include "zandortools/Core/AppInfo/Device.h"
#include "zandortools/Core/AppInfo/ScriptingSymbolManaged.h"
#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "zandortools/Core/DesignPatterns/StateMachineUpdater.h"
#include "zandortools/Core/Startup/ContentDirectory.h"
#include "zandortools/Core/Startup/SingletonAssetLoader.h"
#include "zandortools/Core/Startup/SingletonAssetRegistry.h"
#include "zandortools/Core/Startup/SingletonAutoInitializeRegistry.h"
#include "zandortools/Core/Startup/StartupScans.h"

namespace StartupTypes {

// A module's own start-up classes, registered by the tests that need them.
class Playtime : public ZandorTools::Core::DesignPatterns::SingletonAutoInitialize<Playtime> {};

// Stands for an asset that another module supplies. It is not loaded unless a test registers it,
// and its default speed of 3 differs from the 9 in the test's file, so a value that was really
// read can be told apart.
class Tuning : public ZandorTools::Core::DesignPatterns::SingletonAsset<Tuning> {
public:
    static constexpr ZandorTools::Core::DesignPatterns::SingletonAssetAttribute
        singletonAssetAttribute{"Tuning"};
    int speed = 3;

    template <class V>
    void VisitFields(V& v) {
        v("speed", speed);
    }
};

}  // namespace StartupTypes

namespace {

namespace AppInfo = ZandorTools::Core::AppInfo;
namespace Startup = ZandorTools::Core::Startup;
using Engine::LogLevel;
using ZandorTools::Core::DesignPatterns::StateMachineUpdater;

class StartupScansTest : public Testing::EngineTest {
protected:
    // Redirects the content directory and installs the scans but does not boot, which leaves the
    // test free to write files and register classes first.
    StartupScansTest() : previousContent(Startup::ContentDirectory()) {
        std::filesystem::create_directories(content / "resources");
        Startup::ContentDirectory(content.Path());
        Startup::InstallStartupScans();
    }
    // Unregisters both classes even after tests that never added them. Left registered, Playtime
    // would add a fourth root to a later test's boot and break the count of three.
    ~StartupScansTest() override {
        Startup::ContentDirectory(previousContent);
        Startup::SingletonAutoInitializeRegistry::Unregister<StartupTypes::Playtime>();
        Startup::SingletonAssetRegistry::Unregister<StartupTypes::Tuning>();
    }

    void WriteResource(const std::string& name, const std::string& text) {
        std::ofstream(content / "resources" / (name + ".json")) << text;
    }
    std::string ResourcePath(const std::string& name) {
        return (content / "resources" / (name + ".json")).string();
    }
    // Lists the roots of the persistent scene in the order the scene holds them; the tests compare
    // that order, not just the set of names.
    std::vector<std::string> PersistentRootNames() {
        std::vector<std::string> names;
        for (Engine::SceneObject* root : app.Scenes().DontDestroyOnLoadScene().RootObjects()) {
            names.push_back(root->Name());
        }
        return names;
    }

    TestSupport::TempDir content{"startup-content"};
    std::filesystem::path previousContent;
};

TEST_F(StartupScansTest, BootCreatesEachAutoInitialisedClassOnItsOwnSurvivingObject) {
    // Both core asset files are supplied, and the version text checked further down comes from
    // this one.
    WriteResource("BuildHelpersSetting", R"({"version": "1.2.0", "buildNumber": 7})");
    WriteResource("ScriptingSymbolManaged", R"({"symbols": []})");
    app.Boot();

    EXPECT_EQ(PersistentRootNames(),
              (std::vector<std::string>{"ZandorTools.Core.AppInfo.AppVersion",
                                        "ZandorTools.Core.AppInfo.Device",
                                        "ZandorTools.Core.DesignPatterns.StateMachineUpdater"}));
    // Bound by reference to the scene's own list. The indexes follow the order of names checked
    // above, and the size is asserted before any of them is used.
    const auto& roots = app.Scenes().DontDestroyOnLoadScene().RootObjects();
    ASSERT_EQ(roots.size(), 3u);
    // Ties the instance to the component on its own root, so a second copy elsewhere or an
    // instance without a scene object would fail.
    EXPECT_EQ(roots[0]->GetComponent<AppInfo::AppVersion>(), AppInfo::AppVersion::Instance());
    EXPECT_EQ(roots[1]->GetComponent<AppInfo::Device>(), AppInfo::Device::Instance());
    EXPECT_EQ(roots[2]->GetComponent<StateMachineUpdater>(), StateMachineUpdater::Instance());
    EXPECT_NE(StateMachineUpdater::Instance(), nullptr);
    // The stand-in scene that held the objects before they moved is gone again.
    EXPECT_TRUE(app.Scenes().LoadedScenes().empty());
    EXPECT_EQ(app.Scenes().ActiveScene(), nullptr);

    // The version comes first and the build number follows in brackets: "1.2.0" and 7 give "1.2.0
    // (7)".
    EXPECT_EQ(AppInfo::AppVersion::Instance()->VersionText(), "1.2.0 (7)");

    app.Boot();  // once per Application
    EXPECT_EQ(app.Scenes().DontDestroyOnLoadScene().RootCount(), 3u);
}

TEST_F(StartupScansTest, OtherModulesAddTheirClassesAfterCoresInRegistrationOrder) {
    // The registrations come before Boot, because that is when the lists are walked.
    Startup::SingletonAutoInitializeRegistry::Register<StartupTypes::Playtime>();
    Startup::SingletonAutoInitializeRegistry::Register<AppInfo::Device>();  // already listed
    Startup::SingletonAssetRegistry::Register<StartupTypes::Tuning>();
    WriteResource("Tuning", R"({"speed": 9})");
    Engine::LogCapture log;
    app.Boot();
    ASSERT_NE(StartupTypes::Tuning::Instance(), nullptr);
    EXPECT_EQ(StartupTypes::Tuning::Instance()->speed, 9);
    const std::vector<std::string> names = PersistentRootNames();
    // Three core classes plus Playtime make four; if the repeated registration of Device counted,
    // there would be five.
    ASSERT_EQ(names.size(), 4u);
    // Device keeps its core place at index 1 in spite of being registered again after Playtime.
    EXPECT_EQ(names[1], "ZandorTools.Core.AppInfo.Device");
    EXPECT_EQ(names[3], "StartupTypes.Playtime");
    ASSERT_NE(StartupTypes::Playtime::Instance(), nullptr);
    // Compares addresses: the object that owns the instance is the fourth persistent root itself.
    EXPECT_EQ(&StartupTypes::Playtime::Instance()->Owner(),
              app.Scenes().DontDestroyOnLoadScene().RootObjects()[3]);
}

TEST_F(StartupScansTest, BootLoadsTheSingletonAssetsFromTheResourcesFolder) {
    WriteResource("BuildHelpersSetting",
                  R"({"buildPlatform": 0, "buildType": 3, "version": "2.3.4", "buildNumber": 42})");
    WriteResource("ScriptingSymbolManaged", R"({"symbols": ["NO_ADS", "CHEATS"]})");
    app.Boot();

    const AppInfo::BuildSetting* build = AppInfo::BuildSetting::Instance();
    ASSERT_NE(build, nullptr);
    // The file stores enums as numbers: buildPlatform 0 reads back as Android and buildType 3 as
    // Launch.
    EXPECT_EQ(build->BuildPlatform(), AppInfo::BuildPlatforms::Android);
    EXPECT_EQ(build->BuildType(), AppInfo::BuildTypes::Launch);
    EXPECT_EQ(build->Version(), "2.3.4");
    EXPECT_EQ(build->BuildNumber(), 42);
    EXPECT_EQ(build->Name(), "BuildHelpersSetting");
    // The registry and Instance() must hand out the same object, found under the file name without
    // its extension.
    EXPECT_EQ(app.Assets().Find<AppInfo::BuildSetting>("BuildHelpersSetting"), build);

    const AppInfo::ScriptingSymbolManaged* symbols = AppInfo::ScriptingSymbolManaged::Instance();
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->Symbols(), (std::vector<std::string>{"NO_ADS", "CHEATS"}));
    EXPECT_TRUE(symbols->HasSymbol("CHEATS"));
    // Symbols are matched with case, so "cheats" does not find "CHEATS".
    EXPECT_FALSE(symbols->HasSymbol("cheats"));

    EXPECT_EQ(AppInfo::AppVersion::Instance()->VersionText(), "2.3.4 (42)");
}

TEST_F(StartupScansTest, MissingFileLeavesTheAssetUnregisteredWithAWarning) {
    // Only one of the two core files is written, so the boot has to get past a missing asset and
    // still load the other.
    WriteResource("ScriptingSymbolManaged", R"({"symbols": ["A"]})");
    Engine::LogCapture log;
    app.Boot();
    EXPECT_EQ(AppInfo::BuildSetting::Instance(), nullptr);
    EXPECT_EQ(app.Assets().Find<AppInfo::BuildSetting>("BuildHelpersSetting"), nullptr);
    // The whole list is compared, so exactly one warning is allowed and it has to name the full
    // path.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Singleton asset file not found: " +
                                        ResourcePath("BuildHelpersSetting")}));
    EXPECT_NE(AppInfo::ScriptingSymbolManaged::Instance(), nullptr);  // the other one loads
    // Without build settings the version reports the defaults.
    EXPECT_EQ(AppInfo::AppVersion::Instance()->VersionText(), "0.0.0 (0)");
}

TEST_F(StartupScansTest, TheRepositorysOwnResourcesLoad) {
    // This file sits in tests/zandortools/Core/Startup/; the content folder is at the root.
    const std::filesystem::path repository = std::filesystem::path(__FILE__)
                                                 .parent_path()
                                                 .parent_path()
                                                 .parent_path()
                                                 .parent_path()
                                                 .parent_path();
    // Replaces the scratch folder set by the constructor. The five parent steps above go from the
    // source file to Startup, Core, zandortools, tests and then the root. The fixture's destructor
    // still restores the directory that was set before the test.
    Startup::ContentDirectory(repository / "content");
    Engine::LogCapture log;
    app.Boot();
    // Any log entry fails the test, whatever its level, so a missing file or a member of the wrong
    // type in the checked-in resources shows up here.
    EXPECT_TRUE(log.Entries().empty()) << ::testing::PrintToString(log.Messages());
    ASSERT_NE(AppInfo::BuildSetting::Instance(), nullptr);
    ASSERT_NE(AppInfo::ScriptingSymbolManaged::Instance(), nullptr);
    // Pinned to the values in the repository's own resource file; a change of version, build
    // number or build type there has to be repeated here.
    EXPECT_EQ(AppInfo::AppVersion::Instance()->VersionText(), "0.1.0 (1)");
    EXPECT_EQ(AppInfo::BuildSetting::Instance()->BuildType(), AppInfo::BuildTypes::Development);
}

TEST_F(StartupScansTest, ContentDirectoryFallsBackToItsDefaultWhenCleared) {
    EXPECT_EQ(Startup::ContentDirectory(), content.Path());
    EXPECT_EQ(Startup::ResourcesDirectory(), content.Path() / "resources");
    // An empty path means "use the default", so the getter afterwards returns some other,
    // non-empty directory and not the empty path it was given.
    Startup::ContentDirectory("");
    EXPECT_NE(Startup::ContentDirectory(), content.Path());
    EXPECT_FALSE(Startup::ContentDirectory().empty());
}

}  // namespace
