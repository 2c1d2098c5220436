/*
 * Runs one bonus-card roll from draw to exit. SetBonusForEachSlot locks picking, draws three
 * results from a shrinking pool, hands them to the slots and starts the timer that unlocks
 * picking. A slot's onClick then reaches SelectBonus, which records the win and sends a copy of
 * the card flying; the end of that flight, or the skip button, leads to QuitCasino.
 * selectionCount_ keeps a roll to one pick, while rerolling_ and showRerollPending_ tell whether
 * the cards are locked and whether the unlock timer is still due. The timed steps are routines on
 * this object, so a roll asked for while it is inactive waits for OnEnable.
 */
#include "game/Menus/BonusGeneratorUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/platform/CustomFields.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Menus/BonusCard.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/CasinoRoll.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/SqueezeOnClick.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Ads.h"

namespace Menus {

namespace {

using StyleList = std::vector<const Game::FightingStyle*>;

// Used both to propose the video in OnEnable and to show it in RewardedReroll, so the two calls
// name the same placement.
constexpr const char* RerollPlacement = "Reroll";

// Removes the first occurrence of `style`; false when there is none.
bool RemoveFirst(StyleList& list, const Game::FightingStyle* style) {
    // Compares pointers, not names. With duplicates in the list, one copy goes per call and the
    // rest can still be drawn.
    const auto it = std::find(list.begin(), list.end(), style);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

// A style counts as a power-up when its attack list is empty. Null is neither a power-up nor a
// style, which lets SelectBonus skip the award for a blank card.
bool IsPowerUp(const Game::FightingStyle* style) {
    return style != nullptr && style->Attacks.empty();
}

StartMenu* TheStartMenu() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    return screens != nullptr ? screens->StartMenu() : nullptr;
}

// Null becomes an empty name, so a blank or absent slot still gets its field in the analytics
// event.
std::string StyleNameOf(const Game::FightingStyle* style) {
    return style != nullptr ? style->StyleName : std::string();
}

}  // namespace

void BonusGeneratorUI::OnEnable() {
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(RerollPlacement);
    Engine::Ref<BonusGeneratorUI> self = this;
    // The callback holds a Ref instead of a raw this, so an availability change that arrives after
    // the generator is gone does nothing.
    availability_.Follow([self](bool available) {
        if (BonusGeneratorUI* generator = self.Get(); generator != nullptr) {
            MenuParts::SetActive(generator->unavailableImg, !available);
        }
    });
    for (size_t i = 0; i < bonusSlots.size(); ++i) {
        BonusSlot* slot = bonusSlots[i].Get();
        // Remembers the slot that was actually subscribed. OnDisable unsubscribes from this copy,
        // so replacing an entry of bonusSlots in between leaves no listener behind on the old
        // slot.
        subscribedSlots_[i] = bonusSlots[i];
        if (slot == nullptr) {
            continue;
        }
        slot->onClick.AddListener(this, &BonusGeneratorUI::SelectBonus);
        slot->parentBonusGeneratorUI = this;
    }
    // Runs last, once the slots are subscribed and know their generator. The request is copied out
    // first because SetBonusForEachSlot clears pendingRoll_.
    if (pendingRoll_) {
        const PendingRoll roll = *pendingRoll_;
        SetBonusForEachSlot(roll.delay, roll.fake);
    }
}

void BonusGeneratorUI::OnDisable() {
    availability_.Unfollow();
    for (Engine::Ref<BonusSlot>& subscribed : subscribedSlots_) {
        if (BonusSlot* slot = subscribed.Get(); slot != nullptr) {
            slot->onClick.RemoveListener(this, &BonusGeneratorUI::SelectBonus);
        }
        subscribed.Reset();
    }
    // Routines stop with the object; a pending unlock would otherwise never come.
    showRerollPending_ = false;
}

void BonusGeneratorUI::SetBonusForEachSlot(float delay, bool fake) {
    // Set before the early return, so Rerolling() already reports a locked roll while the request
    // waits for OnEnable. A second request made while inactive replaces the first.
    rerolling_ = true;
    if (!Owner().ActiveInHierarchy()) {
        // Its timed steps need a live object: they start with OnEnable.
        pendingRoll_ = PendingRoll{delay, fake};
        return;
    }
    pendingRoll_.reset();
    MenuParts::SetActive(rerollButton, false);
    MenuParts::SetActive(continueButton, false);
    selectionCount_ = 0;
    rVChoice = false;
    // An unlock timer left from the previous roll has to stop here: it would otherwise run out
    // early and clear rerolling_ while the new reels still spin.
    if (showRerollPending_) {
        StopRoutine(showRerollRoutine_);
    }
    showRerollPending_ = true;
    showRerollRoutine_ = StartRoutine(ShowReroll(delay));
    SetupBonusSlots(ChooseBonusForEachSlots(fake), delay);
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(audioData);
}

Engine::Routine BonusGeneratorUI::ShowReroll(float delay) {
    // The wait counts one delay per slot, the last included. With three slots and the reroll delay
    // of 0.2 it is 0.2 × 3 + 2 = 2.6 seconds; with a delay of 0 it is 2 seconds.
    co_await Engine::WaitForSeconds{delay * static_cast<float>(bonusSlots.size()) +
                                    PickableAfterSeconds};
    showRerollPending_ = false;
    rerolling_ = false;
}

std::array<BonusSlotData, BonusGeneratorUI::SlotCount> BonusGeneratorUI::ChooseBonusForEachSlots(
    bool fake) {
    StyleList pool;
    if (fake) {
        pool = fakeRollItems;
    } else {
        // An unstaged pool is power-ups, then scene styles, then purchased styles. The order
        // matters for replaying a seed, since the draws are indexes into this list.
        pool.insert(pool.end(), powerUps.begin(), powerUps.end());
        pool.insert(pool.end(), fightingStyles.begin(), fightingStyles.end());
        const Game::GameManager* game = Game::GameManager::Instance();
        if (game != nullptr) {
            const StyleList bought = game->PurchasedStyles();
            pool.insert(pool.end(), bought.begin(), bought.end());
            // Owned styles leave without a lower limit, so the pool can shrink to a few entries or
            // to none.
            for (const Game::FightingStyle* owned : game->AvailableStyles()) {
                RemoveFirst(pool, owned);
            }
            for (const Game::FightingStyle* owned : game->AvailablePowerUps()) {
                // Owned power-ups leave while more than three entries remain, so this step never
                // takes the pool below one entry per slot. With five entries and four owned
                // power-ups among them, two are removed and the other two can be won again.
                if (pool.size() > 3) {
                    RemoveFirst(pool, owned);
                }
            }
        } else {
            Engine::Log::Warning("BonusGeneratorUI: no game flow; nothing owned is left out");
        }
    }
    // Copies the pool before the draws below start erasing from it.
    BuildFakeArrays(pool);

    std::array<BonusSlotData, SlotCount> slots;
    if (pool.empty()) {
        Engine::Log::Error("BonusGeneratorUI: the roll's pool is empty; the cards stay blank");
        return slots;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t n = pool.size();
        // The reel is a run of consecutive pool entries from a random start, wrapping round. With
        // n = 6 and offset 4 it reads entries 4, 5, 0, 1 and so on, and a pool smaller than the
        // reel repeats.
        const int offset = Engine::Random::Range(0, ReelEntries);
        StyleList others;
        others.reserve(ReelEntries);
        for (int k = 0; k < ReelEntries; ++k) {
            others.push_back(pool[static_cast<size_t>(offset + k) % n]);
        }
        const Game::FightingStyle* chosen = pool.front();
        // The last remaining entry is neither drawn nor erased. It is reused for each slot still
        // to fill, so a pool of one gives three identical cards. In that case no second random
        // number is taken and the chosen style also stays among the others.
        if (n >= 2) {
            const size_t drawn = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(n)));
            chosen = pool[drawn];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));
            // Takes out one occurrence of the chosen style, leaving 19 entries if it was on the
            // reel. Further repeats from the wrap-round stay.
            RemoveFirst(others, chosen);
            if (IsPowerUp(chosen)) {
                // Keep enough entries for the slots still to fill.
                const size_t keep = static_cast<size_t>(SlotCount - 1) - i;
                // Once a power-up is drawn, the other power-ups are taken out so later slots tend
                // towards styles. keep is 2 after the first slot, 1 after the second and 0 after
                // the third; removal stops at that size, so a small pool can still give a second
                // power-up.
                for (const Game::FightingStyle* powerUp : powerUps) {
                    if (pool.size() > keep) {
                        RemoveFirst(pool, powerUp);
                    }
                }
            }
        }
        slots[i].chosenBonus = chosen;
        slots[i].others = std::move(others);
    }
    return slots;
}

void BonusGeneratorUI::SetupBonusSlots(const std::array<BonusSlotData, SlotCount>& bonus,
                                       float delay) {
    for (size_t k = 0; k < bonusSlots.size(); ++k) {
        BonusSlot* slot = bonusSlots[k].Get();
        if (slot == nullptr) {
            continue;
        }
        const float start = static_cast<float>(k) * delay;
        Engine::Transform& transform = slot->GetTransform();
        // A reroll can come while an earlier pop-in is still running. That tween is dropped
        // without completing, so it cannot fight the reset to zero scale.
        Engine::Tweens::Kill(&transform, false);
        transform.LocalScale(glm::vec3(0.0f));
        Engine::Tweens::DOScale(transform, 1.0f, scaleAtStartDuration).SetDelay(start);
        // The slot receives its new card before its reel is started. The reel shares the pop-in's
        // start time: with a delay of 0.2 the slots begin at 0, 0.2 and 0.4 seconds.
        slot->AffectBonus(bonus[k]);
        slot->AnimateCasinoRollChoice(start);
        slot->Show(true);
    }
}

void BonusGeneratorUI::SelectBonus(BonusSlot& slot) {
    // The count returns to zero in SetBonusForEachSlot, so a further tap during the flight neither
    // awards a second card nor starts a second flight.
    if (selectionCount_ > 0) {
        return;
    }
    MenuParts::SetActive(rerollButton, false);
    ++selectionCount_;
    OnBonusSelection.Invoke();

    Game::GameManager* game = Game::GameManager::Instance();
    if (game != nullptr) {
        game->SetCasino(false);
    }
    const Game::FightingStyle* picked = slot.CurrentBonus();
    Engine::CustomFields fields;
    fields.Add("selected_bonus_name", StyleNameOf(picked));
    // Reports what each slot offered, numbered from 1, next to the picked name.
    for (size_t k = 0; k < bonusSlots.size(); ++k) {
        const BonusSlot* each = bonusSlots[k].Get();
        fields.Add("available_bonus_" + std::to_string(k + 1) + "_name",
                   StyleNameOf(each != nullptr ? each->CurrentBonus() : nullptr));
    }
    Engine::Platform::Analytics().DesignEvent("custom_casinoSelection", 0.0f, fields);

    StartMenu* startMenu = TheStartMenu();
    // A power-up clears lastPickedStyle, while a style with attacks becomes it. A null pick awards
    // nothing and leaves the start menu as it was, yet the flight still runs so that the roll
    // ends.
    if (IsPowerUp(picked)) {
        if (game != nullptr) {
            game->AddPowerUp(picked);
        }
        if (startMenu != nullptr) {
            startMenu->lastPickedStyle = nullptr;
        }
    } else if (picked != nullptr) {
        if (game != nullptr) {
            game->AddStyle(picked);
        }
        if (startMenu != nullptr) {
            startMenu->lastPickedStyle = picked;
        }
    }
    StartRoutine(PlayMoveToTarget(slot, endTargetForPickAnimation));
}

// Prefers the generator's parent, which makes the flying copy a sibling of the generator; a
// generator at the root holds the copy itself.
Engine::Transform* BonusGeneratorUI::FlightParent() {
    Engine::Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent : &GetTransform();
}

// Both arguments are Refs taken by value because the routine outlives the call that started it: a
// reference to the slot could dangle after the wait.
Engine::Routine BonusGeneratorUI::PlayMoveToTarget(Engine::Ref<BonusSlot> slot,
                                                   Engine::Ref<Engine::SceneObject> target) {
    BonusSlot* source = slot.Get();
    const Engine::Template* slotTemplate =
        source != nullptr ? source->Owner().SourceTemplate() : nullptr;
    if (source == nullptr || slotTemplate == nullptr) {
        // Nothing to fly: the roll is left at once.
        Engine::Log::Warning("BonusGeneratorUI: the picked card has no template; no flight");
        if (source != nullptr) {
            source->Show(false);
        }
        QuitCasino();
        co_return;
    }
    // The copy is rebuilt from the slot's template and given the state that shows: its card,
    // the slot's pose and size; its reel stays hidden and its button dead.
    Engine::SceneObject& copy = slotTemplate->Instantiate(FlightParent());
    copy.Name(source->Owner().Name() + "Flight");
    if (BonusSlot* copySlot = copy.GetComponent<BonusSlot>(); copySlot != nullptr) {
        copySlot->Enable(false);
        if (BonusCard* card = copySlot->innerCard.Get(); card != nullptr) {
            card->Setup(source->CurrentBonus());
            card->Show(true);
        }
        if (CasinoRoll* reel = copySlot->casinoRoll.Get(); reel != nullptr) {
            reel->Show(false);
        }
        copySlot->ShowRvPurchasePanel(false);
        copySlot->Show(true);
    }
    Engine::RectTransform* from = source->Owner().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* to = copy.GetComponent<Engine::RectTransform>();
    if (from != nullptr && to != nullptr) {
        to->SizeDelta(from->SizeDelta());
    }
    // Pose and scale are read before the flight alters anything, and the original is hidden once
    // the copy stands in its place, so the card appears to lift off.
    copy.GetTransform().Position(source->GetTransform().Position());
    copy.GetTransform().LocalScale(source->GetTransform().LocalScale());
    source->Show(false);

    float squeezeSeconds = 0.0f;
    if (SqueezeOnClick* squeeze = copy.GetComponent<SqueezeOnClick>(); squeeze != nullptr) {
        squeeze->Squeeze();
        // Waits for two durations of the squeeze. Without that component the wait is 0 seconds and
        // the flight follows directly.
        squeezeSeconds = squeeze->duration * 2.0f;
    }
    Engine::Ref<Engine::SceneObject> flying = copy;
    co_await Engine::WaitForSeconds{squeezeSeconds};
    // The copy may have been destroyed during the wait. The roll is still left then, because
    // onCollectAnimationEnd would otherwise never be raised.
    if (Engine::SceneObject* alive = flying.Get(); alive != nullptr) {
        MoveToTarget(*alive, target.Get());
    } else {
        QuitCasino();
    }
}

void BonusGeneratorUI::MoveToTarget(Engine::SceneObject& copy, const Engine::SceneObject* target) {
    Engine::Transform& transform = copy.GetTransform();
    // Ends what remains of the squeeze, so that it does not compete with the shrinking below.
    Engine::Tweens::Kill(&transform, false);
    // Without a target the card shrinks where it is; the move still runs for its full time, since
    // its completion is what ends the roll.
    const glm::vec3 destination =
        target != nullptr ? target->GetTransform().Position() : transform.Position();
    Engine::Ref<BonusGeneratorUI> self = this;
    Engine::Ref<Engine::SceneObject> flying = copy;
    Engine::Tweens::DOMove(transform, destination, FlightSeconds).OnComplete([self, flying] {
        if (Engine::SceneObject* done = flying.Get(); done != nullptr) {
            Engine::Destroy(*done);
        }
        if (BonusGeneratorUI* generator = self.Get(); generator != nullptr) {
            generator->QuitCasino();
        }
    });
    Engine::Tweens::DOScale(transform, FlightEndScale, FlightSeconds)
        .SetEase(Engine::Ease::InCubic);
}

// SetBonusForEachSlot hides this button, and this routine brings it back. The delay counts from
// when the routine is started, not from the start of the roll.
Engine::Routine BonusGeneratorUI::DisplayContinueButton() {
    co_await Engine::WaitForSeconds{ContinueButtonDelaySeconds};
    MenuParts::SetActive(continueButton, true);
}

void BonusGeneratorUI::RewardedReroll() {
    Engine::Ref<BonusGeneratorUI> self = this;
    // Marked first: a video that answers at once must find the cards locked already.
    rerolling_ = true;
    ZandorTools::PivraManager::Ads::ShowRewardedVideo(RerollPlacement, [self](bool success) {
        if (BonusGeneratorUI* generator = self.Get(); generator != nullptr) {
            generator->Reroll(success);
        }
    });
}

void BonusGeneratorUI::Reroll(bool success) {
    if (success) {
        SetBonusForEachSlot(RerollSlotDelay, false);
        return;
    }
    // No video, no new cards: the current ones can be picked again (unless still spinning).
    rerolling_ = showRerollPending_;
}

void BonusGeneratorUI::QuitCasino() {
    // Handlers are taken out first: one added while they run belongs to the next roll.
    Engine::Event<> ending = std::move(onCollectAnimationEnd);
    // A moved-from event has no guaranteed content, so it is emptied explicitly. A second
    // QuitCasino then raises nothing until a handler is added again.
    onCollectAnimationEnd.RemoveAllListeners();
    ending.Invoke();
}

void BonusGeneratorUI::OnBtnContinue() {
    // After a pick the flight already ends in QuitCasino, so skipping has no effect.
    if (selectionCount_ > 0) {
        return;
    }
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1,
                    ZandorTools::AudioManager::AudioData::kOwnValue,
                    ZandorTools::AudioManager::AudioData::kOwnValue);
    }
    QuitCasino();
}

void BonusGeneratorUI::BuildFakeArrays(const std::vector<const Game::FightingStyle*>& array) {
    fakeRollArray = array;
}

}  // namespace Menus
