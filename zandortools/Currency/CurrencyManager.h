#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class RectTransform;
class Template;
}  // namespace Engine

namespace ZandorTools::Currency {

class CurrencyPanel;

// The currency module's scene manager: an integer balance, kept in the key/value store under
// "CurrencyValue" when `saveCurrencyInPlayerPref` is set, shown by any number of CurrencyPanels
// that count up or down to it when it changes. It also spawns the collect and claim effects and
// tells them where the currency icon is: on the interface and in the world.
//
// Amounts are taken by magnitude (an earn of -40 adds 40). The balance stays in
// [0, CurrencyAmount::Max]: a spend beyond it ends at 0, an earn beyond the cap is held there
// with a warning. A stored value out of that range is repaired on load with a warning.
//
// The target panel of the queries below is the last registered panel, in registration order,
// whose scene object is active in the hierarchy. Without one (every caller expects a visible
// panel) the queries answer the screen origin and log a warning. Static operations act on
// Instance(); without a manager they do nothing and answer zero (warning).
class CurrencyManager : public Engine::Component {
public:
    // Raised with the amount after every collect and claim.
    using DidCollectEvent = Engine::Event<int>;
    // Raised on every earn (true) and spend (false).
    using BoolEvent = Engine::Event<bool>;

    static constexpr const char* PlayerPrefKey = "CurrencyValue";

    // The recorded manager. When none is recorded, or the recorded one is gone, the loaded scenes
    // are searched (FindFirstObjectOfType) and the one found is recorded. Never creates one; may
    // be null. The record is cleared when the Application is destroyed. Valid for the current
    // call only.
    static CurrencyManager* Instance();

    // --- Set in the scene ---
    // Read the balance from the key/value store when created, write it after every change.
    // Default true.
    bool saveCurrencyInPlayerPref = true;
    // The interface area under which interface coins are placed: expected to be a full-screen,
    // unscaled area anchored at its lower-left corner, so that anchored positions, world
    // positions and screen pixels coincide.
    Engine::Ref<Engine::RectTransform> uiPanel;
    // Optional templates (must outlive the manager; templates live for the whole run): an
    // effect placed where a collect happens, the collect's coin emitter, the claim's emitter.
    const Engine::Template* collectFxPrefab = nullptr;
    const Engine::Template* collectAnimationPrefab = nullptr;
    // Seconds (game time) before the panels start counting after a collect. Default 0.2.
    float collectAnimationDelay = 0.2f;
    const Engine::Template* claimAnimationPrefab = nullptr;
    // Seconds (game time) before the panels start counting after a claim. Default 0.5.
    float claimAnimationDelay = 0.5f;
    DidCollectEvent didCollectEvent;

    // --- Properties ---
    // The balance of Instance() (0 without one).
    static int Value();
    // The last computed world target of 3D coins (zero until one is computed).
    static glm::vec3 CurrencyAnimationTargetPosition();
    // The scene's main camera when the manager was created, or when first asked for when there
    // was none then (may be null).
    Engine::Camera* MainCamera();

    // --- Balance ---
    // The balance becomes the magnitude of `value`; persisted; every panel shows it at once.
    // No event.
    static void InitValue(int value);
    // Adds the magnitude of `value`; persisted; announced (true). Animated: every active panel
    // counts to the balance after `delay` seconds of game time; otherwise every panel shows it
    // at once.
    static void Earn(int value, bool animated, float delay = 0.0f);
    // The same; then, when animated, the world target of 3D coins becomes the point under the
    // icon at the distance from the main camera to `position`.
    static void Earn(glm::vec3 position, int value, bool animated, float delay = 0.0f);
    // Subtracts the magnitude of `value`, never below 0 (callers check the balance first);
    // persisted; announced (false); panels as for Earn, without delay.
    static void Spend(int value, bool animated);
    // A pickup in the world at `worldPosition`: the collect effect and emitter there, then an
    // animated positional earn after collectAnimationDelay, then didCollectEvent.
    static void Collect(int value, glm::vec3 worldPosition);
    // A reward claimed on the interface at `screenPosition`: the claim emitter starting there,
    // then an animated earn after claimAnimationDelay, then didCollectEvent.
    static void Claim(int value, glm::vec2 screenPosition);
    // The balance becomes 0; persisted; every panel shows it at once. No event.
    void ResetPlayerPrefValue();
    // Adds a listener of the earn (true) and spend (false) announcements.
    void AddOnCurrencyUpdatedListener(std::function<void(bool)> callback);

    // --- Panels ---
    // Appends `panel` to the registered panels (the same panel twice is listed twice).
    static void AddCurrencyPanel(CurrencyPanel& panel);
    // Every registered panel, active or not, shows the balance at once.
    void RefreshCurrencyPanels();

    // --- Where the coins fly ---
    // The x and y of the world position of the target panel's icon: screen pixels for a
    // screen-space interface.
    static glm::vec2 GetCurrencyAnimationTargetUiPosition();
    // The world point `distanceToCam` in front of the main camera under the target icon (the
    // origin, with a warning, without a main camera).
    static glm::vec3 GetCurrencyAnimationTargetPosition(float distanceToCam);
    // The world point `distanceToCam` in front of `cam` that lies under the target panel's icon.
    static glm::vec3 GetCurrencyAnimationTargetPosition(const Engine::Camera& cam,
                                                        float distanceToCam);
    // The target panel's icon rectangle, or nullptr when no registered panel is active. Valid for
    // the current call only.
    static Engine::RectTransform* GetCurrencyPanelImage();

protected:
    // Records this manager as Instance(), loads the balance (when persisted), caches the camera.
    void Awake() override;
    // The first time: every panel shows the balance.
    void OnEnable() override;

private:
    CurrencyPanel* TargetPanel() const;
    // The target icon's world x and y; false (and the origin, with a warning) without one.
    bool TargetIconPosition(glm::vec2& position) const;
    void Persist() const;
    // After a change of the balance: announce it and bring the panels to it.
    void ShowChange(bool earned, bool animated, float delay);
    static void HookReset();

    static inline Engine::Ref<CurrencyManager> _instance;
    int _value = 0;
    glm::vec3 _currencyAnimationTargetPosition{0.0f};
    Engine::Ref<Engine::Camera> _mainCamera;
    // Panels in registration order; ones destroyed since are skipped.
    std::vector<Engine::Ref<CurrencyPanel>> _currencyPanels;
    BoolEvent _onCurrencyUpdated;
    bool enabledOnce_ = false;
};

}  // namespace ZandorTools::Currency
