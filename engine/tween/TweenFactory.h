// How the tween layer's entry points create a tween: registered with the current runtime's manager, optionally
// bound to a transform's object. Internal to engine/tween.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::detail {

template <typename Core, typename... Args>
TweenHandle Create(Args&&... args) {
    TweenManager& manager = Tweens::Manager();
    auto core = std::make_shared<Core>(manager, std::forward<Args>(args)...);
    TweenHandle handle{std::weak_ptr<TweenCore>(core)};
    manager.Add(std::move(core));
    return handle;
}

// The tween acts on `transform`: that is its target, and it dies with the transform's object.
inline TweenHandle OnTransform(TweenHandle handle, Transform& transform) { return handle.SetTarget(transform); }

}  // namespace engine::detail
