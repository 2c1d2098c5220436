#pragma once

#include "engine/core/Component.h"

namespace Content {

// Marks the level's opponent as a key carrier: once the fight is set up (its first frame), the
// Fighter on the same object takes the key and the key carrier's look.
class KeyCarrier : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Content
