#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {

// Draws a primitive shape with a material at its object's transform. The shape is placed by
// `center` and turned by `orientation` in the object's local space, then sized by `size` in
// local units (metres for an unscaled object):
//  - Box: full extents along x, y and z (default 1 × 1 × 1).
//  - Sphere: diameters along x, y and z.
//  - Capsule: x is the diameter, y the total height from tip to tip (never less than the
//    diameter); z is unused. The round ends stay round.
//  - Cylinder: x and z are the diameters, y the height.
//  - Plane: x by z; y is unused.
// Drawn by every camera whose culling mask has the object's layer, while the component is
// enabled on an active object.
class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    Material material;
    // Which of the material's textures this renderer shows (default its own).
    MaterialSlot slot = MaterialSlot::Base;

    // Makes this renderer a capsule of `radius` from `from` to `to` (local points): the shape
    // for a limb. Points closer than 1e-6 give a sphere of that radius at `from`.
    void SpanCapsule(glm::vec3 from, glm::vec3 to, float radius);

    // Unit shape to world, before the capsule stretch: transform × translate(center) ×
    // rotate(orientation) × scale (the diameter on all axes for a capsule).
    glm::mat4 ModelMatrix() const;
    // Capsules: how far each round end moves along the unit shape's y axis, in unit-shape
    // units (half the straight part divided by the diameter). 0 for other shapes.
    float CapsuleStretch() const;
    // A world point on the drawn surface's axis: the centre moved by `t` half-heights along the
    // shape's y axis (t = ±1 are the tips of a capsule or cylinder, the top and bottom faces of
    // a box).
    glm::vec3 AxisPoint(float t) const;
};

}  // namespace Engine
