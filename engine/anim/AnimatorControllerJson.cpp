// JSON reading for animation state machines; every structural fault is reported with its path.
#include "engine/anim/AnimatorControllerJson.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using nlohmann::json;

// Turns JSON text into a finished state machine. The Reader helpers check the shape and type of
// each field and report faults with the place they were found, while the rules of the state
// machine itself are left to the controller's Add calls; both kinds surface as
// AnimatorControllerError. Loading runs through parameters, states, the default state and then
// transitions, because the later entries refer to earlier ones by name. The controller is handed
// out only after everything has passed, so a caller never sees a half-built one.
struct Reader {
    std::string controller;

    [[noreturn]] void Fail(const std::string& where, const std::string& rule) const {
        throw AnimatorControllerError("AnimatorController '" + controller + "' - " + where + ": " + rule);
    }
    // An absent key yields one shared static empty array, so callers simply loop zero times and
    // the returned reference stays valid. A key that is present but null is not absent and fails.
    const json& Array(const json& root, const char* key) const {
        static const json empty = json::array();
        if (!root.contains(key)) return empty;
        if (!root[key].is_array()) Fail(key, "must be an array");
        return root[key];
    }
    // Being optional covers only absence: a key that is present with another type fails even when
    // it is not required.
    std::string String(const json& o, const char* key, const std::string& where, bool required,
                       std::string fallback = {}) const {
        if (!o.contains(key)) {
            if (required) Fail(where, std::string("\"") + key + "\" is required");
            return fallback;
        }
        if (!o[key].is_string()) Fail(where, std::string("\"") + key + "\" must be text");
        return o[key].get<std::string>();
    }
    float Number(const json& o, const char* key, const std::string& where, float fallback) const {
        if (!o.contains(key)) return fallback;
        // Whole numbers pass too, so a length written as 2 reads as 2.0.
        if (!o[key].is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
        return o[key].get<float>();
    }
    int Integer(const json& o, const char* key, const std::string& where, int fallback) const {
        if (!o.contains(key)) return fallback;
        // The test looks at how the number is written: 2 passes, while 2.0 is stored as a
        // floating-point value and fails.
        if (!o[key].is_number_integer()) Fail(where, std::string("\"") + key + "\" must be a whole number");
        return o[key].get<int>();
    }
    bool Flag(const json& o, const char* key, const std::string& where, bool fallback) const {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
        return o[key].get<bool>();
    }
    // Must run before the fields of an entry are read: contains() answers false on anything but an
    // object, so a stray 5 would otherwise look like an entry with all its keys left out.
    void Object(const json& o, const std::string& where) const {
        if (!o.is_object()) Fail(where, "must be an object");
    }
};

// The match is case-sensitive. No return follows the last line because Fail never returns.
AnimatorControllerParameterType ParseType(const Reader& r, const std::string& text, const std::string& where) {
    if (text == "Float") return AnimatorControllerParameterType::Float;
    if (text == "Int") return AnimatorControllerParameterType::Int;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    if (text == "Trigger") return AnimatorControllerParameterType::Trigger;
    r.Fail(where, "unknown type '" + text + "' (Float, Int, Bool or Trigger)");
}

AnimatorConditionMode ParseMode(const Reader& r, const std::string& text, const std::string& where) {
    // The position found is cast straight to the enum, so the order must match its values:
    // "Greater" at index 2 becomes AnimatorConditionMode::Greater.
    static const char* const names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
    for (int i = 0; i < 6; ++i)
        if (text == names[i]) return static_cast<AnimatorConditionMode>(i);
    r.Fail(where, "unknown mode '" + text + "' (If, IfNot, Greater, Less, Equals or NotEqual)");
}
}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view name, std::string_view jsonText) {
    Reader r{std::string(name)};
    // Declared outside the try block because the references taken below point into it and need it
    // alive until loading ends.
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        r.Fail("text", std::string("not valid JSON (") + e.what() + ")");
    }
    // Text such as [] or 3 is valid JSON but has no keys to read.
    r.Object(root, "root");
    auto controller = std::make_shared<AnimatorController>(std::string(name));

    const json& params = r.Array(root, "parameters");
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string where = "parameters[" + std::to_string(i) + "]";
        const json& p = params[i];
        r.Object(p, where);
        AnimatorControllerParameter out;
        out.name = r.String(p, "name", where, true);
        out.type = ParseType(r, r.String(p, "type", where, false, "Float"), where);
        // For a trigger the mere presence of the key is an error, even with false. For the other
        // types the value must suit the type read just above, so 1.5 is refused for an Int.
        if (p.contains("default")) {
            switch (out.type) {
                case AnimatorControllerParameterType::Float: out.defaultFloat = r.Number(p, "default", where, 0.0f); break;
                case AnimatorControllerParameterType::Int: out.defaultInt = r.Integer(p, "default", where, 0); break;
                case AnimatorControllerParameterType::Bool: out.defaultBool = r.Flag(p, "default", where, false); break;
                case AnimatorControllerParameterType::Trigger: r.Fail(where, "a trigger has no default value");
            }
        }
        controller->AddParameter(std::move(out));
    }

    const json& states = r.Array(root, "states");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        const json& s = states[i];
        r.Object(s, where);
        AnimatorState out;
        out.name = r.String(s, "name", where, true);
        out.length = r.Number(s, "length", where, 1.0f);
        out.loop = r.Flag(s, "loop", where, false);
        out.speed = r.Number(s, "speed", where, 1.0f);
        // Events are gathered into the state before it is added, because AddState checks their
        // times against the clip length.
        const json& events = r.Array(s, "events");
        for (size_t k = 0; k < events.size(); ++k) {
            const std::string ew = where + ".events[" + std::to_string(k) + "]";
            const json& e = events[k];
            r.Object(e, ew);
            AnimationEvent ev;
            ev.time = r.Number(e, "time", ew, 0.0f);
            ev.functionName = r.String(e, "function", ew, true);
            ev.floatParameter = r.Number(e, "float", ew, 0.0f);
            ev.intParameter = r.Integer(e, "int", ew, 0);
            ev.stringParameter = r.String(e, "string", ew, false);
            out.events.push_back(std::move(ev));
        }
        controller->AddState(std::move(out));
    }
    // Without this key the first state listed stays the default.
    if (root.contains("defaultState")) controller->setDefaultState(r.String(root, "defaultState", "root", true));

    const json& transitions = r.Array(root, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        const std::string where = "transitions[" + std::to_string(i) + "]";
        const json& t = transitions[i];
        r.Object(t, where);
        AnimatorStateTransition out;
        out.anyState = r.Flag(t, "anyState", where, false);
        // "from" is required unless anyState is true, which is why that flag is read first.
        out.from = r.String(t, "from", where, !out.anyState);
        out.to = r.String(t, "to", where, true);
        out.hasExitTime = r.Flag(t, "hasExitTime", where, false);
        // The fallback is the struct's own initial value, so a transition with hasExitTime and no
        // exitTime leaves at 0.75.
        out.exitTime = r.Number(t, "exitTime", where, out.exitTime);
        out.duration = r.Number(t, "duration", where, 0.0f);
        out.offset = r.Number(t, "offset", where, 0.0f);
        out.canTransitionToSelf = r.Flag(t, "canTransitionToSelf", where, true);
        const json& conditions = r.Array(t, "conditions");
        for (size_t k = 0; k < conditions.size(); ++k) {
            const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
            const json& c = conditions[k];
            r.Object(c, cw);
            AnimatorCondition cond;
            // Only the spelling is checked here; whether the mode suits the parameter's type is
            // decided in AddTransition, once the parameter has been looked up.
            cond.mode = ParseMode(r, r.String(c, "mode", cw, true), cw);
            cond.parameter = r.String(c, "parameter", cw, true);
            cond.threshold = r.Number(c, "threshold", cw, 0.0f);
            out.conditions.push_back(std::move(cond));
        }
        controller->AddTransition(std::move(out));
    }
    // Reached with no states only when the text has neither a defaultState nor transitions, since
    // either would already have failed to find its state.
    if (controller->states().empty()) r.Fail("states", "a controller needs at least one state");
    return controller;
}

}  // namespace engine
