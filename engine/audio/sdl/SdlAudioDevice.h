#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"

namespace Engine {

// The sound card: opens the default SDL2 audio device (44100 Hz, stereo, float samples; SDL
// converts to whatever the hardware wants) and keeps it fed from the main thread. Once per
// frame, Feed() tops the device's queue up to the target latency with frames from its
// AudioMixer (SDL_QueueAudio), so there is no audio-thread callback and nothing to lock.
//
// As an engine system it feeds itself at the end of every frame and closes the device when the
// Application shuts down; the app only creates it:
//
//     app.GetSystem<Engine::SdlAudioDevice>();
//
// An app that drives its own loop may instead own one and call Feed() once per frame.
//
// When no device can be opened (no sound card, SDL_AUDIODRIVER naming a missing driver) it logs
// one warning and stays silent: Feed() does nothing and the game plays on unchanged, since the
// sources keep their own time either way.
class SdlAudioDevice final : public EngineSystem {
public:
    static constexpr int kSampleRate = 44100;
    // Seconds of sound kept queued (default), and the range accepted by TargetLatency.
    static constexpr double kDefaultLatency = 0.06;
    static constexpr double kMinLatency = 0.05;
    static constexpr double kMaxLatency = 0.08;

    // Opens the device at once (see the class comment for failures).
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // After every other system of the end of the frame, so this frame's sound changes are heard.
    int StageOrder() const override { return 1000; }
    void EndOfFrame() override { Feed(); }
    void Shutdown() override { Close(); }

    bool IsOpen() const { return device_ != 0; }
    // Mixes as many frames as the queue lacks to hold TargetLatency() seconds and queues them.
    // Allocates nothing.
    void Feed();
    // Stops and closes the device; afterwards Feed() does nothing. Safe to call twice.
    void Close();

    double TargetLatency() const { return targetLatency_; }
    // Clamped to [kMinLatency, kMaxLatency].
    void TargetLatency(double seconds);
    // Seconds of sound waiting in the device's queue (0 when closed).
    double QueuedSeconds() const;
    // Frames handed to the device since it opened.
    uint64_t FramesQueued() const { return framesQueued_; }

    AudioMixer& Mixer() { return mixer_; }

private:
    AudioMixer mixer_;
    std::vector<float> buffer_;
    double targetLatency_ = kDefaultLatency;
    uint64_t framesQueued_ = 0;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace Engine
