// The publisher kit's adverts and mediation layer: banner, interstitials, rewarded videos with a
// completion status, readiness queries and the seconds-since-last-advert clock the game's pacing uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class AdvertResult : int32_t { Shown, Rewarded, Closed, Failed };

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
