#pragma once

#include <vector>

#include "zandortools/Core/Save/SaveData.h"

namespace Game {

// The player's progress: the game's only save file, "<data dir>/GameSave.save". Fields are the
// file's members, in this order. The game saves it after every change and when it quits.
class GameSaveData : public ZandorTools::Core::Save::SaveData<GameSaveData> {
public:
    static constexpr const char* kSaveName = "GameSave";

    int level = 0;                    // 0-based; the player sees level + 1
    std::vector<int> purchasedStyle;  // indices into the game's list of all fighting styles
    std::vector<int> fightingStyles;  // same; filled with the default styles at first start
    std::vector<int> powerUps;        // indices into the list of all power-ups; repeats allowed
    bool casino = false;              // the start menu shows the bonus-card roll
    int currency = 0;                 // coins
    int shopHatsCurrencyPurchaseCount = 0;  // items of each shop category bought with coins
    int shopShirtsCurrencyPurchaseCount = 0;
    int shopPantsCurrencyPurchaseCount = 0;
    int shopGlovesCurrencyPurchaseCount = 0;
    int shopBeltsCurrencyPurchaseCount = 0;
    int shopShoesCurrencyPurchaseCount = 0;
    double appClosedTime = 0.0;  // seconds from 0001-01-01 00:00 UTC to the last quit
    bool mute = false;
    bool haptics = true;

    ~GameSaveData() override;
    GameSaveData() = default;
    GameSaveData(const GameSaveData&) = default;
    GameSaveData(GameSaveData&&) noexcept = default;
    GameSaveData& operator=(const GameSaveData&) = default;
    GameSaveData& operator=(GameSaveData&&) noexcept = default;

    template <class V>
    void VisitFields(V& v) {
        v("level", level);
        v("purchasedStyle", purchasedStyle);
        v("fightingStyles", fightingStyles);
        v("powerUps", powerUps);
        v("casino", casino);
        v("currency", currency);
        v("shopHatsCurrencyPurchaseCount", shopHatsCurrencyPurchaseCount);
        v("shopShirtsCurrencyPurchaseCount", shopShirtsCurrencyPurchaseCount);
        v("shopPantsCurrencyPurchaseCount", shopPantsCurrencyPurchaseCount);
        v("shopGlovesCurrencyPurchaseCount", shopGlovesCurrencyPurchaseCount);
        v("shopBeltsCurrencyPurchaseCount", shopBeltsCurrencyPurchaseCount);
        v("shopShoesCurrencyPurchaseCount", shopShoesCurrencyPurchaseCount);
        v("appClosedTime", appClosedTime);
        v("mute", mute);
        v("haptics", haptics);
    }
};

}  // namespace Game
