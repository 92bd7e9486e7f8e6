// Class-level input queries, as gameplay code writes them (Input::GetTouch(0), Input::GetKeyDown(...)),
// over the current runtime's InputSystem (added on first use).
#pragma once

#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
public:
    static int touchCount() { return System().touchCount(); }
    static Touch GetTouch(int index) { return System().GetTouch(index); }
    static bool GetMouseButton(int button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
    static Vector3 mousePosition() { return System().mousePosition(); }
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    // By host key name ("space", "escape", "left"); an unknown name is logged and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey() { return System().anyKey(); }
    static bool anyKeyDown() { return System().anyKeyDown(); }
    static float GetAxis(std::string_view name) { return System().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return System().GetAxisRaw(name); }

private:
    static InputSystem& System();
};

}  // namespace engine
