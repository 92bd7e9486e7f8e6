// Noise layers and their JSON form.
#include "engine/camera/NoiseProfile.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Mathf.h"

namespace engine {

// Turns noise time and per-axis offsets into a shake vector, and builds the layers behind it from
// JSON. A profile sums the layers of a channel, a layer evaluates its three axes independently,
// and each axis gives one cosine or Perlin sample. Results depend only on the arguments and the
// stored layers, so the running time stays with the caller. Loading checks each entry before
// reading it and throws at the first broken rule, so no half-read profile is returned.
float NoiseParams::Value(float time, float offset) const {
    if (amplitude == 0.0f) return 0.0f;
    const float t = frequency * time + offset;
    // The offset is a share of a cycle: with amplitude 2 at time 0, offset 0 gives 1 and offset
    // 0.5 gives -1.
    if (constant) return std::cos(t * 2.0f * Mathf::PI) * amplitude * 0.5f;
    return (Mathf::PerlinNoise(t, 0.0f) - 0.5f) * amplitude;
}

Vector3 NoiseParams3::Value(float time, const Vector3& o) const {
    return {x.Value(time, o.x), y.Value(time, o.y), z.Value(time, o.z)};
}

namespace {
Vector3 Sum(const std::vector<NoiseParams3>& layers, float time, const Vector3& offsets) {
    Vector3 v{0.0f};
    // Layers share the offsets, so two of equal frequency and shape move in step and simply add
    // up.
    for (const NoiseParams3& l : layers) v += l.Value(time, offsets);
    return v;
}
}  // namespace

Vector3 NoiseProfile::Position(float time, const Vector3& offsets) const { return Sum(positionNoise, time, offsets); }
Vector3 NoiseProfile::Orientation(float time, const Vector3& offsets) const { return Sum(orientationNoise, time, offsets); }

std::shared_ptr<const NoiseProfile> LoadNoiseProfile(std::string_view name, std::string_view jsonText) {
    using nlohmann::json;
    // Never returns normally, which is why the checks below need no return or else after calling
    // it.
    auto fail = [&](const std::string& where, const std::string& rule) -> void {
        throw std::runtime_error("NoiseProfile '" + std::string(name) + "' - " + where + ": " + rule);
    };
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        fail("text", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) fail("root", "must be an object");
    auto profile = std::make_shared<NoiseProfile>();
    auto readChannel = [&](const char* key, std::vector<NoiseParams3>& out) {
        // An absent channel stays an empty list, which sums to zero shake.
        if (!root.contains(key)) return;
        if (!root[key].is_array()) fail(key, "must be an array");
        for (size_t i = 0; i < root[key].size(); ++i) {
            const json& layer = root[key][i];
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            if (!layer.is_object()) fail(where, "must be an object");
            NoiseParams3 p;
            for (auto [axis, target] : {std::pair{"x", &p.x}, std::pair{"y", &p.y}, std::pair{"z", &p.z}}) {
                if (!layer.contains(axis)) continue;
                const json& a = layer[axis];
                const std::string aw = where + "." + axis;
                if (!a.is_object()) fail(aw, "must be an object");
                // Types are checked first because value() would throw the JSON library's own type
                // error, which names neither the profile nor the entry.
                for (const char* field : {"frequency", "amplitude"})
                    if (a.contains(field) && !a[field].is_number()) fail(aw, std::string("\"") + field + "\" must be a number");
                if (a.contains("constant") && !a["constant"].is_boolean()) fail(aw, "\"constant\" must be true or false");
                target->frequency = a.value("frequency", 0.0f);
                target->amplitude = a.value("amplitude", 0.0f);
                target->constant = a.value("constant", false);
            }
            out.push_back(p);
        }
    };
    readChannel("position", profile->positionNoise);
    readChannel("orientation", profile->orientationNoise);
    return profile;
}

}  // namespace engine
