// The audio mix: mixer gains in decibels reach the samples, one-shots end, loops go on, and a source that
// is disabled or destroyed falls silent.
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"

using namespace engine;

namespace {

AudioClipRef Constant(float value, int samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    clip->samples.assign(static_cast<size_t>(samples), value);
    return clip;
}

}  // namespace

TEST(AudioSystemTest, MixAppliesChannelGainsAndDropsFinishedOneShots) {
    AudioSystem system;
    system.SetGains(0.5f, 0.25f, 1.0f);
    system.Play(Constant(0.4f, 3), 1.0f, false, "Sfx", 0);
    const uint64_t music = system.Play(Constant(0.4f, 2), 1.0f, true, "Music", 0);
    float out[10];
    system.Mix(out, 5, 100);
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.5f + 0.4f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(out[1], out[0]) << "both channels";
    EXPECT_FLOAT_EQ(out[6], 0.4f * 0.5f * 0.25f) << "the one-shot ended after 3 samples";
    EXPECT_EQ(system.voiceCount(), 1u);
    EXPECT_TRUE(system.IsPlaying(music));
}

TEST(AudioSystemTest, SourcesFollowTheMixerAndStopWhenDisabledOrDestroyed) {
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
    for (float s : out) EXPECT_EQ(s, 0.0f);

    source.setEnabled(false);
    EXPECT_EQ(system.voiceCount(), 0u);
    source.setEnabled(true);
    source.Play();
    runtime.Destroy(go);
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(system.voiceCount(), 0u);
}
