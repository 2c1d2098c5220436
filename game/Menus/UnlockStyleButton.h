#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Image;
class ParticleSystem;
class SceneObject;
class Text;
class Toggle;
}  // namespace Engine
namespace Game {
class FightingStyle;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Menus {

// A style offered for currency on the boss reward screen. Buying it adds it to the bought
// styles (not to the owned ones: it joins the bonus-card pool) and lets the screen be left.
// Listens to `toggle` from its creation (set the fields before).
class UnlockStyleButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> styleName;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> colorBG;
    Engine::Ref<Engine::Image> textBG;
    // Not played by code.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::SceneObject> priceLabel;
    Engine::Ref<Engine::SceneObject> UnlockedLabel;
    // Currency the style costs.
    int price = 0;
    const Game::FightingStyle* style = nullptr;
    bool purchased = false;
    // The first particle effect beneath the button, found by Initialize.
    Engine::Ref<Engine::ParticleSystem> _unlockedFX;

    void Initialize(const Game::FightingStyle* offered, int offeredPrice, int index);
    void UpdatePurchasable();
    // Bound to `toggle`: buys the style when selected and affordable; otherwise, when the
    // player cannot afford it, the screen says so.
    void Chose(bool selected);
    Engine::Routine Bump(int index);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Row position of the pulse; -1 before Initialize.
    int bumpIndex_ = -1;
    Engine::Ref<Engine::Toggle> listenedToggle_;
};

}  // namespace Menus
