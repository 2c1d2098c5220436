#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

// What a component is to the renderer, by its dynamic type: a scene walks thousands of
// components every frame (twice: the screen-size pass and the draw list), and a chain of
// dynamic_casts per component costs a quarter of a headless game's frame. The table classifies
// each dynamic type once (with those casts) and answers later ones with a lookup on the type's
// identity. A component of kind K derives from K's class, so a static_cast to it is sound.
//
// Lifetime: holds type identities only (they live as long as the program); one table per
// user, main thread only. Steady frames do not allocate (a new type adds one entry).
class RenderKindTable {
public:
    enum class Kind : uint8_t {
        Other,
        Mesh,       // MeshRenderer
        Shadow,     // BlobShadow
        Particles,  // ParticleSystem
        Line,       // LineRenderer
        Camera,     // Camera
        Light,      // Light
    };

    Kind Of(const Component& component);

private:
    struct Entry {
        const std::type_info* type = nullptr;  // nullptr: a free slot
        Kind kind = Kind::Other;
    };
    static Kind Classify(const Component& component);
    static size_t Slot(const std::type_info* type, size_t mask);
    void Grow();

    // Open addressing on the type's address; a power of two, never more than half full.
    std::vector<Entry> slots_;
    size_t used_ = 0;
};

}  // namespace Engine
