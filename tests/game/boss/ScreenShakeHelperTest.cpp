// Camera shake: the preset table, the stronger-shake rule, the hand-over to a new live camera, and the
// quiet start before any camera went live.

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/GameManager.h"
#include "game/boss/BossTestSupport.h"

namespace boss_test {
namespace {

using Tolvane::ScreenShakeHelper;
using Tolvane::ShakePreset;
using Values = Tolvane::EditorValues<ScreenShakeHelper>;

// Sets up a main camera with brain and shaker, plus two virtual cameras. The shaker works on
// whichever camera the brain reports as live, so most tests call GoLive first and then read the
// gains from that camera's noise stage.
class ScreenShakeTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        engine::GameObject& main = Object("Main Camera");
        brain = &main.AddComponent<engine::CameraBrain>();
        shaker = &main.AddComponent<ScreenShakeHelper>();
        Values::m_noiseProfile(*shaker) = profile;
        first = &Object("CM first").AddComponent<engine::VirtualCamera>();
        second = &Object("CM second").AddComponent<engine::VirtualCamera>();
        // The first camera outranks the second from the start, but it is not live until a frame
        // has run.
        first->setPriority(20);
        second->setPriority(10);
    }
    // The brain picks the camera of highest priority after the frame and reports it.
    void GoLive(engine::VirtualCamera* camera) {
        // The sum of two positive priorities is above both, so the given camera wins whatever was
        // live before: 20 + 10 = 30 for the first call, then 20 + 30 = 50 when switching back from
        // second to first.
        camera->setPriority(first->priority() + second->priority());
        StepFrames(1);
        // A failed assertion here returns from this helper and not from the calling test.
        ASSERT_EQ(brain->activeVirtualCamera(), camera);
    }
    // Gives null while the camera has no noise stage, which the test without a live camera relies
    // on.
    static engine::CameraNoise* NoiseOf(engine::VirtualCamera* camera) {
        return camera->GetComponent<engine::CameraNoise>();
    }

    std::shared_ptr<const engine::NoiseProfile> profile = std::make_shared<engine::NoiseProfile>();
    engine::CameraBrain* brain = nullptr;
    ScreenShakeHelper* shaker = nullptr;
    engine::VirtualCamera* first = nullptr;
    engine::VirtualCamera* second = nullptr;
};

TEST_F(ScreenShakeTest, PresetTableGivesGainDurationFormAndFrequency) {
    struct Row {
        int preset;
        float gain, duration;
        std::optional<engine::Ease> ease;
        float frequency;
    };
    // An ease means the shake fades along that curve; an empty one means it holds its gain and
    // then stops.
    const Row rows[] = {
        {0, 0.5f, 0.5f, engine::Ease::InSine, 1.0f},    {1, 1.0f, 0.2f, std::nullopt, 3.0f},
        {2, 3.0f, 0.5f, engine::Ease::InOutSine, 3.0f}, {3, 5.0f, 2.0f, engine::Ease::OutSine, 0.05f},
        {7, 1.0f, 1.0f, std::nullopt, 1.0f},
    };
    for (const Row& row : rows) {
        // No row expects -1 or Linear, so an output that ReadPreset leaves unwritten makes the
        // test fail.
        float gain = -1.0f, duration = -1.0f, frequency = -1.0f;
        std::optional<engine::Ease> ease = engine::Ease::Linear;
        ScreenShakeHelper::ReadPreset(static_cast<ShakePreset>(row.preset), gain, duration, ease, frequency);
        EXPECT_EQ(gain, row.gain) << row.preset;
        EXPECT_EQ(duration, row.duration) << row.preset;
        EXPECT_EQ(ease, row.ease) << row.preset;
        EXPECT_EQ(frequency, row.frequency) << row.preset;
    }
}

// No frame runs here, so the brain has not reported a camera yet. Both forms of Shake and the
// cancel must cope with that and must not add a noise stage on their own.
TEST_F(ScreenShakeTest, RequestsBeforeAnyLiveCameraDoNothing) {
    shaker->Shake(ShakePreset::Explosion);
    shaker->Shake(2.0f, 1.0f, 3.0f);
    shaker->CancelShake();
    EXPECT_FALSE(shaker->CurrentMultiChannelPerlin());
    EXPECT_EQ(NoiseOf(first), nullptr);
}

TEST_F(ScreenShakeTest, LiveCameraGetsOneQuietNoiseStageWithTheProfile) {
    GoLive(first);
    engine::CameraNoise* noise = NoiseOf(first);
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(shaker->CurrentMultiChannelPerlin().get(), noise);
    EXPECT_EQ(noise->noiseProfile(), profile);
    // Amplitude 0 with frequency 1 is the resting state to which the later tests expect a finished
    // or cancelled shake to return.
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    EXPECT_EQ(noise->FrequencyGain(), 1.0f);

    GoLive(second);
    GoLive(first);   // known again: no second stage, no second entry
    EXPECT_EQ(first->gameObject().GetComponents<engine::CameraNoise>().size(), 1u);
    EXPECT_EQ(Values::m_cameraSetupList(*shaker).size(), 2u);
    EXPECT_EQ(shaker->TryGetShakeCamera(second->gameObject())->multiChannelPerlin.get(), NoiseOf(second));

    // Loading a level empties the list of known cameras. The lookup then gives null even though
    // the camera object still exists.
    Tolvane::GameManager::onLevelLoaded.Invoke();
    EXPECT_TRUE(Values::m_cameraSetupList(*shaker).empty());
    EXPECT_EQ(shaker->TryGetShakeCamera(first->gameObject()), nullptr);
}

TEST_F(ScreenShakeTest, ConstantShakeHoldsThenStopsAndScalesWithMasterGain) {
    // The master gain multiplies the amplitude, 1.0 × 2.0, but leaves the frequency at the
    // preset's 3.0.
    Values::m_masterGain(*shaker) = 2.0f;
    GoLive(first);
    shaker->Shake(ShakePreset::Subtle);
    engine::CameraNoise* noise = NoiseOf(first);
    EXPECT_EQ(noise->AmplitudeGain(), 2.0f);
    EXPECT_EQ(noise->FrequencyGain(), 3.0f);
    // Halfway through the preset's 0.2 s the gain is still full; the next step brings the total to
    // 0.3 s, past the end.
    StepSeconds(0.1f);
    EXPECT_EQ(noise->AmplitudeGain(), 2.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    EXPECT_EQ(noise->FrequencyGain(), 1.0f);
}

TEST_F(ScreenShakeTest, WeakerShakeIsIgnoredUntilTheStrongerOneDecaysBelowIt) {
    GoLive(first);
    engine::CameraNoise* noise = NoiseOf(first);
    shaker->Shake(ShakePreset::Explosion);
    // Lets the fade begin. The assertion below makes sure it is still above the 1.0 of the weaker
    // preset, since otherwise the refusal would prove nothing.
    StepFrames(2);
    const float strong = noise->AmplitudeGain();
    ASSERT_GT(strong, 1.0f);
    shaker->Shake(ShakePreset::Subtle);
    // Frequency tells the two shakes apart: the weaker one would have set 3.0.
    EXPECT_EQ(noise->FrequencyGain(), 0.05f);   // still the explosion's
    EXPECT_LE(noise->AmplitudeGain(), strong);

    StepSeconds(2.1f);   // the explosion has faded out
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    EXPECT_EQ(noise->FrequencyGain(), 1.0f);
    shaker->Shake(ShakePreset::Subtle);
    EXPECT_EQ(noise->AmplitudeGain(), 1.0f);
    EXPECT_EQ(noise->FrequencyGain(), 3.0f);
}

TEST_F(ScreenShakeTest, ShakeMovesToTheNewLiveCameraAndLeavesTheOldStill) {
    GoLive(first);
    // Gain 4 for 1 s at frequency 2, without a fade, so the gain can be compared exactly after the
    // frame that GoLive runs.
    shaker->Shake(4.0f, 1.0f, 2.0f);
    GoLive(second);
    EXPECT_EQ(NoiseOf(second)->AmplitudeGain(), 4.0f);
    EXPECT_EQ(NoiseOf(second)->FrequencyGain(), 2.0f);
    // The old camera must go back to rest, or it would still shake when it next became live.
    EXPECT_EQ(NoiseOf(first)->AmplitudeGain(), 0.0f);
    EXPECT_EQ(NoiseOf(first)->FrequencyGain(), 1.0f);
    StepSeconds(1.1f);   // the sequence ends on the camera that is live now
    EXPECT_EQ(NoiseOf(second)->AmplitudeGain(), 0.0f);
}

TEST_F(ScreenShakeTest, CancelStopsBothForms) {
    GoLive(first);
    engine::CameraNoise* noise = NoiseOf(first);
    shaker->Shake(ShakePreset::Hard);
    StepFrames(2);
    shaker->CancelShake();
    // Several frames after the cancel, so a fade that was still running would have written a gain
    // again by now.
    StepFrames(5);
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    EXPECT_EQ(noise->FrequencyGain(), 1.0f);

    // The second form holds its gain, so here the cancel has to take effect with no frame in
    // between.
    shaker->Shake(ShakePreset::Subtle);
    shaker->CancelShake();
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    // 0.5 is weaker than the cancelled 1.0, so it would be refused if the old strength were still
    // remembered.
    shaker->Shake(0.5f, 0.1f, 1.0f);   // a cancelled constant shake no longer blocks a weaker one
    EXPECT_EQ(noise->AmplitudeGain(), 0.5f);
}

TEST_F(ScreenShakeTest, InterruptedFadingShakesLeaveNoTweenAlive) {
    GoLive(first);
    auto& tweens = runtime->GetOrAddSystem<engine::TweenManager>();
    // Counts are compared with this baseline, so tweens that were already running do not matter.
    const int before = tweens.TotalActive();
    for (int i = 0; i < 10; ++i) {
        shaker->Shake(ShakePreset::Explosion);   // each one interrupts the last, which is still fading
        StepFrames(1);
    }
    // Ten fades were started; if interrupted ones stayed alive, the count would have grown by up
    // to ten instead of one.
    EXPECT_EQ(tweens.TotalActive(), before + 1) << "only the running fade lives";
    shaker->CancelShake();
    StepFrames(1);
    // Cancelling must end the last fade as well, which brings the count back to the baseline.
    EXPECT_EQ(tweens.TotalActive(), before);
    EXPECT_EQ(NoiseOf(first)->AmplitudeGain(), 0.0f);
}

}  // namespace
}  // namespace boss_test
