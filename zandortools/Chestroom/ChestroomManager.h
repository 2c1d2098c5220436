#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "zandortools/Chestroom/Difficulty.h"

namespace Engine {
class Animator;
class Camera;
class SceneObject;
class Template;
}  // namespace Engine

namespace ZandorTools::Chestroom {

class ChestButton;

// The chest room's rules: the keys the player holds (kept in the key/value store under
// "ChestroomNbKeys", read once on first use and written back on every change), when a visit may
// start, what a visit's chests may hold and how a visit goes on after each chest. The panel
// (ChestroomPanelController) keeps the batch state of a visit and shows it; each ChestButton
// decides its own prize.
//
// The component registers itself as the class-wide instance when it is created. The state of a
// visit (prize, currency range, chests left) and the counters are class-wide and are forgotten
// with the Application (the stored keys are read again by the next one).
class ChestroomManager : public Engine::Component {
public:
    static constexpr const char* NbKeysKey = "ChestroomNbKeys";
    static constexpr const char* OpeningCountKey = "OpeningCount";
    // Sent to chestroomPanelAnimator when no chest can be opened any more.
    static constexpr const char* NoMoreChestTrigger = "nomorechest";

    // --- Set in the scene.
    // Keys needed to open the room; also the keys of the first batch and the cap on held keys.
    int nbRequiredKeys = 3;
    // Keys one watched video grants.
    int nbAdditionalKeys = 3;
    // Chests per visit.
    int nbChests = 9;
    // The keys panel refreshes with its show, wait, hide sequence.
    bool autoHideKeysPanel = true;
    // Seconds before the decline button joins the more-keys offer.
    float noThanksButtonDelay = 2.0f;
    // Never offer a video for more keys: the visit ends when the keys run out.
    bool noRewardedVideo = false;
    // Root of the room, active only during a visit.
    Engine::Ref<Engine::SceneObject> chestroom;
    // Effects spawned when a chest opens and when the top prize comes out (optional).
    const Engine::Template* openChestVfxPrefab = nullptr;
    const Engine::Template* gotBestLootVfxPrefab = nullptr;
    // The room's own camera; empty when the room is drawn on the interface.
    Engine::Ref<Engine::Camera> chestroomCam;
    // Receives NoMoreChestTrigger (optional).
    Engine::Ref<Engine::Animator> chestroomPanelAnimator;

    // --- Events (the chest room screen binds to them when it starts).
    Engine::Event<> proposedRewardedVideoEvent;
    Engine::Event<> playRewardedVideoEvent;
    Engine::Event<> didOpenAChestEvent;
    Engine::Event<> gotTopPrizeEvent;
    Engine::Event<int> moneyChestOpened;
    Engine::Event<> chestroomDidOpenEvent;
    // Argument: whether the top prize was won in the visit that ended.
    Engine::Event<bool> chestroomDidCloseEvent;
    // The held keys changed (the keys panel refreshes; argument: without animation).
    Engine::Event<bool> keysChangedEvent;

    static ChestroomManager* Instance() { return instance_.Get(); }

    // Keys held. Reading loads the stored count the first time (a negative stored count reads
    // as 0, one above the cap as the cap, each with a warning); writing stores it at once.
    static int NbKeys();
    static void NbKeys(int value);
    // The current (or last) visit's top prize template; null: no top prize.
    static const Engine::Template* TopPrizePrefab();
    static float TopPrizeScaleCoef();
    static ZandorTools::Chestroom::Difficulty Difficulty();
    static int CurrencyMinValue();
    static int CurrencyMaxValue();
    static int CurrencyStepValue();
    // Chests of the visit not touched yet.
    static int RemainingOpenedChests();
    // Visits ever started (read from "OpeningCount" when the manager is first enabled).
    static int OpeningCount();

    // A key won from a key carrier: one more key, never more than nbRequiredKeys.
    void PlayerObtainedKey();
    void CancelAllKeys();
    void ResetOpeningCount();

    // Starts a visit when exactly nbRequiredKeys keys are held and the room has chests; returns
    // whether it started. Otherwise nothing changes. A minimum above the maximum, or a step of 0
    // or less, makes every chest pay the minimum (warning).
    bool OpenChestroomIfAvailable(ZandorTools::Chestroom::Difficulty difficulty,
                                  const Engine::Template* topPrizePrefab, int currencyMinValue,
                                  int currencyMaxValue, int currencyStepValue,
                                  float topPrizeScaleCoef);
    // A visit is in progress.
    bool IsOpen() const { return open_; }

    // One key spent on a touched chest.
    void PlayerJustDidTouchAChest();
    // A chest's opening sequence has ended: what the visit offers next.
    void PlayerDidTouchAChest(ChestButton& button);
    // The more-keys video was watched: a new batch of nbAdditionalKeys keys.
    void RewardedVideoHasBeenWatched();
    // The more-keys video failed or was closed early: the visit ends.
    void RewardedVideoHasBeenCanceled();
    // The visit has ended (called by the panel's Hide).
    void VisitEnded(bool hadTopPrize);

    // One draw of a currency chest's amount from the current range: min + r × step, r uniform
    // in 0 .. (max − min) / step.
    static int DrawCurrencyAmount();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ChestroomManager> instance_;
    bool open_ = false;
    bool started_ = false;
};

}  // namespace ZandorTools::Chestroom
