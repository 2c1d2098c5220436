#pragma once

#include <cstdint>

namespace Engine {

// The shapes a MeshRenderer draws. Each is a unit shape centred on its origin, scaled by the
// renderer's size (see MeshRenderer for what each size component means):
//  - Box: a cube of side 1.
//  - Sphere: diameter 1.
//  - Capsule: diameter 1, its axis along local +y, stretched to its height without distorting
//    the round ends.
//  - Cylinder: diameter 1, height 1, its axis along local +y, closed at both ends.
//  - Plane: a square of side 1 in the local x–z plane, facing +y (visible from above only).
enum class PrimitiveShape : uint8_t {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
};

inline constexpr int PrimitiveShapeCount = 5;

}  // namespace Engine
