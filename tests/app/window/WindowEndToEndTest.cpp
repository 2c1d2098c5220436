#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

using nlohmann::json;
using Rgb = std::array<double, 3>;

// Where the PNG decoder's pixels and the sidecar's screen points meet: the picture's rows run top
// first, the screen's y up from the bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Rgb At(int x, int screenY) const {
        x = std::clamp(x, 0, width - 1);
        const int row = std::clamp(height - 1 - screenY, 0, height - 1);
        const size_t at =
            (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {static_cast<double>(rgb[at]), static_cast<double>(rgb[at + 1]),
                static_cast<double>(rgb[at + 2])};
    }
    Rgb At(double x, double screenY) const {
        return At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(screenY)));
    }
    // The mean colour of the (2 radius + 1)² pixels around a point: what a textured surface
    // shows overall.
    Rgb MeanAround(double x, double y, int radius) const {
        Rgb sum{};
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const Rgb c = At(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                for (size_t k = 0; k < 3; ++k) {
                    sum[k] += c[k];
                }
            }
        }
        const double count = (2.0 * radius + 1.0) * (2.0 * radius + 1.0);
        return {sum[0] / count, sum[1] / count, sum[2] / count};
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

// A sidecar colour (0..1) in picture units (0..255).
Rgb Expected(const json& color) {
    return {color[0].get<double>() * 255.0, color[1].get<double>() * 255.0,
            color[2].get<double>() * 255.0};
}

// Interface colours are drawn exactly (no light), up to rounding and blending.
bool Near(const Rgb& seen, const Rgb& expected, double tolerance = 12.0) {
    for (size_t k = 0; k < 3; ++k) {
        if (std::abs(seen[k] - expected[k]) > tolerance) {
            return false;
        }
    }
    return true;
}

// A lit surface of colour `albedo`: the same colour up to the light's brightness. The best
// brightness factor must be plausible and what is left after it small.
bool LitAs(const Rgb& seen, const Rgb& albedo) {
    const double norm = albedo[0] * albedo[0] + albedo[1] * albedo[1] + albedo[2] * albedo[2];
    if (norm <= 0.0) {
        return seen[0] + seen[1] + seen[2] < 60.0;
    }
    const double scale = (seen[0] * albedo[0] + seen[1] * albedo[1] + seen[2] * albedo[2]) / norm;
    if (scale < 0.3 || scale > 1.6) {
        return false;
    }
    for (size_t k = 0; k < 3; ++k) {
        if (std::abs(seen[k] - scale * albedo[k]) > 22.0) {
            return false;
        }
    }
    return true;
}

// Whether some small patch within radius pixels of (x, y) is lit as that albedo.
bool ShowsNear(const Picture& picture, double x, double y, int radius, const Rgb& albedo) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (LitAs(picture.MeanAround(x + dx, y + dy, 1), albedo)) {
                return true;
            }
        }
    }
    return false;
}

double Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

struct Rect {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    explicit Rect(const json& rect)
        : x(rect[0].get<double>()),
          y(rect[1].get<double>()),
          w(rect[2].get<double>()),
          h(rect[3].get<double>()) {}
};

bool RunningInCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// One run of the game, the bot playing, in a virtual 1080 × 1920 display.
struct Shot {
    int exitCode = -1;
    std::string output;
    Picture picture;
    json info;
    bool loaded = false;
};

// `save`, when given, is the progress the run starts from; `extra`: more options for the
// program (each with its leading blank).
Shot LaunchFighter(const TestSupport::TempDir& directory, const std::string& name, int frame,
                   int seed, const std::string& save = {}, const std::string& extra = "") {
    const std::filesystem::path log = directory / (name + ".log");
    const std::filesystem::path data = directory / (name + "-data");
    std::filesystem::create_directories(data);
    if (!save.empty()) {
        TestSupport::TempDir::WriteFile(data / "GameSave.save", save);
    }
    // The OpenGL driver and X keep some memory until the process ends; only this program's
    // leaks count. The sound goes to SDL's silent driver: the device is opened and fed all the
    // same, without waiting on a sound card the virtual display does not have. Verbose: the
    // launch time is an information line, on the terminal only when asked for.
    const std::string environment = std::string("LSAN_OPTIONS=suppressions=") +
                                    FIGHTER_LEAK_SUPPRESSIONS + " SDL_AUDIODRIVER=dummy ";
    const std::string command =
        environment + "xvfb-run -a -s '-screen 0 1080x1920x24' '" + FIGHTER_EXECUTABLE +
        "' --verbose --bot --seed " + std::to_string(seed) + " --frame " + std::to_string(frame) +
        " --data-dir '" + data.string() + "' --screenshot '" +
        (directory / (name + ".png")).string() + "' --screenshot-info '" +
        (directory / (name + ".json")).string() + "'" + extra + " > '" + log.string() + "' 2>&1";
    Shot shot;
    // xvfb-run picks a free display number, but another program may take it first: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int status = std::system(command.c_str());
        shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        shot.output = TestSupport::TempDir::ReadFile(log);
        if (shot.output.find("Xvfb failed to start") == std::string::npos) {
            break;
        }
    }
    const std::string sidecar = TestSupport::TempDir::ReadFile(directory / (name + ".json"));
    shot.loaded = shot.exitCode == 0 && Load(directory / (name + ".png"), shot.picture) &&
                  json::accept(sidecar);
    if (shot.loaded) {
        shot.info = json::parse(sidecar);
    }
    return shot;
}

const json& Widget(const json& info, const std::string& name) {
    for (const json& widget : info["widgets"]) {
        if (widget["name"] == name) {
            return widget;
        }
    }
    ADD_FAILURE() << "no widget " << name;
    static const json none = {{"rect", {0, 0, 0, 0}}, {"color", {0, 0, 0}}, {"alpha", 1}};
    return none;
}

// Pixels inside a text's rectangle that stand out from the background its edges show.
int TextPixels(const Picture& picture, const Rect& rect) {
    const int x0 = static_cast<int>(rect.x);
    const int y0 = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.w);
    const int h = static_cast<int>(rect.h);
    Rgb sum{};
    int edge = 0;
    for (int x = x0; x < x0 + w; ++x) {
        for (int y : {y0 + 1, y0 + h - 2}) {
            const Rgb c = picture.At(x, y);
            for (size_t k = 0; k < 3; ++k) {
                sum[k] += c[k];
            }
            ++edge;
        }
    }
    const Rgb background = {sum[0] / edge, sum[1] / edge, sum[2] / edge};
    int text = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb c = picture.At(x, y);
            const double difference = std::abs(c[0] - background[0]) +
                                      std::abs(c[1] - background[1]) +
                                      std::abs(c[2] - background[2]);
            text += difference > 120.0 ? 1 : 0;
        }
    }
    return text;
}

class WindowEndToEndTest : public ::testing::Test {
protected:
    // 52 s in: the bot has won the tutorial fight, left the gift that follows it and is well
    // into the second one (level 2), both fighters standing, two attack buttons cooling down.
    static constexpr int kFightFrame = 3120;
    // 2.7 s in: the splash screen is gone and the first level's start menu is up.
    static constexpr int kMenuFrame = 160;
    static constexpr int kSeed = 7;
    // 7 s in, from the third level with coins to spend: the bot has opened the shop and bought
    // from the hat tab.
    static constexpr int kShopFrame = 420;
    static constexpr const char* kShopSave = "{\"level\": 2, \"currency\": 3000}";
    // 7.1 s in, on the fourth level with a bonus roll due: the roll has given the bot a new
    // style, whose pop-up is up over the start screen with its claim button.
    static constexpr int kPopupFrame = 425;
    static constexpr const char* kPopupSave = "{\"level\": 3, \"casino\": true}";

    static void SetUpTestSuite() {
        if (!HaveXvfbRun()) {
            return;
        }
        directory_ = new TestSupport::TempDir("window");
        fight_ = new Shot(LaunchFighter(*directory_, "fight", kFightFrame, kSeed));
        menu_ = new Shot(LaunchFighter(*directory_, "menu", kMenuFrame, kSeed));
        shop_ = new Shot(LaunchFighter(*directory_, "shop", kShopFrame, kSeed, kShopSave));
        popup_ = new Shot(LaunchFighter(*directory_, "popup", kPopupFrame, kSeed, kPopupSave));
    }
    static void TearDownTestSuite() {
        delete fight_;
        fight_ = nullptr;
        delete menu_;
        menu_ = nullptr;
        delete shop_;
        shop_ = nullptr;
        delete popup_;
        popup_ = nullptr;
        delete directory_;
        directory_ = nullptr;
    }

    void SetUp() override {
        if (fight_ == nullptr) {
            // On a developer's machine a missing Xvfb skips; in CI it must not pass unseen.
            if (RunningInCi()) {
                FAIL() << "xvfb-run is not installed (Debian package xvfb), and CI=true: the "
                          "window tests cannot run";
            }
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): no virtual display "
                            "to open the game's window in";
        }
        for (const Shot* shot : {fight_, menu_, shop_, popup_}) {
            ASSERT_EQ(shot->exitCode, 0) << shot->output;
            ASSERT_TRUE(shot->loaded) << shot->output;
        }
    }

    static TestSupport::TempDir* directory_;
    static Shot* fight_;
    static Shot* menu_;
    static Shot* shop_;
    static Shot* popup_;
};

TestSupport::TempDir* WindowEndToEndTest::directory_ = nullptr;
Shot* WindowEndToEndTest::fight_ = nullptr;
Shot* WindowEndToEndTest::menu_ = nullptr;
Shot* WindowEndToEndTest::shop_ = nullptr;
Shot* WindowEndToEndTest::popup_ = nullptr;

TEST_F(WindowEndToEndTest, TheGameReportsItsFirstFrameAndWritesThePicturesItShowed) {
    for (const auto& [shot, frame] : {std::pair{fight_, kFightFrame}, {menu_, kMenuFrame}}) {
        EXPECT_NE(shot->output.find("first frame after "), std::string::npos) << shot->output;
        EXPECT_NE(shot->output.find("screenshot of frame " + std::to_string(frame) + " written"),
                  std::string::npos)
            << shot->output;
        EXPECT_EQ(shot->info["frame"], frame);
        EXPECT_EQ(shot->info["screen"]["width"].get<int>(), shot->picture.width);
        EXPECT_EQ(shot->info["screen"]["height"].get<int>(), shot->picture.height);
        // Portrait, as the window opens.
        EXPECT_GT(shot->picture.height, shot->picture.width);
    }
    // The bot won the tutorial fight on its way to the second one.
    EXPECT_NE(fight_->output.find("fight level 1 (Level_01)"), std::string::npos) << fight_->output;
}

TEST_F(WindowEndToEndTest, ThePicturesAreNotBlank) {
    for (const Shot* shot : {fight_, menu_}) {
        std::set<int> colors;
        const std::vector<uint8_t>& rgb = shot->picture.rgb;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 7) {
            colors.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        }
        EXPECT_GT(colors.size(), 500u);
    }
}

TEST_F(WindowEndToEndTest, TheFightShotIsInsideARunningFight) {
    const json& info = fight_->info;
    EXPECT_TRUE(info["fightRunning"].get<bool>());
    EXPECT_EQ(info["menus"]["GameUI"], "Shown");
    EXPECT_EQ(info["menus"]["StartMenu"], "Hidden");
    ASSERT_EQ(info["fighters"].size(), 2u);
    EXPECT_EQ(info["fighters"][0]["side"], "player");
    EXPECT_EQ(info["fighters"][1]["side"], "opponent");
    for (const json& fighter : info["fighters"]) {
        EXPECT_GT(fighter["hp"].get<double>(), 0.0) << fighter["side"];
    }
}

// Where the main camera projects each fighter's drawn pieces, the picture shows their colours
// (up to the light's brightness); the two fighters' shirts tell them apart; the player stands
// on the left.
TEST_F(WindowEndToEndTest, EachFighterShowsItsColoursWhereItsBodyIs) {
    const json& fighters = fight_->info["fighters"];
    ASSERT_EQ(fighters.size(), 2u);
    const Picture& picture = fight_->picture;
    std::array<Rgb, 2> shirts{};
    std::array<std::array<double, 2>, 2> chests{};
    for (size_t side = 0; side < 2; ++side) {
        const json& fighter = fighters[side];
        int onScreen = 0;
        int showing = 0;
        for (const json& segment : fighter["segments"]) {
            const json& point = segment["point"];
            const double x = point[0];
            const double y = point[1];
            if (point[2].get<double>() <= 0.0 || x < 0 || y < 0 || x >= picture.width ||
                y >= picture.height) {
                continue;
            }
            ++onScreen;
            showing += LitAs(picture.MeanAround(x, y, 3), Expected(segment["color"])) ? 1 : 0;
            if (segment["name"] == "Chest") {
                shirts[side] = Expected(segment["color"]);
                chests[side] = {x, y};
            }
        }
        // Both fighters in the picture, nearly whole.
        EXPECT_GE(onScreen, 12) << fighter["side"];
        EXPECT_GE(showing * 2, onScreen) << fighter["side"] << ": " << showing << " of " << onScreen
                                         << " pieces show their colour";
    }
    // Where the shirts differ, each chest shows its own shirt rather than the other's.
    if (Distance(shirts[0], shirts[1]) > 60.0) {
        for (size_t side = 0; side < 2; ++side) {
            // A patterned shirt (stripes) shows its colour in places, not over every 7 px square.
            EXPECT_TRUE(ShowsNear(picture, chests[side][0], chests[side][1], 6, shirts[side]))
                << fighters[side]["side"];
            const Rgb seen = picture.MeanAround(chests[side][0], chests[side][1], 3);
            EXPECT_FALSE(LitAs(seen, shirts[1 - side])) << fighters[side]["side"];
        }
    }
    EXPECT_LT(fighters[0]["bodies"]["Hips"][0].get<double>(),
              fighters[1]["bodies"]["Hips"][0].get<double>());
}

// Each button in its colour, its icon over it, and a cooling button's dark fill rising from
// the bottom over the share of the button the cooldown still has to run.
TEST_F(WindowEndToEndTest, EveryAttackButtonShowsItsColourIconAndCooldown) {
    const json& info = fight_->info;
    const Picture& picture = fight_->picture;
    int cooling = 0;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const json& button = Widget(info, "AttackButton" + std::to_string(i));
        const Rect rect(button["rect"]);
        ASSERT_GT(rect.w, 40.0);
        const Rgb color = Expected(button["color"]);
        const json& cooldown = Widget(info, "AttackCooldown" + std::to_string(i));
        const double left = cooldown["value"].get<double>();
        // Down the left margin, clear of the icon (top middle) and the name (bottom band).
        const double x = rect.x + 0.12 * rect.w;
        if (left < 0.9) {
            const double y = rect.y + rect.h * (left + (1.0 - left) * 0.5);
            EXPECT_TRUE(Near(picture.At(x, y), color)) << "above the cooldown fill";
        }
        // The cooldown fill lies over the whole button, its icon too.
        const double alpha = cooldown["alpha"].get<double>();
        const Rgb fill = Expected(cooldown["color"]);
        const double fillTop = rect.y + rect.h * left;
        auto underFill = [&](const Rgb& below) {
            return Rgb{below[0] * (1 - alpha) + fill[0] * alpha,
                       below[1] * (1 - alpha) + fill[1] * alpha,
                       below[2] * (1 - alpha) + fill[2] * alpha};
        };
        if (left > 0.2) {
            ++cooling;
            EXPECT_TRUE(Near(picture.At(x, rect.y + rect.h * left * 0.5), underFill(color)))
                << "under the cooldown fill";
        }
        // Not outside it, between the buttons.
        EXPECT_FALSE(Near(picture.At(rect.x - 3.0, rect.y + 0.5 * rect.h), color));

        const json& icon = Widget(info, "AttackIcon" + std::to_string(i));
        const Rect area(icon["rect"]);
        ASSERT_GT(area.w, 20.0);
        int iconPixels = 0;
        int pixels = 0;
        const Rgb iconColor = Expected(icon["color"]);
        for (int py = static_cast<int>(area.y); py < static_cast<int>(area.y + area.h); ++py) {
            const Rgb expected = py + 1 < fillTop ? underFill(iconColor) : iconColor;
            for (int px = static_cast<int>(area.x); px < static_cast<int>(area.x + area.w); ++px) {
                iconPixels += Near(picture.At(px, py), expected, 40.0) ? 1 : 0;
                ++pixels;
            }
        }
        EXPECT_GT(iconPixels, pixels / 20) << "the icon is drawn";
        EXPECT_LT(iconPixels, pixels * 9 / 10) << "an icon, not a block";
    }
    EXPECT_GE(cooling, 1) << "this frame was chosen with a button cooling down";
}

TEST_F(WindowEndToEndTest, TheLevelLabelShowsItsText) {
    const json& label = Widget(fight_->info, "LevelLabel");
    EXPECT_EQ(label["text"], "关卡 2");
    const Rect rect(label["rect"]);
    ASSERT_GT(rect.w, 20.0);
    ASSERT_GT(rect.h, 10.0);
    const int text = TextPixels(fight_->picture, rect);
    const double area = rect.w * rect.h;
    EXPECT_GT(text, area / 50.0) << "too few text pixels";
    EXPECT_LT(text, area * 2.0 / 3.0) << "the whole rectangle differs";
}

// Each bar is filled in its colour from its own screen edge over the share of health left.
TEST_F(WindowEndToEndTest, TheHealthBarsShowTheHealthLeft) {
    for (const char* name : {"PlayerHealth", "OpponentHealth"}) {
        SCOPED_TRACE(name);
        const json& bar = Widget(fight_->info, name);
        const Rect rect(bar["rect"]);
        ASSERT_GT(rect.w, 40.0);
        const Rgb fill = Expected(bar["color"]);
        const double left = bar["value"].get<double>();
        constexpr int kSamples = 50;
        int filled = 0;
        int filledAtOwnEdge = 0;
        const bool fromLeft = std::string(name) == "PlayerHealth";
        for (int i = 0; i < kSamples; ++i) {
            const double t = (i + 0.5) / kSamples;
            const bool shown =
                Near(fight_->picture.At(rect.x + t * rect.w, rect.y + 0.5 * rect.h), fill);
            filled += shown ? 1 : 0;
            const double fromEdge = fromLeft ? t : 1.0 - t;
            filledAtOwnEdge += shown && fromEdge < left ? 1 : 0;
        }
        EXPECT_NEAR(filled / static_cast<double>(kSamples), left, 0.1);
        EXPECT_GE(filledAtOwnEdge, filled - 3);
    }
}

TEST_F(WindowEndToEndTest, TheStartMenuShowsItsPromptInItsColourWithItsLabel) {
    const json& info = menu_->info;
    EXPECT_EQ(info["menus"]["StartMenu"], "Shown");
    EXPECT_FALSE(info["fightRunning"].get<bool>());
    const json& prompt = Widget(info, "TapToStart");
    const json& label = Widget(info, "TapToStartLabel");
    EXPECT_EQ(label["text"], "点击开始");
    const Rect button(prompt["rect"]);
    const Rect text(label["rect"]);
    ASSERT_GT(button.w, 100.0);
    ASSERT_GT(text.x, button.x);
    // Between the button's edge and its label, left and right.
    const Rgb color = Expected(prompt["color"]);
    const double middle = button.y + 0.5 * button.h;
    EXPECT_TRUE(Near(menu_->picture.At((button.x + text.x) * 0.5, middle), color));
    EXPECT_TRUE(
        Near(menu_->picture.At((button.x + button.w + text.x + text.w) * 0.5, middle), color));
    EXPECT_FALSE(Near(menu_->picture.At(button.x - 6.0, middle), color));
    const int pixels = TextPixels(menu_->picture, text);
    EXPECT_GT(pixels, text.w * text.h / 30.0) << "too few text pixels";
    EXPECT_LT(pixels, text.w * text.h * 2.0 / 3.0) << "the whole rectangle differs";
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// On the tutorial's start screen the fight overlay's hint and hand already point at the attack
// row; the tap-to-start prompt leaves both in sight, and the hint's text is drawn.
TEST_F(WindowEndToEndTest, TheTapToStartPromptLeavesTheTutorialsHandAndHintInSight) {
    const json& info = menu_->info;
    const Rect prompt(Widget(info, "TapToStart")["rect"]);
    const json& hint = Widget(info, "TutorialHint");
    EXPECT_EQ(hint["text"], "点击攻击!");
    const Rect hintRect(hint["rect"]);
    const Rect hand(Widget(info, "TutorialHand")["rect"]);
    ASSERT_GT(hintRect.w, 40.0);
    EXPECT_FALSE(Overlap(prompt, hintRect));
    EXPECT_FALSE(Overlap(prompt, hand));
    EXPECT_FALSE(Overlap(prompt, Rect(Widget(info, "StartTitle")["rect"])));
    const int pixels = TextPixels(menu_->picture, hintRect);
    EXPECT_GT(pixels, hintRect.w * hintRect.h / 30.0) << "the hint is not drawn";
}

// The new-style pop-up (card, heading, style name, claim button) hangs below the start
// screen's title, which stays readable above it.
TEST_F(WindowEndToEndTest, TheNewStylePopUpLeavesTheStartScreensTitleInSight) {
    const json& info = popup_->info;
    ASSERT_EQ(info["menus"]["StartMenu"], "Shown") << popup_->output;
    const Rect title(Widget(info, "StartTitle")["rect"]);
    ASSERT_GT(title.w, 40.0);
    for (const char* part :
         {"StylePopupCard", "StylePopupHeading", "StylePopupName", "ClaimButton"}) {
        EXPECT_FALSE(Overlap(title, Rect(Widget(info, part)["rect"]))) << part;
    }
    EXPECT_EQ(Widget(info, "StylePopupHeading")["text"], "新风格");
    EXPECT_FALSE(Widget(info, "StylePopupName")["text"].get<std::string>().empty());
    const int pixels = TextPixels(popup_->picture, title);
    EXPECT_GT(pixels, title.w * title.h / 30.0) << "the title is not drawn";
}

// A fixed seed and a fixed frame make a fixed picture: the run is deterministic end to end.
TEST_F(WindowEndToEndTest, TheSameSeedAndFrameDrawTheSamePicture) {
    const Shot again = LaunchFighter(*directory_, "again", kMenuFrame, kSeed);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    ASSERT_TRUE(again.loaded) << again.output;
    EXPECT_EQ(again.info, menu_->info);
    EXPECT_TRUE(again.picture.rgb == menu_->picture.rgb) << "the two pictures differ";
}

// How much the pixels of a rectangle differ from their mean: a picture, not a flat fill.
double Spread(const Picture& picture, const Rect& rect) {
    Rgb mean{};
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
            const Rgb c = picture.At(x, y);
            for (size_t k = 0; k < 3; ++k) {
                mean[k] += c[k];
            }
            ++count;
        }
    }
    for (double& m : mean) {
        m /= count;
    }
    double spread = 0.0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
            spread += Distance(picture.At(x, y), mean);
        }
    }
    return spread / count;
}

TEST_F(WindowEndToEndTest, TheShopShowsItsTabsItemPicturesPriceAndBadges) {
    const json& info = shop_->info;
    ASSERT_EQ(info["menus"]["ShopMenu"], "Shown") << shop_->output;
    const char* titles[] = {"帽子", "上衣", "裤子", "手套", "腰带", "鞋子"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(Widget(info, "ShopTabTitle" + std::to_string(i))["text"], titles[i]);
        const Rect tab(Widget(info, "ShopTab" + std::to_string(i))["rect"]);
        EXPECT_GT(tab.w, 40.0);
    }
    // The first row of cells shows the pictures the previews rendered: each one a dressed
    // fighter over a light background, and not all alike.
    std::vector<Rgb> centres;
    for (int i = 0; i < 3; ++i) {
        const json& cell = Widget(info, "ShopCellPicture" + std::to_string(i));
        EXPECT_TRUE(cell["hasTexture"].get<bool>());
        const Rect rect(cell["rect"]);
        ASSERT_GT(rect.w, 60.0);
        EXPECT_GT(Spread(shop_->picture, rect), 12.0) << "cell " << i << " is a flat fill";
        centres.push_back(
            shop_->picture.MeanAround(rect.x + rect.w * 0.5, rect.y + rect.h * 0.75, 6));
    }
    EXPECT_TRUE(Distance(centres[0], centres[1]) > 8.0 || Distance(centres[1], centres[2]) > 8.0)
        << "the pictures are all the same";
    const json& price = Widget(info, "ShopPrice");
    const std::string digits = price["text"].get<std::string>();
    ASSERT_FALSE(digits.empty());
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    const Rect text(price["rect"]);
    EXPECT_GT(TextPixels(shop_->picture, text), text.w * text.h / 40.0) << "too few text pixels";
    // With coins left for another unlock somewhere, the tabs that can sell one wear a badge.
    int badges = 0;
    for (const json& widget : info["widgets"]) {
        badges += widget["name"].get<std::string>().rfind("ShopTabBadge", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(badges, 1);
}

// The debug inspector open in the window, once on each tab: the header with the active tab
// lit, the panels of the marked components, the log lines.
class WindowInspectorTest : public ::testing::Test {
protected:
    // 6.7 s in: the first level is loaded and both fighters stand.
    static constexpr int kFrame = 400;

    static void SetUpTestSuite() {
        if (!HaveXvfbRun()) {
            return;
        }
        directory_ = new TestSupport::TempDir("window-inspector");
        agents_ =
            new Shot(LaunchFighter(*directory_, "agents", kFrame, 7, {}, " --inspector agents"));
        logs_ = new Shot(LaunchFighter(*directory_, "logs", kFrame, 7, {}, " --inspector logs"));
    }
    static void TearDownTestSuite() {
        delete agents_;
        agents_ = nullptr;
        delete logs_;
        logs_ = nullptr;
        delete directory_;
        directory_ = nullptr;
    }

    void SetUp() override {
        if (agents_ == nullptr) {
            const char* ci = std::getenv("CI");
            if (ci != nullptr && std::string(ci) == "true") {
                FAIL() << "xvfb-run is not installed (Debian package xvfb)";
            }
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
        }
        for (const Shot* shot : {agents_, logs_}) {
            ASSERT_EQ(shot->exitCode, 0) << shot->output;
            ASSERT_TRUE(shot->loaded) << shot->output;
        }
    }

    // The inspector's canvas units (560 across the window) in picture pixels, from the top-left
    // corner of the window: x to the right, y down.
    static Rgb AtUnits(const Picture& picture, double x, double yFromTop) {
        const double scale = picture.width / 560.0;
        return picture.At(x * scale, picture.height - 1 - yFromTop * scale);
    }
    // Pixels of `colour` in a band of the window, in canvas units from the top.
    static int CountInBand(const Picture& picture, double top, double bottom, const Rgb& colour,
                           double tolerance) {
        const double scale = picture.width / 560.0;
        int count = 0;
        for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y) {
            for (int x = 0; x < picture.width; ++x) {
                count += Near(picture.At(x, picture.height - 1 - y), colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }

    static TestSupport::TempDir* directory_;
    static Shot* agents_;
    static Shot* logs_;
};

TestSupport::TempDir* WindowInspectorTest::directory_ = nullptr;
Shot* WindowInspectorTest::agents_ = nullptr;
Shot* WindowInspectorTest::logs_ = nullptr;

// The inspector's own colours (its canvas builder's), in picture units.
const Rgb kActiveTab{0.22 * 255, 0.47 * 255, 0.86 * 255};
const Rgb kDarkTab{0.16 * 255, 0.17 * 255, 0.21 * 255};
const Rgb kPanel{0.12 * 255, 0.13 * 255, 0.17 * 255};
const Rgb kCell{0.18 * 255, 0.19 * 255, 0.24 * 255};
const Rgb kText{0.93 * 255, 0.94 * 255, 0.96 * 255};

TEST_F(WindowInspectorTest, TheAgentsTabShowsItsHeaderAndThePanelsOfTheMarkedComponents) {
    const Picture& picture = agents_->picture;
    // The header: the Agents tab lit, the Logs tab dark (beside their labels).
    EXPECT_TRUE(Near(AtUnits(picture, 16.0, 14.0), kActiveTab));
    EXPECT_TRUE(Near(AtUnits(picture, 145.0, 14.0), kDarkTab));
    // The first panel starts under the header, at the list's left edge.
    EXPECT_TRUE(Near(AtUnits(picture, 14.0, 64.0 + 8.0 + 30.0), kPanel));
    // Panels, their method rows and their Run buttons fill the list.
    const int panel = CountInBand(picture, 80.0, 900.0, kPanel, 6.0);
    const int rows = CountInBand(picture, 80.0, 900.0, kCell, 6.0);
    const int runs = CountInBand(picture, 80.0, 900.0, kActiveTab, 10.0);
    const int pixels = picture.width * picture.height;
    EXPECT_GT(panel, pixels / 50) << panel;
    EXPECT_GT(rows, pixels / 20) << rows;
    EXPECT_GT(runs, pixels / 50) << runs;
    // The titles and names are written.
    EXPECT_GT(CountInBand(picture, 80.0, 900.0, kText, 30.0), 2000);
}

TEST_F(WindowInspectorTest, TheLogsTabListsTheGamesLogLines) {
    const Picture& picture = logs_->picture;
    EXPECT_TRUE(Near(AtUnits(picture, 145.0, 14.0), kActiveTab));
    EXPECT_TRUE(Near(AtUnits(picture, 16.0, 14.0), kDarkTab));
    // Lines of text under the header, none in the panels' colours.
    EXPECT_GT(CountInBand(picture, 70.0, 260.0, kText, 40.0), 800);
    EXPECT_EQ(CountInBand(picture, 70.0, 260.0, kCell, 2.0), 0);
    // The game's own lines as they happened.
    EXPECT_NE(logs_->output.find("Load PrefabLevel of Level_01"), std::string::npos);
}

// The tutorial fight of seed 5 ends with a knock-out at about frame 1415; a second later (frame
// 1480, the slowed time blending back) the finishing view shows both fighters, the fallen one
// included, and the attack buttons sit where they were early in the fight, before the banner
// loaded.
class KnockOutWindowTest : public ::testing::Test {
protected:
    static constexpr int kSeed = 5;
    static constexpr int kEarlyFrame = 300;
    static constexpr int kKnockOutFrame = 1480;
    TestSupport::TempDir directory{"knock-out"};
};

TEST_F(KnockOutWindowTest, TheFinishViewShowsBothFightersAndTheButtonsNeverMove) {
    if (!HaveXvfbRun()) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "xvfb-run is not installed (Debian package xvfb)";
        }
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
    const Shot early = LaunchFighter(directory, "early", kEarlyFrame, kSeed);
    const Shot finish = LaunchFighter(directory, "finish", kKnockOutFrame, kSeed);
    ASSERT_TRUE(early.loaded) << early.output;
    ASSERT_TRUE(finish.loaded) << finish.output;
    ASSERT_TRUE(early.info["fightRunning"].get<bool>());
    ASSERT_FALSE(finish.info["fightRunning"].get<bool>());
    const double width = finish.info["screen"]["width"].get<double>();
    const double height = finish.info["screen"]["height"].get<double>();
    ASSERT_EQ(finish.info["fighters"].size(), 2u);
    EXPECT_EQ(finish.info["fighters"][1]["hp"].get<double>(), 0.0);
    // Every body of both fighters and every piece drawn for them (head, hands, feet), the
    // fallen one's included, in the picture, in front of the camera.
    auto inView = [&](const json& point, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_GT(point[0].get<double>(), 0.0);
        EXPECT_LT(point[0].get<double>(), width);
        EXPECT_GT(point[1].get<double>(), 0.0);
        EXPECT_LT(point[1].get<double>(), height);
        EXPECT_GT(point[2].get<double>(), 0.0);
    };
    for (const json& fighter : finish.info["fighters"]) {
        const std::string side = fighter["side"].get<std::string>();
        ASSERT_GE(fighter["bodies"].size(), 12u) << side;
        for (const auto& [bone, point] : fighter["bodies"].items()) {
            inView(point, side + " " + bone);
        }
        ASSERT_GE(fighter["segments"].size(), 12u) << side;
        for (const json& segment : fighter["segments"]) {
            inView(segment["point"], side + " " + segment["name"].get<std::string>());
        }
    }

    for (int i = 1; i <= 4; ++i) {
        const std::string name = "AttackButton" + std::to_string(i);
        EXPECT_EQ(Widget(early.info, name)["rect"], Widget(finish.info, name)["rect"]) << name;
    }
}

}  // namespace
