#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace Engine {

// Builds clips from SoundRecipes: layered oscillators (sine, square, saw, triangle, noise) with
// pitch glides, vibrato and tremolo, ADSR envelopes, one-pole low- and high-pass filters with
// gliding cutoffs, soft saturation, note runs and repeats; then the sum is normalised. Sounds
// are made once, when first played, so the work favours clarity over speed (a second of sound with
// a few layers takes a few milliseconds).
//
// Deterministic: noise comes from an Engine::RandomSource seeded with the recipe's seed, kept
// apart from the game's random stream, so the same recipe renders the same samples in every run
// whatever the game drew before.
class SoundSynthesizer {
public:
    // Limits that keep a bad file from asking for absurd amounts of memory or time.
    static constexpr float kMaxDuration = 10.0f;  // seconds
    static constexpr size_t kMaxLayers = 16;
    static constexpr size_t kMaxNotes = 64;
    static constexpr int kMaxRepeats = 64;
    static constexpr float kMaxFrequency = 20000.0f;  // Hz

    // `sampleRate` of the clips made, in samples per second.
    explicit SoundSynthesizer(int sampleRate = AudioClip::kDefaultSampleRate);

    int SampleRate() const { return sampleRate_; }

    // Empty when the recipe can be rendered; otherwise why not, e.g.
    // "layer 2: unknown wave \"sinus\"" (layers counted from 1).
    static std::string Validate(const SoundRecipe& recipe);
    // The length in seconds the recipe asks for: its duration, or else the end of its last note.
    static float Duration(const SoundRecipe& recipe);

    // The clip of the recipe, named `name`, rendered the first time its samples are read; null
    // (with the reason in `error` when given) for a recipe that fails Validate.
    std::shared_ptr<const AudioClip> Synthesize(const SoundRecipe& recipe, std::string name,
                                                std::string* error = nullptr) const;
    // A length-only clip as long as Synthesize's would be, without rendering anything: for a
    // run that has no sound device. Null for a recipe that fails Validate, as Synthesize.
    std::shared_ptr<const AudioClip> Measure(const SoundRecipe& recipe, std::string name,
                                             std::string* error = nullptr) const;

private:
    int sampleRate_;
};

}  // namespace Engine
