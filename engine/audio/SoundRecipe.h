#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundLayer.h"

namespace Engine {

// How to build one clip: layers summed into a mono sound, then brought to a set peak. A plain
// record (see engine/storage/Record.h), so content files describe it in JSON with the field
// names below; SoundSynthesizer renders it.
struct SoundRecipe {
    // Seconds; 0 (default) ends the sound with its last note.
    float duration = 0.0f;
    // When set (default), the sound is scaled so that its loudest sample is `peak`; otherwise
    // only a sound louder than full scale is scaled down (to 1).
    bool normalize = true;
    float peak = 0.9f;
    // Seeds the noise, so one recipe always renders the same samples.
    uint64_t seed = 1;
    std::vector<SoundLayer> layers;

    template <class V>
    void VisitFields(V& v) {
        v("duration", duration);
        v("normalize", normalize);
        v("peak", peak);
        v("seed", seed);
        v("layers", layers);
    }
};

}  // namespace Engine
