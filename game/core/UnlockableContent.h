// The shop's item kinds, how each item is claimed, and the item record. An item is identified by its kind
// and its index in that kind's catalogue (GameAssets). Used by the saved data, the shop and the finishers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tolvane {

enum class UnlockableContentType : int32_t { Danse = 0, Finisher = 1, Accessory = 2 };
inline constexpr int kUnlockableContentTypeCount = 3;

enum class ClaimType : int32_t { Shop = 0, RV = 1, Boss = 2 };

struct UnlockableContent {
    std::string icon;           // the picture's name until picture assets exist
    ClaimType claimType = ClaimType::Shop;
    std::string contentToLoad;  // the template's name until item templates exist
};

std::string_view UnlockableContentTypeName(UnlockableContentType type);

}  // namespace Tolvane
