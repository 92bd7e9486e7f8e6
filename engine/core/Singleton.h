// One-instance component base with a class-level `instance`: on creation the first one becomes the
// instance and any later one destroys its own object. The instance is cleared when it is destroyed, so a
// new runtime (a new test) starts without one.
#pragma once

#include "engine/core/Runtime.h"

namespace engine {

template <typename T>
class Singleton : public Component {
public:
    static T* instance() { return s_instance; }

protected:
    void Awake() override {
        if (s_instance && s_instance != this) {
            runtime().Destroy(gameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace engine
