// Loads an animation state machine from JSON text, the form content authors controllers in:
//   { "parameters":  [ { "name": "Speed", "type": "Float", "default": 0 }, { "name": "Attack", "type": "Trigger" } ],
//     "states":      [ { "name": "Idle", "length": 1, "loop": true, "speed": 1,
//                        "events": [ { "time": 0.5, "function": "Step", "float": 0, "int": 1, "string": "" } ] } ],
//     "defaultState": "Idle",
//     "transitions": [ { "from": "Idle", "to": "Punch", "conditions": [ { "mode": "If", "parameter": "Attack" } ],
//                        "hasExitTime": false, "exitTime": 0.75, "duration": 0.1, "offset": 0 },
//                      { "anyState": true, "to": "KO", "conditions": [ ... ], "canTransitionToSelf": false } ] }
// Only "name" (parameters, states) and "to" (transitions) are required; the rest take the defaults of
// AnimatorController.h.
#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Throws AnimatorControllerError naming the controller, the entry and the rule for anything malformed.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view name, std::string_view jsonText);

}  // namespace engine
