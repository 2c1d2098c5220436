#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

// A burst of coin images: copies of a child image spread out around the animator, then converge
// on a destination, and a callback runs once the burst is over. Used by reward panels to carry
// coins to the balance display.
//
// On creation (Awake) the first Image below the animator's own object (inactive ones included)
// becomes the template and is deactivated. Callers normally wait for one burst's callback before
// starting the next; a burst started meanwhile runs beside it with its own copies and callback.
class CurrencyAnimator : public Engine::Component {
public:
    // Spread leg: each copy flies for a random duration in [minSpawnDuration, maxSpawnDuration]
    // seconds of game time to a random point within ±spawnPosRange (world units; pixels on an
    // unscaled canvas) around the animator, easing out (sine). Converge leg: each copy flies for a
    // random duration in [minMoveToDestinationDuration, maxMoveToDestinationDuration] seconds of
    // game time to the destination, easing in with a slight back swing.
    float minSpawnDuration = 0.3f, maxSpawnDuration = 0.4f, spawnPosRange = 100.f,
          minMoveToDestinationDuration = 0.3f, maxMoveToDestinationDuration = 0.6f;
    // How many copies one burst makes; 0 shows nothing and still calls back.
    int currencyImgCount = 0;  // scene value

    // Starts one burst. The destination object's transform is read when the converge starts (a
    // destination gone by then leaves the copies where the spread put them, with a warning). The
    // callback (may be empty) runs once the copies have been marked for destruction, about
    // maxSpawnDuration + maxMoveToDestinationDuration seconds of game time later at most. On an
    // inactive animator nothing is shown and the callback runs at once (warning). A burst stopped
    // by deactivation never calls back, and its copies are removed.
    void Animate(Engine::Ref<Engine::SceneObject> pDestination,
                 std::function<void()> pOnCompleteCallback);

    // The template image found on creation (empty when the animator has no image child).
    Engine::Ref<Engine::Image> SampleImage() const { return _sampleImg; }
    // Number of copies alive (0 between bursts).
    size_t LiveImageCount() const { return _imgs.size(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Routine Burst(Engine::Ref<Engine::SceneObject> destination,
                          std::function<void()> onComplete);
    // A live, active copy of the template image under the animator (empty without a template).
    Engine::Ref<Engine::SceneObject> MakeCopy();

    Engine::Ref<Engine::Image> _sampleImg;
    std::vector<Engine::Ref<Engine::SceneObject>> _imgs;
};
