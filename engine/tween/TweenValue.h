#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "engine/math/Color.h"

namespace Engine {

// The kinds of value a tween can drive. Every value travels through the tween engine packed in a
// glm::vec4 (unused components 0; quaternions as x, y, z, w).
enum class TweenValueKind : uint8_t { None, Float, Vec2, Vec3, Vec4, Color, Quat };

// Packing of each tweenable type; used by Tweens::To to accept typed getters and setters.
template <class T>
struct TweenValueTraits {
    static_assert(
        !std::is_same_v<T, T>,
        "tweenable types: float, glm::vec2, glm::vec3, glm::vec4, Engine::Color, glm::quat");
};

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind Kind = TweenValueKind::Float;
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValueTraits<glm::vec2> {
    static constexpr TweenValueKind Kind = TweenValueKind::Vec2;
    static glm::vec4 Pack(glm::vec2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<glm::vec3> {
    static constexpr TweenValueKind Kind = TweenValueKind::Vec3;
    static glm::vec4 Pack(glm::vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValueTraits<glm::vec4> {
    static constexpr TweenValueKind Kind = TweenValueKind::Vec4;
    static glm::vec4 Pack(glm::vec4 v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind Kind = TweenValueKind::Color;
    static glm::vec4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct TweenValueTraits<glm::quat> {
    static constexpr TweenValueKind Kind = TweenValueKind::Quat;
    static glm::vec4 Pack(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

}  // namespace Engine
