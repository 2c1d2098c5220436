/*
 * Keeps the segments' renderers in step with one shared material list, whether the list or a
 * segment arrives first.
 */
#include "game/Game/SegmentedMesh.h"

#include "engine/render/MeshRenderer.h"

namespace Game {

void SegmentedMesh::Materials(std::vector<Engine::Material> value) {
    materials_ = std::move(value);
    for (Segment& segment : segments) {
        Apply(segment);
    }
}

// With three materials, index 5 or -1 gives material 0; an empty list gives null, and `Apply` then
// leaves the renderer alone. The pointer refers into `materials_`, so do not keep it across a
// change of the list.
const Engine::Material* SegmentedMesh::MaterialAt(int index) const {
    if (materials_.empty()) {
        return nullptr;
    }
    const bool inRange = index >= 0 && static_cast<size_t>(index) < materials_.size();
    return &materials_[inRange ? static_cast<size_t>(index) : 0];
}

void SegmentedMesh::AddSegment(Engine::MeshRenderer& renderer, int materialIndex) {
    segments.push_back({&renderer, materialIndex});
    Apply(segments.back());
}

void SegmentedMesh::Apply(Segment& segment) const {
    Engine::MeshRenderer* renderer = segment.renderer.Get();
    const Engine::Material* material = MaterialAt(segment.materialIndex);
    if (renderer != nullptr && material != nullptr) {
        renderer->material = *material;
    }
}

}  // namespace Game
