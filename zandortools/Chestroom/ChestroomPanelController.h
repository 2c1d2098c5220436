#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class SceneObject;
class Template;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

namespace ZandorTools::Chestroom {

class ChestButton;

// The room's panel: the grid of chests, the key row of the current batch, the more-keys offer
// with its decline button, the close button and the top prize on show. It keeps the batch state
// of a visit: batch 0 is paid by the player's own keys, each watched video starts the next one,
// and the top prize may only come in the batch BestLootSession().
//
// Registers as the class-wide instance when created and hides its buttons and main panel then.
class ChestroomPanelController : public Engine::Component {
public:
    static constexpr const char* GetMoreKeysPrefix = "GET +";

    // --- Set in the scene.
    Engine::Ref<Engine::SceneObject> mainPanel;
    // Parent of the chests (a grid layout places them).
    Engine::Ref<Engine::SceneObject> prizesPanel;
    // Parent of the key row.
    Engine::Ref<Engine::SceneObject> keysPanel;
    const Engine::Template* chestButtonPrefab = nullptr;
    // One key of the row: a template whose root carries a Toggle.
    const Engine::Template* keyTogglePrefab = nullptr;
    Engine::Ref<Engine::Button> getMoreKeysButton;
    Engine::Ref<Engine::SceneObject> moreKeysLoadingImg;
    Engine::Ref<Engine::Text> getMoreKeysText;
    Engine::Ref<Engine::SceneObject> noThanksButton;
    Engine::Ref<Engine::SceneObject> closeButton;
    const Engine::Template* animatedCurrencyPrefab = nullptr;
    // Progress of a coin's flight to the balance over its flight time (0 to 1).
    Engine::AnimationCurve animatedCurrencyCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::SceneObject> topPrizeContainer;
    Engine::Ref<Engine::SceneObject> jumpingTopPrize;
    Engine::Ref<Engine::SceneObject> jumpingTopPrizeContainer;
    Engine::Ref<Engine::SceneObject> topPrizePanel;
    Engine::Ref<Engine::SceneObject> topPrizeYes;
    Engine::Ref<Engine::SceneObject> topPrizeNo;

    // Where the flying coins land when the room has no camera of its own (interface
    // coordinates). Set by the game; empty: the currency manager's interface target.
    static inline std::function<glm::vec3()> coinTarget;

    static ChestroomPanelController* Instance() { return instance_.Get(); }

    int SessionCpt() const { return _sessionCpt; }
    int BestLootSession() const { return _bestLootSession; }
    bool TopPrizeDidPop() const { return _topPrizeDidPop; }
    void TopPrizeDidPop(bool value) { _topPrizeDidPop = value; }
    glm::vec3 CurrentAnimatedCurrencyPopPosition() const {
        return _currentAnimatedCurrencyPopPosition;
    }
    void CurrentAnimatedCurrencyPopPosition(glm::vec3 value) {
        _currentAnimatedCurrencyPopPosition = value;
    }
    const std::vector<Engine::Ref<ChestButton>>& Chests() const { return _chestButtons; }
    const std::vector<Engine::Ref<Engine::Toggle>>& KeyToggles() const { return _keyToggles; }

    // Keys of the batch in progress: nbRequiredKeys in batch 0, later the smaller of
    // nbAdditionalKeys and the chests left.
    int GetNbKeysForThisSession() const;
    // Chests not opened yet.
    int GetNbAvailableChests() const;
    // Some chest's opening sequence is still running.
    bool AnyChestOpening() const;

    // A visit opens: the chests and the key row are made, the buttons hidden.
    void Init();
    // The room is shown: chests closed, batch 0, the top prize on show (when there is one).
    void Display();
    void RefreshKeys();
    void CreateKeysPanel();
    void DisplayGetMoreKeysButton();
    void HideGetMoreKeysButton();
    void DisplayDontWantMoreKeysButton();
    void HideDontWantMoreKeysButton();
    void DisplayCloseButton();
    void GetMoreKeysButtonPushed();
    void DontWantMoreKeysButtonPushed();
    void CloseButtonPushed();
    void GotTopPrize();
    // The next batch after a watched video.
    void RewardedVideoHasBeenWatched();
    void Kill();
    // The end of a visit.
    void Hide();
    // The layer of `obj` and, depth first, of all its descendants; null is ignored.
    static void SetLayerRecursively(Engine::SceneObject* obj, int newLayer);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaySound(int sfx) const;

    static inline Engine::Ref<ChestroomPanelController> instance_;
    int _sessionCpt = 0;
    int _bestLootSession = 0;
    bool _topPrizeDidPop = false;
    glm::vec3 _currentAnimatedCurrencyPopPosition{0.0f};
    std::vector<Engine::Ref<ChestButton>> _chestButtons;
    std::vector<Engine::Ref<Engine::Toggle>> _keyToggles;
    Engine::Tween noThanksDelay_;
};

}  // namespace ZandorTools::Chestroom
