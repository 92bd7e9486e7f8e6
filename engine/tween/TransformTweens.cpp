// Transform shortcuts on value and rotation tweens. The transform is reached through a plain pointer: the
// tween is killed before its object's memory goes, and checks the object's life at every update.
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/tween/RotationTweener.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/ValueTweener.h"

namespace engine::Tweens {

namespace {

// Each public function here makes one tween from a getter and a setter for a transform property,
// then passes it through OnTransform to tie it to that transform. Positions and scales go through
// Shortcut, either as a whole vector or, by way of Axis, as a single float; rotations build a
// RotationTweener directly because they also carry a RotateMode. A negative duration becomes zero,
// which makes the tween finish in the first update after its delay.
template <typename T, typename Get, typename Set>
TweenHandle Shortcut(Transform& transform, Get get, Set set, T end, float duration) {
    Transform* t = &transform;
    TweenHandle h = detail::Create<detail::ValueTweener<T>>([t, get] { return get(*t); }, [t, set](T v) { set(*t, v); },
                                                            end, std::max(0.0f, duration));
    return detail::OnTransform(h, transform);
}

// One axis of a vector property.
template <typename Get, typename Set>
TweenHandle Axis(Transform& transform, Get get, Set set, int axis, float end, float duration) {
    // T is float because only one component is interpolated; the axis index must be 0, 1 or 2.
    return Shortcut<float>(
        transform, [get, axis](Transform& t) { return get(t)[axis]; },
        [get, set, axis](Transform& t, float v) {
            // The vector is read again at every write so the other two components keep whatever
            // else has set them: with axis 1 and v 5, (1, 2, 3) becomes (1, 5, 3). Tweens on
            // different axes can therefore run together.
            Vector3 p = get(t);
            p[axis] = v;
            set(t, p);
        },
        end, duration);
}

// These capture nothing, so Shortcut and Axis can copy them freely into their closures.
constexpr auto kPosition = [](Transform& t) { return t.position(); };
constexpr auto kSetPosition = [](Transform& t, Vector3 v) { t.setPosition(v); };
constexpr auto kLocalPosition = [](Transform& t) { return t.localPosition(); };
constexpr auto kSetLocalPosition = [](Transform& t, Vector3 v) { t.setLocalPosition(v); };
constexpr auto kScale = [](Transform& t) { return t.localScale(); };
constexpr auto kSetScale = [](Transform& t, Vector3 v) { t.setLocalScale(v); };

}  // namespace

// Writes all three components at each update, so it competes with a MoveX, MoveY or MoveZ running
// on the same transform.
TweenHandle Move(Transform& t, Vector3 end, float d) { return Shortcut<Vector3>(t, kPosition, kSetPosition, end, d); }
TweenHandle MoveX(Transform& t, float end, float d) { return Axis(t, kPosition, kSetPosition, 0, end, d); }
TweenHandle MoveY(Transform& t, float end, float d) { return Axis(t, kPosition, kSetPosition, 1, end, d); }
TweenHandle MoveZ(Transform& t, float end, float d) { return Axis(t, kPosition, kSetPosition, 2, end, d); }
TweenHandle LocalMove(Transform& t, Vector3 end, float d) {
    return Shortcut<Vector3>(t, kLocalPosition, kSetLocalPosition, end, d);
}
TweenHandle LocalMoveX(Transform& t, float end, float d) { return Axis(t, kLocalPosition, kSetLocalPosition, 0, end, d); }
TweenHandle LocalMoveY(Transform& t, float end, float d) { return Axis(t, kLocalPosition, kSetLocalPosition, 1, end, d); }
TweenHandle LocalMoveZ(Transform& t, float end, float d) { return Axis(t, kLocalPosition, kSetLocalPosition, 2, end, d); }

TweenHandle Scale(Transform& t, Vector3 end, float d) { return Shortcut<Vector3>(t, kScale, kSetScale, end, d); }
// A uniform scale: 2 becomes (2, 2, 2) and takes the vector overload.
TweenHandle Scale(Transform& t, float end, float d) { return Scale(t, Vector3(end), d); }
TweenHandle ScaleX(Transform& t, float end, float d) { return Axis(t, kScale, kSetScale, 0, end, d); }
TweenHandle ScaleY(Transform& t, float end, float d) { return Axis(t, kScale, kSetScale, 1, end, d); }
TweenHandle ScaleZ(Transform& t, float end, float d) { return Axis(t, kScale, kSetScale, 2, end, d); }

// In Fast mode a turn about one axis from 350 to 10 degrees becomes +20 rather than -340.
TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    TweenHandle h = detail::Create<detail::RotationTweener>([t] { return t->rotation(); },
                                                            [t](const Quaternion& q) { t->setRotation(q); }, endEuler,
                                                            std::max(0.0f, duration), mode);
    return detail::OnTransform(h, transform);
}

TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    TweenHandle h = detail::Create<detail::RotationTweener>([t] { return t->localRotation(); },
                                                            [t](const Quaternion& q) { t->setLocalRotation(q); }, endEuler,
                                                            std::max(0.0f, duration), mode);
    return detail::OnTransform(h, transform);
}

}  // namespace engine::Tweens
