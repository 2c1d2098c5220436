#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace ZandorTools::Currency {

class CurrencyPanel;

// The currency module's scene manager. This part holds what the coin animations read: the
// interface area coins are put under, and where the currency icon is, on the interface and in
// the world.
//
// The target panel of the queries below is the last registered panel, in registration order,
// whose scene object is active in the hierarchy. Without one (every caller expects a visible
// panel) the queries answer the screen origin and log a warning. Static operations act on
// Instance(); without a manager they answer zero (warning).
class CurrencyManager : public Engine::Component {
public:
    // The recorded manager. When none is recorded, or the recorded one is gone, the loaded scenes
    // are searched (FindFirstObjectOfType) and the one found is recorded. Never creates one; may
    // be null. The record is cleared when the Application is destroyed. Valid for the current
    // call only.
    static CurrencyManager* Instance();

    // The interface area under which interface coins are placed (scene value): expected to be a
    // full-screen, unscaled area anchored at its lower-left corner, so that anchored positions,
    // world positions and screen pixels coincide.
    Engine::Ref<Engine::RectTransform> uiPanel;

    // The last computed world target of 3D coins (zero until one is computed).
    static glm::vec3 CurrencyAnimationTargetPosition();

    // Appends `panel` to the registered panels (the same panel twice is listed twice).
    static void AddCurrencyPanel(CurrencyPanel& panel);

    // The x and y of the world position of the target panel's icon: screen pixels for a
    // screen-space interface.
    static glm::vec2 GetCurrencyAnimationTargetUiPosition();
    // The world point `distanceToCam` in front of `cam` that lies under the target panel's icon.
    static glm::vec3 GetCurrencyAnimationTargetPosition(const Engine::Camera& cam,
                                                        float distanceToCam);
    // The target panel's icon rectangle, or nullptr when no registered panel is active. Valid for
    // the current call only.
    static Engine::RectTransform* GetCurrencyPanelImage();

protected:
    // Records this manager as Instance(), replacing any earlier record.
    void Awake() override;

private:
    CurrencyPanel* TargetPanel() const;
    // The target icon's world x and y; false (and the origin, with a warning) without one.
    bool TargetIconPosition(glm::vec2& position) const;
    static void HookReset();

    static inline Engine::Ref<CurrencyManager> _instance;
    glm::vec3 _currencyAnimationTargetPosition{0.0f};
    // Panels in registration order; ones destroyed since are skipped.
    std::vector<Engine::Ref<CurrencyPanel>> _currencyPanels;
};

}  // namespace ZandorTools::Currency
