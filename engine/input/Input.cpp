// Class-level input queries on the current runtime.
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Answers key queries made by name: the name is turned into a KeyCode, which is then looked up in
// the current runtime's InputSystem. An unknown name stops at the log message, and the InputSystem
// is not asked.
std::optional<KeyCode> Named(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (!key) Debug::LogError("Input - unknown key name \"" + std::string(name) + "\"");
    return key;
}
}  // namespace

// Looked up on each call rather than kept, so queries follow whichever runtime is current.
InputSystem& Input::System() { return Runtime::Current().GetOrAddSystem<InputSystem>(); }

bool Input::GetKey(std::string_view name) {
    const auto key = Named(name);
    return key && System().GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) {
    const auto key = Named(name);
    return key && System().GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
    const auto key = Named(name);
    return key && System().GetKeyUp(*key);
}

}  // namespace engine
