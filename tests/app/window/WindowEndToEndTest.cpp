#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// Where the PNG decoder's pixels and the sidecar's screen points meet: the picture's rows run top
// first, the screen's y up from the bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    std::array<int, 3> At(int x, int screenY) const {
        x = std::clamp(x, 0, width - 1);
        const int row = std::clamp(height - 1 - screenY, 0, height - 1);
        const size_t at =
            (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

bool Load(const std::filesystem::path& path, Picture& picture) {
    int channels = 0;
    unsigned char* data =
        stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (data == nullptr) {
        return false;
    }
    picture.rgb.assign(
        data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    stbi_image_free(data);
    return true;
}

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// One run of the game in a virtual 1080 × 1920 display.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun LaunchFighter(const TestSupport::TempDir& directory, const std::string& name, int frame,
                      int seed) {
    const std::filesystem::path log = directory / (name + ".log");
    // The OpenGL driver and X keep some memory until the process ends; only this program's
    // leaks count.
    const std::string environment =
        std::string("LSAN_OPTIONS=suppressions=") + FIGHTER_LEAK_SUPPRESSIONS + " ";
    const std::string command =
        environment + "xvfb-run -a -s '-screen 0 1080x1920x24' '" + FIGHTER_EXECUTABLE +
        "' --seed " + std::to_string(seed) + " --frame " + std::to_string(frame) + " --data-dir '" +
        directory.Path().string() + "' --screenshot '" + (directory / (name + ".png")).string() +
        "' --screenshot-info '" + (directory / (name + ".json")).string() + "' > '" + log.string() +
        "' 2>&1";
    GameRun run;
    // xvfb-run picks a free display number, but another program may take it first: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.output = TestSupport::TempDir::ReadFile(log);
        if (run.output.find("Xvfb failed to start") == std::string::npos) {
            break;
        }
    }
    return run;
}

class WindowEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HaveXvfbRun()) {
            return;
        }
        directory_ = new TestSupport::TempDir("window");
        run_ = new GameRun(LaunchFighter(*directory_, "shot", kFrame, kSeed));
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
        delete directory_;
        directory_ = nullptr;
    }

    void SetUp() override {
        if (run_ == nullptr) {
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): no virtual display "
                            "to open the game's window in";
        }
        ASSERT_EQ(run_->exitCode, 0) << run_->output;
        ASSERT_TRUE(Load(*directory_ / "shot.png", picture)) << run_->output;
        info = nlohmann::json::parse(TestSupport::TempDir::ReadFile(*directory_ / "shot.json"));
    }

    // Pixels within `radius` of a screen point that pass `test`.
    template <class F>
    int CountAround(double x, double y, int radius, F&& test) const {
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                count +=
                    test(picture.At(static_cast<int>(x) + dx, static_cast<int>(y) + dy)) ? 1 : 0;
            }
        }
        return count;
    }
    const nlohmann::json& Widget(const std::string& name) const {
        for (const auto& widget : info["widgets"]) {
            if (widget["name"] == name) {
                return widget;
            }
        }
        ADD_FAILURE() << "no widget " << name;
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }

    static constexpr int kFrame = 150;
    static constexpr int kSeed = 7;
    static TestSupport::TempDir* directory_;
    static GameRun* run_;
    Picture picture;
    nlohmann::json info;
};

TestSupport::TempDir* WindowEndToEndTest::directory_ = nullptr;
GameRun* WindowEndToEndTest::run_ = nullptr;

TEST_F(WindowEndToEndTest, TheGameReportsItsFirstFrameAndWritesThePictureItShowed) {
    EXPECT_NE(run_->output.find("first frame after "), std::string::npos) << run_->output;
    EXPECT_NE(run_->output.find("screenshot of frame 150 written"), std::string::npos);
    EXPECT_EQ(info["frame"], kFrame);
    EXPECT_EQ(info["screen"]["width"].get<int>(), picture.width);
    EXPECT_EQ(info["screen"]["height"].get<int>(), picture.height);
    // Portrait, as the window opens.
    EXPECT_GT(picture.height, picture.width);
}

TEST_F(WindowEndToEndTest, ThePictureIsNotBlank) {
    std::set<int> colors;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3 * 7) {
        colors.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    }
    EXPECT_GT(colors.size(), 500u);
}

TEST_F(WindowEndToEndTest, EachFighterShowsItsShirtWhereItsTorsoIs) {
    ASSERT_EQ(info["fighters"].size(), 2u);
    for (const auto& fighter : info["fighters"]) {
        const std::string name = fighter["name"];
        const bool red = name == "Red";
        // The shirt's hue, whatever the light does to its brightness.
        auto shirt = [red](const std::array<int, 3>& c) {
            return red ? c[0] > c[1] + 60 && c[0] > c[2] + 60
                       : c[2] > c[0] + 60 && c[2] > c[1] + 30;
        };
        int bonesShowingShirt = 0;
        for (const char* bone : {"Spine", "Chest", "LeftUpperArm", "RightUpperArm"}) {
            const auto& point = fighter["bones"][bone];
            ASSERT_GT(point[2].get<double>(), 0.0) << name << " " << bone;
            const int hits = CountAround(point[0].get<double>(), point[1].get<double>(), 8, shirt);
            bonesShowingShirt += hits >= 6 ? 1 : 0;
        }
        EXPECT_GE(bonesShowingShirt, 3) << name;
        // And the other fighter's colour is not there.
        const auto& chest = fighter["bones"]["Chest"];
        auto other = [red](const std::array<int, 3>& c) {
            return red ? c[2] > c[0] + 60 && c[2] > c[1] + 30
                       : c[0] > c[1] + 60 && c[0] > c[2] + 60;
        };
        EXPECT_LT(CountAround(chest[0].get<double>(), chest[1].get<double>(), 4, other), 5);
    }
    // The player stands on the left.
    EXPECT_LT(info["fighters"][0]["bones"]["Chest"][0].get<double>(),
              info["fighters"][1]["bones"]["Chest"][0].get<double>());
}

TEST_F(WindowEndToEndTest, EveryAttackButtonIsDrawnInItsColourInsideItsRectangle) {
    for (int i = 1; i <= 4; ++i) {
        const auto& button = Widget("AttackButton" + std::to_string(i));
        ASSERT_TRUE(button.contains("rect"));
        const auto& rect = button["rect"];
        const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        EXPECT_GT(w, 40.0);
        const std::array<int, 3> expected = {
            static_cast<int>(button["color"][0].get<double>() * 255.0),
            static_cast<int>(button["color"][1].get<double>() * 255.0),
            static_cast<int>(button["color"][2].get<double>() * 255.0)};
        auto close = [&](const std::array<int, 3>& c) {
            return std::abs(c[0] - expected[0]) < 30 && std::abs(c[1] - expected[1]) < 30 &&
                   std::abs(c[2] - expected[2]) < 30;
        };
        // Between the round edge and the icon in the middle.
        EXPECT_GT(CountAround(x + 0.2 * w, y + 0.5 * h, 3, close), 30) << "button " << i;
        // And not outside it, on the left.
        EXPECT_LT(CountAround(x - 0.1 * w, y + 0.5 * h, 3, close), 5) << "button " << i;
    }
}

TEST_F(WindowEndToEndTest, TheLabelsShowTextInsideTheirRectangles) {
    for (const char* name : {"LevelLabel", "CjkLabel"}) {
        const auto& rect = Widget(name)["rect"];
        const int x0 = static_cast<int>(rect[0].get<double>());
        const int y0 = static_cast<int>(rect[1].get<double>());
        const int w = static_cast<int>(rect[2].get<double>());
        const int h = static_cast<int>(rect[3].get<double>());
        ASSERT_GT(w, 20) << name;
        ASSERT_GT(h, 10) << name;
        // The background is what the rectangle's edge shows (the text sits in its middle).
        std::array<long, 3> sum{};
        int edge = 0;
        for (int x = x0; x < x0 + w; ++x) {
            for (int y : {y0 + 1, y0 + h - 2}) {
                const auto c = picture.At(x, y);
                for (size_t k = 0; k < 3; ++k) {
                    sum[k] += c[k];
                }
                ++edge;
            }
        }
        const std::array<int, 3> background = {static_cast<int>(sum[0] / edge),
                                               static_cast<int>(sum[1] / edge),
                                               static_cast<int>(sum[2] / edge)};
        int text = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const auto c = picture.At(x, y);
                const int difference = std::abs(c[0] - background[0]) +
                                       std::abs(c[1] - background[1]) +
                                       std::abs(c[2] - background[2]);
                text += difference > 120 ? 1 : 0;
            }
        }
        EXPECT_GT(text, w * h / 50) << name << ": too few text pixels";
        EXPECT_LT(text, w * h * 2 / 3) << name << ": the whole rectangle differs";
        // Nothing of the text lies well outside its rectangle's row, above it.
    }
}

// The overview camera draws into a render texture, which the HUD shows as a raw image: both
// shirts must be seen there, from above.
TEST_F(WindowEndToEndTest, TheOverviewShowsWhatItsCameraRendered) {
    const auto& rect = Widget("Overview")["rect"];
    const int x0 = static_cast<int>(rect[0].get<double>());
    const int y0 = static_cast<int>(rect[1].get<double>());
    const int w = static_cast<int>(rect[2].get<double>());
    const int h = static_cast<int>(rect[3].get<double>());
    ASSERT_GT(w, 20);
    int red = 0;
    int blue = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const auto c = picture.At(x, y);
            red += c[0] > c[1] + 60 && c[0] > c[2] + 60 ? 1 : 0;
            blue += c[2] > c[0] + 60 && c[2] > c[1] + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 3);
    EXPECT_GT(blue, 3);
}

// A fixed seed and a fixed frame make a fixed picture: the run is deterministic end to end.
TEST_F(WindowEndToEndTest, TheSameSeedAndFrameDrawTheSamePicture) {
    const GameRun again = LaunchFighter(*directory_, "again", kFrame, kSeed);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(TestSupport::TempDir::ReadFile(*directory_ / "again.json"),
              TestSupport::TempDir::ReadFile(*directory_ / "shot.json"));
    Picture second;
    ASSERT_TRUE(Load(*directory_ / "again.png", second));
    EXPECT_TRUE(second.rgb == picture.rgb) << "the two pictures differ";
}

}  // namespace
