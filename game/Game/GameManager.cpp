/*
 * Runs the game's main loop around one saved record. Start loads and repairs the save and shows
 * the splash; then comes either the offline earnings screen or the level load, whose callback sets
 * up the fighters. StartGame and EndGame bracket a fight through the running flag, and a win
 * raises the saved level before the reward screens appear. Currency, styles and settings change
 * through methods that write the save at once, so memory and store stay in step. Menus are held as
 * references that may be empty and are checked before each use.
 */
#include "game/Game/GameManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/platform/pivra/CrossPromotion.h"
#include "engine/tween/Ease.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/LevelConfig.h"
#include "game/Menus/BlackScreen.h"
#include "game/Menus/ChestRoomMenu.h"
#include "game/Menus/Currency.h"
#include "game/Menus/GameUI.h"
#include "game/Menus/GiftMenu.h"
#include "game/Menus/LooseMenu.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/OfflineEarningsMenu.h"
#include "game/Menus/SettingsMenu.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/SplashScreen.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/WinMenu.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Chronos/Chronos.h"
#include "zandortools/Currency/CurrencyAmount.h"
#include "zandortools/LevelManager/LevelData.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/LevelManager/Levels/Level.h"
#include "zandortools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "zandortools/Lumet/LumetMembers.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/PivraManager/AnalyticsManager.h"
#include "zandortools/PivraManager/ILevel.h"

namespace Game {

namespace {

// Seconds from 0001-01-01 00:00 UTC to 1970-01-01 00:00 UTC.
constexpr double SecondsFromYearOneToUnixEpoch = 62135596800.0;
// Progress beyond this index is taken as a damaged save (the level number must stay an int).
constexpr int MaxLevelIndex = 1000000000;

// On the same scale as save.appClosedTime, so the two can be subtracted directly to get the
// seconds between them.
double SecondsSinceYearOne() {
    const auto now = Engine::CalendarClock::Now().time_since_epoch();
    return SecondsFromYearOneToUnixEpoch + std::chrono::duration<double>(now).count();
}

// Runs during static initialization and registers a reset of quitHoursAgo to -1, the value that
// Start reads as no override.
const bool quitHoursResetRegistered = [] {
    Engine::Application::RegisterStaticReset([] { GameManager::quitHoursAgo = -1.0f; });
    return true;
}();

// Null when there is no menu manager or it has no list of this type, so callers test the result.
Menus::MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
}

// Drops indices that name no entry of a master list (a save written by another version, or
// edited by hand), with one line naming what was dropped.
void DropInvalidIndices(std::vector<int>& indices, size_t count, const char* what) {
    const auto bad = [count](int index) {
        // The sign is tested before the cast to an unsigned type. With a count of 3, the indices 0
        // to 2 stay while -1 and 3 go.
        return index < 0 || static_cast<size_t>(index) >= count;
    };
    const auto removed = std::count_if(indices.begin(), indices.end(), bad);
    if (removed > 0) {
        Engine::Log::Warning("GameManager: dropped " + std::to_string(removed) + " saved " + what +
                             " out of range");
        indices.erase(std::remove_if(indices.begin(), indices.end(), bad), indices.end());
    }
}

// The save's coin-purchase counter of a shop slot; null for the body and unknown slots.
template <class Save>
auto ShopCounter(Save& save, SkinTypes type) -> decltype(&save.shopHatsCurrencyPurchaseCount) {
    // Being a template, this one switch serves a const save, giving a read-only pointer, and a
    // mutable one, giving a pointer that can be counted up.
    switch (type) {
        case SkinTypes::Hat:
            return &save.shopHatsCurrencyPurchaseCount;
        case SkinTypes::Shirt:
            return &save.shopShirtsCurrencyPurchaseCount;
        case SkinTypes::Pants:
            return &save.shopPantsCurrencyPurchaseCount;
        case SkinTypes::Gloves:
            return &save.shopGlovesCurrencyPurchaseCount;
        case SkinTypes::Belt:
            return &save.shopBeltsCurrencyPurchaseCount;
        case SkinTypes::Shoes:
            return &save.shopShoesCurrencyPurchaseCount;
        default:
            return nullptr;
    }
}

}  // namespace

// --- Properties

ZandorTools::PivraManager::ILevel& GameManager::Level() {
    if (!level_) {
        // Made on first use when no level load has set it yet. Analytics numbers levels from 1 and
        // the save from 0, hence the + 1.
        level_ = ZandorTools::PivraManager::AnalyticsManager::GetLevel(save.level + 1);
    }
    return *level_;
}

int GameManager::PlayerLevel() const {
    return save.level;
}

// Keeps the order and any repeats of the indices, so a power-up owned twice appears twice. A bad
// index is logged and left out, which can make the result shorter than the input.
std::vector<const FightingStyle*> GameManager::StylesAt(
    const std::vector<int>& indices, const std::vector<const FightingStyle*>& list,
    const char* what) const {
    std::vector<const FightingStyle*> styles;
    styles.reserve(indices.size());
    for (int index : indices) {
        if (index >= 0 && static_cast<size_t>(index) < list.size()) {
            styles.push_back(list[static_cast<size_t>(index)]);
        } else {
            Engine::Log::Warning(std::string("GameManager: no ") + what + " at index " +
                                 std::to_string(index));
        }
    }
    return styles;
}

std::vector<const FightingStyle*> GameManager::AvailableStyles() const {
    return StylesAt(save.fightingStyles, allFightingStyles, "fighting style");
}

std::vector<const FightingStyle*> GameManager::PurchasedStyles() const {
    return StylesAt(save.purchasedStyle, allFightingStyles, "fighting style");
}

std::vector<const FightingStyle*> GameManager::AvailablePowerUps() const {
    return StylesAt(save.powerUps, allPowerups, "power-up");
}

bool GameManager::Casino() const {
    return save.casino;
}

int GameManager::PlayerCurrency() const {
    return save.currency;
}

// --- Start-up

void GameManager::Start() {
    // A level manager on this same object wins over the global instance.
    levelManager_ = Owner().GetComponent<ZandorTools::LevelManager::LevelManager>();
    if (!levelManager_) {
        levelManager_ = ZandorTools::LevelManager::LevelManager::Instance();
    }
    // As many frames as the screen shows.
    Engine::Time::TargetFrameRate(Engine::Screen::RefreshRate());
    // The screens are copied into members here, and the rest of the class reaches most menus
    // through those; without a menu list they are left as they were.
    Menus::MenuList* screens = Screens();
    if (screens != nullptr) {
        gameUI_ = screens->gameUI;
        chestRoomMenu_ = screens->chestRoomMenu;
        giftMenu_ = screens->giftMenu;
        offlineEarningsMenu_ = screens->offlineEarningsMenu;
        winMenu_ = screens->winMenu;
        looseMenu_ = screens->looseMenu;
        startMenu_ = screens->startMenu;
        currency_ = screens->currency;
        settings_ = screens->settingsMenu;
        shop_ = screens->shopMenu;
        if (screens->SplashScreen() != nullptr) {
            screens->SplashScreen()->ShowImmediately();
        }
    }
    if (Menus::Currency* panel = currency_.Get(); panel != nullptr) {
        panel->Hide();
        if (screens != nullptr) {
            panel->FollowScreens(*screens);
        }
    }
    if (Menus::ChestRoomMenu* room = chestRoomMenu_.Get(); room != nullptr) {
        room->Hide();
    }
    if (Menus::SettingsMenu* settingsMenu = settings_.Get(); settingsMenu != nullptr) {
        settingsMenu->ShowImmediately();
        settingsMenu->HideImmediately();
    }

    save = GameSaveData::Create(GameSaveData::kSaveName);
    // The checks that follow repair what was loaded, and must stay ahead of the shop, the audio
    // and the displays that read the save further down.
    save.Load();
    // Later code adds 1 to the level and uses it as an index, so it must be neither negative nor
    // close to the int limit.
    if (save.level < 0 || save.level > MaxLevelIndex) {
        Engine::Log::Warning("GameManager: saved level " + std::to_string(save.level) +
                             " is out of range; clamped");
        save.level = std::clamp(save.level, 0, MaxLevelIndex);
    }
    // Done before the test for an empty style list below, so a save whose styles were all invalid
    // gets the default ones.
    DropInvalidIndices(save.fightingStyles, allFightingStyles.size(), "fighting styles");
    DropInvalidIndices(save.purchasedStyle, allFightingStyles.size(), "bought styles");
    DropInvalidIndices(save.powerUps, allPowerups.size(), "power-ups");
    // Spending compares prices with this balance, so it is brought into range before anything can
    // use it: -50 becomes 0.
    if (save.currency < 0 || save.currency > ZandorTools::Currency::CurrencyAmount::Max) {
        const int repaired =
            std::clamp(save.currency, 0, ZandorTools::Currency::CurrencyAmount::Max);
        Engine::Log::Warning("GameManager: saved currency " + std::to_string(save.currency) +
                             " is out of range (0 to " +
                             std::to_string(ZandorTools::Currency::CurrencyAmount::Max) +
                             "); repaired to " + std::to_string(repaired));
        save.currency = repaired;
    }
    // The finite test is needed because a value that is not a number would pass the comparison
    // with 0. Zero means no recorded quit, which OfflineEarningsDue turns down.
    if (!std::isfinite(save.appClosedTime) || save.appClosedTime < 0.0) {
        // Repaired in the record itself, so that the next save writes a time again.
        Engine::Log::Warning("GameManager: the saved quit time is not a time; taken as never");
        save.appClosedTime = 0.0;
    }
    (void)quitHoursResetRegistered;
    // An override of the time away: 5 puts the quit 18000 seconds before now, so Splash finds
    // about 5 hours. It replaces the loaded value, and so must come after the load.
    if (quitHoursAgo >= 0.0f) {
        save.appClosedTime =
            std::max(0.0, SecondsSinceYearOne() - static_cast<double>(quitHoursAgo) * 3600.0);
    }

    // The shop is set up only now because its state depends on the loaded progress.
    if (Menus::ShopMenu* shopMenu = shop_.Get(); shopMenu != nullptr) {
        shopMenu->InitShopController();
        shopMenu->RefreshNotifications();
    }
    if (Menus::SettingsMenu* settingsMenu = settings_.Get(); settingsMenu != nullptr) {
        settingsMenu->UpdateMuteToggle(save.mute);
        settingsMenu->UpdateHapticsToggle(save.haptics);
    }
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->MuteAllChannels(save.mute);
    }
    // A player without styles gets the defaults. They are held in memory here and reach the store
    // with the next Save.
    if (save.fightingStyles.empty()) {
        for (const FightingStyle* style : defaultFightingStyles) {
            const int index = IndexIn(allFightingStyles, style, "default style");
            if (index >= 0) {
                save.fightingStyles.push_back(index);
            }
        }
    }
    if (Menus::Currency* panel = currency_.Get(); panel != nullptr) {
        panel->UpdateCurrencyDisplay(save.currency);
    }
    Engine::Pivra::CrossPromotion::Instance().RequestSquare();
    // Start ends here; the routine decides what the player sees next.
    StartRoutine(Splash());
}

Engine::Routine GameManager::Splash() {
    co_await Engine::WaitForSeconds{SplashSeconds};
    if (Menus::MenuList* screens = Screens();
        screens != nullptr && screens->SplashScreen() != nullptr) {
        screens->SplashScreen()->Hide();
    }
    // A quit time in the future (a clock set back) counts as no time away.
    hoursOut_ =
        static_cast<float>(std::max(0.0, SecondsSinceYearOne() - save.appClosedTime) / 3600.0);
    // The screen may be missing; the level is then loaded directly, even when earnings are due.
    Menus::OfflineEarningsMenu* offline = offlineEarningsMenu_.Get();
    if (OfflineEarningsDue() && offline != nullptr) {
        // The screen offers a video: the ads start now rather than with the level.
        if (!adReady) {
            if (auto* ads = ZandorTools::PivraManager::Advertisement::Instance(); ads != nullptr) {
                ads->Initialize();
            }
            // Keeps LevelLoaded from initializing the ads a second time.
            adReady = true;
        }
        // The black screen is normally lifted by LevelLoaded, which does not run until the
        // earnings screen has been dealt with.
        if (Menus::MenuList* screens = Screens();
            screens != nullptr && screens->BlackScreen() != nullptr) {
            screens->BlackScreen()->Hide();
        }
        offline->Show();
    } else {
        // On the other branch the load waits for OfflineEarningsDone.
        RunLevelLoad();
    }
    Engine::Pivra::CrossPromotion::Instance().ShowInterstitial();
}

bool GameManager::GiftDueAt(int savedLevel) {
    // True for 1, 5, 15, 25 and so on; false for 0 and 10. The value is the saved level after a
    // win has raised it, so 1 means the first level has just been beaten.
    return savedLevel == 1 || (savedLevel > 0 && savedLevel % 10 == 5);
}

// Reads hoursOut_, so Splash has to work that out before asking.
bool GameManager::OfflineEarningsDue() const {
    // A save that never recorded a quit (the game was stopped before it could, or the time could
    // not be read) earns nothing: its hours away would count from year one.
    return save.level >= 1 && save.appClosedTime > 0.0 && hoursOut_ >= OfflineEarningsMinHours;
}

// Picks up the start-up path that Splash left open when it showed the earnings screen.
void GameManager::OfflineEarningsDone() {
    RunLevelLoad();
}

void GameManager::Init() {
    RunLevelLoad();
}

// The argument has no effect: the level loaded is the one in the save.
void GameManager::LoadLevel(bool) {
    RunLevelLoad();
}

void GameManager::RunLevelLoad() {
    // Lets StartGame begin the next fight, and makes an EndGame call that arrives before then do
    // nothing but hide the restart button.
    running = false;
    auto* levels = levelManager_.Get();
    // In standalone mode no level is requested, and the set-up that otherwise follows a load runs
    // directly.
    if (standalone) {
        LevelLoaded();
    } else if (levels != nullptr) {
        // LevelLoaded is handed over as a callback, so the lines after this call must not count on
        // the fighters being set up.
        levels->LoadLevel(
            save.level, {}, {}, [this] { LevelLoaded(); }, true);
    } else {
        Engine::Log::Error("GameManager: no level manager; no level is loaded");
    }
    if (Menus::GameUI* overlay = gameUI_.Get(); overlay != nullptr) {
        // The player sees levels numbered from 1: saved level 0 is shown as 1.
        overlay->SetCurrentLevelText(std::to_string(save.level + 1));
        overlay->Show();
    }
    // Replaces the analytics level of the previous fight; without this, events would still be
    // reported under the old number.
    level_ = ZandorTools::PivraManager::AnalyticsManager::GetLevel(save.level + 1);
    ToggleRestart(false);
}

void GameManager::LevelLoaded() {
    // Start-up may already have done this for the earnings screen; adReady makes it happen once
    // across both places.
    if (!adReady) {
        if (auto* ads = ZandorTools::PivraManager::Advertisement::Instance(); ads != nullptr) {
            ads->Initialize();
        }
        adReady = true;
    }
    auto* levels = levelManager_.Get();
    auto* root = levels != nullptr ? levels->ActiveLevel() : nullptr;
    if (root != nullptr) {
        // With false, fighters on inactive objects are left out. With no level manager or no
        // active level, none is set up here.
        for (Fighter* fighter : root->Owner().GetComponentsInChildren<Fighter>(false)) {
            fighter->Init();
        }
    }
    if (Menus::MenuList* screens = Screens();
        screens != nullptr && screens->BlackScreen() != nullptr) {
        // Comes after the fighters' Init, so the scene is uncovered with them in place.
        screens->BlackScreen()->Hide();
    }
    // Haptic plays nothing while this flag is false.
    _canUseHaptics = true;
}

// --- The fight

void GameManager::StartGame() {
    // A second call during a fight would report another ProgressionStart for the same level.
    if (running) {
        return;
    }
    running = true;
    restarted = false;
    Level().ProgressionStart();
    if (Menus::StartMenu* menu = startMenu_.Get(); menu != nullptr) {
        menu->Hide();
    }
    if (Menus::SettingsMenu* settingsMenu = settings_.Get(); settingsMenu != nullptr) {
        settingsMenu->Hide();
    }
}

// Ends the running fight once: it records the result and then leaves the screens to EndOfFight.
// The running flag is cleared on the way, so a second call for the same fight stops at the early
// return and cannot raise the level twice.
void GameManager::EndGame(bool _victory, bool _instant) {
    ToggleRestart(false);
    if (!running) {
        return;
    }
    if (_victory) {
        const FightInput* input = FightInput::Instance();
        // Noted now because ShowVictoryScreens needs it only after the delay. With no input object
        // or level config the fight counts as an ordinary one.
        lastVictoryWasBoss_ = input != nullptr && input->config != nullptr && input->config->boss;
        const Fighter* enemy = input != nullptr ? input->enemyFighter.Get() : nullptr;
        // The key goes to the player only when the beaten fighter carried it.
        if (enemy != nullptr && enemy->HasKey()) {
            if (auto* chestroom = ZandorTools::Chestroom::ChestroomManager::Instance();
                chestroom != nullptr) {
                chestroom->PlayerObtainedKey();
            }
        }
        auto* levels = levelManager_.Get();
        auto* sequence = levels != nullptr ? levels->LevelSequence() : nullptr;
        // The level has not been raised yet, so + 1 is the index of the fight to come: after
        // winning index 4 this looks at index 5. The casino flag is set if that level brings a new
        // style.
        const auto* next = sequence != nullptr ? sequence->GetLevel(save.level + 1) : nullptr;
        const auto* nextConfig = next != nullptr ? next->ConfigAs<LevelConfig>() : nullptr;
        if (nextConfig != nullptr && nextConfig->newStyle) {
            SetCasino(true);
        }
        // Reported before the level is raised, because Level() would build a missing entry from
        // save.level and so name the following level.
        Level().ProgressionComplete();
        if (Menus::WinMenu* menu = winMenu_.Get(); menu != nullptr) {
            // Still the number of the level just won: index 4 is shown as 5.
            menu->SetCurrentLevelText(save.level + 1);
        }
        save.level = std::min(save.level + 1, MaxLevelIndex);
        // Saved before the delay and the reward screens, so closing the game during them does not
        // lose the win.
        Save();
        ZandorTools::AudioManager::AudioManager::PlayIfRunning(victoryAudio);
    } else {
        Level().ProgressionFailed();
        ZandorTools::AudioManager::AudioManager::PlayIfRunning(defeatAudio);
    }
    running = false;
    // An instant end passes a delay of 0 but goes through the same steps.
    StartRoutine(EndOfFight(_victory, _instant ? 0.0f : EndOfFightSeconds));
}

Engine::Routine GameManager::EndOfFight(bool victory, float delay) {
    // Waits in real time, so a slowed game clock does not stretch the pause; the time scale is
    // eased back to 1 further down.
    co_await Engine::WaitForSecondsRealtime{delay};
    Haptic(Engine::HapticTypes::Success);
    if (Menus::GameUI* overlay = gameUI_.Get(); overlay != nullptr) {
        overlay->Hide();
    }
    ZandorTools::Chronos::Chronos::DOTimescale(1.0f, 1.0f, Engine::Ease::InOutQuad);
    if (victory) {
        ShowVictoryScreens();
    } else {
        // A defeat left save.level alone, so this loads the same level again.
        NextLevel();
    }
}

void GameManager::ShowVictoryScreens() {
    // At most one screen opens: the gift first, then the chest room, then the victory screen.
    // After a boss fight the first two are passed over.
    if (!lastVictoryWasBoss_) {
        if (Menus::GiftMenu* gift = giftMenu_.Get();
            gift != nullptr && GiftDueAt(save.level) && gift->HasGift()) {
            gift->Show();
            return;
        }
        // An opened room shows the victory screen when the visit ends.
        if (Menus::ChestRoomMenu* room = chestRoomMenu_.Get();
            room != nullptr && room->OpenChestroomIfAvailable()) {
            return;
        }
    }
    if (Menus::WinMenu* menu = winMenu_.Get(); menu != nullptr) {
        menu->Show();
    }
}

// Does not count levels itself: it loads whatever save.level holds, which EndGame has already
// raised after a win.
void GameManager::NextLevel() {
    if (standalone) {
        if (Engine::Scene* scene = Engine::Application::Current().Scenes().ActiveScene();
            scene != nullptr) {
            Engine::Application::Current().Scenes().LoadScene(scene->BuildIndex());
        }
    }
    RunLevelLoad();
}

void GameManager::RestartLevel() {
    // Stays set until StartGame clears it at the next fight.
    restarted = true;
    NextLevel();
    if (Menus::GameUI* overlay = gameUI_.Get(); overlay != nullptr) {
        overlay->ToggleInputs(true);
    }
}

// --- The store of progress

void GameManager::Save() {
    // A failure is only logged. Callers carry on with the values in memory, and the next
    // successful save writes them too.
    if (!save.Save()) {
        Engine::Log::Error("GameManager: progress could not be saved; it is kept in memory");
    }
}

int GameManager::IndexIn(const std::vector<const FightingStyle*>& list, const FightingStyle* style,
                         const char* what) {
    const auto it = std::find(list.begin(), list.end(), style);
    // Null is refused even if the list itself holds a null entry. Callers test for the -1 before
    // storing the index, so it does not get into the save.
    if (style == nullptr || it == list.end()) {
        Engine::Log::Warning(std::string("GameManager: the ") + what +
                             " is not in its master list; not added");
        return -1;
    }
    return static_cast<int>(it - list.begin());
}

// The path for gains and costs alike: it changes the balance, saves, refreshes the panel and the
// shop marks, and only then tells the listeners, who therefore see everything up to date.
void GameManager::AddCurrency(int amount) {
    const int before = save.currency;
    save.currency =
        ZandorTools::Currency::CurrencyAmount::Add(before, amount, "GameManager: a balance");
    Save();
    if (Menus::Currency* panel = currency_.Get(); panel != nullptr) {
        panel->UpdateCurrencyDisplay(save.currency);
    }
    if (Menus::ShopMenu* shopMenu = shop_.Get(); shopMenu != nullptr) {
        shopMenu->RefreshNotifications();
    }
    // The second value is the difference between the two balances and not the requested amount, so
    // listeners get the change that really took place.
    OnCurrencyChanged.Invoke(save.currency, save.currency - before);
}

bool GameManager::TrySpendCurrency(int price) {
    // A negative price would turn into a gain at the negation below.
    if (price < 0) {
        Engine::Log::Warning("GameManager: a price of " + std::to_string(price) +
                             " is refused; nothing is spent");
        return false;
    }
    // A price equal to the balance is allowed: 50 out of 50 leaves 0.
    if (price > save.currency) {
        Engine::Log::Info("GameManager: a price of " + std::to_string(price) +
                          " is more than the balance of " + std::to_string(save.currency) +
                          "; nothing is spent");
        return false;
    }
    AddCurrency(-price);
    return true;
}

void GameManager::AddStyle(const FightingStyle* style) {
    const int index = IndexIn(allFightingStyles, style, "style");
    if (index < 0) {
        return;
    }
    // A style is listed once; adding it again changes nothing in the list.
    if (std::find(save.fightingStyles.begin(), save.fightingStyles.end(), index) ==
        save.fightingStyles.end()) {
        save.fightingStyles.push_back(index);
    }
    Save();
}

// Works as AddStyle does and uses the same master list, but keeps its own record, so a style
// entered here is not thereby among the available ones.
void GameManager::AddPurchasedStyle(const FightingStyle* style) {
    const int index = IndexIn(allFightingStyles, style, "style");
    if (index < 0) {
        return;
    }
    if (std::find(save.purchasedStyle.begin(), save.purchasedStyle.end(), index) ==
        save.purchasedStyle.end()) {
        save.purchasedStyle.push_back(index);
    }
    Save();
}

void GameManager::AddPowerUp(const FightingStyle* powerUp) {
    const int index = IndexIn(allPowerups, powerUp, "power-up");
    if (index < 0) {
        return;
    }
    // No search for an earlier entry, unlike the styles: each further copy of a power-up counts
    // again in the fights.
    save.powerUps.push_back(index);
    Save();
}

void GameManager::SetCasino(bool value) {
    save.casino = value;
    Save();
}

int GameManager::GetShopCurrencyPurchaseCount(SkinTypes type) const {
    const int* counter = ShopCounter(save, type);
    // Slots without a counter, such as the body, read as 0.
    return counter != nullptr ? *counter : 0;
}

void GameManager::IncrementShopCurrencyPurchaseCount(SkinTypes type) {
    // A slot without a counter is ignored, and nothing is saved for it.
    if (int* counter = ShopCounter(save, type); counter != nullptr) {
        // A hand-edited count below 0 restarts from 0; the largest one stays (no wrap-around).
        if (*counter < 0) {
            Engine::Log::Warning("GameManager: shop purchase count " + std::to_string(*counter) +
                                 " is negative; counted from 0");
            *counter = 0;
        }
        if (*counter < std::numeric_limits<int>::max()) {
            ++*counter;
        }
        Save();
    }
}

void GameManager::ToggleMute() {
    save.mute = !save.mute;
    Save();
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        // Applied to the running audio at once; Start does the same with the saved value at the
        // next launch.
        audio->MuteAllChannels(save.mute);
    }
}

void GameManager::ToggleHaptics() {
    save.haptics = !save.haptics;
    Save();
}

void GameManager::Haptic(Engine::HapticTypes type) {
    // Two separate gates: the player's saved setting, and the flag that is off during the pause
    // after a previous effect.
    if (!_canUseHaptics || !save.haptics) {
        return;
    }
    Engine::Platform::Haptics().Play(type);
    StartRoutine(HapticPause());
}

// Holds further effects back for HapticPauseSeconds, so that calls in quick succession give one
// effect instead of a continuous buzz.
Engine::Routine GameManager::HapticPause() {
    _canUseHaptics = false;
    co_await Engine::WaitForSeconds{HapticPauseSeconds};
    _canUseHaptics = true;
}

void GameManager::ToggleRestart(bool value) {
    if (Menus::GameUI* overlay = gameUI_.Get(); overlay != nullptr) {
        overlay->ToggleRestartButton(value);
    }
}

// Puts back the default styles and removes the power-ups. Bought styles, currency and shop counts
// stay as they are.
void GameManager::ResetStyles() {
    save.fightingStyles.clear();
    for (const FightingStyle* style : defaultFightingStyles) {
        const int index = IndexIn(allFightingStyles, style, "default style");
        if (index >= 0) {
            save.fightingStyles.push_back(index);
        }
    }
    save.powerUps.clear();
    Save();
}

void GameManager::ResetLevel(int level) {
    // The argument counts from 0, as the save does: 4 opens the level shown as 5. Values out of
    // range are clamped as in Start.
    save.level = std::clamp(level, 0, MaxLevelIndex);
    ResetStyles();
    Save();
    // Loads straight away, which also drops a fight in progress because RunLevelLoad clears the
    // running flag.
    RunLevelLoad();
}

void GameManager::UnlockAllStyles() {
    for (const FightingStyle* style : allFightingStyles) {
        const int index = IndexIn(allFightingStyles, style, "style");
        // Styles already held are passed over, which spares a save for each; AddStyle saves once
        // for every style it is given.
        if (std::find(save.fightingStyles.begin(), save.fightingStyles.end(), index) ==
            save.fightingStyles.end()) {
            AddStyle(style);
        }
    }
}

void GameManager::ShowGDPR() {
    Engine::Pivra::CrossPromotion::Instance().ShowGdpr();
}

void GameManager::OpenAdDebugPanel() {
    Engine::Pivra::AdvertisementManager::Instance().ShowTestSuite();
}

// This and the four methods below send a count to the current level's analytics. The text is the
// name the event is recorded under, so changing it starts a separate event. The count travels as a
// float, exact for whole numbers up to 16777216.
void GameManager::MultiplicationEvent(int count) {
    Level().CustomEvent("MultiplicationEvent", static_cast<float>(count));
}

void GameManager::DivisionEvent(int count) {
    Level().CustomEvent("DivisionEvent", static_cast<float>(count));
}

void GameManager::AdditionEvent(int count) {
    Level().CustomEvent("AdditionEvent", static_cast<float>(count));
}

void GameManager::SubstractionEvent(int count) {
    Level().CustomEvent("SubstractionEvent", static_cast<float>(count));
}

void GameManager::OffScreenDeathEvent(int count) {
    Level().CustomEvent("OffScreenDeathEvent", static_cast<float>(count));
}

void GameManager::OnApplicationQuit() {
    Singleton<GameManager>::OnApplicationQuit();
    // The next launch subtracts this from its own time in Splash to get the hours away. If the
    // game stops without reaching this method, the previously saved time remains.
    save.appClosedTime = SecondsSinceYearOne();
    Save();
}

}  // namespace Game

namespace {

// What the debug inspector shows of the game flow.
const ZandorTools::Lumet::LumetMarks<Game::GameManager> lumetMarks([](auto& marks) {
    // The last argument labels the method's one parameter for the inspector.
    marks.Method("ResetLevel", &Game::GameManager::ResetLevel, {}, {{"level"}});
    marks.Method("UnlockAllStyles", &Game::GameManager::UnlockAllStyles);
    marks.Method("OpenAdDebugPanel", &Game::GameManager::OpenAdDebugPanel);
});

}  // namespace
