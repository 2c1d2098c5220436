#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Asset.h"

namespace ZandorTools::CameraManager {

// A procedural camera shake: noise on the view's position and rotation, shaped over time.
//
// Authored shakes are data assets; playing one (CameraManager::ShakePlay, Play) runs a copy,
// which is initialised with the current game time and a random seed and then lives in the
// manager's list of running shakes until it is done. Times are scaled game seconds: slow
// motion slows the shake.
//
// Timeline: Progress() rises as sin(t / duration · π/2) from 0 to 1 over `duration` seconds.
// The smoothing shapes both extents with it: Constant keeps them, EaseIn scales them by the
// progress, EaseOut by (1 − progress), EaseInOut like EaseIn up to progress 0.5 and like EaseOut
// from there. A looping shake fades in over 1 s (TRANSITION_DURATION) and then stays at full
// strength until stopped; stopping fades it out over 1 s.
class Shake : public Engine::Asset {
public:
    static constexpr float TRANSITION_DURATION = 1.0f;
    static constexpr float SEED_RANGE = 1000.0f;

    enum class SmoothTypes : int32_t { Constant = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    enum class NoiseTypes : int32_t { Perlin = 0, Sin = 1 };

    SmoothTypes smooth = SmoothTypes::EaseOut;
    NoiseTypes noise = NoiseTypes::Perlin;
    // Largest offset per axis, world units in camera space.
    glm::vec3 moveExtent{0.0f};
    // Largest rotation per axis, degrees.
    glm::vec3 rotateExtent{0.0f};
    // Noise frequency factor (noise input per second of game time).
    float speed = 1.0f;
    bool loop = false;
    // Seconds (game time) of a one-shot shake.
    float duration = 1.0f;
    // Per-axis offset of the noise input, drawn when the shake is played.
    glm::vec3 seed{0.0f};
    // Game time at which the shake was played (seconds).
    float startTime = 0.0f;

    // A shake with the defaults above.
    static Shake Create();
    // A looping shake.
    static Shake Create(SmoothTypes smooth, NoiseTypes noise, glm::vec3 moveExtent,
                        glm::vec3 rotateExtent, float speed);
    // A one-shot shake of `duration` seconds.
    static Shake Create(SmoothTypes smooth, NoiseTypes noise, glm::vec3 moveExtent,
                        glm::vec3 rotateExtent, float speed, float duration);

    // Prepares a shake to run: startTime = now, each seed component uniform in
    // [0, SEED_RANGE] from the engine's random source. A looping shake gets duration 1 and keeps
    // only the fade-in of its smoothing (EaseInOut becomes EaseIn, EaseOut becomes Constant).
    void Initialize();
    // Plays a copy of this shake through the camera manager; the running copy, or null when no
    // manager can be had.
    std::shared_ptr<Shake> Play() const;
    // Ends the shake with a 1 s fade-out (from now), or at once when `immediate`. A one-shot
    // shake of 1 s or less cannot be stopped: it runs out by itself.
    void Stop(bool immediate);

    // The view offset this frame: translation from the noise of the shaped moveExtent,
    // rotation from Euler angles (degrees) of the noise of the shaped rotateExtent, scale 1.
    glm::mat4 ComputeMatrix() const;
    // Not looping and at full progress.
    bool IsDone() const;
    // sin(clamp((now − startTime) / duration, 0, 1) · π/2).
    float Progress() const;

    // The extent as shaped by the smoothing at the current progress.
    glm::vec3 ShapedExtent(glm::vec3 extent) const;
    // Per-axis noise of amplitude `amplitude` at the current time.
    glm::vec3 Noise(glm::vec3 amplitude) const;
};

}  // namespace ZandorTools::CameraManager
