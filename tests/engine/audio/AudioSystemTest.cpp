// The audio mix: mixer gains in decibels reach the samples, one-shots end, loops go on, and a source that
// is disabled or destroyed falls silent; pitch, fades and the soft limit on loud sums.
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"

using namespace engine;

namespace {

// At 100 samples a second, a mix at rate 100 reads one sample per frame, so a clip's length in
// samples is also its length in frames. The constant value leaves only gains and fades to shape
// the output.
AudioClipRef Constant(float value, int samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    clip->samples.assign(static_cast<size_t>(samples), value);
    return clip;
}

}  // namespace

TEST(AudioSystemTest, MixAppliesChannelGainsAndDropsFinishedOneShots) {
    AudioSystem system;
    // The order is master, music, effects. The first frame is therefore 0.4 * 0.5 * 1 = 0.2 from
    // the effect plus 0.4 * 0.5 * 0.25 = 0.05 from the music.
    system.SetGains(0.5f, 0.25f, 1.0f);
    system.Play(Constant(0.4f, 3), 1.0f, false, "Sfx", 0);
    const uint64_t music = system.Play(Constant(0.4f, 2), 1.0f, true, "Music", 0);
    // Five frames of two interleaved channels. Frame f starts at index 2 * f, so out[6] is the
    // left channel of frame 3, the first one after the one-shot's three samples.
    float out[10];
    system.Mix(out, 5, 100);
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.5f + 0.4f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(out[1], out[0]) << "both channels";
    EXPECT_FLOAT_EQ(out[6], 0.4f * 0.5f * 0.25f) << "the one-shot ended after 3 samples";
    EXPECT_EQ(system.voiceCount(), 1u);
    EXPECT_TRUE(system.IsPlaying(music));
}

TEST(AudioSystemTest, SourcesFollowTheMixerAndStopWhenDisabledOrDestroyed) {
    // Declared before the runtime, so it is destroyed after it and the pointer passed to
    // SetPlatform stays valid for the runtime's whole life.
    PlatformServices platform;
    platform.audioMixer.Expose("Master", 0.0f);
    platform.audioMixer.Expose("Sfx", -80.0f);
    Runtime runtime;
    runtime.SetPlatform(&platform);
    auto& system = runtime.GetOrAddSystem<AudioSystem>();
    GameObject& go = runtime.CreateGameObject("speaker");
    auto& source = go.AddComponent<AudioSource>();
    source.clip = SynthClips::MusicLoop();
    source.loop = true;
    source.Play();
    source.PlayOneShot(SynthClips::Pickup());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(system.voiceCount(), 2u);

    runtime.Frame(1.0 / 60);  // the mixer's -80 dB silences the Sfx channel
    float out[64];
    system.Mix(out, 32, 44100);
    // The comparison is exact on purpose: -80 dB as a plain factor would be 0.0001, but here it
    // has to mean complete silence.
    for (float s : out) EXPECT_EQ(s, 0.0f);

    // Disabling must drop both the loop and the one-shot at once, with no frame or mix in between.
    source.setEnabled(false);
    EXPECT_EQ(system.voiceCount(), 0u);
    source.setEnabled(true);
    // A voice has to be playing again, or the zero count after the destroy would prove nothing.
    source.Play();
    runtime.Destroy(go);
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(system.voiceCount(), 0u);
}

namespace {

// Sample i holds i * 0.01, so an output value shows the position it was read from: 0.015 is
// position 1.5, halfway between two samples.
AudioClipRef Ramp(int samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = 100;
    for (int i = 0; i < samples; ++i) clip->samples.push_back(static_cast<float>(i) * 0.01f);
    return clip;
}

}  // namespace

TEST(AudioSystemTest, PitchReadsFasterOrSlowerBetweenSamples) {
    struct Case {
        float pitch;
        float expected[4];
        size_t voicesAfter;   // after 4 frames of a 4-sample clip
    };
    // Pitch is the step per frame. At 0.5 the four frames end at position 2 of 4, so the voice
    // lives on. At 2 the third frame is already at position 4, past the end, so it is silent and
    // the voice is dropped.
    const Case cases[] = {{1.0f, {0.0f, 0.01f, 0.02f, 0.03f}, 0u},
                          {0.5f, {0.0f, 0.005f, 0.01f, 0.015f}, 1u},
                          {2.0f, {0.0f, 0.02f, 0.0f, 0.0f}, 0u}};
    for (const Case& c : cases) {
        AudioSystem system;
        system.Play(Ramp(4), 1.0f, false, "Sfx", 0, c.pitch);
        float out[8];
        system.Mix(out, 4, 100);
        for (int f = 0; f < 4; ++f) EXPECT_NEAR(out[2 * f], c.expected[f], 1e-6f) << "pitch " << c.pitch << " frame " << f;
        EXPECT_EQ(system.voiceCount(), c.voicesAfter) << "pitch " << c.pitch;
    }
}

TEST(AudioSystemTest, FadesRampTheVoiceAndMayEndIt) {
    AudioSystem system;
    // Both clips loop because four samples would run out long before the ten-frame fade does.
    const uint64_t out = system.Play(Constant(0.5f, 4), 1.0f, true, "Music", 0);
    const uint64_t in = system.Play(Constant(0.5f, 4), 0.0f, true, "Music", 0);
    system.Fade(out, 0.0f, 0.1f, true);   // 10 frames at 100 a second
    system.Fade(in, 1.0f, 0.1f, false);
    EXPECT_EQ(system.VoiceNames().size(), 2u);
    float mix[40];
    // Twenty frames cover the fade and ten more. At frame 5 each voice gives 0.25, and after frame
    // 10 the incoming one carries the whole 0.5 alone.
    system.Mix(mix, 20, 100);
    for (int f = 0; f < 20; ++f) EXPECT_NEAR(mix[2 * f], 0.5f, 1e-4f) << "a crossfade keeps the sum, frame " << f;
    EXPECT_FALSE(system.IsPlaying(out));
    EXPECT_TRUE(system.IsPlaying(in)) << "kept at its new volume";
    // With zero seconds the voice goes within the call itself, as no mix runs before the check.
    system.Fade(in, 0.0f, 0.0f, true);
    EXPECT_TRUE(system.VoiceNames().empty()) << "an instant fade that ends the voice";
}

TEST(AudioSystemTest, ManyLoudVoicesAreRoundedOffBelowFullScaleWhileQuietOnesPassUnchanged) {
    // Frame by frame: one voice of 0.7, then sums of 1.2 and 2.4, and the same negative.
    const float sums[] = {0.7f, 1.2f, 2.4f, -2.4f};
    float mixed[4];
    // A new system for each sum keeps voices of one case out of the next.
    for (int i = 0; i < 4; ++i) {
        AudioSystem system;
        const float voice = sums[i] > 0.0f ? 0.3f : -0.3f;
        // 1.2 takes 4 voices of 0.3 and 2.4 takes 8. Rounding matters, since the float quotient
        // may fall just under the whole number and a plain cast would lose a voice.
        const int voices = i == 0 ? 1 : static_cast<int>(std::lround(std::fabs(sums[i]) / 0.3f));
        for (int v = 0; v < voices; ++v) system.Play(Constant(i == 0 ? 0.7f : voice, 1), 1.0f, false, "Sfx", 0);
        float out[2];
        system.Mix(out, 1, 100);
        mixed[i] = out[0];
    }
    EXPECT_FLOAT_EQ(mixed[0], 0.7f) << "below the knee nothing changes";
    EXPECT_GT(mixed[1], 0.8f);
    EXPECT_GT(mixed[2], mixed[1]) << "louder stays louder";
    EXPECT_LT(mixed[2], 1.0f);
    // The limit must treat both signs alike, so eight voices of -0.3 mirror the result of eight at
    // 0.3.
    EXPECT_FLOAT_EQ(mixed[3], -mixed[2]);
}
