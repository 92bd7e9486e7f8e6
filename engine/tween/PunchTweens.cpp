// Punch and shake shortcuts on the waypoint tween.
#include "engine/tween/PunchTweens.h"

#include "engine/tween/PathTweener.h"
#include "engine/tween/TweenFactory.h"

namespace engine::Tweens {

namespace {

// Builds punch and shake tweens for a transform's local position, scale or Euler angles. The
// public functions pick the property, Punch or Shake turns the arguments into a plan, and Path
// gives that plan to a PathTweener with a matching getter and setter, then passes the handle
// through OnTransform. The start value is read by the getter in PathTweener::DoStartup, not while
// the plan is being built.
enum class Property { Position, Scale, Rotation };

TweenHandle Path(Transform& transform, Property property, detail::PathPlan plan, Ease ease, float duration) {
    // The duration serves only this check; the tween's real length is the sum of the plan's
    // segments.
    if (!(duration > 0.0f)) return {};
    // The lambdas store this raw pointer, so the transform has to be alive whenever the tween
    // calls them.
    Transform* t = &transform;
    detail::PathTweener::Getter get;
    detail::PathTweener::Setter set;
    switch (property) {
    case Property::Position:
        get = [t] { return t->localPosition(); };
        set = [t](Vector3 v) { t->setLocalPosition(v); };
        break;
    case Property::Scale:
        get = [t] { return t->localScale(); };
        set = [t](Vector3 v) { t->setLocalScale(v); };
        break;
    case Property::Rotation:
        // The three angles are blended as plain numbers, axis by axis, not combined as one
        // rotation.
        get = [t] { return t->localEulerAngles(); };
        set = [t](Vector3 v) { t->setLocalEulerAngles(v); };
        break;
    }
    TweenHandle h = detail::Create<detail::PathTweener>(std::move(get), std::move(set), std::move(plan), ease);
    return detail::OnTransform(h, transform);
}

TweenHandle Punch(Transform& t, Property p, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Tested before the plan is built, because the segment count converts vibrato times duration
    // to an int, which is undefined for NaN.
    if (!(duration > 0.0f)) return {};
    // Vibrato 10 over 0.5 seconds makes 5 segments, and OutQuad slows the motion towards each
    // waypoint.
    return Path(t, p, detail::PunchPlan(punch, duration, vibrato, elasticity), Ease::OutQuad, duration);
}

TweenHandle Shake(Transform& t, Property p, float duration, Vector3 strength, int vibrato) {
    if (!(duration > 0.0f)) return {};
    return Path(t, p, detail::ShakePlan(strength, duration, vibrato), Ease::Linear, duration);
}

}  // namespace

TweenHandle PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Property::Position, punch, d, vibrato, elasticity);
}
TweenHandle PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Property::Scale, punch, d, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Property::Rotation, punch, d, vibrato, elasticity);
}

TweenHandle ShakePosition(Transform& t, float d, Vector3 s, int vibrato) { return Shake(t, Property::Position, d, s, vibrato); }
// A single strength is spread equally over all three axes.
TweenHandle ShakePosition(Transform& t, float d, float s, int vibrato) { return ShakePosition(t, d, Vector3(s), vibrato); }
TweenHandle ShakeRotation(Transform& t, float d, Vector3 s, int vibrato) { return Shake(t, Property::Rotation, d, s, vibrato); }
TweenHandle ShakeRotation(Transform& t, float d, float s, int vibrato) { return ShakeRotation(t, d, Vector3(s), vibrato); }
TweenHandle ShakeScale(Transform& t, float d, Vector3 s, int vibrato) { return Shake(t, Property::Scale, d, s, vibrato); }
TweenHandle ShakeScale(Transform& t, float d, float s, int vibrato) { return ShakeScale(t, d, Vector3(s), vibrato); }

}  // namespace engine::Tweens
