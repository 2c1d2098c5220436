#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundEnvelope.h"

namespace Engine {

// One voice of a synthesised sound: an oscillator shaped by an envelope and filters, played as
// one note or as a run of notes (an arpeggio), possibly repeated. Times in seconds, frequencies
// in Hz, pitch offsets in semitones. Every field has a default, so a recipe names only what it
// changes.
struct SoundLayer {
    // "sine", "square", "saw", "triangle" or "noise". Noise is white at frequency 0; above 0 it
    // holds each random value for one period, which gives a pitched, grainy noise.
    std::string wave = "sine";
    float frequency = 440.0f;
    // Where the pitch glides to over each note (exponentially); 0 keeps `frequency`.
    float endFrequency = 0.0f;
    // Fraction of a square wave's period spent high, in (0, 1).
    float dutyCycle = 0.5f;
    // Linear gain of the layer before the sound is normalised.
    float gain = 1.0f;
    // When the first note starts, from the start of the sound.
    float start = 0.0f;
    // Length of each note, release included (must be positive).
    float duration = 0.2f;
    SoundEnvelope envelope;

    // One-pole filters; a cutoff of 0 turns the filter off. The cutoff glides (exponentially)
    // to the `...End` value over each note; an end of 0 keeps the start cutoff.
    float lowPass = 0.0f;
    float lowPassEnd = 0.0f;
    float highPass = 0.0f;
    float highPassEnd = 0.0f;

    // Pitch wobble: `vibratoDepth` semitones either way, `vibratoRate` times a second.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    // Loudness wobble: the level dips by up to `tremoloDepth` (0..1), `tremoloRate` times a
    // second.
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    // Soft saturation: 0 is clean; higher values squash the wave towards a square, for punch.
    float drive = 0.0f;

    // Semitone offsets of successive notes; empty plays one note at `frequency`.
    std::vector<float> notes;
    // Seconds from one note's start to the next; 0 means `duration` (notes back to back).
    float noteInterval = 0.0f;

    // Extra plays of the whole run of notes, each `repeatInterval` seconds after the previous
    // one (0: right after the run ends), `repeatGain` times as loud and `repeatPitchStep`
    // semitones higher than the one before.
    int repeats = 0;
    float repeatInterval = 0.0f;
    float repeatGain = 1.0f;
    float repeatPitchStep = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("wave", wave);
        v("frequency", frequency);
        v("endFrequency", endFrequency);
        v("dutyCycle", dutyCycle);
        v("gain", gain);
        v("start", start);
        v("duration", duration);
        v("envelope", envelope);
        v("lowPass", lowPass);
        v("lowPassEnd", lowPassEnd);
        v("highPass", highPass);
        v("highPassEnd", highPassEnd);
        v("vibratoRate", vibratoRate);
        v("vibratoDepth", vibratoDepth);
        v("tremoloRate", tremoloRate);
        v("tremoloDepth", tremoloDepth);
        v("drive", drive);
        v("notes", notes);
        v("noteInterval", noteInterval);
        v("repeats", repeats);
        v("repeatInterval", repeatInterval);
        v("repeatGain", repeatGain);
        v("repeatPitchStep", repeatPitchStep);
    }
};

}  // namespace Engine
