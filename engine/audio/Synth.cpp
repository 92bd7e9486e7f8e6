// Rendering of synthesised layers, sounds and music loops.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {

namespace {

// Renders sound and music descriptions to sample buffers by summing layers. RenderSound and
// RenderMusic first size a zeroed clip, then call RenderLayer for each layer or sounding note,
// which adds to what the buffer already holds. RenderLayer runs one oscillator through the filters
// and an Envelope; phase, filter and envelope state live inside the call, so layers do not disturb
// each other. Noise depends on the layer's seed, which keeps renders repeatable. NoteFrequency
// stands apart and turns note names into Hz.
constexpr double kTau = 2.0 * std::numbers::pi;

// Band-limited step correction, so square and saw waves do not alias into a harsh fizz at high pitches.
double PolyBlep(double t, double dt) {
    // Just after an upward step the correction climbs from -1 at t = 0 to 0 at t = dt, so a wave
    // that jumps to +1 passes through 0 on the way. The branch below mirrors this just before the
    // step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    // A dt of 0 also ends here for a phase in 0..1, so neither division meets a zero.
    return 0.0;
}

// The envelope, stepped one sample at a time: a linear attack, an exponential fall towards the sustain
// level, and a linear release from wherever the fall had reached. Stepping keeps exp() out of the loop.
class Envelope {
public:
    // Attack and release are at least one sample long because Next divides by them. The 2 ms
    // release floor (88.2 samples at 44100) keeps a note without a release from stopping in a
    // click. A decay of 0 gives a factor of 0, dropping straight to the sustain level after the
    // attack.
    Envelope(const SynthLayer& l, int rate)
        : m_attackSamples(std::max(1.0, static_cast<double>(l.attack) * rate)),
          m_releaseSamples(std::max(1.0, std::max(0.002, static_cast<double>(l.release)) * rate)),
          m_heldSamples(static_cast<double>(l.length) * rate),
          m_sustain(std::clamp(static_cast<double>(l.sustain), 0.0, 1.0)),
          m_fall(l.decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(l.decay) * rate)) : 0.0) {}

    double Next() {
        const double i = m_index++;
        if (i < m_heldSamples) {
            if (i < m_attackSamples) m_level = i / m_attackSamples;
            else {
                m_above *= m_fall;
                m_level = m_sustain + (1.0 - m_sustain) * m_above;
            }
            // Remembered on each held sample, so a note shorter than its attack fades from the
            // partial level it reached instead of jumping to full.
            m_releaseFrom = m_level;
            return m_level;
        }
        const double fall = 1.0 - (i - m_heldSamples) / m_releaseSamples;
        return fall <= 0.0 ? 0.0 : m_releaseFrom * fall;
    }

private:
    double m_attackSamples, m_releaseSamples, m_heldSamples, m_sustain, m_fall;
    double m_index = 0.0, m_level = 0.0, m_above = 1.0, m_releaseFrom = 0.0;
};

}  // namespace

int MusicTrack::stepCount() const {
    int count = 0;
    for (const Note& n : notes) count += n.steps;
    return count;
}

void RenderLayer(const SynthLayer& l, int rate, std::vector<float>& samples, bool wrap) {
    if (rate <= 0 || samples.empty()) return;
    const auto first = static_cast<int64_t>(std::llround(static_cast<double>(l.start) * rate));
    // Uses the same 2 ms floor as Envelope, so the loop is long enough for the whole fade.
    const auto count = static_cast<int64_t>(static_cast<double>(l.length + std::max(0.002f, l.release)) * rate);
    const auto size = static_cast<int64_t>(samples.size());
    RandomState noise(l.seed);
    // The share of the gap each filter stage closes per sample: 1000 Hz at a rate of 44100 gives
    // about 0.133.
    const double lowA = l.lowpass > 0.0f ? 1.0 - std::exp(-kTau * l.lowpass / rate) : 1.0;
    const double highA = l.highpass > 0.0f ? 1.0 - std::exp(-kTau * l.highpass / rate) : 0.0;
    const double duty = std::clamp(static_cast<double>(l.duty), 0.05, 0.95);
    const double glide = l.glide > 0.0f ? l.glide : std::max(0.001f, l.length);
    const double glideRatio = l.to > 0.0f && l.freq > 0.0f ? static_cast<double>(l.to) / l.freq : 1.0;
    Envelope envelope(l, rate);
    double phase = 0.0, low1 = 0.0, low2 = 0.0, high = 0.0, dt = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= size) {
            if (!wrap) break;
            // A remainder rather than one subtraction, since a long note may go round a short loop
            // more than once.
            at %= size;
        }
        // Pitch moves at a control rate of one step in 16 samples (2.8 kHz), smooth to the ear and
        // far cheaper than pow and exp2 per sample.
        if ((i & 15) == 0) {
            const double t = static_cast<double>(i) / rate;
            double hz = l.freq;
            // Moves by equal ratios, not equal Hz: from 440 to 880, the halfway pitch is about
            // 622. The min holds the target once the glide is over.
            if (glideRatio != 1.0) hz *= std::pow(glideRatio, std::min(1.0, t / glide));
            if (l.vibratoHz > 0.0f) hz *= std::exp2(l.vibratoCents / 1200.0 * std::sin(kTau * l.vibratoHz * t));
            dt = std::clamp(hz / rate, 0.0, 0.5);
        }
        double wave = 0.0;
        switch (l.wave) {
            case SynthWave::Sine: wave = std::sin(kTau * phase); break;
            case SynthWave::Triangle: wave = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            // A saw drops where the phase wraps, so the correction is subtracted; the square below
            // adds it at its rise and subtracts it at its fall, at phase = duty.
            case SynthWave::Saw: wave = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case SynthWave::Square: {
                wave = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            }
            case SynthWave::Noise: wave = noise.NextFloatInclusive() * 2.0 - 1.0; break;
        }
        phase += dt;
        // Keeps the phase in 0..1, which PolyBlep, the duty test and the triangle formula all rely
        // on.
        phase -= std::floor(phase);
        low1 += (wave - low1) * lowA;
        low2 += (low1 - low2) * lowA;
        double out = l.lowpass > 0.0f ? low2 : wave;
        if (highA > 0.0) {
            // The high-pass tracks the slow part of the signal and then takes it away.
            high += (out - high) * highA;
            out -= high;
        }
        samples[static_cast<size_t>(at)] += static_cast<float>(out * envelope.Next() * l.gain);
    }
}

AudioClipRef RenderSound(const SynthSound& sound, std::string name, int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    float end = 0.0f;
    for (const SynthLayer& l : sound.layers) end = std::max(end, l.end());
    clip->samples.assign(static_cast<size_t>(std::ceil(static_cast<double>(end) * rate)), 0.0f);
    for (const SynthLayer& l : sound.layers) RenderLayer(l, rate, clip->samples);
    return clip;
}

AudioClipRef RenderMusic(const MusicLoop& loop, std::string name, int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    const double beat = 60.0 / loop.tempo;
    const double seconds = beat * loop.bars * loop.beatsPerBar;
    clip->samples.assign(static_cast<size_t>(std::llround(seconds * rate)), 0.0f);
    for (const MusicTrack& track : loop.tracks) {
        const double step = beat * track.stepBeats;
        // A pattern with no steps would never move `at` forward, and the loop below would not end.
        if (track.stepCount() <= 0 || step <= 0.0) continue;
        int index = 0;
        // The small margin absorbs rounding in the summed lengths, so no extra note starts at the
        // very end of the loop.
        for (double at = 0.0; at < seconds - 1e-6;) {
            for (const MusicTrack::Note& note : track.notes) {
                const double length = step * note.steps;
                if (note.hz != 0.0f) {
                    SynthLayer layer = track.instrument;
                    // A negative hz still sounds, with the instrument's own freq and glide; a
                    // positive one replaces the pitch and drops the glide.
                    if (note.hz > 0.0f) {
                        layer.freq = note.hz;
                        layer.to = 0.0f;
                    }
                    layer.start = static_cast<float>(at);
                    layer.length = static_cast<float>(length * track.gate);
                    // Gives successive noise notes different seeds. Rests advance the index too.
                    layer.seed = track.instrument.seed + static_cast<uint32_t>(index);
                    RenderLayer(layer, rate, clip->samples, true);
                }
                ++index;
                at += length;
                if (at >= seconds - 1e-6) break;
            }
        }
    }
    return clip;
}

float NoteFrequency(const std::string& name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3) return 0.0f;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    // The size is tested before name[i] is read, as an accidental in a two-character name leaves
    // no octave to read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    const int octave = name[i] - '0';
    // Semitones from A4: "Bb2" gives (2 - 4) * 12 + 10 - 9 = -23, about 116.5 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return static_cast<float>(440.0 * std::exp2(fromA4 / 12.0));
}

}  // namespace engine
