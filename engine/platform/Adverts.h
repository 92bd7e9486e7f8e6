// The publisher kit's adverts and mediation layer: banner, interstitials, rewarded videos with a
// completion status, readiness queries and the seconds-since-last-advert clock the game's pacing uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdvertResult : int32_t { Shown, Rewarded, Closed, Failed };

// The completion status text the publisher's kit reports: "success" for an advert watched to the end
// (Shown, Rewarded), "closed" when the viewer left early, "failed" when nothing could be shown.
constexpr std::string_view AdvertStatusText(AdvertResult result) {
    switch (result) {
    case AdvertResult::Shown:
    case AdvertResult::Rewarded: return "success";
    case AdvertResult::Closed: return "closed";
    case AdvertResult::Failed: return "failed";
    }
    return "failed";
}

class IAdvertKit {
public:
    virtual ~IAdvertKit() = default;
    virtual bool IsMediationInitialized() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::string placement, std::function<void(AdvertResult)> onDone) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo(std::string placement, std::function<void(AdvertResult)> onDone) = 0;
    // −1 until the first advert of the run; 0 whenever one is displayed, dismissed or rewarded; counts up.
    virtual double SecondsSinceLastAdvert() const = 0;
    virtual void Update(double unscaledDeltaSeconds) = 0;  // advances the kit's clocks and pending adverts
};

}  // namespace engine
