#include "engine/render/RenderKindTable.h"

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

size_t RenderKindTable::Slot(const std::type_info* type, size_t mask) {
    // Type descriptors are aligned, so the low bits carry nothing: multiply the rest by the
    // golden ratio and keep bits from the middle of the product, which all of them reach.
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

RenderKindTable::Kind RenderKindTable::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (!slots_.empty()) {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = Slot(type, mask);; slot = (slot + 1) & mask) {
            const Entry& entry = slots_[slot];
            if (entry.type == type) {
                return entry.kind;
            }
            if (entry.type == nullptr) {
                break;
            }
        }
    }
    // Where one type has two identities (a type shared across libraries), it is classified
    // once per identity: the answer is the same.
    const Kind kind = Classify(component);
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const size_t mask = slots_.size() - 1;
    size_t slot = Slot(type, mask);
    while (slots_[slot].type != nullptr) {
        slot = (slot + 1) & mask;
    }
    slots_[slot] = Entry{type, kind};
    ++used_;
    return kind;
}

void RenderKindTable::Grow() {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    const size_t mask = slots_.size() - 1;
    for (const Entry& entry : old) {
        if (entry.type == nullptr) {
            continue;
        }
        size_t slot = Slot(entry.type, mask);
        while (slots_[slot].type != nullptr) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = entry;
    }
}

RenderKindTable::Kind RenderKindTable::Classify(const Component& component) {
    if (dynamic_cast<const MeshRenderer*>(&component) != nullptr) {
        return Kind::Mesh;
    }
    if (dynamic_cast<const BlobShadow*>(&component) != nullptr) {
        return Kind::Shadow;
    }
    if (dynamic_cast<const ParticleSystem*>(&component) != nullptr) {
        return Kind::Particles;
    }
    if (dynamic_cast<const LineRenderer*>(&component) != nullptr) {
        return Kind::Line;
    }
    if (dynamic_cast<const Camera*>(&component) != nullptr) {
        return Kind::Camera;
    }
    if (dynamic_cast<const Light*>(&component) != nullptr) {
        return Kind::Light;
    }
    return Kind::Other;
}

}  // namespace Engine
