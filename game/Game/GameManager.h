#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/HapticTypes.h"
#include "engine/routine/Routine.h"
#include "game/Game/GameSaveData.h"
#include "game/Game/SkinTypes.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"

namespace Menus {
class ChestRoomMenu;
class Currency;
class GameUI;
class GiftMenu;
class OfflineEarningsMenu;
class LooseMenu;
class SettingsMenu;
class ShopMenu;
class StartMenu;
class WinMenu;
}  // namespace Menus
namespace ZandorTools::AudioManager {
class AudioData;
}
namespace ZandorTools::LevelManager {
class LevelManager;
}
namespace ZandorTools::PivraManager {
class ILevel;
}

namespace Game {

class FightingStyle;

// The entry point of the game's own logic and the owner of the player's saved progress: it loads
// the save file, prepares the menus, waits out the splash screen, loads the level of the
// player's progress, starts and ends fights (level progress, analytics, key reward, sounds,
// time-scale recovery) and shows the end-of-fight screen. It also serves the rest of the game
// as the store of styles, power-ups, currency, shop counters, mute and haptics.
//
// A component singleton kept across scene loads, placed in the game scene beside the
// LevelManager. Fields marked "set in the scene" are content.
class GameManager : public ZandorTools::Core::DesignPatterns::Singleton<GameManager> {
public:
    static constexpr float SplashSeconds = 2.0f;
    static constexpr float EndOfFightSeconds = 3.0f;
    static constexpr float HapticPauseSeconds = 0.3f;
    // Time away that earns offline coins at launch (from the second level on).
    static constexpr float OfflineEarningsMinHours = 0.25f;

    // When set, the last quit time is taken as this many hours before the game starts (a tester's
    // way to meet the offline earnings). Cleared when the Application is destroyed.
    static inline float quitHoursAgo = -1.0f;

    // --- Set in the scene.
    bool standalone = false;
    std::vector<const FightingStyle*> defaultFightingStyles;
    std::vector<const FightingStyle*> allFightingStyles;
    std::vector<const FightingStyle*> allPowerups;
    ZandorTools::AudioManager::AudioData* victoryAudio = nullptr;
    ZandorTools::AudioManager::AudioData* defeatAudio = nullptr;

    // --- Run time.
    // The loaded progress record ("GameSave").
    GameSaveData save;
    bool running = false;
    bool adReady = false;
    bool _canUseHaptics = false;
    bool restarted = false;

    // Raised after every change of the balance (AddCurrency, TrySpendCurrency), once the new
    // balance is saved, shown and the shop's badges refreshed: the new balance, then the change
    // actually applied (after the floor at 0 and the cap). Whoever counts or shows coins
    // listens here.
    Engine::Event<int, int> OnCurrencyChanged;

    bool Running() const { return running; }
    float HoursOut() const { return hoursOut_; }
    void HoursOut(float value) { hoursOut_ = value; }
    // The analytics tracker of the current level (obtained for save.level + 1 when none is held).
    ZandorTools::PivraManager::ILevel& Level();
    int PlayerLevel() const;
    std::vector<const FightingStyle*> AvailableStyles() const;
    std::vector<const FightingStyle*> PurchasedStyles() const;
    std::vector<const FightingStyle*> AvailablePowerUps() const;
    bool Casino() const;
    int PlayerCurrency() const;

    // A gift comes after a victory that brings the saved level to 1 or to one ending in 5.
    static bool GiftDueAt(int savedLevel);
    // The launch shows the offline earnings: from saved level 1 on, after 15 minutes away since a
    // recorded quit.
    bool OfflineEarningsDue() const;
    // The last victory was on a boss level (its victory screen leads to the boss reward).
    bool LastVictoryWasBoss() const { return lastVictoryWasBoss_; }
    // The offline earnings have been credited: the level of the player's progress loads.
    void OfflineEarningsDone();

    void StartGame();
    void EndGame(bool _victory, bool _instant);
    void NextLevel();
    void RestartLevel();
    // Balance += amount, held in [0, ZandorTools::Currency::CurrencyAmount::Max] (a warning
    // when the cap holds it); saved at once; the Currency screen counts to it; the shop
    // refreshes its badges; OnCurrencyChanged is raised.
    void AddCurrency(int amount);
    // Pays `price` from the balance as AddCurrency(-price) does, when the balance holds it:
    // true. A price larger than the balance, or negative, changes nothing: false.
    bool TrySpendCurrency(int price);
    void AddStyle(const FightingStyle* style);
    void AddPurchasedStyle(const FightingStyle* style);
    void AddPowerUp(const FightingStyle* powerUp);
    void SetCasino(bool value);
    int GetShopCurrencyPurchaseCount(SkinTypes type) const;
    void IncrementShopCurrencyPurchaseCount(SkinTypes type);
    void ToggleMute();
    void ToggleHaptics();
    void Haptic(Engine::HapticTypes type);
    void ToggleRestart(bool value);
    void ResetStyles();
    void ResetLevel(int level);
    void UnlockAllStyles();
    void ShowGDPR();
    void OpenAdDebugPanel();
    void Init();
    void LoadLevel(bool ignored);

    // Level custom events, sent as CustomEvent(name, count) on the level tracker.
    void MultiplicationEvent(int count);
    void DivisionEvent(int count);
    void AdditionEvent(int count);
    void SubstractionEvent(int count);
    void OffScreenDeathEvent(int count);

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine Splash();
    Engine::Routine EndOfFight(bool victory, float delay);
    Engine::Routine HapticPause();
    // After a victory: a due gift, else the chest room when the keys allow, else the victory
    // screen (a boss victory goes straight to the victory screen).
    void ShowVictoryScreens();
    void RunLevelLoad();
    void LevelLoaded();
    void Save();
    // The index of a style in a master list, or -1 (logged) when it is not there.
    static int IndexIn(const std::vector<const FightingStyle*>& list, const FightingStyle* style,
                       const char* what);
    std::vector<const FightingStyle*> StylesAt(const std::vector<int>& indices,
                                               const std::vector<const FightingStyle*>& list,
                                               const char* what) const;

    std::shared_ptr<ZandorTools::PivraManager::ILevel> level_;
    float hoursOut_ = 0.0f;
    bool lastVictoryWasBoss_ = false;
    Engine::Ref<ZandorTools::LevelManager::LevelManager> levelManager_;
    Engine::Ref<Menus::GameUI> gameUI_;
    Engine::Ref<Menus::ChestRoomMenu> chestRoomMenu_;
    Engine::Ref<Menus::GiftMenu> giftMenu_;
    Engine::Ref<Menus::OfflineEarningsMenu> offlineEarningsMenu_;
    Engine::Ref<Menus::WinMenu> winMenu_;
    Engine::Ref<Menus::LooseMenu> looseMenu_;
    Engine::Ref<Menus::StartMenu> startMenu_;
    Engine::Ref<Menus::Currency> currency_;
    Engine::Ref<Menus::SettingsMenu> settings_;
    Engine::Ref<Menus::ShopMenu> shop_;
};

}  // namespace Game
