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
// corner (badge hidden), and three hidden areas:
//   StyleSelection  the row of owned-style buttons ("StyleSelector": cells of 200 × 240, four
//                   to a row, rows growing upwards from the prompt's place; each "StyleButton"
//                   cell's "StyleChoice" button starts the fight with its style);
//   StyleCasinoUI   the bonus-card roll (see BonusRollBuilder), filled from the styles and
//                   power-ups of the running application's assets;
//   PopupStyle      the won style's card ("新风格", its name, its four attacks) and the "领取"
//                   claim button.
// Rises into place while fading in, and sinks away when the fight begins.
class StartMenuBuilder {
public:
    StartMenuBuilder() = delete;

    // `enterFightSound` is played when the fight begins (may be null: silent).
    static Menus::StartMenu& Build(Engine::Transform& canvas, const MenuTransitions& transitions,
                                   ZandorTools::AudioManager::AudioData* enterFightSound);
};

}  // namespace Content
