// Input events to frame state: touch phases, held/down/up controls and axis smoothing.
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Collects input events in a queue and turns them into one consistent state per frame. The Inject
// functions and ReleaseAll only append to the queue; BeginFrame ages the previous frame's touches,
// clears the down and up sets, then passes the queued events to Apply in order. Events that Apply
// refuses, and later ones of the same control or finger, stay queued for the next frame. The axes
// are stepped last, from the keys then held, and queries read the result until the next
// BeginFrame.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

InputSystem::InputSystem() {
    // The codes fill positive, negative, altPositive and altNegative in that order; the remaining
    // settings keep their defaults.
    m_axes.push_back({"Horizontal", {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A}});
    m_axes.push_back({"Vertical", {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S}});
}

void InputSystem::InjectPointerDown(int fingerId, const Vector2& p) { m_queue.push_back({Kind::PointerDown, fingerId, p}); }
void InputSystem::InjectPointerMove(int fingerId, const Vector2& p) { m_queue.push_back({Kind::PointerMove, fingerId, p}); }
void InputSystem::InjectPointerUp(int fingerId, const Vector2& p) { m_queue.push_back({Kind::PointerUp, fingerId, p}); }
void InputSystem::InjectPointerCancel(int fingerId) { m_queue.push_back({Kind::PointerCancel, fingerId, {}}); }

void InputSystem::InjectMouseButtonDown(int button, const Vector2& p) {
    m_queue.push_back({Kind::ButtonDown, MouseId(button), p});
    if (mouseIsFinger && button == 0) InjectPointerDown(0, p);
}
void InputSystem::InjectMouseButtonUp(int button, const Vector2& p) {
    m_queue.push_back({Kind::ButtonUp, MouseId(button), p});
    if (mouseIsFinger && button == 0) InjectPointerUp(0, p);
}
// Moving the mouse with no button pressed creates no touch, because a pointer move for a finger
// that is not down is dropped in Apply.
void InputSystem::InjectMouseMove(const Vector2& p) {
    m_queue.push_back({Kind::MouseMove, 0, p});
    if (mouseIsFinger) InjectPointerMove(0, p);
}
void InputSystem::InjectKeyDown(KeyCode key) { m_queue.push_back({Kind::KeyDown, Id(key), {}}); }
void InputSystem::InjectKeyUp(KeyCode key) { m_queue.push_back({Kind::KeyUp, Id(key), {}}); }

void InputSystem::ReleaseAll() {
    // Ids from Mouse0 upwards are taken as buttons. A button release also writes the mouse
    // position, so the current one is passed along.
    for (int id : m_held) m_queue.push_back({id >= MouseId(0) ? Kind::ButtonUp : Kind::KeyUp, id, m_mouse});
    for (const Touch& t : m_touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            m_queue.push_back({Kind::PointerCancel, t.fingerId, {}});
}

// The reference points into m_touches and must not be kept past the next BeginFrame, which erases
// and adds touches.
const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input - touch index " + std::to_string(index) + " is out of range (" +
                                std::to_string(touchCount()) + " touches)");
    return m_touches[static_cast<size_t>(index)];
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : m_touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// controls and fingers hold the ids that have already changed state in this frame. Moves are not
// entered there, so several moves add up in one frame. Press at x = 10, move to 15 and release at
// 20, all queued together, give Began at 10, then in the next frame Ended at 20 with a delta of
// 10.
bool InputSystem::Apply(const Event& e, std::set<int>& controls, std::set<int>& fingers, float dt) {
    switch (e.kind) {
        case Kind::PointerDown: {
            // Tested before FindTouch because a touch that ended in this frame is still in the
            // list and would pass for one that is down.
            if (fingers.count(e.id)) return false;
            if (FindTouch(e.id)) return true;  // already down: a repeated press changes nothing
            m_touches.push_back({e.id, e.position, {0.0f, 0.0f}, dt, TouchPhase::Began, 1});
            fingers.insert(e.id);
            return true;
        }
        case Kind::PointerMove: {
            if (fingers.count(e.id)) return false;
            Touch* t = FindTouch(e.id);
            // A move to the same position is used up without effect, so a resting finger stays
            // Stationary.
            if (!t || e.position == t->position) return true;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::PointerUp:
        case Kind::PointerCancel: {
            if (fingers.count(e.id)) return false;
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            if (e.kind == Kind::PointerUp) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            fingers.insert(e.id);
            return true;
        }
        case Kind::MouseMove: m_mouse = e.position; return true;
        case Kind::ButtonDown:
        case Kind::KeyDown: {
            if (controls.count(e.id)) return false;
            if (e.kind == Kind::ButtonDown) m_mouse = e.position;
            // A repeated press of a held key is not a change: it raises no new down, and a release
            // in the same frame can still apply.
            if (m_held.insert(e.id).second) {
                m_down.insert(e.id);
                controls.insert(e.id);
            }
            return true;
        }
        case Kind::ButtonUp:
        case Kind::KeyUp: {
            if (controls.count(e.id)) return false;
            if (e.kind == Kind::ButtonUp) m_mouse = e.position;
            if (m_held.erase(e.id)) {
                m_up.insert(e.id);
                controls.insert(e.id);
            }
            return true;
        }
    }
    return true;
}

void InputSystem::BeginFrame(Runtime& runtime) {
    const float dt = runtime.time().unscaledDeltaTime;
    // Finished touches go before the phases are reset; otherwise they would turn Stationary and
    // never leave the list.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
        t.deltaTime = dt;
    }
    m_down.clear();
    m_up.clear();

    std::set<int> controls, fingers;
    std::deque<Event> waiting;
    std::set<int> waitingControls, waitingFingers;
    for (const Event& e : m_queue) {
        const bool finger = e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp ||
                            e.kind == Kind::PointerCancel;
        // Once one event of a control waits, the later ones wait behind it to keep their order.
        const bool behind = finger ? waitingFingers.count(e.id) != 0
                                   : e.kind != Kind::MouseMove && waitingControls.count(e.id) != 0;
        // Down, up, down of one key queued together take three frames: the up is refused, the
        // second down waits behind it, and each later frame applies one more. Other controls are
        // not held up.
        if (behind || !Apply(e, controls, fingers, dt)) {
            waiting.push_back(e);
            (finger ? waitingFingers : waitingControls).insert(e.id);
        }
    }
    m_queue = std::move(waiting);
    UpdateAxes(dt);
}

void InputSystem::UpdateAxes(float dt) {
    for (Axis& axis : m_axes) {
        const AxisSettings& s = axis.settings;
        const bool pos = GetKey(s.positive) || GetKey(s.altPositive);
        const bool neg = GetKey(s.negative) || GetKey(s.altNegative);
        // Opposite keys held together cancel to 0, so the axis then falls back at gravity.
        const float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
        axis.raw = target;
        if (target != 0.0f) {
            // With sensitivity 3 and a 0.1 s step, a value of 0.6 with only the opposite key held
            // goes to 0 and then to -0.3 in the same frame.
            if (s.snap && axis.value != 0.0f && (axis.value > 0.0f) != (target > 0.0f)) axis.value = 0.0f;
            axis.value = MoveTowards(axis.value, target, s.sensitivity * dt);
        } else {
            axis.value = MoveTowards(axis.value, 0.0f, s.gravity * dt);
        }
    }
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
    for (const Axis& a : m_axes)
        if (name == a.name) return &a;
    Debug::LogError("Input - axis \"" + std::string(name) + "\" is not set up");
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    if (!a) return 0.0f;
    // The dead zone affects only the value returned; the smoothed value itself keeps moving from
    // where it was.
    return std::fabs(a->value) < a->settings.dead ? 0.0f : a->value;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}

}  // namespace engine
