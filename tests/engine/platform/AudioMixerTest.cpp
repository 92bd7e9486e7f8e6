// The audio mixer: only exposed parameters exist; decibels to device gain with the -80 dB floor.
#include "engine/platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AudioMixer, OnlyExposedParametersCanBeSetAndRead) {
    engine::AudioMixer mixer;
    float dB = 123.0f;
    EXPECT_FALSE(mixer.SetFloat("Master", -80.0f));
    EXPECT_FALSE(mixer.GetFloat("Master", dB));
    EXPECT_EQ(dB, 123.0f) << "untouched when not exposed";

    mixer.Expose("Master");
    mixer.Expose("Music", -10.0f);
    EXPECT_TRUE(mixer.GetFloat("Music", dB));
    EXPECT_EQ(dB, -10.0f);
    EXPECT_TRUE(mixer.SetFloat("Music", -40.0f));
    // Differs from both the first default (-10) and the value set (-40), so a reset by the second
    // call couldn't go unnoticed.
    mixer.Expose("Music", 0.0f);
    EXPECT_TRUE(mixer.GetFloat("Music", dB));
    EXPECT_EQ(dB, -40.0f) << "exposing again keeps the value";
    EXPECT_TRUE(mixer.SetFloat("Master", -80.0f));
    EXPECT_EQ(mixer.LinearGain("Master"), 0.0f);
}

// The gain is 10^(dB/20): -20 dB gives 10^-1 = 0.1. At -80 dB the formula alone would give 0.0001,
// ten times the tolerance of 1e-5, so that row proves the floor. NaN must also end as silence.
TEST(AudioMixer, DecibelsToLinear) {
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {6.0206f, 2.0f},
        {-80.0f, 0.0f}, {-120.0f, 0.0f}, {std::nanf(""), 0.0f},
    };
    for (const auto& [dB, gain] : cases) EXPECT_NEAR(engine::AudioMixer::DecibelsToLinear(dB), gain, 1e-5f) << dB;
}
