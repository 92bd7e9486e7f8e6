// Camera shake on whichever virtual camera is live: constant or fading shakes written to the live camera's
// noise stage, carried over when the live camera changes. On the main camera, next to the camera brain;
// the character's reactions call it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/async/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/boss/ShakePreset.h"
#include "game/levels/EditorValues.h"

namespace engine {
class CameraBrain;
class CameraNoise;   // the per-camera noise stage, with AmplitudeGain and FrequencyGain
class GameObject;
struct NoiseProfile;
class VirtualCamera;
}  // namespace engine

namespace Tolvane {

class ScreenShakeHelper : public engine::Component {
public:
    struct ShakeCamera {
        ShakeCamera(engine::Ref<engine::GameObject> cameraObject, engine::Ref<engine::CameraNoise> perlin)
            : virtualCameraObject(std::move(cameraObject)), multiChannelPerlin(std::move(perlin)) {}
        engine::Ref<engine::GameObject> virtualCameraObject;
        engine::Ref<engine::CameraNoise> multiChannelPerlin;
    };

    // Constant: amplitude m_masterGain × gain and the frequency for `duration`, unless a stronger shake runs.
    void Shake(float gain, float duration, float frequency);
    // Fading: amplitude from m_masterGain × gain to 0 over `duration` with `ease`, unless a stronger runs.
    void Shake(float gain, float duration, engine::Ease ease, float frequency);
    void Shake(ShakePreset preset);
    void Shake(ShakePreset preset, float overrideGain);
    // Stops both kinds; amplitude 0, frequency 1.
    void CancelShake();
    // The preset table; ease is empty for the constant forms (Subtle and unknown values).
    static void ReadPreset(ShakePreset preset, float& gain, float& duration, std::optional<engine::Ease>& ease,
                           float& frequency);
    // Every level load.
    void ClearCameraList();
    // The first entry for that camera object, or none.
    ShakeCamera* TryGetShakeCamera(const engine::GameObject& virtualCameraObject);
    // The brain's camera-activated notification: prepare the new live camera and make its stage current.
    void OnVirtualCameraActivated(engine::VirtualCamera* to, engine::VirtualCamera* from);

    const engine::Ref<engine::CameraNoise>& CurrentMultiChannelPerlin() const { return m_currentMultiChannelPerlin; }
    // Hands the previous stage's gains to the new one (resetting the previous when a constant shake runs).
    void SetCurrentMultiChannelPerlin(engine::Ref<engine::CameraNoise> channel);

protected:
    // Subscribes ClearCameraList to GameManager.onLevelLoaded; finds the brain and listens to it.
    void Awake() override;

private:
    friend struct EditorValues<ScreenShakeHelper>;

    // Every shake and cancel needs a current stage: before the first camera activation they do nothing.
    engine::Coroutine ConstantShake(float amplitude, float duration, float frequency);

    std::shared_ptr<const engine::NoiseProfile> m_noiseProfile;   // given to every prepared camera
    float m_masterGain = 1.0f;
    engine::Ref<engine::CameraBrain> m_brain;
    std::vector<ShakeCamera> m_cameraSetupList;
    engine::Ref<engine::CameraNoise> m_currentMultiChannelPerlin;
    engine::CoroutineHandle m_currentShakeCoroutine;
    engine::TweenHandle m_currentShakeTween;

    engine::Subscription m_levelLoadedSubscription;
    engine::Subscription m_cameraActivatedSubscription;
};

}  // namespace Tolvane
