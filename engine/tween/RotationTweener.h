// A rotation tween that interpolates Euler angles (not a slerp) and writes rotation = Euler(...) on every
// update; the AxisAdd modes compose an eased Euler rotation with the start rotation. Used by Rotate/LocalRotate.
#pragma once

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class RotationTweener final : public TweenCore {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(const Quaternion&)>;
    RotationTweener(TweenManager& manager, Getter getter, Setter setter, Vector3 endEuler, float duration, RotateMode mode);

    void NextIncrementalCycle() override;

    // The per-axis change Fast mode takes from `start` (in [0, 360)) to `end`: ends above 360 are reduced,
    // then any turn longer than 180 degrees goes the other way.
    static Vector3 FastChange(const Vector3& start, const Vector3& end);

protected:
    bool DoStartup() override;
    void ApplyValue(int, float) override;
    void RewindValue() override;

private:
    Quaternion RotationAt(float cycles) const;

    Getter m_getter;
    Setter m_setter;
    Vector3 m_endArg;
    RotateMode m_mode;
    Quaternion m_startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_startEuler{0.0f};
    Vector3 m_change{0.0f};
};

}  // namespace engine::detail
