/*
 * Turns a SoundRecipe into mono samples by adding the notes of its layers into one buffer and then
 * scaling the sum. Synthesize and Measure both start with Validate and give null when it finds a
 * problem, so the rendering code can rely on the ranges checked there. Both take the clip's length
 * from FrameCount; Measure stops at that, while Synthesize hands the clip a callback that runs
 * Render. Render works out the start, pitch and gain of each note, and RenderNote passes each
 * sample through oscillator, filters, drive, envelope and tremolo. One random source serves a
 * whole render, so the order of layers, repeats and notes is part of the result.
 */
#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/Random.h"

namespace Engine {

namespace {

// Unknown marks a name that failed to parse. ValidateLayer turns it into an error, so a validated
// recipe does not reach that case in RenderNote.
enum class Wave { Sine, Square, Saw, Triangle, Noise, Unknown };

// The match is exact and case-sensitive: "Sine" gives Unknown. Render parses once per layer, so
// the sample loop switches on an enum instead of comparing strings.
Wave ParseWave(const std::string& name) {
    if (name == "sine") {
        return Wave::Sine;
    }
    if (name == "square") {
        return Wave::Square;
    }
    if (name == "saw") {
        return Wave::Saw;
    }
    if (name == "triangle") {
        return Wave::Triangle;
    }
    if (name == "noise") {
        return Wave::Noise;
    }
    return Wave::Unknown;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Filter coefficients follow a gliding cutoff; recomputing them every few samples is inaudible
// and saves most of the exp() calls.
constexpr size_t kFilterUpdateSamples = 16;

// A layer without notes plays one note at its own frequency. The result is therefore at least 1,
// and the unsigned `NoteCount(layer) - 1` used below cannot wrap.
size_t NoteCount(const SoundLayer& layer) {
    return layer.notes.empty() ? 1 : layer.notes.size();
}

// Start-to-start distance of two notes. Left at 0, each note begins where the one before ends; an
// interval shorter than the duration makes notes overlap and add up.
double NoteInterval(const SoundLayer& layer) {
    return static_cast<double>(layer.noteInterval > 0.0f ? layer.noteInterval : layer.duration);
}

// Without an explicit interval a repeat starts when the last note of the run before it ends: 3
// notes of 0.2 s at an interval of 0.1 s give 0.1 × 2 + 0.2 = 0.4 s.
double RepeatInterval(const SoundLayer& layer) {
    if (layer.repeatInterval > 0.0f) {
        return static_cast<double>(layer.repeatInterval);
    }
    return NoteInterval(layer) * static_cast<double>(NoteCount(layer) - 1) +
           static_cast<double>(layer.duration);
}

// `repeats` counts the runs after the first. With start 0.1, 2 repeats, and 3 notes of 0.2 s every
// 0.1 s, the end is 0.1 + 0.4 × 2 + 0.1 × 2 + 0.2 = 1.3 s. The last note is the last to end
// because validated intervals are not negative.
double LayerEnd(const SoundLayer& layer) {
    return static_cast<double>(layer.start) +
           RepeatInterval(layer) * static_cast<double>(layer.repeats) +
           NoteInterval(layer) * static_cast<double>(NoteCount(layer) - 1) +
           static_cast<double>(layer.duration);
}

// The share of the distance to the input that a one-pole filter covers per sample. A cutoff of 0
// gives 0, so the state stands still, and rising cutoffs approach 1; 1000 Hz at 44100 samples per
// second gives about 0.133.
double OnePoleCoefficient(double cutoff, double sampleRate) {
    return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
}

// The envelope of one note, with its segments fitted to the note's length once, so that the
// per-sample work is a few multiplications.
class NoteEnvelope {
public:
    NoteEnvelope(const SoundEnvelope& envelope, double length) : length_(length) {
        attack_ = std::max(0.0, static_cast<double>(envelope.attack));
        release_ = std::max(0.0, static_cast<double>(envelope.release));
        decay_ = std::max(0.0, static_cast<double>(envelope.decay));
        sustain_ = std::clamp(static_cast<double>(envelope.sustain), 0.0, 1.0);
        // Attack and release that do not fit are shortened in proportion: 0.3 s and 0.1 s in a 0.2
        // s note become 0.15 s and 0.05 s. Decay is left alone, since the release can fade out
        // whatever level the decay has reached.
        if (attack_ + release_ > length && attack_ + release_ > 0.0) {
            const double shrink = length / (attack_ + release_);
            attack_ *= shrink;
            release_ *= shrink;
        }
        // An absent segment gets 0 instead of a division by zero. Level does not enter the attack
        // or decay branch for a segment of zero length.
        inverseAttack_ = attack_ > 0.0 ? 1.0 / attack_ : 0.0;
        inverseDecay_ = decay_ > 0.0 ? 1.0 / decay_ : 0.0;
        inverseRelease_ = release_ > 0.0 ? 1.0 / release_ : 0.0;
    }

    // `t` is in seconds from the start of the note. The attack rises in a straight line to 1; the
    // decay falls along a square curve, fast at first. With sustain 0.5, halfway through the decay
    // `rest` is 0.5 and the level 0.5 + 0.5 × 0.25 = 0.625.
    double Level(double t) const {
        double level = sustain_;
        if (t < attack_) {
            level = t * inverseAttack_;
        } else if (t < attack_ + decay_) {
            const double rest = 1.0 - (t - attack_) * inverseDecay_;
            level = sustain_ + (1.0 - sustain_) * rest * rest;
        }
        const double tail = length_ - t;
        // The release is counted back from the note's end, so it lies within the duration and does
        // not lengthen the note. It multiplies the level instead of replacing it, which avoids a
        // jump when it begins during the decay. Halfway through, the factor is 0.25.
        if (tail < release_) {
            const double fade = std::max(0.0, tail * inverseRelease_);
            level *= fade * fade;
        }
        return level;
    }

private:
    double length_;
    double attack_ = 0.0;
    double decay_ = 0.0;
    double sustain_ = 1.0;
    double release_ = 0.0;
    double inverseAttack_ = 0.0;
    double inverseDecay_ = 0.0;
    double inverseRelease_ = 0.0;
};

// sin(2π × phase) for phase in [0, 1), from a table with linear interpolation (error below
// 1e-6): the libm call was most of the synthesis time.
constexpr size_t kSineTableSize = 4096;

// The extra last entry closes the circle, so that TableSine can read `index + 1` in the last cell
// as well. The table is built on the first call; RenderNote fetches the reference once per note,
// which keeps the check for that out of the sample loop.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (size_t i = 0; i <= kSineTableSize; ++i) {
            values[i] = static_cast<float>(
                std::sin(kTwoPi * static_cast<double>(i) / static_cast<double>(kSineTableSize)));
        }
        return values;
    }();
    return table;
}

double TableSine(const std::array<float, kSineTableSize + 1>& table, double phase) {
    // phase >= 0, so truncation is the floor (std::floor is a library call on baseline x86-64).
    const double position = phase * static_cast<double>(kSineTableSize);
    // Phase 0.1 is position 409.6: entry 409 plus 0.6 of the way to entry 410.
    const auto whole = static_cast<size_t>(position);
    const double fraction = position - static_cast<double>(whole);
    // The mask works as a modulo only while the table size is a power of two. Position 4096 would
    // wrap to entry 0.
    const size_t index = whole & (kSineTableSize - 1);
    const auto a = static_cast<double>(table[index]);
    const auto b = static_cast<double>(table[index + 1]);
    return a + (b - a) * fraction;
}

// A smooth saturation curve close to tanh (its [3/3] Padé form, exactly ±1 beyond ±3), at a
// fraction of the cost.
double SoftClip(double x) {
    // The fraction below reaches exactly 1 at x = 3 (3 × 36 / 108) but keeps growing beyond it, so
    // the two limits are what bounds the curve, and they join it without a step.
    if (x <= -3.0) {
        return -1.0;
    }
    if (x >= 3.0) {
        return 1.0;
    }
    const double square = x * x;
    return x * (27.0 + square) / (27.0 + 9.0 * square);
}

// A phase in [0, 1) that moves by `increment` (below 1) per sample.
void Advance(double& phase, double increment) {
    phase += increment;
    // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the average rate stays
    // exact. A single subtraction is enough only because the increment is below 1.
    if (phase >= 1.0) {
        phase -= 1.0;
    }
}

// The per-sample factor of a geometric glide from `from` to `to` over `steps` steps (1 when
// there is no glide).
double GlideStep(double from, double to, size_t steps) {
    // An end value of 0 means no glide, which is how endFrequency, lowPassEnd and highPassEnd are
    // switched off. A note of one sample has 0 steps and would otherwise divide by zero. From 440
    // to 880 in 2 steps the factor is √2: 440, about 622, 880.
    if (to <= 0.0 || from <= 0.0 || steps == 0) {
        return 1.0;
    }
    return std::pow(to / from, 1.0 / static_cast<double>(steps));
}

// Returns an empty string when the value is in range, both limits included. The finite check is
// needed for NaN, which compares false with both limits and would otherwise pass.
std::string CheckRange(const char* field, float value, float min, float max) {
    if (!std::isfinite(value) || value < min || value > max) {
        return std::string(field) + " must lie between " + std::to_string(min) + " and " +
               std::to_string(max);
    }
    return {};
}

std::string ValidateLayer(const SoundLayer& layer) {
    const Wave wave = ParseWave(layer.wave);
    if (wave == Wave::Unknown) {
        return "unknown wave \"" + layer.wave + "\"";
    }
    // Noise accepts frequency 0, for which RenderNote draws a new random value for each sample.
    // The pitched waves need at least 1 Hz.
    const float lowestFrequency = wave == Wave::Noise ? 0.0f : 1.0f;
    // The whole table is evaluated first and the first failure in this order is reported, so
    // reordering the entries changes which message a recipe with several problems gets.
    const std::string checks[] = {
        CheckRange("frequency", layer.frequency, lowestFrequency, SoundSynthesizer::kMaxFrequency),
        CheckRange("endFrequency", layer.endFrequency, 0.0f, SoundSynthesizer::kMaxFrequency),
        CheckRange("dutyCycle", layer.dutyCycle, 0.01f, 0.99f),
        CheckRange("gain", layer.gain, 0.0f, 16.0f),
        CheckRange("start", layer.start, 0.0f, SoundSynthesizer::kMaxDuration),
        CheckRange("duration", layer.duration, 0.001f, SoundSynthesizer::kMaxDuration),
        CheckRange("envelope.attack", layer.envelope.attack, 0.0f, SoundSynthesizer::kMaxDuration),
        CheckRange("envelope.decay", layer.envelope.decay, 0.0f, SoundSynthesizer::kMaxDuration),
        CheckRange("envelope.sustain", layer.envelope.sustain, 0.0f, 1.0f),
        CheckRange("envelope.release", layer.envelope.release, 0.0f,
                   SoundSynthesizer::kMaxDuration),
        CheckRange("lowPass", layer.lowPass, 0.0f, SoundSynthesizer::kMaxFrequency),
        CheckRange("lowPassEnd", layer.lowPassEnd, 0.0f, SoundSynthesizer::kMaxFrequency),
        CheckRange("highPass", layer.highPass, 0.0f, SoundSynthesizer::kMaxFrequency),
        CheckRange("highPassEnd", layer.highPassEnd, 0.0f, SoundSynthesizer::kMaxFrequency),
        CheckRange("vibratoRate", layer.vibratoRate, 0.0f, 100.0f),
        CheckRange("vibratoDepth", layer.vibratoDepth, 0.0f, 24.0f),
        CheckRange("tremoloRate", layer.tremoloRate, 0.0f, 100.0f),
        CheckRange("tremoloDepth", layer.tremoloDepth, 0.0f, 1.0f),
        CheckRange("drive", layer.drive, 0.0f, 100.0f),
        CheckRange("noteInterval", layer.noteInterval, 0.0f, SoundSynthesizer::kMaxDuration),
        CheckRange("repeatInterval", layer.repeatInterval, 0.0f, SoundSynthesizer::kMaxDuration),
        CheckRange("repeatGain", layer.repeatGain, 0.0f, 4.0f),
        CheckRange("repeatPitchStep", layer.repeatPitchStep, -24.0f, 24.0f),
    };
    for (const std::string& problem : checks) {
        if (!problem.empty()) {
            return problem;
        }
    }
    if (layer.notes.size() > SoundSynthesizer::kMaxNotes) {
        return "more than " + std::to_string(SoundSynthesizer::kMaxNotes) + " notes";
    }
    // Notes are semitone offsets: ±48 is four octaves, a frequency factor from 1/16 to 16.
    for (const float note : layer.notes) {
        if (std::string problem = CheckRange("notes", note, -48.0f, 48.0f); !problem.empty()) {
            return problem;
        }
    }
    if (layer.repeats < 0 || layer.repeats > SoundSynthesizer::kMaxRepeats) {
        return "repeats must lie between 0 and " + std::to_string(SoundSynthesizer::kMaxRepeats);
    }
    return {};
}

// Adds one note of `layer` to `out`, starting at sample `first`.
void RenderNote(const SoundLayer& layer, Wave wave, size_t first, double semitones, double gain,
                double sampleRate, RandomSource& random, std::vector<float>& out) {
    const auto& sine = SineTable();
    const double ratio = std::exp2(semitones / 12.0);
    // Just under half the sample rate, 21609 Hz at 44100. It caps the oscillator, whose phase then
    // moves by less than half a period per sample, and both filter cutoffs.
    const double nyquist = sampleRate * 0.49;
    const double length = static_cast<double>(layer.duration);
    const auto sampleCount = static_cast<size_t>(std::llround(length * sampleRate));
    // n samples have n − 1 steps between them, so a glide reaches its end value on the note's last
    // sample.
    const size_t steps = sampleCount > 1 ? sampleCount - 1 : 0;
    const double inverseRate = 1.0 / sampleRate;
    const NoteEnvelope envelope(layer.envelope, length);

    double frequency = static_cast<double>(layer.frequency) * ratio;
    // The end frequency is transposed along with the start, so all notes of a run glide over the
    // same interval. An endFrequency of 0 stays 0 and still means no glide.
    const double frequencyStep =
        GlideStep(frequency, static_cast<double>(layer.endFrequency) * ratio, steps);

    const bool vibrato = layer.vibratoDepth > 0.0f && layer.vibratoRate > 0.0f;
    // The depth is in semitones, and exp2 below wants octaves: a depth of 12 swings the pitch
    // between half and double.
    const double vibratoOctaves = static_cast<double>(layer.vibratoDepth) / 12.0;
    const double vibratoIncrement = static_cast<double>(layer.vibratoRate) * inverseRate;
    const bool tremolo = layer.tremoloDepth > 0.0f && layer.tremoloRate > 0.0f;
    const auto tremoloDepth = static_cast<double>(layer.tremoloDepth);
    const double tremoloIncrement = static_cast<double>(layer.tremoloRate) * inverseRate;
    // The tremolo starts three quarters into its period, where its dip is 0, so a note begins
    // at full level.
    double vibratoPhase = 0.0;
    double vibratoFactor = 1.0;
    double tremoloPhase = 0.75;

    const bool lowPass = layer.lowPass > 0.0f;
    const bool highPass = layer.highPass > 0.0f;
    double lowPassCutoff = static_cast<double>(layer.lowPass);
    double highPassCutoff = static_cast<double>(layer.highPass);
    // The cutoffs move only once per kFilterUpdateSamples, so the per-sample factor is raised to
    // that power to keep the glide's speed.
    const double lowPassStep =
        std::pow(GlideStep(lowPassCutoff, static_cast<double>(layer.lowPassEnd), steps),
                 static_cast<double>(kFilterUpdateSamples));
    const double highPassStep =
        std::pow(GlideStep(highPassCutoff, static_cast<double>(layer.highPassEnd), steps),
                 static_cast<double>(kFilterUpdateSamples));
    // Filter state is local to the note: nothing rings over from the note before, and overlapping
    // notes are filtered separately.
    double lowPassState = 0.0;
    double highPassState = 0.0;
    double lowPassCoefficient = 1.0;
    double highPassCoefficient = 0.0;

    const bool drive = layer.drive > 0.0f;
    const double driveAmount = 1.0 + static_cast<double>(layer.drive);
    // Scales the curve so that an input of 1 still comes out as 1. For drive 1, SoftClip(2) =
    // 62/63, so the factor is about 1.016.
    const double driveNormal = 1.0 / SoftClip(driveAmount);
    const auto duty = static_cast<double>(layer.dutyCycle);

    double phase = 0.0;
    // Only noise draws from the random source. Adding or removing a pitched layer thus leaves the
    // random values of the noise layers unchanged.
    double held = wave == Wave::Noise ? static_cast<double>(random.Range(-1.0f, 1.0f)) : 0.0;
    // Cuts a note at the end of the buffer, as when the recipe's duration is shorter than its
    // layers. A note that starts at or past the end gets 0 samples, and the comparison keeps the
    // unsigned subtraction from wrapping. The glides above still use the full sampleCount, so a
    // cut note sounds the same up to the cut.
    const size_t last = std::min(sampleCount, out.size() > first ? out.size() - first : 0);

    for (size_t i = 0; i < last; ++i) {
        // Read before the step, so the first sample has the start frequency. Vibrato and the limit
        // change only this copy and do not build up in the glide.
        double current = frequency;
        frequency *= frequencyStep;
        if (vibrato) {
            // A wobble of at most 100 Hz moves little within one filter update.
            if (i % kFilterUpdateSamples == 0) {
                vibratoFactor = std::exp2(vibratoOctaves * TableSine(sine, vibratoPhase));
            }
            current *= vibratoFactor;
            Advance(vibratoPhase, vibratoIncrement);
        }
        current = std::min(current, nyquist);

        double value = 0.0;
        switch (wave) {
            case Wave::Sine:
                value = TableSine(sine, phase);
                break;
            case Wave::Square:
                value = phase < duty ? 1.0 : -1.0;
                break;
            case Wave::Saw:
                value = 2.0 * phase - 1.0;
                break;
            case Wave::Triangle:
                // Runs from -1 at phase 0 up to 1 at phase 0.5 and back.
                value = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Wave::Noise:
                // Noise holds one random value for a whole period, so its frequency sets how
                // coarse it sounds: 441 Hz at 44100 samples per second repeats each value for
                // about 100 samples.
                value = current > 0.0 ? held : static_cast<double>(random.Range(-1.0f, 1.0f));
                break;
            case Wave::Unknown:
                break;
        }
        // Below the Nyquist limit a period spans more than two samples: one wrap at most.
        phase += current * inverseRate;
        // The wrap starts a new period, which for noise means the next random value.
        if (phase >= 1.0) {
            phase -= 1.0;
            if (wave == Wave::Noise) {
                held = static_cast<double>(random.Range(-1.0f, 1.0f));
            }
        }

        // This also runs at i = 0, so the initial coefficients are replaced before an enabled
        // filter first uses them.
        if (i % kFilterUpdateSamples == 0) {
            if (lowPass) {
                lowPassCoefficient =
                    OnePoleCoefficient(std::min(lowPassCutoff, nyquist), sampleRate);
                lowPassCutoff *= lowPassStep;
            }
            if (highPass) {
                highPassCoefficient =
                    OnePoleCoefficient(std::min(highPassCutoff, nyquist), sampleRate);
                highPassCutoff *= highPassStep;
            }
        }
        // The order matters: the high-pass works on the low-passed signal, so together they leave
        // a band, and drive comes last, so the overtones it adds are not filtered.
        if (lowPass) {
            lowPassState += lowPassCoefficient * (value - lowPassState);
            value = lowPassState;
        }
        if (highPass) {
            // What a low-pass at the cutoff removes is what a high-pass keeps.
            highPassState += highPassCoefficient * (value - highPassState);
            value -= highPassState;
        }
        if (drive) {
            value = SoftClip(value * driveAmount) * driveNormal;
        }

        // Applied after the drive, so the envelope and gain change the loudness of a note without
        // changing how strongly it is distorted.
        double level = envelope.Level(static_cast<double>(i) * inverseRate) * gain;
        if (tremolo) {
            // Maps the sine to 0..1, so tremolo only lowers the level, at its deepest to 1 −
            // tremoloDepth.
            const double wobble = 0.5 + 0.5 * TableSine(sine, tremoloPhase);
            level *= 1.0 - tremoloDepth * wobble;
            Advance(tremoloPhase, tremoloIncrement);
        }
        // Notes and layers add up here without a limit; Render brings the sum back into range.
        out[first + i] += static_cast<float>(value * level);
    }
}

}  // namespace

// A rate of 0 or less falls back to the default, since the rate is used as a divisor throughout.
SoundSynthesizer::SoundSynthesizer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {}

std::string SoundSynthesizer::Validate(const SoundRecipe& recipe) {
    if (recipe.layers.empty()) {
        return "a sound needs at least one layer";
    }
    if (recipe.layers.size() > kMaxLayers) {
        return "more than " + std::to_string(kMaxLayers) + " layers";
    }
    if (std::string problem = CheckRange("duration", recipe.duration, 0.0f, kMaxDuration);
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = CheckRange("peak", recipe.peak, 0.01f, 1.0f); !problem.empty()) {
        return problem;
    }
    // Stops at the first layer with a problem, so a recipe is reported one mistake at a time.
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        if (std::string problem = ValidateLayer(recipe.layers[i]); !problem.empty()) {
            return "layer " + std::to_string(i + 1) + ": " + problem;
        }
    }
    // Fields that are each in range can still add up to too much: start 5 and duration 8 end at 13
    // s. This comes last because it computes with values that the checks above must first have
    // accepted. With an explicit duration, longer layers pass and are cut when rendered.
    if (Duration(recipe) > kMaxDuration) {
        return "the sound would last longer than " + std::to_string(kMaxDuration) + " seconds";
    }
    return {};
}

float SoundSynthesizer::Duration(const SoundRecipe& recipe) {
    // An explicit duration wins either way: it cuts longer layers and leaves silence after shorter
    // ones.
    if (recipe.duration > 0.0f) {
        return recipe.duration;
    }
    double end = 0.0;
    // Layers play at the same time, so the latest end counts, not the sum.
    for (const SoundLayer& layer : recipe.layers) {
        end = std::max(end, LayerEnd(layer));
    }
    return static_cast<float>(end);
}

namespace {

// Frames of the clip a recipe renders to: its whole duration, the last partial frame included.
size_t FrameCount(const SoundRecipe& recipe, int sampleRate) {
    // A length of 0.0101 s at 44100 is 445.41 samples and gives 446 frames. Render sizes its
    // buffer with the same function, so the samples match the length announced to the clip.
    return static_cast<size_t>(std::ceil(static_cast<double>(SoundSynthesizer::Duration(recipe)) *
                                         static_cast<double>(sampleRate)));
}

}  // namespace

std::shared_ptr<const AudioClip> SoundSynthesizer::Measure(const SoundRecipe& recipe,
                                                           std::string name,
                                                           std::string* error) const {
    if (std::string problem = Validate(recipe); !problem.empty()) {
        // `error` is written only on failure; on success the caller's string keeps its old
        // content.
        if (error != nullptr) {
            *error = std::move(problem);
        }
        return nullptr;
    }
    return std::make_shared<const AudioClip>(
        AudioClip::LengthOnly(std::move(name), FrameCount(recipe, sampleRate_), sampleRate_));
}

namespace {

// Expects a recipe that passed Validate. The random source is created anew from the seed in each
// call, so rendering again gives the same samples.
std::vector<float> Render(const SoundRecipe& recipe, int sampleRate) {
    const auto rate = static_cast<double>(sampleRate);
    const size_t total = FrameCount(recipe, sampleRate);
    std::vector<float> samples(total, 0.0f);
    RandomSource random(recipe.seed);

    for (const SoundLayer& layer : recipe.layers) {
        const Wave wave = ParseWave(layer.wave);
        for (int repeat = 0; repeat <= layer.repeats; ++repeat) {
            // Computed from the repeat's index instead of adding intervals up, so rounding errors
            // do not accumulate over many repeats.
            const double repeatStart = static_cast<double>(layer.start) +
                                       RepeatInterval(layer) * static_cast<double>(repeat);
            // With repeatGain 0.5 the runs have gains 1, 0.5 and 0.25 times the layer's. The first
            // run keeps its full gain even for repeatGain 0, as pow(0, 0) is 1.
            const double gain = static_cast<double>(layer.gain) *
                                std::pow(static_cast<double>(layer.repeatGain), repeat);
            for (size_t note = 0; note < NoteCount(layer); ++note) {
                const double start = repeatStart + NoteInterval(layer) * static_cast<double>(note);
                // Notes 0 and 4 with a repeatPitchStep of 2 play as 0 and 4, then 2 and 6, then 4
                // and 8.
                const double semitones =
                    (layer.notes.empty() ? 0.0 : static_cast<double>(layer.notes[note])) +
                    static_cast<double>(layer.repeatPitchStep) * static_cast<double>(repeat);
                const auto first = static_cast<size_t>(std::llround(start * rate));
                RenderNote(layer, wave, first, semitones, gain, rate, random, samples);
            }
        }
    }

    float peak = 0.0f;
    for (const float sample : samples) {
        const float magnitude = sample < 0.0f ? -sample : sample;
        peak = magnitude > peak ? magnitude : peak;
    }
    const float target = recipe.normalize ? recipe.peak : 1.0f;
    // Silence is left as it is, which also avoids dividing by zero. A sum peaking at 2 is scaled
    // by 0.45 for a peak of 0.9, or by 0.5 without normalize; without normalize a sum peaking at
    // 0.5 is not touched.
    if (peak > 0.0f && (recipe.normalize || peak > 1.0f)) {
        const float scale = target / peak;
        for (float& sample : samples) {
            // The clamp catches a product that rounding pushes just past full scale.
            sample = std::clamp(sample * scale, -1.0f, 1.0f);
        }
    }
    return samples;
}

}  // namespace

std::shared_ptr<const AudioClip> SoundSynthesizer::Synthesize(const SoundRecipe& recipe,
                                                              std::string name,
                                                              std::string* error) const {
    // Checked now and not in the callback, so the caller learns of a bad recipe at once instead of
    // at first playback.
    if (std::string problem = Validate(recipe); !problem.empty()) {
        if (error != nullptr) {
            *error = std::move(problem);
        }
        return nullptr;
    }
    // Rendered when first played: a game's sounds are many, and most wait long for their turn.
    const int rate = sampleRate_;
    // The callback holds its own copy of the recipe and the rate and does not refer to this
    // synthesizer, so both the caller's recipe and the synthesizer may be gone by the time it
    // runs.
    return std::make_shared<const AudioClip>(
        std::move(name), FrameCount(recipe, rate), [recipe, rate] { return Render(recipe, rate); },
        rate);
}

}  // namespace Engine
