/*
 * Builds and shows a visit: the chest grid, the row of key toggles, the prize copies and the
 * buttons offered between batches. Init creates chests and toggles while the main panel is hidden,
 * Display resets the batch state and shows everything, and Hide destroys the chests and reports
 * the end to the manager. _sessionCpt numbers the current batch from 0 and rises with each watched
 * video, and _bestLootSession holds the batch chosen for the top prize. The video button only
 * raises an event, while the decline and close buttons go straight to Hide.
 */
#include "zandortools/Chestroom/ChestroomPanelController.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Chestroom/ChestButton.h"
#include "zandortools/Chestroom/ChestroomManager.h"

namespace ZandorTools::Chestroom {

namespace {

// The interface layer the top prize copies are moved to.
constexpr int UiLayer = 5;

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(active);
    }
}

void DestroyChildren(const Engine::Ref<Engine::SceneObject>& parent) {
    if (Engine::SceneObject* container = parent.Get(); container != nullptr) {
        for (Engine::Transform* child : container->GetTransform().Children()) {
            Engine::Destroy(&child->Owner());
        }
    }
}

// A fresh copy of `source` under `parent`, at the parent's origin with the template's scale.
Engine::SceneObject& Place(const Engine::Template& source, Engine::Transform& parent) {
    Engine::SceneObject& made = source.Instantiate(&parent);
    made.GetTransform().LocalPosition(glm::vec3(0.0f));
    made.GetTransform().LocalScale(glm::vec3(1.0f));
    return made;
}

}  // namespace

void ChestroomPanelController::Awake() {
    // The initializer runs once however many panels awake, so the reset is registered a single
    // time.
    static const bool resetRegistered = [] {
        Engine::Application::RegisterStaticReset([] {
            instance_ = {};
            coinTarget = nullptr;
        });
        return true;
    }();
    (void)resetRegistered;
    instance_ = this;
    if (Engine::Button* more = getMoreKeysButton.Get(); more != nullptr) {
        more->Owner().SetActive(false);
    }
    SetActive(noThanksButton, false);
    SetActive(mainPanel, false);
}

void ChestroomPanelController::OnDestroy() {
    noThanksDelay_.Kill();
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

// The first batch has nbRequiredKeys keys. Later ones are limited by the chests not touched yet:
// with 3 additional keys and 2 chests left, the result is 2.
int ChestroomPanelController::GetNbKeysForThisSession() const {
    const ChestroomManager* manager = ChestroomManager::Instance();
    if (manager == nullptr) {
        return 0;
    }
    if (_sessionCpt == 0) {
        return manager->nbRequiredKeys;
    }
    return std::min(manager->nbAdditionalKeys, ChestroomManager::RemainingOpenedChests());
}

int ChestroomPanelController::GetNbAvailableChests() const {
    int closed = 0;
    for (const Engine::Ref<ChestButton>& chest : _chestButtons) {
        // An empty reference counts as neither open nor closed.
        if (const ChestButton* button = chest.Get(); button != nullptr && !button->Open()) {
            ++closed;
        }
    }
    return closed;
}

bool ChestroomPanelController::AnyChestOpening() const {
    return std::any_of(_chestButtons.begin(), _chestButtons.end(),
                       [](const Engine::Ref<ChestButton>& chest) {
                           const ChestButton* button = chest.Get();
                           return button != nullptr && button->Opening();
                       });
}

void ChestroomPanelController::Init() {
    const ChestroomManager* manager = ChestroomManager::Instance();
    const int count = manager != nullptr ? std::max(0, manager->nbChests) : 0;
    // Chests left from an earlier visit would otherwise share the grid with the new ones and be
    // counted as available.
    Kill();
    Engine::SceneObject* grid = prizesPanel.Get();
    if (chestButtonPrefab == nullptr || grid == nullptr) {
        // The rest of the setup still runs, so the panel can be displayed with an empty grid.
        Engine::Log::Warning("ChestroomPanelController: no chest template or grid; no chests");
    } else {
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject& chest = Place(*chestButtonPrefab, grid->GetTransform());
            if (ChestButton* button = chest.GetComponent<ChestButton>(); button != nullptr) {
                _chestButtons.emplace_back(button);
            }
        }
    }
    CreateKeysPanel();
    HideGetMoreKeysButton();
    SetActive(topPrizeNo, true);
    SetActive(topPrizeYes, false);
    SetActive(mainPanel, false);
}

void ChestroomPanelController::Display() {
    SetActive(mainPanel, true);
    if (Engine::SceneObject* row = keysPanel.Get(); row != nullptr) {
        row->SetActive(true);
    }
    HideDontWantMoreKeysButton();
    SetActive(closeButton, false);
    // Cleared even when this visit has no prize, so that an earlier visit's copies do not linger.
    DestroyChildren(topPrizeContainer);
    DestroyChildren(jumpingTopPrizeContainer);
    const Engine::Template* prize = ChestroomManager::TopPrizePrefab();
    SetActive(topPrizePanel, prize != nullptr);
    if (prize != nullptr) {
        const float scale = ChestroomManager::TopPrizeScaleCoef();
        if (Engine::SceneObject* container = topPrizeContainer.Get(); container != nullptr) {
            Engine::SceneObject& shown = Place(*prize, container->GetTransform());
            shown.SetActive(true);
            // Place resets position and scale but not rotation, so the displayed prize is set to
            // the identity here (w comes first in glm). The jumping copy keeps the rotation it was
            // made with.
            shown.GetTransform().LocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            shown.GetTransform().LocalScale(shown.GetTransform().LocalScale() * scale);
            SetLayerRecursively(&shown, UiLayer);
        }
        if (Engine::SceneObject* container = jumpingTopPrizeContainer.Get(); container != nullptr) {
            Engine::SceneObject& jumping = Place(*prize, container->GetTransform());
            // Four fifths of the displayed size: a coefficient of 1.5 shows the prize at 1.5 and
            // the jumping copy at 1.2.
            jumping.GetTransform().LocalScale(jumping.GetTransform().LocalScale() * scale * 0.8f);
            SetLayerRecursively(&jumping, UiLayer);
        }
        SetActive(jumpingTopPrize, false);
    }
    for (const Engine::Ref<ChestButton>& chest : _chestButtons) {
        if (ChestButton* button = chest.Get(); button != nullptr) {
            button->Init();
        }
    }
    _sessionCpt = 0;
    _topPrizeDidPop = false;
    const ChestroomManager* manager = ChestroomManager::Instance();
    const int required = manager != nullptr ? manager->nbRequiredKeys : 0;
    // Whole batches only, counted in nbRequiredKeys: 9 chests with 3 keys make 3, and 8 chests
    // make 2 because the remainder is dropped. The check on required avoids a division by zero.
    const int batches =
        manager != nullptr && required > 0 ? std::max(0, manager->nbChests) / required : 0;
    // With 3 batches, numbered from 0, Easy picks 0, Normal 3 / 2 = 1 and Hard 2. With no whole
    // batch, the max keeps Hard at 0 instead of -1.
    switch (ChestroomManager::Difficulty()) {
        case Difficulty::Easy:
            _bestLootSession = 0;
            break;
        case Difficulty::Normal:
            _bestLootSession = batches / 2;
            break;
        case Difficulty::Hard:
            _bestLootSession = std::max(0, batches - 1);
            break;
    }
    RefreshKeys();
}

void ChestroomPanelController::CreateKeysPanel() {
    const int count = GetNbKeysForThisSession();
    Engine::SceneObject* row = keysPanel.Get();
    // Old toggles go before the check below, so a missing row or template leaves no outdated ones
    // behind.
    for (const Engine::Ref<Engine::Toggle>& toggle : _keyToggles) {
        if (Engine::Toggle* key = toggle.Get(); key != nullptr) {
            Engine::Destroy(&key->Owner());
        }
    }
    _keyToggles.clear();
    if (row == nullptr || keyTogglePrefab == nullptr) {
        return;
    }
    row->SetActive(true);
    const int held = ChestroomManager::NbKeys();
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& key = Place(*keyTogglePrefab, row->GetTransform());
        if (Engine::Toggle* toggle = key.GetComponent<Engine::Toggle>(); toggle != nullptr) {
            // Lights from the first toggle on, unlike RefreshKeys. Display and the watched video
            // both call RefreshKeys afterwards, and its order is the one that stays. Setting
            // without notify keeps the toggle's change listeners from reacting to a mere redraw.
            toggle->SetIsOnWithoutNotify(i < held);
            _keyToggles.emplace_back(toggle);
        }
    }
}

void ChestroomPanelController::RefreshKeys() {
    const int held = ChestroomManager::NbKeys();
    // From the end backwards, so spent keys go dark from the first toggle on.
    int fromEnd = 0;
    // With 3 toggles and 2 keys held, the last two are lit and the first is dark. Holding more
    // keys than there are toggles lights them all.
    for (auto it = _keyToggles.rbegin(); it != _keyToggles.rend(); ++it, ++fromEnd) {
        if (Engine::Toggle* toggle = it->Get(); toggle != nullptr) {
            toggle->SetIsOnWithoutNotify(fromEnd < held);
        }
    }
}

void ChestroomPanelController::DisplayGetMoreKeysButton() {
    if (ChestroomManager* manager = ChestroomManager::Instance(); manager != nullptr) {
        manager->proposedRewardedVideoEvent.Invoke();
    }
    if (Engine::Button* more = getMoreKeysButton.Get(); more != nullptr) {
        more->Owner().SetActive(true);
    }
    if (Engine::Text* label = getMoreKeysText.Get(); label != nullptr) {
        label->SetText(GetMoreKeysPrefix + std::to_string(GetNbKeysForThisSession()));
    }
    if (Engine::SceneObject* row = keysPanel.Get(); row != nullptr) {
        row->SetActive(false);
    }
    // A delay left from an earlier offer would show the decline button too soon for this one.
    noThanksDelay_.Kill();
    const ChestroomManager* manager = ChestroomManager::Instance();
    const float delay = manager != nullptr ? manager->noThanksButtonDelay : 2.0f;
    // The delayed call can come after the panel is gone, so it captures a reference to check
    // instead of a bare this.
    const Engine::Ref<ChestroomPanelController> self(this);
    // Game time, as the chests' sequences: a paused game does not bring the decline early.
    noThanksDelay_ = Engine::Tweens::DelayedCall(
        delay,
        [self] {
            if (ChestroomPanelController* panel = self.Get(); panel != nullptr) {
                panel->DisplayDontWantMoreKeysButton();
            }
        },
        false);
}

void ChestroomPanelController::HideGetMoreKeysButton() {
    if (Engine::Button* more = getMoreKeysButton.Get(); more != nullptr) {
        more->Owner().SetActive(false);
    }
    HideDontWantMoreKeysButton();
}

void ChestroomPanelController::DisplayDontWantMoreKeysButton() {
    SetActive(noThanksButton, true);
}

void ChestroomPanelController::HideDontWantMoreKeysButton() {
    // Hiding alone is not enough: a delay still pending would bring the button back after the
    // offer has ended.
    noThanksDelay_.Kill();
    SetActive(noThanksButton, false);
}

void ChestroomPanelController::DisplayCloseButton() {
    SetActive(closeButton, true);
    // The more-keys offer hides the key row, so it is brought back next to the close button.
    if (Engine::SceneObject* row = keysPanel.Get(); row != nullptr) {
        row->SetActive(true);
    }
}

void ChestroomPanelController::PlaySound(int sfx) const {
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(static_cast<ZandorTools::AudioManager::SFX>(sfx));
    }
}

// Only asks for the video. The offer stays up until the manager reports the outcome: a watched
// video starts a new batch, a cancelled one ends the visit.
void ChestroomPanelController::GetMoreKeysButtonPushed() {
    PlaySound(static_cast<int>(ZandorTools::AudioManager::SFX::Menu_Buttons_1));
    if (ChestroomManager* manager = ChestroomManager::Instance(); manager != nullptr) {
        manager->playRewardedVideoEvent.Invoke();
    }
}

void ChestroomPanelController::DontWantMoreKeysButtonPushed() {
    PlaySound(static_cast<int>(ZandorTools::AudioManager::SFX::Menu_Buttons_1));
    Hide();
}

void ChestroomPanelController::CloseButtonPushed() {
    PlaySound(static_cast<int>(ZandorTools::AudioManager::SFX::Menu_Buttons_1));
    Hide();
}

// Swaps the two marks only; the flag that Hide reports is not set here. The next Init swaps them
// back.
void ChestroomPanelController::GotTopPrize() {
    SetActive(topPrizeYes, true);
    SetActive(topPrizeNo, false);
}

void ChestroomPanelController::RewardedVideoHasBeenWatched() {
    HideGetMoreKeysButton();
    // Raised before CreateKeysPanel, which sizes the row by the batch number. After 3 of 9 chests,
    // a video worth 3 keys gives batch 1 and min(3, 6) = 3 toggles.
    ++_sessionCpt;
    if (const ChestroomManager* manager = ChestroomManager::Instance(); manager != nullptr) {
        // Replaces the held count instead of adding to it; the offer is made only once no key is
        // left.
        ChestroomManager::NbKeys(manager->nbAdditionalKeys);
    }
    CreateKeysPanel();
    RefreshKeys();
}

void ChestroomPanelController::Kill() {
    for (const Engine::Ref<ChestButton>& chest : _chestButtons) {
        if (ChestButton* button = chest.Get(); button != nullptr) {
            Engine::Destroy(&button->Owner());
        }
    }
    // Emptied at once, so GetNbAvailableChests and AnyChestOpening no longer look at chests being
    // destroyed.
    _chestButtons.clear();
}

void ChestroomPanelController::Hide() {
    HideGetMoreKeysButton();
    SetActive(mainPanel, false);
    Kill();
    if (ChestroomManager* manager = ChestroomManager::Instance(); manager != nullptr) {
        // Told last, so the close event's listeners find the panel hidden and its chest list
        // empty. Calling Hide again is harmless to the manager, which ignores an end without an
        // open visit.
        manager->VisitEnded(_topPrizeDidPop);
    }
}

void ChestroomPanelController::SetLayerRecursively(Engine::SceneObject* obj, int newLayer) {
    if (obj == nullptr) {
        return;
    }
    // Sets the object first, then each child's whole subtree, so a prize made of several parts
    // moves to the layer as one.
    obj->Layer(newLayer);
    for (Engine::Transform* child : obj->GetTransform().Children()) {
        SetLayerRecursively(&child->Owner(), newLayer);
    }
}

}  // namespace ZandorTools::Chestroom
