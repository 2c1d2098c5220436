#pragma once

namespace Engine {
class Transform;
}
namespace Menus {
class BlackScreen;
class SplashScreen;
}  // namespace Menus

namespace Content {

// The two full-screen covers, drawn above every other screen:
//   SplashScreen  the opening cover: a warm glow rising over a deep violet screen, with the
//                 game's title. It stops touches while it covers. The game flow shows it at
//                 start and fades it out 2 s later.
//   BlackScreen   plain black, shown from the start until the first level has loaded, then
//                 faded out by the game flow. It lets touches through: it only hides the scene
//                 while it loads and never stands between a finger and a screen that is ready.
// Both fade with the manager's defaults.
class CoverScreensBuilder {
public:
    static constexpr const char* GameTitle = "拳脚对决";

    CoverScreensBuilder() = delete;

    static Menus::SplashScreen& BuildSplash(Engine::Transform& canvas);
    static Menus::BlackScreen& BuildBlackScreen(Engine::Transform& canvas);
};

}  // namespace Content
