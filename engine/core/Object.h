// Base of everything that lives in a scene (game objects and components), and the weak handle `Ref<T>`
// that reads as empty once its target has been torn down. Used by the whole engine and the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    uint64_t GetInstanceID() const { return m_instanceId; }

    // The life token: expires when the object is torn down (the end of the frame for a deferred Destroy).
    std::weak_ptr<const void> LifeToken() const { return m_life; }
    // True from the Destroy call until teardown; the object still reads as alive meanwhile, as the host's do.
    bool destroyRequested() const { return m_destroyRequested; }
    // True once torn down: every Ref to it reads empty; its memory goes at the end of the frame.
    bool isTornDown() const { return !m_life; }

protected:
    explicit Object(std::string name);

private:
    friend class Runtime;
    std::string m_name;
    uint64_t m_instanceId;
    std::shared_ptr<const int> m_life;
    bool m_destroyRequested = false;
};

// A weak handle: empty by default, and empty again once the target has been torn down. Never dangles.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target) {
        if (target) m_token = static_cast<const Object*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return m_token.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    template <typename U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_token;
};

}  // namespace engine
