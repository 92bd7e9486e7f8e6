// The local stand-in for the publisher's advert kit, used by tests, the headless runner and the desktop.
//   Always: mediation initialised, interstitials and rewarded videos always ready; an advert plays for
//           `showSeconds` of Update time, then an interstitial reports Shown and a rewarded video Rewarded.
//   Never:  mediation not initialised, nothing ready; a Show reports Failed at once.
//   Fail:   initialised and ready, but a rewarded video plays and ends Closed (no reward) and an
//           interstitial reports Failed at once.
// One advert plays at a time; a Show while one is playing reports Failed at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/AdsMode.h"
#include "engine/platform/Adverts.h"

namespace engine {

class FakeAdvertKit final : public IAdvertKit {
public:
    enum class Kind { Interstitial, RewardedVideo };

    explicit FakeAdvertKit(AdsMode mode, double showSeconds = 2.0);

    bool IsMediationInitialized() const override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::string placement, std::function<void(AdvertResult)> onDone) override;
    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo(std::string placement, std::function<void(AdvertResult)> onDone) override;
    // Held at 0 while an advert is on screen.
    double SecondsSinceLastAdvert() const override { return m_sinceLastAdvert; }
    void Update(double unscaledDeltaSeconds) override;

    // Ends the advert on screen now, as if the viewer watched it to the end (the mode's normal result) or
    // closed it early (Closed). False when none is playing.
    bool FinishPending(bool watchedToEnd);

    AdsMode Mode() const { return m_mode; }
    bool BannerVisible() const { return m_bannerVisible; }
    bool HasPending() const { return m_pending.has_value(); }
    std::optional<Kind> PendingKind() const;
    std::string PendingPlacement() const;
    double PendingSecondsLeft() const;

private:
    struct Pending {
        Kind kind;
        std::string placement;
        std::function<void(AdvertResult)> onDone;
        double secondsLeft;
    };
    void Show(Kind kind, std::string placement, std::function<void(AdvertResult)> onDone);
    void Complete(AdvertResult result);
    AdvertResult NaturalResult(Kind kind) const;

    AdsMode m_mode;
    double m_showSeconds;
    bool m_bannerVisible = false;
    double m_sinceLastAdvert = -1.0;
    std::optional<Pending> m_pending;
};

}  // namespace engine
