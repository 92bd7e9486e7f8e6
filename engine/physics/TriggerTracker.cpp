// Trigger pair bookkeeping and the delivery of buffered messages to their recipients.
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Turns the overlaps reported during a step into Enter, Stay and Exit messages. Touch records a
// pair and buffers Enter or Stay; EndStep must follow the step's last Touch, since it ends every
// pair not seen in that step. Dispatch later empties the buffer and sends each message to both
// sides.
void TriggerTracker::Touch(Collider& a, Collider& b) {
    // Ordering by instance id gives (a, b) and (b, a) the same key, so a pair is stored once.
    const bool swap = b.GetInstanceID() < a.GetInstanceID();
    Collider& first = swap ? b : a;
    Collider& second = swap ? a : b;
    const Key key{first.GetInstanceID(), second.GetInstanceID()};
    auto [it, inserted] = m_pairs.try_emplace(key);
    Pair& p = it->second;
    if (inserted) {
        p.a = Ref<Collider>(first);
        p.b = Ref<Collider>(second);
        p.rawA = &first;
        p.rawB = &second;
    }
    if (p.lastStep == m_step) return;   // already seen this step
    p.lastStep = m_step;
    m_messages.push_back({inserted ? TriggerMessage::Enter : TriggerMessage::Stay, p.a, p.b});
}

void TriggerTracker::EndStep() {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.lastStep != m_step) {
            m_messages.push_back({TriggerMessage::Exit, it->second.a, it->second.b});
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
}

void TriggerTracker::Forget(const Collider& c) {
    // Compares addresses only and buffers no Exit. Messages already waiting stay in the buffer.
    std::erase_if(m_pairs, [&c](const auto& entry) { return entry.second.rawA == &c || entry.second.rawB == &c; });
}

void TriggerTracker::Dispatch() {
    // Taken out first: a listener's actions may buffer nothing now, but the loop must not see changes.
    std::vector<Message> messages = std::exchange(m_messages, {});
    for (const Message& m : messages) {
        Collider* a = m.a.get();
        Collider* b = m.b.get();
        if (!a || !b) continue;
        Send(m.kind, *a, m.b);
        // Both sides are looked up again, because handlers of the first Send may have destroyed
        // either collider.
        if (Collider* a2 = m.a.get(); a2 && m.b) Send(m.kind, *m.b, Ref<Collider>(a2));
    }
}

void TriggerTracker::Send(TriggerMessage kind, Collider& self, Ref<Collider> other) {
    GameObject* objects[2] = {nullptr, nullptr};
    int n = 0;
    Rigidbody* body = self.attachedRigidbody();
    // A trigger reports to its own object and also to its body's object if that is a different
    // one. A solid collider with a body reports to the body's object alone.
    if (self.isTrigger() || !body) objects[n++] = &self.gameObject();
    if (body && (n == 0 || &body->gameObject() != objects[0])) objects[n++] = &body->gameObject();

    // Recipients are collected before any handler runs, since a handler may add or remove
    // components. The references let the loop skip those destroyed meanwhile.
    std::vector<Ref<Component>> recipients;
    for (int i = 0; i < n; ++i)
        for (const auto& c : objects[i]->components())
            if (!c->isTornDown()) recipients.emplace_back(c.get());
    for (const Ref<Component>& r : recipients) {
        Collider* o = other.get();
        if (!o) return;   // the other side was torn down by an earlier recipient
        Component* c = r.get();
        if (!c) continue;
        switch (kind) {
            case TriggerMessage::Enter: ComponentEvents::TriggerEnter(*c, *o); break;
            case TriggerMessage::Stay: ComponentEvents::TriggerStay(*c, *o); break;
            case TriggerMessage::Exit: ComponentEvents::TriggerExit(*c, *o); break;
        }
    }
}

}  // namespace engine
