// The small vocabulary shared by tweens, sequences, their handles and the manager: loop and update types,
// rotation modes, callbacks, and the key that finds tweens by id or by target.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;
class Transform;

enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

// Normal tweens advance after the components' Update, Late ones after LateUpdate, Fixed ones every physics
// step (none while the time scale is 0); Manual ones only through Tweens::ManualUpdate.
enum class UpdateType : int32_t { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };

// How a rotation tween reaches its end: Fast takes the shortest way per Euler axis, FastBeyond360 keeps full
// turns, the two AxisAdd modes add the given Euler rotation in world or local axes.
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

using TweenCallback = std::function<void()>;

// An id (number or text) or a target (any address: a transform, a game object, a field). Group operations
// match a key against both a tween's id and its target.
class TweenKey {
public:
    TweenKey() = default;
    TweenKey(int number) : m_kind(Kind::Number), m_number(number) {}
    TweenKey(int64_t number) : m_kind(Kind::Number), m_number(number) {}
    TweenKey(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    TweenKey(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    TweenKey(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    TweenKey(const void* address) : m_kind(address ? Kind::Address : Kind::None), m_address(address) {}
    TweenKey(const Object& object) : TweenKey(static_cast<const void*>(&object)) {}
    TweenKey(const Transform& transform) : TweenKey(static_cast<const void*>(&transform)) {}

    bool empty() const { return m_kind == Kind::None; }
    const void* address() const { return m_kind == Kind::Address ? m_address : nullptr; }
    bool operator==(const TweenKey& o) const {
        if (m_kind != o.m_kind) return false;
        switch (m_kind) {
        case Kind::None: return true;
        case Kind::Number: return m_number == o.m_number;
        case Kind::Text: return m_text == o.m_text;
        case Kind::Address: return m_address == o.m_address;
        }
        return false;
    }

private:
    enum class Kind : uint8_t { None, Number, Text, Address };
    Kind m_kind = Kind::None;
    int64_t m_number = 0;
    std::string m_text;
    const void* m_address = nullptr;
};

}  // namespace engine
