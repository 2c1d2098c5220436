#pragma once

namespace Engine {

// The loudness shape of one note (attack, decay, sustain, release), all times in seconds. The
// note's length includes its release: the level rises linearly from 0 to 1 over `attack`, falls
// along a quadratic curve to `sustain` over `decay`, holds, and fades along a quadratic curve to
// 0 over the last `release` seconds. When attack and release do not fit in the note they are
// shortened in proportion.
struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;  // level in [0, 1]
    float release = 0.05f;

    template <class V>
    void VisitFields(V& v) {
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
    }
};

}  // namespace Engine
