#pragma once

namespace Engine {
class Transform;
}
namespace Menus {
class HomeScreenMenu;
}

namespace Content {

// The world screen (Menus::HomeScreenMenu), over a deep blue cover that hides the fight
// behind it: "WORLD n" and the world's name at the top, its picture on a disc in the middle,
// and the "开始" go button (`goButton`, 520 × 180 canvas units near the bottom; hidden until
// the screen's routine shows it). Two pop-ups, hidden: the new world (its name large, its
// picture) and the new style (its name and the `claimButton`). Fades in and out.
class HomeScreenBuilder {
public:
    HomeScreenBuilder() = delete;

    static Menus::HomeScreenMenu& Build(Engine::Transform& canvas);
};

}  // namespace Content
