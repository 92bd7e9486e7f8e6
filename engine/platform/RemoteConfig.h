// The publisher kit's remote configuration: integer defaults, a fetch, and values by key as text.
// GameConfig reads its feature switches through it; FakeRemoteConfig.h is the local stand-in.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaults(const std::map<std::string, int>& defaults) = 0;
    // Completion may run inside the call or later; it runs exactly once per Fetch.
    virtual void Fetch(std::function<void()> onComplete) = 0;
    // The value's text form ("" when the key has neither a fetched value nor a default).
    virtual std::string GetValue(std::string_view key) const = 0;
};

}  // namespace engine
