// The class-level input queries over the scene's one InputManager and its slide area, and over the raw
// touch list for touch number 0.
#include "game/player/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/player/SlideArea.h"

namespace Tolvane::InputControllers {

namespace {

// Touch number 0 in the given phase.
bool FirstTouchIn(std::initializer_list<engine::TouchPhase> phases) {
    if (engine::Input::touchCount() <= 0) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    for (engine::TouchPhase p : phases)
        if (phase == p) return true;
    return false;
}

}  // namespace

InputManager::InputManager() { m_sensitivity = 1.0f; }

void InputManager::Awake() {
    if (singleton && singleton.get() != this) {
        runtime().Destroy(gameObject());
        return;
    }
    singleton = this;
}

void InputManager::OnDestroy() {
    if (singleton.get() == this) singleton.reset();
}

// Without a live InputManager (or its slide area) the queries read as "no input": the home screen and the
// character then simply do not move, rather than crash on a scene set up without input.
float InputManager::sensitivity() { return singleton ? singleton->m_sensitivity : 1.0f; }

void InputManager::setSensitivity(float value) {
    if (singleton) singleton->m_sensitivity = value;
}

engine::Vector2 InputManager::moveDelta() {
    if (!singleton || !singleton->m_slideArea) return engine::Vector2(0.0f);
    return singleton->m_slideArea->delta() * singleton->m_sensitivity;
}

bool InputManager::isMoving() { return singleton && singleton->m_slideArea && singleton->m_slideArea->isMoving(); }

bool InputManager::touchDown() { return FirstTouchIn({engine::TouchPhase::Began}); }

bool InputManager::isTouching() { return FirstTouchIn({engine::TouchPhase::Moved, engine::TouchPhase::Stationary}); }

bool InputManager::touchUp() { return FirstTouchIn({engine::TouchPhase::Ended}); }

engine::Vector3 InputManager::touchPosition() {
    if (engine::Input::touchCount() <= 0) return engine::Vector3(0.0f);
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    return engine::Vector3(p.x, p.y, 0.0f);
}

int InputManager::touchId() { return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : -1; }

void InputManager::Reset() {
    if (singleton && singleton->m_slideArea) singleton->m_slideArea->ResetTouch();
}

}  // namespace Tolvane::InputControllers
