#pragma once

namespace Engine {
class Transform;
}
namespace Menus {
class LooseMenu;
class WinMenu;
}  // namespace Menus

namespace Content {

class MenuTransitions;

// The two screens that close a fight, both pop-ups over a dimmed game (touches stop at the dim)
// that pop in and out:
//   WinMenu    a panel with a gold trophy and three stars, the " 关卡 n 完成" label and the
//              "继续" button (`nextButton`, 500 × 170 canvas units at the panel's foot);
//   LooseMenu  a panel with "失败" in red, a skull, the mark that will lie over the revive
//              button while no video is ready (`unavailableImg`, hidden) and the "重试" button
//              (`retryBtn`, 500 × 170; the screen itself hides it for its first 2 s).
class EndOfFightScreensBuilder {
public:
    EndOfFightScreensBuilder() = delete;

    static Menus::WinMenu& BuildWinMenu(Engine::Transform& canvas,
                                        const MenuTransitions& transitions);
    static Menus::LooseMenu& BuildLooseMenu(Engine::Transform& canvas,
                                            const MenuTransitions& transitions);
};

}  // namespace Content
