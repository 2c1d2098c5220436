#pragma once

#include "engine/core/Component.h"

namespace ZandorTools::Lumet {

// A short size pulse of its object (scale up by `amount` and back over `duration` seconds of
// real time), played when an agent's edit changed the value it was given.
class SizeAnimation : public Engine::Component {
public:
    float duration = 0.25f;
    float amount = 0.08f;

    // Starts the pulse; with restart, a pulse under way starts again from the beginning.
    void Play(bool restart);
    bool IsPlaying() const { return playing_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace ZandorTools::Lumet
