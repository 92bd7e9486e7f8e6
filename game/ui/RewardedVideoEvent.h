// What a rewarded-video caller is told when the advert ends. Only Rewarded grants a reward; callers of
// MainSceneManager::ShowRewardedVideo receive Rewarded or Failed, never the other two.
#pragma once

#include <cstdint>

namespace Tolvane::UI {

enum class RewardedVideoEvent : int32_t { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };

}  // namespace Tolvane::UI
