/*
 * Turns a shake's settings into a view matrix computed anew on each call from game time, so no
 * per-frame state has to be advanced. Initialize stamps the start and the seeds; Progress then
 * drives ShapedExtent, whose result is the amplitude Noise uses for ComputeMatrix. IsDone reads
 * the same progress, and Stop works by rewriting the timeline fields into a fade-out. Initialize
 * has to come before the matrix is asked for, since both time and noise are measured from what it
 * sets.
 */
#include "zandortools/CameraManager/Shake.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "zandortools/CameraManager/CameraManager.h"

namespace ZandorTools::CameraManager {

namespace {
float Now() {
    return static_cast<float>(Engine::Time::GameTime());
}
}  // namespace

Shake Shake::Create() {
    return Shake();
}

Shake Shake::Create(SmoothTypes smooth, NoiseTypes noise, glm::vec3 moveExtent,
                    glm::vec3 rotateExtent, float speed) {
    Shake shake;
    shake.smooth = smooth;
    shake.noise = noise;
    shake.moveExtent = moveExtent;
    shake.rotateExtent = rotateExtent;
    shake.speed = speed;
    shake.loop = true;
    return shake;
}

Shake Shake::Create(SmoothTypes smooth, NoiseTypes noise, glm::vec3 moveExtent,
                    glm::vec3 rotateExtent, float speed, float duration) {
    Shake shake = Create(smooth, noise, moveExtent, rotateExtent, speed);
    shake.loop = false;
    shake.duration = duration;
    return shake;
}

void Shake::Initialize() {
    startTime = Now();
    for (int axis = 0; axis < 3; ++axis) {
        seed[axis] = Engine::Random::Range(0.0f, SEED_RANGE);
    }
    // Progress stays at 1 once the second is over, so EaseIn holds full strength from then on. An
    // EaseOut left in place would instead hold a loop at zero strength.
    if (loop) {
        duration = TRANSITION_DURATION;
        if (smooth == SmoothTypes::EaseInOut) {
            smooth = SmoothTypes::EaseIn;
        } else if (smooth == SmoothTypes::EaseOut) {
            smooth = SmoothTypes::Constant;
        }
    }
}

std::shared_ptr<Shake> Shake::Play() const {
    CameraManager* manager = CameraManager::Instance();
    return manager != nullptr ? manager->ShakePlay(*this) : nullptr;
}

void Shake::Stop(bool immediate) {
    // Also catches a second call: the first leaves loop false and the duration at 1 s, so a fade
    // under way is neither restarted nor cut short, even with `immediate`.
    if (!loop && duration <= TRANSITION_DURATION) {
        return;
    }
    loop = false;
    smooth = SmoothTypes::EaseOut;
    duration = TRANSITION_DURATION;
    // Backdating the start by the whole fade puts the ratio at 1, so IsDone holds at once.
    startTime = immediate ? Now() - TRANSITION_DURATION : Now();
}

float Shake::Progress() const {
    // A zero (or broken) duration counts as over at once, rather than dividing by zero.
    const float ratio = duration > 0.0f ? (Now() - startTime) / duration : 1.0f;
    // The sine rises fast and then flattens: halfway through the duration the progress is already
    // about 0.71.
    return std::sin(std::clamp(ratio, 0.0f, 1.0f) * Engine::MathUtil::PI * 0.5f);
}

bool Shake::IsDone() const {
    return !loop && Progress() >= 1.0f;
}

glm::vec3 Shake::ShapedExtent(glm::vec3 extent) const {
    const float progress = Progress();
    switch (smooth) {
        case SmoothTypes::Constant:
            return extent;
        case SmoothTypes::EaseIn:
            return extent * progress;
        case SmoothTypes::EaseOut:
            return extent * (1.0f - progress);
        case SmoothTypes::EaseInOut:
            // Progress 0.5 falls at a third of the duration, since sin(π/6) = 0.5. A 3 s shake
            // therefore peaks after 1 s, at half the extent.
            return progress < 0.5f ? extent * progress : extent * (1.0f - progress);
    }
    return extent;
}

glm::vec3 Shake::Noise(glm::vec3 amplitude) const {
    const float now = Now();
    glm::vec3 value(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // The seed is added before scaling, so it acts as a time shift in seconds; separate seeds
        // keep the axes from moving in step.
        const float t = speed * (now + seed[axis]);
        if (noise == NoiseTypes::Sin) {
            value[axis] = amplitude[axis] * std::sin(t);
        } else {
            // Centres the noise on zero: a sample of 0.5 gives no offset, and 0.75 with amplitude
            // 2 gives 1.
            value[axis] = 2.0f * amplitude[axis] * (Engine::MathUtil::PerlinNoise(t, t) - 0.5f);
        }
    }
    return value;
}

glm::mat4 Shake::ComputeMatrix() const {
    const glm::vec3 zero(0.0f);
    const glm::vec3 translation = moveExtent == zero ? zero : Noise(ShapedExtent(moveExtent));
    const glm::quat rotation = rotateExtent == zero
                                   ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                   : Engine::Rotation::FromEuler(Noise(ShapedExtent(rotateExtent)));
    // The rotation applies first and the translation after it, so the offset is not turned by the
    // shake's own rotation.
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation);
}

}  // namespace ZandorTools::CameraManager
