// The asset-field readers: type and range rules with messages that name the field.
#include "game/core/JsonFieldReader.h"

#include <cmath>

namespace Tolvane {

// The reader keeps a reference to `object`, not a copy, so the JSON document must outlive it.
JsonObjectReader::JsonObjectReader(const nlohmann::json& object, std::string path, FieldProblems* problems)
    : m_object(object), m_path(std::move(path)), m_problems(problems), m_isObject(object.is_object()) {
    // A strict reader throws out of the constructor here. A lenient one goes on with m_isObject
    // false, which makes Member return nullptr and Finish return at once.
    if (!m_isObject) Refuse(m_path.empty() ? "(root)" : m_path, "must be an object", "every field in it keeps its default");
}

// The only place where strict and lenient part ways. The readers return right after calling it,
// before `out` is assigned, so a refused field keeps its value.
void JsonObjectReader::Refuse(const std::string& field, const std::string& rule, std::string_view outcome) const {
    if (!m_problems) throw AssetFieldError(field, rule);
    m_problems->push_back("field '" + field + "': " + rule + "; " + std::string(outcome));
}

// "sensitivity" inside "game" becomes "game.sensitivity"; at the root the name stands alone,
// without a leading dot.
std::string JsonObjectReader::PathOf(std::string_view name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
}

const nlohmann::json* JsonObjectReader::Member(std::string_view name) {
    // Marked before the value is looked at, so a known field with a bad value is not reported a
    // second time by Finish as unknown.
    m_known.emplace(name);
    if (!m_isObject) return nullptr;
    const auto it = m_object.find(std::string(name));
    return it == m_object.end() ? nullptr : &*it;
}

void JsonObjectReader::Bool(std::string_view name, bool& out) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_boolean()) return Refuse(PathOf(name), "must be true or false");
    out = v->get<bool>();
}

void JsonObjectReader::Int(std::string_view name, int& out, int64_t min, int64_t max) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    const std::string rule = "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // Unsigned values are compared as such first: 18446744073709551615 read as int64_t would turn
    // into -1 and could pass the range check.
    if (v->is_number_unsigned()) {
        const uint64_t u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(max) || static_cast<int64_t>(u) < min) return Refuse(PathOf(name), rule);
        out = static_cast<int>(u);
        return;
    }
    // Parsed negative numbers arrive here. A number written with a fraction, even 3.0, is a float
    // to the parser and is refused.
    if (!v->is_number_integer()) return Refuse(PathOf(name), rule);
    const int64_t i = v->get<int64_t>();
    if (i < min || i > max) return Refuse(PathOf(name), rule);
    out = static_cast<int>(i);
}

void JsonObjectReader::UInt32(std::string_view name, uint32_t& out, uint32_t min) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    const std::string rule = "must be a whole number from " + std::to_string(min) + " to 4294967295";
    // The parser stores whole numbers from 0 up as unsigned, so this one test turns away -1, 1.5
    // and "1" alike.
    if (!v->is_number_unsigned()) return Refuse(PathOf(name), rule);
    const uint64_t u = v->get<uint64_t>();
    if (u < min || u > UINT32_MAX) return Refuse(PathOf(name), rule);
    out = static_cast<uint32_t>(u);
}

void JsonObjectReader::Float(std::string_view name, float& out, float min, float max) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    // Trims the six decimals of std::to_string for the message: 0.500000 becomes 0.5, and 2.000000
    // loses its zeros and then its dot to become 2.
    const auto text = [](float f) {
        std::string s = std::to_string(f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    const std::string rule = "must be a number from " + text(min) + " to " + text(max);
    if (!v->is_number()) return Refuse(PathOf(name), rule);
    const double d = v->get<double>();
    // Checked as double, before narrowing: 1.00000001 is refused for a maximum of 1, although it
    // would round to 1 as a float.
    if (!std::isfinite(d) || d < min || d > max) return Refuse(PathOf(name), rule);
    out = static_cast<float>(d);
}

void JsonObjectReader::String(std::string_view name, std::string& out, bool allowEmpty) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_string()) return Refuse(PathOf(name), "must be a text");
    if (!allowEmpty && v->get_ref<const std::string&>().empty()) return Refuse(PathOf(name), "must not be empty");
    out = v->get<std::string>();
}

// Static, with no problem list to write to, so it throws in either mode; Color turns that into a
// lenient report where needed.
void JsonObjectReader::ReadColor(const nlohmann::json& value, const std::string& path, engine::Color& out) {
    const char* rule = "must be a colour: an array of 3 or 4 numbers from 0 to 1 (red, green, blue, alpha)";
    if (!value.is_array() || value.size() < 3 || value.size() > 4) throw AssetFieldError(path, rule);
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) throw AssetFieldError(path, rule);
        const double d = value[i].get<double>();
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(d >= 0.0 && d <= 1.0)) throw AssetFieldError(path, rule);
        c[i] = static_cast<float>(d);
    }
    out = engine::Color(c[0], c[1], c[2], c[3]);
}

void JsonObjectReader::Color(std::string_view name, engine::Color& out) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    try {
        ReadColor(*v, PathOf(name), out);
    } catch (const AssetFieldError& e) {
        // In a strict reader this throws again with the same field and rule.
        Refuse(e.field, e.rule);
    }
}

// Call it after the last read: a member not asked for by then counts as unknown. A strict reader
// throws at the first one, a lenient one lists them all.
void JsonObjectReader::Finish() const {
    if (!m_isObject) return;
    for (const auto& [key, value] : m_object.items()) {
        if (!m_known.count(key)) Refuse(PathOf(key), "is not a known field", "ignored");
    }
}

}  // namespace Tolvane
