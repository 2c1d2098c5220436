#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioSource;

// The audio sources that are live (enabled on an active object) in one Application, so that a
// mixer finds what may sound without walking the scene. Sources add themselves when they become
// live and remove themselves when they stop being live; the list lives and dies with its
// Application (created by the first source that goes live). Main thread only.
class AudioSourceRegistry final : public EngineSystem {
public:
    void Add(AudioSource& source);
    void Remove(const AudioSource& source);

    // In the order the sources went live, except that a removal moves the last entry into the
    // freed place. An entry may read as empty if its source was destroyed without being
    // disabled first.
    const std::vector<Ref<AudioSource>>& Sources() const { return sources_; }

private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace Engine
