/*
 * Keeps an SDL audio queue topped up with freshly mixed stereo frames, pushed from the thread that
 * calls Feed. The constructor starts SDL's audio subsystem, opens a device and sets it playing;
 * each Feed then measures what is still queued and mixes only the shortfall. A `device_` of 0
 * means closed, and Feed, QueuedSeconds and Close test for it, so a failed start or a refused
 * block leaves a silent object.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr int kChannels = 2;
constexpr size_t kBytesPerFrame = sizeof(float) * kChannels;
// The device's own buffer, in frames: small, since the queue already holds the latency.
constexpr Uint16 kDeviceBufferFrames = 512;

size_t FramesFor(double seconds) {
    return static_cast<size_t>(std::ceil(seconds * SdlAudioDevice::kSampleRate));
}

void WarnSilent(const char* what) {
    Log::Warning(std::string("[Audio] ") + what + " (" + SDL_GetError() +
                 "); the game runs without sound.");
}

}  // namespace

SdlAudioDevice::SdlAudioDevice()
    : mixer_(kSampleRate), buffer_(FramesFor(kMaxLatency) * kChannels, 0.0f) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent("The audio system could not start");
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = nullptr;  // queued from the main thread instead
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts our format to the hardware's behind the queue.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        WarnSilent("No audio device could be opened");
        // The subsystem is already running here and must be released. The warning comes first,
        // while SDL still holds this error's text.
        Close();
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("[Audio] Playing through the \"") + (driver != nullptr ? driver : "?") +
              "\" driver at " + std::to_string(kSampleRate) + " Hz, stereo.");
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

void SdlAudioDevice::Close() {
    // The device goes before its subsystem, and clearing each marker makes a second call do
    // nothing.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemStarted_) {
        // Reference-counted by SDL, so a window back end's own SDL use is left alone.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void SdlAudioDevice::TargetLatency(double seconds) {
    targetLatency_ = std::clamp(seconds, kMinLatency, kMaxLatency);
}

double SdlAudioDevice::QueuedSeconds() const {
    if (device_ == 0) {
        return 0.0;
    }
    const Uint32 bytes = SDL_GetQueuedAudioSize(device_);
    return static_cast<double>(bytes / kBytesPerFrame) / static_cast<double>(kSampleRate);
}

void SdlAudioDevice::Feed() {
    if (device_ == 0) {
        return;
    }
    const size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    // The cap keeps the span below within `buffer_`, which was sized once for the longest latency.
    const size_t target = std::min(FramesFor(targetLatency_), buffer_.size() / kChannels);
    if (queued >= target) {
        return;
    }
    // With a target of 2646 frames and 2000 queued, 646 frames are mixed: 1292 floats, 5168 bytes.
    const size_t frames = target - queued;
    std::span<float> block(buffer_.data(), frames * kChannels);
    mixer_.Mix(block);
    // SDL copies the block, so the next Feed can reuse the buffer.
    if (SDL_QueueAudio(device_, block.data(), static_cast<Uint32>(frames * kBytesPerFrame)) != 0) {
        WarnSilent("The audio device refused more sound");
        Close();
        return;
    }
    framesQueued_ += frames;
}

}  // namespace Engine
