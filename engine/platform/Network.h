// Network reachability as the platform reports it; reachable unless a test or tool says otherwise.
// ApplicationManager's rewarded-video rule and network poll read it.
#pragma once

namespace engine {

class NetworkReachability {
public:
    bool Reachable() const { return m_reachable; }
    void SetReachable(bool reachable) { m_reachable = reachable; }

private:
    bool m_reachable = true;
};

}  // namespace engine
