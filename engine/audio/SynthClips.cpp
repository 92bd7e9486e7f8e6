// Synthesised clips: enveloped sine and triangle tones and filtered noise.
#include "engine/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine::SynthClips {

namespace {

// Builds four fixed clips by mixing tones into a silent buffer. Each public function gets its
// buffer from Empty, whose length sets the clip's duration, and layers sounds on it with Tone,
// which adds to the samples and stops at the buffer's end. Hit also writes filtered noise, and
// does so before its tone.
constexpr double kTau = 2.0 * std::numbers::pi;

std::shared_ptr<AudioClip> Empty(const char* name, int sampleRate, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->samples.assign(static_cast<size_t>(seconds * sampleRate), 0.0f);
    return clip;
}

double Triangle(double phase) {
    const double x = phase - std::floor(phase);
    return 4.0 * std::fabs(x - 0.5) - 1.0;
}

// Adds a tone with a short attack and an exponential decay.
void Tone(AudioClip& clip, double start, double seconds, double hz, double amplitude, double decay, bool triangle) {
    const int rate = clip.sampleRate;
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        // The pitch is constant, so phase comes straight from time and needs no running state. The
        // 5 ms attack starts from 0, which hides the triangle starting at its peak; the last 10 ms
        // fade out linearly. `decay` is a rate per second: 120 falls to 37% in about 8 ms.
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (seconds - t) / 0.01);
        const double env = attack * release * std::exp(-t * decay);
        const double phase = hz * t;
        const double wave = triangle ? Triangle(phase) : std::sin(kTau * phase);
        clip.samples[first + i] += static_cast<float>(amplitude * env * wave);
    }
}

}  // namespace

AudioClipRef Click(int sampleRate) {
    auto clip = Empty("click", sampleRate, 0.04);
    Tone(*clip, 0.0, 0.04, 1800.0, 0.35, 120.0, false);
    Tone(*clip, 0.0, 0.04, 900.0, 0.2, 90.0, true);
    return clip;
}

AudioClipRef Pickup(int sampleRate) {
    auto clip = Empty("pickup", sampleRate, 0.22);
    Tone(*clip, 0.0, 0.1, 987.77, 0.3, 18.0, false);
    // Starts 30 ms before the first note ends, and finishes at 0.07 + 0.15 = 0.22 s, the clip's
    // length.
    Tone(*clip, 0.07, 0.15, 1318.51, 0.3, 14.0, false);
    return clip;
}

AudioClipRef Hit(int sampleRate) {
    auto clip = Empty("hit", sampleRate, 0.25);
    RandomState noise(7);
    float low = 0.0f;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const float white = noise.NextFloatInclusive() * 2.0f - 1.0f;
        low += (white - low) * 0.15f;  // a one-pole low-pass keeps the thud, drops the hiss
        // Assigns instead of adding, so the tone has to come after this loop or it would be
        // overwritten.
        clip->samples[i] = static_cast<float>(low * 0.8 * std::exp(-t * 18.0));
    }
    Tone(*clip, 0.0, 0.25, 90.0, 0.5, 14.0, false);
    return clip;
}

AudioClipRef MusicLoop(int sampleRate) {
    // Four bars at 100 beats per minute: a soft arpeggio over a bass note per bar.
    const double beat = 60.0 / 100.0;
    // 16 beats of 0.6 s make 9.6 s. Every tone fades out within its own bar or step, so nothing is
    // left to cross the loop point.
    auto clip = Empty("music", sampleRate, beat * 16.0);
    const double bass[4] = {110.0, 87.31, 130.81, 98.0};                 // A2 F2 C3 G2
    const double chords[4][3] = {{220.0, 261.63, 329.63}, {174.61, 220.0, 261.63},
                                 {261.63, 329.63, 392.0}, {196.0, 246.94, 293.66}};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * beat;
        Tone(*clip, barStart, 4 * beat, bass[bar], 0.09, 0.6, false);
        for (int step = 0; step < 8; ++step) {
            // Cycles through the chord's three notes and lifts the last two steps an octave: bar
            // one ends on 440 and 523.26 Hz.
            const double hz = chords[bar][step % 3] * (step >= 6 ? 2.0 : 1.0);
            Tone(*clip, barStart + step * beat * 0.5, beat * 0.5, hz, 0.05, 4.0, true);
        }
    }
    return clip;
}

}  // namespace engine::SynthClips
