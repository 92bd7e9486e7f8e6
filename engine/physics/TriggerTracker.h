// The set of trigger pairs that overlapped at the last physics step, and the buffer of Enter/Stay/Exit
// messages one step produces. Messages are sent after the step, from the buffer: a listener may destroy or
// deactivate anything, and a message whose either side is gone by then is skipped.
//
// Recipients of a message about the pair (A, B), on A's side with B as the other collider: the components
// of A's object when A is a trigger or has no rigidbody, and the components of A's rigidbody's object;
// each object once. The same is done for B with A as the other. Disabled components receive too.
// Used by PhysicsWorld.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider;

enum class TriggerMessage : uint8_t { Enter, Stay, Exit };

class TriggerTracker {
public:
    void BeginStep() { ++m_step; }
    // The pair overlaps at this step: Enter if it did not at the last one, Stay otherwise.
    void Touch(Collider& a, Collider& b);
    // Pairs not touched this step leave with Exit.
    void EndStep();
    // Drops every pair of `c` without a message (a collider disabled, deactivated or destroyed).
    void Forget(const Collider& c);
    // Sends the buffered messages and empties the buffer.
    void Dispatch();

    size_t pairCount() const { return m_pairs.size(); }
    size_t pendingMessageCount() const { return m_messages.size(); }

private:
    using Key = std::pair<uint64_t, uint64_t>;   // the two colliders' instance ids, smaller first
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        const Collider* rawA = nullptr;   // identity only, never dereferenced
        const Collider* rawB = nullptr;
        uint64_t lastStep = 0;
    };
    struct Message {
        TriggerMessage kind;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    static void Send(TriggerMessage kind, Collider& self, Ref<Collider> other);

    std::map<Key, Pair> m_pairs;
    std::vector<Message> m_messages;
    uint64_t m_step = 0;
};

}  // namespace engine
