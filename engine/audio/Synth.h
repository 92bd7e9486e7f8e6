// Sounds described by numbers and rendered to clips: enveloped oscillators and filtered noise for effects,
// and step patterns of such notes for music loops. The descriptions are plain data so that content can author
// them; rendering is deterministic (the same description gives the same samples).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };

// One note: an oscillator through an envelope and an optional band of two gentle filters.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float freq = 440.0f;       // Hz at the start; for noise, unused
    float to = 0.0f;           // Hz the pitch glides to (0: no glide)
    float glide = 0.0f;        // seconds of the glide (0: the whole note)
    float start = 0.0f;        // seconds from the clip's start
    float length = 0.1f;       // seconds before the release begins
    float attack = 0.005f;     // seconds from 0 to full
    float decay = 0.1f;        // seconds (time constant) from full towards sustain
    float sustain = 0.0f;      // level held until the release, 0..1
    float release = 0.05f;     // seconds from the held level to 0
    float gain = 0.3f;         // peak amplitude
    float lowpass = 0.0f;      // Hz, two-pole; 0: none
    float highpass = 0.0f;     // Hz, one-pole; 0: none
    float duty = 0.5f;         // square waves: the high part of a cycle, 0.05..0.95
    float vibratoHz = 0.0f;    // pitch wobble rate
    float vibratoCents = 0.0f; // and depth
    uint32_t seed = 1;         // noise
    float end() const { return start + length + release; }
};

struct SynthSound {
    std::vector<SynthLayer> layers;
    float volume = 1.0f;        // scale of every play
    float pitchJitter = 0.0f;   // a play's pitch varies by up to this fraction either way
    float volumeJitter = 0.0f;  // a play's volume is lowered by up to this fraction
    float cooldown = 0.0f;      // seconds within which a second play is dropped
};

// A step pattern played on one instrument. A step holds a pitch (Hz > 0), a rest (0); `steps` counts how
// many steps each note lasts (a held note spans several). The pattern repeats to fill the loop.
struct MusicTrack {
    SynthLayer instrument;      // freq, start and length are set per note
    float stepBeats = 0.5f;     // beats per step
    float gate = 0.85f;         // fraction of a note's steps before its release
    struct Note {
        float hz = 0.0f;
        int steps = 1;
    };
    std::vector<Note> notes;
    int stepCount() const;
};

struct MusicLoop {
    float tempo = 100.0f;   // beats per minute
    int bars = 4;
    int beatsPerBar = 4;
    float volume = 1.0f;
    std::vector<MusicTrack> tracks;
    float seconds() const { return 60.0f / tempo * static_cast<float>(bars * beatsPerBar); }
};

// Adds one layer into `samples` at `rate`; with `wrap`, what runs past the end continues from the start (a
// seamless loop).
void RenderLayer(const SynthLayer& layer, int rate, std::vector<float>& samples, bool wrap = false);
AudioClipRef RenderSound(const SynthSound& sound, std::string name, int rate = 44100);
// Exactly the loop's length, tails of late notes folded onto its start, so it repeats without a seam.
AudioClipRef RenderMusic(const MusicLoop& loop, std::string name, int rate = 44100);

// "A4", "C#3", "Bb2" (octaves 0 to 8) → Hz, equal temperament with A4 at 440; 0 when not a note name.
float NoteFrequency(const std::string& name);

}  // namespace engine
