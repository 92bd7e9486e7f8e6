// This frame's input state: touches, mouse buttons, keys and the smoothed "Horizontal"/"Vertical" axes.
// The front end (and tests, and the autoplay player) queue platform events with Inject...; BeginFrame turns
// the queue into the frame's state, so every component sees the same input for a whole frame. Input.h
// offers the class-level queries over the current runtime's InputSystem.
//
// A control changes state at most once per frame: an event that would change it a second time (a press and
// release within one frame) waits for the next frame, so no tap is lost.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// Positions in pixels from the bottom-left corner of the screen.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // since the previous frame
    float deltaTime = 0.0f;       // real seconds since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// An input axis smoothed as the host's default keyboard axes are: it moves towards the keys' target at
// sensitivity units per second, falls back to 0 at gravity units per second, and with snap jumps to 0
// first when the opposite key is pressed.
struct AxisSettings {
    KeyCode positive, negative, altPositive, altNegative;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
};

class InputSystem : public RuntimeSystem {
public:
    InputSystem();

    // --- event injection: applied at the start of the next frame, in order --------------------------
    void InjectPointerDown(int fingerId, const Vector2& position);
    void InjectPointerMove(int fingerId, const Vector2& position);
    void InjectPointerUp(int fingerId, const Vector2& position);
    void InjectPointerCancel(int fingerId);
    // With mouseIsFinger, button 0 also drives finger 0 (press → Began, drag → Moved, release → Ended).
    void InjectMouseButtonDown(int button, const Vector2& position);
    void InjectMouseButtonUp(int button, const Vector2& position);
    void InjectMouseMove(const Vector2& position);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Focus lost: every held key and button is released and every touch canceled at the next frame.
    void ReleaseAll();
    bool mouseIsFinger = true;

    // --- this frame's state --------------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // std::out_of_range for an index outside 0 .. touchCount() - 1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return m_touches; }
    bool GetKey(KeyCode key) const { return m_held.count(Id(key)) != 0; }
    bool GetKeyDown(KeyCode key) const { return m_down.count(Id(key)) != 0; }
    bool GetKeyUp(KeyCode key) const { return m_up.count(Id(key)) != 0; }
    bool GetMouseButton(int button) const { return m_held.count(MouseId(button)) != 0; }
    bool GetMouseButtonDown(int button) const { return m_down.count(MouseId(button)) != 0; }
    bool GetMouseButtonUp(int button) const { return m_up.count(MouseId(button)) != 0; }
    Vector3 mousePosition() const { return {m_mouse.x, m_mouse.y, 0.0f}; }
    bool anyKey() const { return !m_held.empty(); }
    bool anyKeyDown() const { return !m_down.empty(); }
    // "Horizontal" and "Vertical"; an unknown name is logged and reads 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    void BeginFrame(Runtime& runtime) override;

private:
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, ButtonDown, ButtonUp, MouseMove, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int id;  // finger, or key/button control id
        Vector2 position;
    };
    struct Axis {
        const char* name;
        AxisSettings settings;
        float value = 0.0f;
        float raw = 0.0f;
    };
    static int Id(KeyCode key) { return static_cast<int>(key); }
    static int MouseId(int button) { return static_cast<int>(KeyCode::Mouse0) + button; }
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& e, std::set<int>& changedControls, std::set<int>& changedFingers, float dt);
    Touch* FindTouch(int fingerId);
    const Axis* FindAxis(std::string_view name) const;
    void UpdateAxes(float dt);

    std::deque<Event> m_queue;
    std::vector<Touch> m_touches;
    std::set<int> m_held, m_down, m_up;
    Vector2 m_mouse{0.0f};
    std::vector<Axis> m_axes;
};

}  // namespace engine
