#pragma once

namespace Engine {
class Transform;
}
namespace Menus {
class StartMenu;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Content {

class MenuTransitions;

// The screen before each fight (Menus::StartMenu), over the fight overlay and the 3D scene:
// the title "准备战斗", the "BOSS" sign under it (hidden; the fight input shows it on boss
// levels), the big "点击开始" button (`tapToStart`, 640 × 200 canvas units in the lower third,
// also the `startButton`), the shop button with its notification badge in the bottom right
// corner (badge hidden), and the hidden, empty areas the style choice, the bonus-card roll and
// their pop-ups will fill (the style pop-up already holds its "领取" claim button).
// Rises into place while fading in, and sinks away when the fight begins.
class StartMenuBuilder {
public:
    StartMenuBuilder() = delete;

    // `enterFightSound` is played when the fight begins (may be null: silent).
    static Menus::StartMenu& Build(Engine::Transform& canvas, const MenuTransitions& transitions,
                                   ZandorTools::AudioManager::AudioData* enterFightSound);
};

}  // namespace Content
