#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "zandortools/PivraManager/RewardedButton.h"

namespace Engine {
class Button;
class Image;
struct Sprite;
}  // namespace Engine

namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {

// A rewarded button that swaps its icon with the availability, optionally ticks the icon round
// while no video is ready (`rotateStep` steps per `rotateSpeed` seconds), and can show a
// countdown ring (`imageProgression`, radial fill from 1 to 0).
class RewardedButtonSwitchSprite : public RewardedButton {
public:
    enum class RotationDirections { Right = 0, Left = 1 };

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    const Engine::Sprite* spriteVideoAvailable = nullptr;
    const Engine::Sprite* spriteVideoNotAvailable = nullptr;
    bool rotateVideoNotAvailable = false;
    Engine::Tween rotateTweener;
    // Seconds of one full turn. Default 1.
    float rotateSpeed = 1.0f;
    // Steps of one turn. Default 8 (45 degrees each).
    int rotateStep = 8;
    RotationDirections rotationDirection = RotationDirections::Right;
    Engine::Ref<Engine::Image> imageProgression;
    bool autoProgression = false;
    // Seconds. Default 3.
    float autoProgressionDuration = 3.0f;
    Engine::Tween progressionTween;
    bool showProgression = false;

    void StartProgression(float duration);
    void ShowProgression();
    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetIconAngle(float degrees);
};

}  // namespace ZandorTools::PivraManager::Advertisements::RewardedButtons
