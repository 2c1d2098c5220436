#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "content/scene/AnimationContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "tests/content/scene/GameSceneTestFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::LogLevel;

// A content folder's controller that cannot animate the fighters, and what the load's error
// line must name about it.
struct UnusableController {
    const char* name;
    const char* text;  // the controller file's bytes; null: no controller file
    const char* named;
};

void PrintTo(const UnusableController& c, std::ostream* out) {
    *out << c.name;
}

const UnusableController kUnusable[] = {
    {"NoLayers", R"({"name": "Fighter", "parameters": [], "layers": []})",
     "Animations: Fighter.controller.json: controller 'Fighter' has no layers (field "
     "\"layers\" missing or empty)"},
    {"NoLayersMember", R"({"name": "Fighter"})",
     "Animations: Fighter.controller.json: controller 'Fighter' has no layers (field "
     "\"layers\" missing or empty)"},
    {"FirstLayerWithoutStates", R"({"name": "Fighter", "layers": [{"name": "Base"}]})",
     "Animations: Fighter.controller.json: controller 'Fighter' has no states in its first layer "
     "'Base' (field \"layers[0].states\" missing or empty)"},
    {"NotJson", "{\"name\": \"Fighter\", \"layers\": [",
     "Animations: Fighter.controller.json is not a controller"},
    {"Missing", nullptr, "Animations: cannot read "},
};

// The shipped content with its fighters' controller replaced.
void CopyContentWith(const std::filesystem::path& folder, const UnusableController& c) {
    std::filesystem::copy(FIGHTER_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path controller = folder / "animations" / "Fighter.controller.json";
    if (c.text == nullptr) {
        std::filesystem::remove(controller);
    } else {
        TestSupport::TempDir::WriteFile(controller, c.text);
    }
}

class UnusableControllerFightTest : public GameSceneTesting::GameSceneTest,
                                    public ::testing::WithParamInterface<UnusableController> {
protected:
    TestSupport::TempDir contentCopy{"unusable-controller"};
};

// Blows land only through the attacks' animations: with the content's controller unusable the
// fighters play the built-in one, so the tutorial fight ends with the opponent knocked out
// instead of running until the watchdog gives up.
TEST_P(UnusableControllerFightTest, TheFightStillEndsWithAKnockOut) {
    const UnusableController& c = GetParam();
    const std::filesystem::path folder = contentCopy / "content";
    CopyContentWith(folder, c);
    {
        Engine::LogCapture log;
        content = Content::GameContent::Load(folder);
        size_t named = 0;
        for (const std::string& line : log.Messages(LogLevel::Error)) {
            if (line.rfind(c.named, 0) == 0) {
                ++named;
                EXPECT_NE(line.find("; the fighters play the built-in controller over the "),
                          std::string::npos)
                    << line;
            }
        }
        EXPECT_EQ(named, 1U) << ::testing::PrintToString(log.Messages());
    }
    ASSERT_NE(content->parts.controller, nullptr);
    app.Scenes().LoadScene(Content::GameSceneBuilder::Register(*content));
    EnterFight();  // the tutorial: the fight starts with the first tap
    bool started = false;
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (++frame % 20 == 0) {
                Input().Attack(0);
            }
            started = started || Game().Running();
            return started && !Game().Running();
        },
        120.0))
        << "the fight did not end";
    EXPECT_GT(Input().playerFighter->hp, 0.0f);
    EXPECT_LE(Input().enemyFighter->hp, 0.0f);
    EXPECT_EQ(Game().PlayerLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableControllerFightTest, ::testing::ValuesIn(kUnusable),
                         [](const ::testing::TestParamInfo<UnusableController>& each) {
                             return std::string(each.param.name);
                         });

// Without a single clip there is nothing to play: the fighters stand in their rest pose, and
// the line says so.
TEST(AnimationContentLoaderTest, AFolderWithoutClipsGivesNoControllerAndALineSayingWhy) {
    TestSupport::TempDir folder("no-clips");
    TestSupport::TempDir::WriteFile(folder / "Fighter.controller.json", R"({"layers": []})");
    Engine::AssetRegistry registry;
    Engine::LogCapture log;
    EXPECT_EQ(Content::AnimationContentLoader::Load(folder.Path(), registry), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animations: Fighter.controller.json: controller 'Fighter.controller."
                             "json' has no layers (field \"layers\" missing or empty), and no "
                             "clip loaded; the fighters stand still"))
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
