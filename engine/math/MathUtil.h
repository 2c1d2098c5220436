#pragma once

#include <glm/glm.hpp>
#include <limits>

namespace Engine {

// Scalar and vector helpers for gameplay code: interpolation, clamping, angles in degrees,
// critically damped smoothing and 2D gradient noise. Stateless; every function is pure except
// the SmoothDamp family, which updates the caller's velocity.
class MathUtil {
public:
    MathUtil() = delete;

    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // --- Interpolation and clamping ---
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // a + (b − a)·t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // value's position between inMin and inMax, carried to outMin..outMax. Remap clamps the
    // result into that interval; RemapUnclamped extrapolates. 0 position when inMin == inMax.
    static float Remap(float value, float inMin, float inMax, float outMin, float outMax);
    static float RemapUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // t wrapped into [0, length) (0 for a length <= 0).
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // current moved towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    // Hermite ease between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    // True when a and b differ by less than a relative tolerance (1e-6 of the larger magnitude)
    // or a few float epsilons near zero.
    static bool Approximately(float a, float b);

    // --- Angles (degrees) ---
    // Shortest signed difference from current to target, in [−180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp along the shortest way round; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    // MoveTowards along the shortest way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // --- Critically damped spring ---
    // Moves current towards target so that it arrives after about smoothTime seconds without
    // overshooting. currentVelocity (units per second) is read and written; keep it between
    // calls. maxSpeed caps the speed (units per second). deltaTime in seconds; a deltaTime <= 0
    // leaves current and the velocity as they are. The overloads without deltaTime use
    // Engine::Time::DeltaTime() of the running Application.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& currentVelocity,
                                float smoothTime, float maxSpeed = Infinity);
    // SmoothDamp on angles in degrees, along the shortest way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed = Infinity);

    // --- Noise ---
    // Improved gradient noise in 2D on a fixed permutation, so a point always gives the same
    // value. Roughly in [0, 1] (clamped to it), 0.5 on integer lattice points, smooth between.
    static float PerlinNoise(float x, float y);

    // --- Vectors ---
    // current moved towards target by at most maxDistanceDelta (units).
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
    static glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistanceDelta);
    // The vector with its length capped at maxLength (direction kept).
    static glm::vec3 ClampMagnitude(glm::vec3 vector, float maxLength);
    static glm::vec2 ClampMagnitude(glm::vec2 vector, float maxLength);
};

}  // namespace Engine
