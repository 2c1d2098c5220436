#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine
namespace ZandorTools::RewardMultiplier {
class RewardMultiplier;
}

namespace Menus {

class LevelBar;

// The victory screen: the level-complete label, the level bar with the level just won, the
// reward panel whose payout a rewarded video can multiply, and on the way out an interstitial
// before the next level (from the saved level index firstLevelBeforeInter on).
//
// After a boss victory Next() opens the boss reward screen instead, which leads on itself.
//
// The reward panel hands over to Next() when its coin flight has ended: the screen sets the
// panel's class-wide win hook when it is created and clears it when it is destroyed (if the
// hook is still its own). Next() first pays the panel's final amount (the level's reward, as a
// watched video multiplied it) into the game balance, which saves it; every showing starts the
// panel again from the level's reward. Every 10 levels from the 4th it asks for a store review,
// every 5 levels it shows the publisher's cross-promotion square in `crossPromoSquare` while it is
// up.
class WinMenu : public ZandorTools::Menus::Menu {
public:
    // From this saved level index on, leaving the screen shows an interstitial (default 4;
    // remotely configurable). Reset to 4 when the Application is destroyed.
    static inline int firstLevelBeforeInter = 4;
    static constexpr int DefaultFirstLevelBeforeInter = 4;
    static constexpr const char* RewardedPlacement = "MultiplyTap";
    static constexpr int DefaultLevelReward = 500;

    // --- Set in the scene ---
    Engine::Ref<Engine::Text> currentLevelText;
    Engine::Ref<ZandorTools::RewardMultiplier::RewardMultiplier> moneyMultiplierUI;
    // The bar with `winScreen` set.
    Engine::Ref<LevelBar> levelBar;
    // Where the cross-promotion square shows.
    Engine::Ref<Engine::RectTransform> crossPromoSquare;
    // The reward of a won level, which every showing of the reward panel starts from
    // (default 500).
    int levelReward = DefaultLevelReward;
    // The reward panel's decline button, which leads on to the next level: kept for the callers
    // that tap their way through the game. The panel wires it; the screen does not.
    Engine::Ref<Engine::Button> nextButton;

    // " 关卡 " + the number of the level won + " 完成".
    void SetCurrentLevelText(int index);
    // The reward panel's hand-over: the panel's amount is credited to the game balance, then on
    // to the next level, through an interstitial from firstLevelBeforeInter on. Once per
    // showing: later calls are ignored until the next show.
    void Next();
    // The next level, then the screen hides.
    void InterEnd();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnShowStart() override;
    void OnHideStart() override;

private:
    void PayReward();
    // After a boss victory the boss reward screen comes instead of the next level.
    bool ShowBossReward();
    // Next() has run in this showing.
    bool leaving_ = false;
};

}  // namespace Menus
