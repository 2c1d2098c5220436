#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

// The complete state of a RandomSource, for save and restore. `increment` selects one of 2^63
// independent streams and is always odd.
struct RandomState {
    uint64_t state = 0;
    uint64_t increment = 1;

    bool operator==(const RandomState&) const = default;
};

// A small, fast, fully deterministic pseudo-random generator (PCG32, XSH-RR output on a 64-bit
// linear congruential state). Every value is derived from integer arithmetic and IEEE-exact
// float operations (no standard-library distributions, no trigonometry), so a seed gives the
// same sequence on every platform and compiler.
//
// Not thread-safe; a source is owned by whoever draws from it (the engine's main thread for the
// process-wide one behind Engine::Random).
class RandomSource {
public:
    // Seeded with `seed` (see Seed).
    explicit RandomSource(uint64_t seed = 0) { Seed(seed); }

    // Restarts the sequence. The seed is spread over state and stream with splitmix64, so
    // neighbouring seeds give unrelated sequences.
    void Seed(uint64_t seed);
    // The generator's own two-value seeding (initial state and stream selector), for callers
    // that want to pick the stream themselves.
    void Seed(uint64_t initialState, uint64_t stream);

    // The next 32 uniformly distributed bits.
    uint32_t NextUInt32();

    // Uniform integer in [min, max): max is excluded. Returns min when max <= min. Unbiased.
    int Range(int min, int max);
    // Uniform float between min and max, both included (min and max may come in either order).
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included (24-bit resolution).
    float Value();

    // Uniform point in the disc of radius 1 (boundary included).
    glm::vec2 InsideUnitCircle();
    // Uniform point in the ball of radius 1 (boundary included).
    glm::vec3 InsideUnitSphere();
    // Uniform direction: a point on the sphere of radius 1.
    glm::vec3 OnUnitSphere();

    RandomState State() const { return state_; }
    // Resumes from a state taken with State(). An even increment is made odd.
    void State(RandomState value);

private:
    RandomState state_{};
};

// The process-wide random source: the only randomness of the engine and the game. The
// Application seeds it from ApplicationSettings::randomSeed, so a seed replays a whole run.
// Main thread only.
class Random {
public:
    Random() = delete;

    // Reseeds the process-wide source (see RandomSource::Seed).
    static void InitState(uint64_t seed);
    static RandomState State();
    static void State(RandomState value);

    // Same contracts as the RandomSource members of the same names.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();

    // The process-wide source itself, for code that draws through a RandomSource&. Lives for
    // the whole process.
    static RandomSource& Source();
};

}  // namespace Engine
