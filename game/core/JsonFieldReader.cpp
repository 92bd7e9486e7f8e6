// The strict asset-field readers: type and range rules with messages that name the field.
#include "game/core/JsonFieldReader.h"

#include <cmath>

namespace Tolvane {

JsonObjectReader::JsonObjectReader(const nlohmann::json& object, std::string path)
    : m_object(object), m_path(std::move(path)) {
    if (!m_object.is_object()) throw AssetFieldError(m_path.empty() ? "(root)" : m_path, "must be an object");
}

std::string JsonObjectReader::PathOf(std::string_view name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
}

const nlohmann::json* JsonObjectReader::Member(std::string_view name) {
    m_known.emplace(name);
    const auto it = m_object.find(std::string(name));
    return it == m_object.end() ? nullptr : &*it;
}

void JsonObjectReader::Bool(std::string_view name, bool& out) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_boolean()) throw AssetFieldError(PathOf(name), "must be true or false");
    out = v->get<bool>();
}

void JsonObjectReader::Int(std::string_view name, int& out, int64_t min, int64_t max) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    const std::string rule = "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (v->is_number_unsigned()) {
        const uint64_t u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(max) || static_cast<int64_t>(u) < min) throw AssetFieldError(PathOf(name), rule);
        out = static_cast<int>(u);
        return;
    }
    if (!v->is_number_integer()) throw AssetFieldError(PathOf(name), rule);
    const int64_t i = v->get<int64_t>();
    if (i < min || i > max) throw AssetFieldError(PathOf(name), rule);
    out = static_cast<int>(i);
}

void JsonObjectReader::UInt32(std::string_view name, uint32_t& out, uint32_t min) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    const std::string rule = "must be a whole number from " + std::to_string(min) + " to 4294967295";
    if (!v->is_number_unsigned()) throw AssetFieldError(PathOf(name), rule);
    const uint64_t u = v->get<uint64_t>();
    if (u < min || u > UINT32_MAX) throw AssetFieldError(PathOf(name), rule);
    out = static_cast<uint32_t>(u);
}

void JsonObjectReader::Float(std::string_view name, float& out, float min, float max) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    const auto text = [](float f) {
        std::string s = std::to_string(f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    const std::string rule = "must be a number from " + text(min) + " to " + text(max);
    if (!v->is_number()) throw AssetFieldError(PathOf(name), rule);
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) throw AssetFieldError(PathOf(name), rule);
    out = static_cast<float>(d);
}

void JsonObjectReader::String(std::string_view name, std::string& out, bool allowEmpty) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_string()) throw AssetFieldError(PathOf(name), "must be a text");
    if (!allowEmpty && v->get_ref<const std::string&>().empty()) throw AssetFieldError(PathOf(name), "must not be empty");
    out = v->get<std::string>();
}

void JsonObjectReader::ReadColor(const nlohmann::json& value, const std::string& path, engine::Color& out) {
    const char* rule = "must be a colour: an array of 3 or 4 numbers from 0 to 1 (red, green, blue, alpha)";
    if (!value.is_array() || value.size() < 3 || value.size() > 4) throw AssetFieldError(path, rule);
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) throw AssetFieldError(path, rule);
        const double d = value[i].get<double>();
        if (!(d >= 0.0 && d <= 1.0)) throw AssetFieldError(path, rule);
        c[i] = static_cast<float>(d);
    }
    out = engine::Color(c[0], c[1], c[2], c[3]);
}

void JsonObjectReader::Color(std::string_view name, engine::Color& out) {
    const nlohmann::json* v = Member(name);
    if (v) ReadColor(*v, PathOf(name), out);
}

void JsonObjectReader::Finish() const {
    for (const auto& [key, value] : m_object.items()) {
        if (!m_known.count(key)) throw AssetFieldError(PathOf(key), "is not a known field");
    }
}

}  // namespace Tolvane
