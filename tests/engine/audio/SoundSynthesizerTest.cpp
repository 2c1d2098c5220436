/*
 * Renders small sound recipes and measures the samples instead of comparing them with stored
 * audio. Helpers build a layer with a flat envelope, wrap layers into a recipe and synthesize it;
 * counts of rising zero crossings then stand for frequency, and RMS stands for loudness. Sample
 * positions in the tests assume 44100 samples a second, so 4410 samples are a tenth of a second.
 * Tests that compare levels switch normalising off first, because scaling to the set peak would
 * hide the difference they look for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"

namespace {

using Engine::AudioClip;
using Engine::SoundLayer;
using Engine::SoundRecipe;
using Engine::SoundSynthesizer;

SoundLayer Layer(const char* wave, float frequency, float duration) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.duration = duration;
    // In order: attack seconds, decay seconds, sustain level, release seconds.
    layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};  // flat, so waveforms read plainly
    return layer;
}

SoundRecipe Recipe(std::vector<SoundLayer> layers) {
    SoundRecipe recipe;
    recipe.layers = std::move(layers);
    return recipe;
}

std::shared_ptr<const AudioClip> Render(const SoundRecipe& recipe) {
    std::string error;
    auto clip = SoundSynthesizer().Synthesize(recipe, "test", &error);
    // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value. A
    // failed render therefore still returns null, and the caller must check before dereferencing
    // if it wants to go on.
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

// Rising zero crossings in samples [from, to).
int Crossings(const AudioClip& clip, size_t from, size_t to) {
    int count = 0;
    const std::vector<float>& s = clip.Samples();
    // Starts at 1 at the earliest because each step looks back one sample. The end is capped at
    // the sample count, so a range past the clip is cut short.
    for (size_t i = std::max<size_t>(from, 1); i < to && i < s.size(); ++i) {
        // Only the step from negative to non-negative counts, which gives one crossing a cycle. A
        // wave that begins at zero has no crossing at its very start, so counts can be one below
        // the cycle count.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            ++count;
        }
    }
    return count;
}

// Needs from < to and to no greater than the sample count: neither is checked, and an empty range
// would divide by zero. Summing in double keeps rounding small over tens of thousands of samples.
double Rms(const AudioClip& clip, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(clip.Samples()[i]) * static_cast<double>(clip.Samples()[i]);
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct WaveCase {
    const char* wave;
    friend void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.wave; }
};

class WaveformTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveformTest, EveryWaveHasItsFrequencyAndTheSetPeak) {
    const SoundRecipe recipe = Recipe({Layer(GetParam().wave, 441.0f, 1.0f)});
    const auto clip = Render(recipe);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleCount(), 44100U);
    EXPECT_NEAR(clip->Peak(), 0.9f, 1e-5f);
    // One second at 441 Hz is 441 cycles of 100 samples each. The margin of 2 allows for where the
    // wave starts and ends.
    EXPECT_NEAR(Crossings(*clip, 0, clip->SampleCount()), 441, 2);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveformTest,
                         ::testing::Values(WaveCase{"sine"}, WaveCase{"square"}, WaveCase{"saw"},
                                           WaveCase{"triangle"}));

TEST(SoundSynthesizerTest, SameRecipeAndSeedGiveTheSameSamples) {
    // The seed matters only through the noise layer; the sine would come out alike under either
    // seed.
    SoundRecipe recipe = Recipe({Layer("noise", 0.0f, 0.3f), Layer("sine", 200.0f, 0.3f)});
    recipe.layers[0].lowPass = 2000.0f;
    recipe.seed = 42;
    const auto first = Render(recipe);
    const auto second = Render(recipe);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Samples(), second->Samples());
    recipe.seed = 43;
    EXPECT_NE(Render(recipe)->Samples(), first->Samples());
}

// A clip is rendered when it is first played, not when it is made, and is the same sound
// whichever way it is read or copied.
TEST(SoundSynthesizerTest, AClipIsRenderedOnFirstReadWithTheLengthItWasGiven) {
    SoundRecipe recipe = Recipe({Layer("noise", 0.0f, 0.5f), Layer("square", 330.0f, 0.25f)});
    recipe.seed = 5;
    const auto clip = Render(recipe);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsRendered());
    // Half a second at the default rate, known before anything is rendered.
    EXPECT_EQ(clip->SampleCount(), 22050u);
    EXPECT_EQ(clip->FrameCount(), 22050u);
    // Copied before the first read, so the copy has to render by itself later and still match the
    // original.
    const AudioClip copy(*clip);
    EXPECT_FALSE(copy.IsRendered());
    // Samples() triggers the rendering, which is why the IsRendered checks above come before it.
    ASSERT_EQ(clip->Samples().size(), 22050u);
    EXPECT_TRUE(clip->IsRendered());
    EXPECT_FLOAT_EQ(clip->Peak(), recipe.peak);
    EXPECT_EQ(copy.Samples(), clip->Samples());
    EXPECT_EQ(Render(recipe)->Samples(), clip->Samples());
}

TEST(SoundSynthesizerTest, PitchGlideRaisesTheFrequencyOverTheNote) {
    SoundLayer layer = Layer("sine", 200.0f, 1.0f);
    layer.endFrequency = 800.0f;
    const auto clip = Render(Recipe({layer}));
    const int early = Crossings(*clip, 0, 4410);
    const int late = Crossings(*clip, 39690, 44100);
    // 21 crossings in 0.1 s are about 210 Hz and 77 are about 770 Hz, since the pitch is already
    // moving inside each window.
    EXPECT_NEAR(early, 21, 3);  // about 200 Hz over the first tenth
    EXPECT_NEAR(late, 77, 4);   // about 800 Hz over the last
}

TEST(SoundSynthesizerTest, LowPassTakesTheHissOutOfNoise) {
    SoundLayer white = Layer("noise", 0.0f, 0.5f);
    // A copy that differs only in the filter, so any drop in crossings comes from the low-pass.
    SoundLayer dark = white;
    dark.lowPass = 300.0f;
    const auto whiteClip = Render(Recipe({white}));
    const auto darkClip = Render(Recipe({dark}));
    // White noise crosses zero about every other sample; filtered far less often.
    EXPECT_GT(Crossings(*whiteClip, 0, 22050), 4000);
    EXPECT_LT(Crossings(*darkClip, 0, 22050), 1500);
}

TEST(SoundSynthesizerTest, HighPassRemovesALowTone) {
    SoundLayer low = Layer("sine", 50.0f, 0.5f);
    SoundLayer mix = Layer("sine", 5000.0f, 0.5f);
    mix.gain = 0.1f;
    SoundRecipe recipe = Recipe({low, mix});
    recipe.normalize = false;
    const auto plain = Render(recipe);
    recipe.layers[0].highPass = 2000.0f;
    recipe.layers[1].highPass = 2000.0f;
    const auto filtered = Render(recipe);
    // Unfiltered, the 50 Hz tone dominates with an RMS near 0.71, so the limit is about 0.14. The
    // 5000 Hz tone alone has about 0.07 and may pass in full. The first 0.1 s is skipped so that
    // the filter's start does not count.
    EXPECT_LT(Rms(*filtered, 4410, 22050), 0.2 * Rms(*plain, 4410, 22050));
}

TEST(SoundSynthesizerTest, EnvelopeShapesTheLevel) {
    SoundLayer layer = Layer("sine", 441.0f, 1.0f);
    // The level reaches 1 at 0.1 s and falls to 0.25 by 0.3 s, so the sustain window from 0.4 s to
    // 0.7 s sees a steady level.
    layer.envelope = {0.1f, 0.2f, 0.25f, 0.2f};
    SoundRecipe recipe = Recipe({layer});
    recipe.normalize = false;
    const auto clip = Render(recipe);
    const double attack = Rms(*clip, 0, 2205);          // first half of the attack
    const double sustain = Rms(*clip, 17640, 30870);    // 0.4 s to 0.7 s
    const double tail = Rms(*clip, 43000, 44100);       // the end of the release
    EXPECT_NEAR(sustain, 0.25 / std::sqrt(2.0), 0.01);  // a sine's RMS at level 0.25
    // A linear rise to 0.5 over the first half of the attack.
    EXPECT_NEAR(attack, 0.5 / std::sqrt(3.0) / std::sqrt(2.0), 0.01);
    EXPECT_LT(tail, 0.01);
}

TEST(SoundSynthesizerTest, NotesAndRepeatsLayTheSoundOutInTime) {
    SoundLayer layer = Layer("sine", 441.0f, 0.1f);
    // Notes are semitone offsets from the layer's frequency, so 12 doubles 441 Hz to 882 Hz, or
    // about 88 crossings in 0.1 s.
    layer.notes = {0.0f, 12.0f, 0.0f};
    layer.noteInterval = 0.2f;
    // Repeats count the extra runs after the first, so 1 plays the three notes twice.
    layer.repeats = 1;
    layer.repeatInterval = 1.0f;
    const SoundRecipe recipe = Recipe({layer});
    // Last note: 1.0 (repeat) + 2 × 0.2 (third note) + 0.1 long.
    EXPECT_FLOAT_EQ(SoundSynthesizer::Duration(recipe), 1.5f);
    const auto clip = Render(recipe);
    ASSERT_EQ(clip->SampleCount(), 66150U);
    EXPECT_GT(Rms(*clip, 0, 4410), 0.3);                // note 1
    // Note 1 ends at sample 4410 and note 2 starts at 8820; the window keeps clear of both edges.
    EXPECT_LT(Rms(*clip, 4500, 8800), 1e-6);            // the gap
    EXPECT_NEAR(Crossings(*clip, 8820, 13230), 88, 2);  // note 2, an octave up
    // The first run ends at 0.5 s, sample 22050, and the repeat starts at 1.0 s, sample 44100.
    EXPECT_LT(Rms(*clip, 22100, 44000), 1e-6);          // between the runs
    EXPECT_GT(Rms(*clip, 44100, 48510), 0.3);           // the repeat
}

TEST(SoundSynthesizerTest, LoudSoundsAreBroughtBackToFullScaleWithoutNormalising) {
    SoundLayer a = Layer("square", 100.0f, 0.2f);
    a.gain = 4.0f;
    // Two equal square waves at gain 4 add up to 8, far above full scale, and must come back to
    // exactly 1.
    SoundRecipe recipe = Recipe({a, a});
    recipe.normalize = false;
    EXPECT_FLOAT_EQ(Render(recipe)->Peak(), 1.0f);
    recipe.layers = {Layer("sine", 441.0f, 0.2f)};
    recipe.layers[0].gain = 0.3f;
    // A sound already below full scale keeps its level: 0.3 is not raised.
    EXPECT_NEAR(Render(recipe)->Peak(), 0.3f, 1e-3f);
}

struct BadRecipeCase {
    const char* what;
    // A plain function pointer, so the lambdas given here can't capture anything.
    void (*spoil)(SoundRecipe&);
    const char* message;
    friend void PrintTo(const BadRecipeCase& c, std::ostream* out) { *out << c.what; }
};

class BadRecipeTest : public ::testing::TestWithParam<BadRecipeCase> {};

TEST_P(BadRecipeTest, IsRefusedWithAReason) {
    // Starts from a recipe that would be accepted, so the one spoiled value accounts for the
    // message. Layers are numbered from 1 in messages.
    SoundRecipe recipe = Recipe({Layer("sine", 440.0f, 0.2f), Layer("noise", 0.0f, 0.2f)});
    GetParam().spoil(recipe);
    std::string error;
    EXPECT_EQ(SoundSynthesizer().Synthesize(recipe, "bad", &error), nullptr);
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(SoundSynthesizer::Validate(recipe), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, BadRecipeTest,
    ::testing::Values(
        BadRecipeCase{"no layers", [](SoundRecipe& r) { r.layers.clear(); },
                      "a sound needs at least one layer"},
        BadRecipeCase{"unknown wave", [](SoundRecipe& r) { r.layers[1].wave = "sinus"; },
                      "layer 2: unknown wave \"sinus\""},
        BadRecipeCase{"zero duration", [](SoundRecipe& r) { r.layers[0].duration = 0.0f; },
                      "layer 1: duration must lie between 0.001000 and 10.000000"},
        BadRecipeCase{"not a number", [](SoundRecipe& r) { r.layers[0].gain = std::nanf(""); },
                      "layer 1: gain must lie between 0.000000 and 16.000000"},
        BadRecipeCase{"too long",
                      [](SoundRecipe& r) {
                          // The last run would start at 60 s and end at 60.2 s, past the
                          // ten-second limit for the whole sound.
                          r.layers[0].repeats = 60;
                          r.layers[0].repeatInterval = 1.0f;
                      },
                      "the sound would last longer than 10.000000 seconds"},
        BadRecipeCase{"tone at 0 Hz", [](SoundRecipe& r) { r.layers[0].frequency = 0.0f; },
                      "layer 1: frequency must lie between 1.000000 and 20000.000000"}),
    [](const ::testing::TestParamInfo<BadRecipeCase>& param) {
        std::string name = param.param.what;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

}  // namespace

TEST(SoundSynthesizerTest, MeasuredClipLastsAsLongAsTheRenderedOneWithoutSamples) {
    SoundRecipe recipe = Recipe({Layer("sine", 440.0f, 0.25f), Layer("noise", 0.0f, 0.4f)});
    // The second layer ends at 0.1 + 0.4 = 0.5 s and decides the length, which is 11025 frames at
    // 22050 a second. Taking the longest duration without the start would give 0.4 s.
    recipe.layers[1].start = 0.1f;
    const SoundSynthesizer synthesizer(22050);
    const auto rendered = synthesizer.Synthesize(recipe, "full");
    const auto measured = synthesizer.Measure(recipe, "measured");
    ASSERT_NE(rendered, nullptr);
    ASSERT_NE(measured, nullptr);
    EXPECT_EQ(measured->FrameCount(), rendered->FrameCount());
    EXPECT_FLOAT_EQ(measured->Length(), rendered->Length());
    // Measure gives the length alone; with no samples there is no peak either.
    EXPECT_EQ(measured->SampleCount(), 0u);
    EXPECT_EQ(measured->Peak(), 0.0f);
    // A recipe Synthesize refuses is refused alike.
    SoundRecipe bad = Recipe({Layer("sinus", 440.0f, 0.25f)});
    std::string error;
    EXPECT_EQ(synthesizer.Measure(bad, "bad", &error), nullptr);
    EXPECT_FALSE(error.empty());
}
