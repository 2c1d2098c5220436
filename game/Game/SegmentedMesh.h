#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

// A fighter's body as drawn: rigid segments (one mesh renderer per limb) sharing a short list of
// materials by index (body, shirt, pants, shoes...). Garments change a material and hand the
// list back; every segment then shows its material again.
class SegmentedMesh : public Engine::Component {
public:
    struct Segment {
        Engine::Ref<Engine::MeshRenderer> renderer;
        // Index into the materials; out-of-range indices use material 0.
        int materialIndex = 0;
    };

    std::vector<Segment> segments;

    // A copy of the materials, to change and assign back.
    std::vector<Engine::Material> Materials() const { return materials_; }
    // Stores the list and re-applies it to every live segment.
    void Materials(std::vector<Engine::Material> value);
    const Engine::Material* MaterialAt(int index) const;

    void AddSegment(Engine::MeshRenderer& renderer, int materialIndex);

private:
    void Apply(Segment& segment) const;

    std::vector<Engine::Material> materials_;
};

}  // namespace Game
