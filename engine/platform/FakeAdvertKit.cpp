// The advert fake: modes, the one pending advert, and the seconds-since-last-advert clock.
#include "engine/platform/FakeAdvertKit.h"

#include <utility>

namespace engine {

// The match is exact and case-sensitive, so "Always" or an empty text gives nullopt and the caller
// decides what to do then.
std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "always") return AdsMode::Always;
    if (text == "never") return AdsMode::Never;
    if (text == "fail") return AdsMode::Fail;
    return std::nullopt;
}

std::string_view AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Always: return "always";
        case AdsMode::Never: return "never";
        case AdsMode::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators.
    return "always";
}

FakeAdvertKit::FakeAdvertKit(AdsMode mode, double showSeconds) : m_mode(mode), m_showSeconds(showSeconds) {}

bool FakeAdvertKit::IsMediationInitialized() const { return m_mode != AdsMode::Never; }

void FakeAdvertKit::ShowBanner() {
    if (m_mode != AdsMode::Never) m_bannerVisible = true;
}

void FakeAdvertKit::HideBanner() { m_bannerVisible = false; }

// A pending advert is not considered here: the kit still answers ready while one plays, although
// Show would then report Failed.
bool FakeAdvertKit::IsInterstitialReady() const { return m_mode != AdsMode::Never; }

bool FakeAdvertKit::IsRewardedVideoReady() const { return m_mode != AdsMode::Never; }

void FakeAdvertKit::ShowInterstitial(std::string placement, std::function<void(AdvertResult)> onDone) {
    Show(Kind::Interstitial, std::move(placement), std::move(onDone));
}

void FakeAdvertKit::ShowRewardedVideo(std::string placement, std::function<void(AdvertResult)> onDone) {
    Show(Kind::RewardedVideo, std::move(placement), std::move(onDone));
}

void FakeAdvertKit::Show(Kind kind, std::string placement, std::function<void(AdvertResult)> onDone) {
    // In Fail mode only interstitials are turned away here; a rewarded video goes on to play and
    // gets its Closed result from NaturalResult.
    const bool fails = m_mode == AdsMode::Never || m_pending.has_value() ||
                       (m_mode == AdsMode::Fail && kind == Kind::Interstitial);
    if (fails) {
        // Nothing was displayed, so the advert clock does not move.
        if (onDone) onDone(AdvertResult::Failed);
        return;
    }
    m_sinceLastAdvert = 0.0;
    // The pending advert must be stored before Complete runs, because Complete takes the callback
    // out of it.
    m_pending = Pending{kind, std::move(placement), std::move(onDone), m_showSeconds};
    // With a show time of zero or less the advert ends inside this call, so the callback runs
    // before the Show method returns.
    if (m_showSeconds <= 0.0) Complete(NaturalResult(kind));
}

AdvertResult FakeAdvertKit::NaturalResult(Kind kind) const {
    // Only rewarded videos get this far in Fail mode, since Show has already refused the
    // interstitials.
    if (m_mode == AdsMode::Fail) return AdvertResult::Closed;
    return kind == Kind::RewardedVideo ? AdvertResult::Rewarded : AdvertResult::Shown;
}

// Needs a pending advert, as m_pending is dereferenced unchecked; each caller makes sure of one
// first.
void FakeAdvertKit::Complete(AdvertResult result) {
    // Taken out first: the callback may show the next advert.
    auto onDone = std::move(m_pending->onDone);
    m_pending.reset();
    // The clock restarts before the callback, which therefore reads 0 seconds since the last
    // advert.
    m_sinceLastAdvert = 0.0;
    if (onDone) onDone(result);
}

void FakeAdvertKit::Update(double unscaledDeltaSeconds) {
    if (m_pending) {
        // With 2.0 seconds to show and updates of 0.5, the fourth update reaches 0 and completes
        // the advert. The return below keeps that frame's time off the clock, which starts
        // counting on the next update.
        m_pending->secondsLeft -= unscaledDeltaSeconds;
        if (m_pending->secondsLeft <= 0.0) Complete(NaturalResult(m_pending->kind));
        return;
    }
    // The clock starts at -1, meaning no advert has been displayed yet, and stays there until Show
    // sets it to 0; without this test it would creep up from -1 and lose that meaning.
    if (m_sinceLastAdvert >= 0.0) m_sinceLastAdvert += unscaledDeltaSeconds;
}

bool FakeAdvertKit::FinishPending(bool watchedToEnd) {
    if (!m_pending) return false;
    Complete(watchedToEnd ? NaturalResult(m_pending->kind) : AdvertResult::Closed);
    return true;
}

std::optional<FakeAdvertKit::Kind> FakeAdvertKit::PendingKind() const {
    if (!m_pending) return std::nullopt;
    return m_pending->kind;
}

std::string FakeAdvertKit::PendingPlacement() const { return m_pending ? m_pending->placement : std::string(); }

double FakeAdvertKit::PendingSecondsLeft() const { return m_pending ? m_pending->secondsLeft : 0.0; }

}  // namespace engine
