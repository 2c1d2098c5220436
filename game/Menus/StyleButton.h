#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine
namespace Game {
class FightingStyle;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Menus {

// A button of the start screen's style row: shows one owned style and starts the fight with it
// when chosen. Buttons of a row pulse one after another.
class StyleButton : public Engine::Component {
public:
    // The pulse: a scale kick of PunchAmount over PunchSeconds every PeriodSeconds, the button
    // of index i starting i × StaggerSeconds later.
    static constexpr float StaggerSeconds = 0.2f;
    static constexpr float PeriodSeconds = 1.5f;
    static constexpr float PunchAmount = 0.1f;
    static constexpr float PunchSeconds = 0.5f;
    static constexpr float PunchVibrato = 4.0f;
    static constexpr float PunchElasticity = 0.5f;

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> styleName;
    Engine::Ref<Engine::Image> colorBG;
    Engine::Ref<Engine::Image> textBG;
    // Played when chosen; may be null.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    // The style shown (an asset of the running application).
    const Game::FightingStyle* style = nullptr;

    // Shows `shown` and starts the pulse of row position `index` (when the button is live, or
    // else each time it becomes live).
    void Initialize(const Game::FightingStyle* shown, int index);
    // Bound to the button: `selected` starts the fight with this style.
    void Chose(bool selected);
    Engine::Routine Bump(int index);

    // Shows `shown` on a style button's parts: its icon, its name, its colour behind (any part
    // may be null). Shared by the buttons that present a style.
    static void Present(const Game::FightingStyle& shown, Engine::Image* iconImage,
                        Engine::Text* nameLabel, Engine::Image* background);
    // The pulse of Bump on any object: after `startDelay` seconds of game time, forever: complete
    // the object's running tweens and kick its scale, then wait PeriodSeconds. Started by a
    // component on that object (so it stops with it).
    static Engine::Routine Pulse(Engine::Ref<Engine::SceneObject> target, float startDelay);
    // One kick of the pulse: completes the transform's running tweens, then punches its scale.
    static void Kick(Engine::Transform& transform);

protected:
    void OnEnable() override;

private:
    // Row position of the pulse; -1 before Initialize.
    int bumpIndex_ = -1;
};

}  // namespace Menus
