// How the advert fake behaves, chosen on the command line (--ads always|never|fail).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class AdsMode : int32_t { Always, Never, Fail };

// "always", "never", "fail"; std::nullopt for anything else.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
std::string_view AdsModeName(AdsMode mode);

}  // namespace engine
