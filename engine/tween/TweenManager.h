#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

namespace Detail {
struct TweenData;
}  // namespace Detail

// Owns and drives every tween of the running Application. Obtained with
// Application::Current().GetSystem<TweenManager>() (the Tweens factories do that); destroyed
// with the Application, which kills every tween silently at shutdown.
//
// Once per frame, in the Tweens stage (after Update and the routines), every playing top-level
// tween advances by Time::DeltaTime() (scaled; 0 at time scale 0) or, when set to independent
// update, by Time::UnscaledDeltaTime(). A tween created before the stage gets that frame's
// update; one created during it (from a tween callback) first moves in the next frame.
//
// Tweens live in a pool of reused slots: creating a tween allocates only while the pool grows
// (and for what its callbacks capture); running them allocates nothing. Slots of killed tweens
// are recycled at the next Tweens stage, so handles to them never reach a newer tween. Tween
// callbacks may create, kill or complete any tween, their own included.
class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running Application, or nullptr before the first tween (or without an
    // Application).
    static TweenManager* Current();

    void Tweens() override;
    void Shutdown() override;

    // One update pass with explicit clocks (seconds); what the Tweens stage runs.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Easing given to new tweens (not sequences, punches or shakes). Default OutQuad.
    Ease DefaultEase() const { return defaultEase_; }
    void DefaultEase(Ease ease) { defaultEase_ = ease; }

    // Live tweens, parts of sequences included.
    size_t ActiveCount() const;
    // Slots allocated so far (live, dead and free).
    size_t PoolSize() const { return pool_.size(); }

    // --- For the tween module (handles and factories) ---
    Detail::TweenData& Create();
    Detail::TweenData* Find(TweenId id);
    Detail::TweenData& Root(Detail::TweenData& data);
    bool GuardAlive(const Detail::TweenData& data) const;
    void Kill(Detail::TweenData& data, bool complete);
    void Complete(Detail::TweenData& data);
    void Restart(Detail::TweenData& data, bool includeDelay);
    void Goto(Detail::TweenData& data, double seconds, bool andPlay);
    void ApplyFrom(Detail::TweenData& data, bool hasValue, const glm::vec4& value, bool relative);
    // Places `child` on the timeline of `sequence` at `time` seconds. Logs and returns false
    // when refused.
    bool Insert(Detail::TweenData& sequence, double time, TweenId child);
    bool InsertCallback(Detail::TweenData& sequence, double time, TweenCallback callback);
    bool AddInterval(Detail::TweenData& sequence, double seconds, bool prepend);
    int KillTarget(const void* target, bool complete);
    int CompleteTarget(const void* target);
    int PauseTarget(const void* target, bool pause);
    bool IsTweening(const void* target) const;
    int KillAll(bool complete);

private:
    bool Step(Detail::TweenData& data, double tau);
    bool StepTweener(Detail::TweenData& data, double played, uint32_t version);
    bool StepSequence(Detail::TweenData& data, double played, uint32_t version);
    bool Finish(Detail::TweenData& data, uint32_t version);
    bool SequenceGoto(Detail::TweenData& data, double local, uint32_t version);
    bool Begin(Detail::TweenData& data, uint32_t version);
    bool Apply(Detail::TweenData& data, int64_t loop, double progress);
    bool Rewind(Detail::TweenData& data);
    bool RewindParts(Detail::TweenData& data);
    bool Fire(Detail::TweenData& data, TweenCallback& callback, uint32_t version);
    void MarkKilled(Detail::TweenData& data, bool notify);
    void Compact();

    std::vector<std::unique_ptr<Detail::TweenData>> pool_;
    std::vector<uint32_t> active_;  // slots of live (and not yet recycled) tweens, by creation
    std::vector<uint32_t> free_;
    Ease defaultEase_ = Ease::OutQuad;
    bool updating_ = false;
    bool recycling_ = false;
};

}  // namespace Engine
