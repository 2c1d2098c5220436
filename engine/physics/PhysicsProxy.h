#pragma once

namespace Engine {

class Collider;
class Rigidbody;

namespace Detail {

// What the physics world knows about one of its collision objects: the user pointer of every
// object it adds to the simulation. Lives inside the component that owns the object, which
// removes the object from the simulation before it dies.
struct PhysicsProxy {
    // The rigidbody the object moves with (nullptr: static). For a body's own object, the body.
    Rigidbody* body = nullptr;
    // The collider behind a stand-alone object (static colliders, triggers); nullptr for a body's
    // own object, whose colliders the body lists.
    Collider* collider = nullptr;
    // Layer 0..31 of the owning scene object.
    int layer = 0;
    bool trigger = false;
    // False for a body without solid colliders: it moves but touches nothing.
    bool solid = true;
    // Driven by the simulation (a non-kinematic body).
    bool dynamic = false;
};

}  // namespace Detail
}  // namespace Engine
