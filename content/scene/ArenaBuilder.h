#pragma once

namespace Engine {
class Transform;
}

namespace Content {

// The fight's stage: a floor along the fight line (the world z axis), walls beyond both ends,
// a few pillars and lanterns for depth, and the sun.
class ArenaBuilder {
public:
    static constexpr float FloorLength = 40.0f;
    static constexpr float FloorWidth = 14.0f;
    // The walls' inner faces.
    static constexpr float WallZ = 16.5f;

    ArenaBuilder() = delete;

    static void Build(Engine::Transform* parent);
};

}  // namespace Content
