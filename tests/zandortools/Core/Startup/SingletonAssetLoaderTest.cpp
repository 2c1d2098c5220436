/*
 * Loads a small singleton asset, Arena, from JSON text written to a scratch content folder and
 * checks what comes back, what gets registered and what is logged. The fixture redirects the
 * global content directory to that folder for the length of a test and puts the old one back
 * afterwards. A load needs a live Application, which holds the asset registry, so the tests create
 * one themselves or leave it out on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"
#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"
#include "zandortools/Core/Startup/ContentDirectory.h"
#include "zandortools/Core/Startup/SingletonAssetLoader.h"

namespace {

namespace DesignPatterns = ZandorTools::Core::DesignPatterns;
namespace Startup = ZandorTools::Core::Startup;
using Engine::LogLevel;

// The file name comes from an intermediate base.
template <class T>
class ArenaSettings : public DesignPatterns::SingletonAsset<T> {
public:
    // The loader takes the file name from here: "Arena" leads to resources/Arena.json, and it is
    // also the name the asset is registered under.
    static constexpr DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{"Arena"};
};

// Has no attribute of its own and inherits it through ArenaSettings, so loading it shows that the
// lookup reaches past the class itself.
class Arena : public ArenaSettings<Arena> {
public:
    int rounds = 3;
    std::string title = "default";

    // The visitor receives a key and a reference for both members; the keys are the JSON member
    // names used in the rows below. A member not visited here would not be read from the file.
    template <class V>
    void VisitFields(V& v) {
        v("rounds", rounds);
        v("title", title);
    }
};

// Checked at compile time, so an attribute that stops being found through the base breaks the
// build and not just a test.
static_assert(DesignPatterns::HasSingletonAssetAttribute<Arena>);
static_assert(Arena::singletonAssetAttribute.Filename() == "Arena");

class SingletonAssetLoaderTest : public ::testing::Test {
protected:
    // The old directory is read in the initializer list, before the body replaces it; the other
    // way round, the destructor would restore the scratch folder.
    SingletonAssetLoaderTest() : previous(Startup::ContentDirectory()) {
        std::filesystem::create_directories(content / "resources");
        Startup::ContentDirectory(content.Path());
    }
    // Runs before the members are destroyed, so the global directory stops pointing at the scratch
    // folder while that folder still exists.
    ~SingletonAssetLoaderTest() override { Startup::ContentDirectory(previous); }

    std::string Path() const { return (content / "resources" / "Arena.json").string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // load that follows.
    void Write(const std::string& text) const { std::ofstream(Path()) << text; }

    TestSupport::TempDir content{"asset-loader"};
    std::filesystem::path previous;
};

// Each row runs in an Application of its own: an instance lives as long as its Application.
TEST_F(SingletonAssetLoaderTest, ReadsWhatItCanAndRefusesWhatIsNotAnObject) {
    struct Row {
        const char* label;
        const char* text;  // null: no file
        bool loads;
        int rounds;
        std::string title;
        LogLevel level;
        std::string line;  // empty: only the count of lines at `level` is checked
    };
    const std::string path = Path();
    const Row rows[] = {
        {"complete", R"({"rounds": 5, "title": "Final"})", true, 5, "Final", LogLevel::Warning, ""},
        {"members left out keep their defaults", R"({"title": "Short"})", true, 3, "Short",
         LogLevel::Warning, ""},
        {"unknown members are ignored", R"({"turbo": true, "rounds": 1})", true, 1, "default",
         LogLevel::Warning, ""},
        {"a member of the wrong type keeps its default", R"({"rounds": "five", "title": "T"})",
         true, 3, "T", LogLevel::Warning, ""},
        {"missing file", nullptr, false, 0, "", LogLevel::Warning,
         "Singleton asset file not found: " + path},
        {"not JSON", "{rounds", false, 0, "", LogLevel::Error, ""},
        {"not an object", "[1, 2]", false, 0, "", LogLevel::Error,
         "Singleton asset file " + path + " is not valid: the top level is not a JSON object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Clears the file left by the row before, otherwise the "missing file" row would find the
        // text of the wrong-type row. Removing a file that is not there is no error.
        std::filesystem::remove(path);
        if (row.text != nullptr) {
            Write(row.text);
        }
        Engine::Application app;
        Engine::LogCapture log;
        Arena* loaded = Startup::SingletonAssetLoader::Load<Arena>();
        // Holds for failed rows too: there loaded is null, and so must be both the instance and
        // the registry entry.
        EXPECT_EQ(Arena::Instance(), loaded);
        EXPECT_EQ(app.Assets().Find<Arena>("Arena"), loaded);
        if (!row.loads) {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_EQ(log.Entries().size(), 1u) << ::testing::PrintToString(log.Messages());
        } else {
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->rounds, row.rounds);
            EXPECT_EQ(loaded->title, row.title);
            // Only errors are ruled out here, because the row with a wrong member type still loads
            // but logs a warning.
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
            // Loading again hands back the registered asset.
            EXPECT_EQ(Startup::SingletonAssetLoader::Load<Arena>(), loaded);
            EXPECT_EQ(app.Assets().Count(), 1u);
        }
        // The "not JSON" row gives no line, so the wording of the parser's message stays open.
        if (!row.line.empty()) {
            EXPECT_EQ(log.Messages(row.level), std::vector<std::string>{row.line});
        }
    }
    // An instance does not outlive its Application.
    EXPECT_EQ(Arena::Instance(), nullptr);
}

TEST_F(SingletonAssetLoaderTest, WrongMemberTypeIsNamedInOneWarning) {
    Write(R"({"rounds": "five"})");
    Engine::Application app;
    Engine::LogCapture log;
    ASSERT_NE(Startup::SingletonAssetLoader::Load<Arena>(), nullptr);
    // A fatal assertion, since the next line indexes the first warning.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("rounds"), std::string::npos);
}

TEST_F(SingletonAssetLoaderTest, WithoutAnApplicationNothingLoads) {
    // The file is valid, so the null result below can only come from there being no Application.
    Write(R"({"rounds": 5})");
    EXPECT_EQ(Startup::SingletonAssetLoader::Load<Arena>(), nullptr);
    EXPECT_EQ(Arena::Instance(), nullptr);
}

}  // namespace
