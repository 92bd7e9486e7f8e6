// A keyframed float curve: cubic Hermite segments between keys, the end values held outside the keys.
// Used by tweens (custom easing), camera blends and content that authors a shape over time.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time). An infinite tangent makes the segment it touches a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // Always sorted by time; keys with equal times keep the order they were given in.
    const std::vector<Keyframe>& keys() const { return m_keys; }
    void setKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_keys.size()); }

    // Inserts in time order and returns the new key's index, or -1 (curve unchanged) when a key already
    // sits at that time.
    int AddKey(const Keyframe& key);
    // Throws std::out_of_range naming the index and the key count when there is no such key.
    void RemoveKey(int index);

    // 0 for an empty curve; the first or last key's value before or after the keys.
    float Evaluate(float time) const;

    // A straight line (tangents equal to its slope); a single key when the two times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: the smoothstep shape; a single key when the two times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
