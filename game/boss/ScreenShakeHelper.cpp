// Camera shake on the live virtual camera: the four presets, constant and fading shakes, and the hand-over
// of a running shake when the camera brain changes its live camera.
#include "game/boss/ScreenShakeHelper.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/levels/GameManager.h"

namespace Tolvane {

// Shakes the view by writing amplitude and frequency gains to one current noise stage, that of the
// live camera. The brain's activation event looks the new camera up in the list, prepares it if it
// is not remembered there, and makes its stage current. A shake request scales its gain, gives up
// if the stage is already stronger, and otherwise cancels what runs before starting a coroutine
// (constant) or a tween (fading). Both fetch the current stage again when they write, so a shake
// goes on after a camera change.
void ScreenShakeHelper::Awake() {
    m_levelLoadedSubscription = GameManager::onLevelLoaded.Subscribe([this] { ClearCameraList(); });
    m_brain = GetComponent<engine::CameraBrain>();
    if (m_brain) {
        m_cameraActivatedSubscription = m_brain->onCameraActivated.Subscribe(
            [this](engine::VirtualCamera* to, engine::VirtualCamera* from) { OnVirtualCameraActivated(to, from); });
    }
}

void ScreenShakeHelper::ReadPreset(ShakePreset preset, float& gain, float& duration,
                                   std::optional<engine::Ease>& ease, float& frequency) {
    switch (preset) {
        case ShakePreset::Light: gain = 0.5f; duration = 0.5f; ease = engine::Ease::InSine; frequency = 1.0f; return;
        case ShakePreset::Subtle: gain = 1.0f; duration = 0.2f; ease.reset(); frequency = 3.0f; return;
        case ShakePreset::Hard: gain = 3.0f; duration = 0.5f; ease = engine::Ease::InOutSine; frequency = 3.0f; return;
        case ShakePreset::Explosion: gain = 5.0f; duration = 2.0f; ease = engine::Ease::OutSine; frequency = 0.05f; return;
    }
    // Reached only by a value outside the four enumerators; it gets a plain constant shake of gain
    // 1 for one second.
    gain = 1.0f;
    duration = 1.0f;
    ease.reset();
    frequency = 1.0f;
}

void ScreenShakeHelper::Shake(ShakePreset preset) {
    float gain = 0.0f;
    float duration = 0.0f;
    float frequency = 0.0f;
    std::optional<engine::Ease> ease;
    ReadPreset(preset, gain, duration, ease, frequency);
    Shake(preset, gain);
}

// Only the gain of the preset is replaced, and the master gain still applies: Hard with an
// override of 2 and a master gain of 0.5 starts at 1 and fades over its usual half second.
void ScreenShakeHelper::Shake(ShakePreset preset, float overrideGain) {
    float gain = 0.0f;
    float duration = 0.0f;
    float frequency = 0.0f;
    std::optional<engine::Ease> ease;
    ReadPreset(preset, gain, duration, ease, frequency);
    // The presence of an ease picks the overload: Subtle has none and holds its amplitude for 0.2
    // seconds, while the other three presets fade to 0.
    if (ease) {
        Shake(overrideGain, duration, *ease, frequency);
    } else {
        Shake(overrideGain, duration, frequency);
    }
}

void ScreenShakeHelper::Shake(float gain, float duration, float frequency) {
    engine::CameraNoise* channel = m_currentMultiChannelPerlin.get();
    if (!channel) return;
    const float total = m_masterGain * gain;
    if (total < channel->AmplitudeGain()) return;   // a weaker shake never interrupts a stronger one
    // The older coroutine has to be stopped first, or its end would zero the gains in the middle
    // of the new shake.
    CancelShake();
    m_currentShakeCoroutine = StartCoroutine(ConstantShake(total, duration, frequency));
}

void ScreenShakeHelper::Shake(float gain, float duration, engine::Ease ease, float frequency) {
    engine::CameraNoise* channel = m_currentMultiChannelPerlin.get();
    if (!channel) return;
    const float total = m_masterGain * gain;
    // The comparison uses the amplitude at this moment, not the peak of the running shake. With a
    // master gain of 1, an Explosion that has faded from 5 to 2 gives way to a Hard at 3, but at 4
    // it would not. An equal amplitude restarts the shake.
    if (total < channel->AmplitudeGain()) return;
    // Cancelling puts the frequency back to 1, so it must come before the new frequency is set.
    CancelShake();
    channel->SetFrequencyGain(frequency);
    // Written to whichever stage is current on each update, so the fade follows a change of live camera.
    m_currentShakeTween = engine::Tweens::To(
                              [this](float amplitude) {
                                  if (auto* current = m_currentMultiChannelPerlin.get())
                                      current->SetAmplitudeGain(amplitude);
                              },
                              total, 0.0f, duration)
                              .SetEase(ease)
                              .SetTarget(*this)
                              .OnComplete([this] {
                                  if (auto* current = m_currentMultiChannelPerlin.get()) current->SetFrequencyGain(1.0f);
                              });
}

engine::Coroutine ScreenShakeHelper::ConstantShake(float amplitude, float duration, float frequency) {
    if (auto* current = m_currentMultiChannelPerlin.get()) {
        current->SetAmplitudeGain(amplitude);
        current->SetFrequencyGain(frequency);
    }
    co_await engine::Seconds(duration);
    // The live camera may have changed during the wait, so the reset goes to the stage that
    // carries the shake now.
    if (auto* current = m_currentMultiChannelPerlin.get()) {
        current->SetAmplitudeGain(0.0f);
        current->SetFrequencyGain(1.0f);
    }
    // An empty handle tells SetCurrentMultiChannelPerlin that no constant shake is running any
    // more.
    m_currentShakeCoroutine = {};
}

void ScreenShakeHelper::CancelShake() {
    engine::CameraNoise* channel = m_currentMultiChannelPerlin.get();
    if (!channel) return;
    if (m_currentShakeCoroutine) StopCoroutine(m_currentShakeCoroutine);
    m_currentShakeCoroutine = {};
    // Killed, not paused: a paused tween would stay alive for the scene's lifetime, one per interruption.
    m_currentShakeTween.Kill();
    m_currentShakeTween = {};
    channel->SetAmplitudeGain(0.0f);
    channel->SetFrequencyGain(1.0f);
}

void ScreenShakeHelper::ClearCameraList() { m_cameraSetupList.clear(); }

// The result points into the vector, so it must not be kept across a call that adds an entry or
// clears the list.
ScreenShakeHelper::ShakeCamera* ScreenShakeHelper::TryGetShakeCamera(const engine::GameObject& virtualCameraObject) {
    for (ShakeCamera& entry : m_cameraSetupList)
        if (entry.virtualCameraObject.get() == &virtualCameraObject) return &entry;
    return nullptr;
}

void ScreenShakeHelper::OnVirtualCameraActivated(engine::VirtualCamera* to, engine::VirtualCamera* /*from*/) {
    if (!to) return;
    if (ShakeCamera* known = TryGetShakeCamera(to->gameObject()); known && known->multiChannelPerlin) {
        SetCurrentMultiChannelPerlin(known->multiChannelPerlin);
        return;
    }
    engine::CameraNoise* channel = to->GetComponent<engine::CameraNoise>();
    // A camera without a noise stage gets one on its first activation, so scenes need not set it
    // up by hand.
    if (!channel) channel = &to->gameObject().AddComponent<engine::CameraNoise>();
    channel->setNoiseProfile(m_noiseProfile);
    SetCurrentMultiChannelPerlin(channel);
    m_cameraSetupList.emplace_back(engine::Ref<engine::GameObject>(&to->gameObject()), engine::Ref<engine::CameraNoise>(channel));
}

// The gains are read before the previous stage is reset. During a constant shake of amplitude 3
// and frequency 3, the old stage returns to 0 and 1 and the new one takes over 3 and 3. With no
// previous stage the new one starts at rest, with 0 and 1.
void ScreenShakeHelper::SetCurrentMultiChannelPerlin(engine::Ref<engine::CameraNoise> channel) {
    float amplitude = 0.0f;
    float frequency = 1.0f;
    if (engine::CameraNoise* previous = m_currentMultiChannelPerlin.get()) {
        amplitude = previous->AmplitudeGain();
        frequency = previous->FrequencyGain();
        if (m_currentShakeCoroutine) {
            previous->SetAmplitudeGain(0.0f);
            previous->SetFrequencyGain(1.0f);
        }
    }
    m_currentMultiChannelPerlin = std::move(channel);
    if (engine::CameraNoise* current = m_currentMultiChannelPerlin.get()) {
        current->SetAmplitudeGain(amplitude);
        current->SetFrequencyGain(frequency);
    }
}

}  // namespace Tolvane
