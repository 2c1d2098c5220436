#pragma once

#include <glm/glm.hpp>

namespace ZandorTools::Core::Extensions {

// Component swizzles and small helpers on glm vectors. Stateless.
class VectorX {
public:
    VectorX() = delete;

    // Copies with one component replaced.
    static glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 WithX(glm::vec2 v, float x) { return {x, v.y}; }
    static glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }

    // The two named components of a 3D vector, in the order of the name.
    static glm::vec2 ToVector2XY(glm::vec3 v) { return {v.x, v.y}; }
    static glm::vec2 ToVector2XZ(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec2 ToVector2YZ(glm::vec3 v) { return {v.y, v.z}; }

    // A 3D vector whose two named axes receive v.x and v.y, in the order of the name; the third
    // axis is 0 (ToVector3ZX of (a, b) is (b, 0, a)).
    static glm::vec3 ToVector3XY(glm::vec2 v) { return {v.x, v.y, 0.0f}; }
    static glm::vec3 ToVector3YX(glm::vec2 v) { return {v.y, v.x, 0.0f}; }
    static glm::vec3 ToVector3XZ(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
    static glm::vec3 ToVector3ZX(glm::vec2 v) { return {v.y, 0.0f, v.x}; }
    static glm::vec3 ToVector3YZ(glm::vec2 v) { return {0.0f, v.x, v.y}; }
    static glm::vec3 ToVector3ZY(glm::vec2 v) { return {0.0f, v.y, v.x}; }

    // Linear interpolation from interval.x to interval.y, value clamped to [0, 1].
    static float Lerp(glm::vec2 interval, float value);
    // Uniform float between p_range.x and p_range.y (both included), from the process-wide
    // Engine::Random source.
    static float RandomRange(glm::vec2 p_range);
};

}  // namespace ZandorTools::Core::Extensions
