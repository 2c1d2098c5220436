#include "engine/audio/AudioSourceRegistry.h"

#include "engine/audio/AudioSource.h"

namespace Engine {

void AudioSourceRegistry::Add(AudioSource& source) {
    for (const Ref<AudioSource>& known : sources_) {
        if (known.Id() == source.Id()) {
            return;
        }
    }
    sources_.emplace_back(source);
}

void AudioSourceRegistry::Remove(const AudioSource& source) {
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].Id() == source.Id()) {
            // Order does not matter to the mixer; a swap keeps removal cheap.
            sources_[i] = sources_.back();
            sources_.pop_back();
            return;
        }
    }
}

}  // namespace Engine
