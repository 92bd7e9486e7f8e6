// The game's single tuning asset: application switches, advert pacing, gameplay numbers and the six remote
// feature switches. ApplicationManager owns one and hands it out as `config`; content loads the authored
// values (GameConfigLoader.h) and everything else reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace Tolvane {

struct ApplicationConfig {
    std::string version = "1.0";
    int targetFrameRate = 60;         // the physics step follows it: 1 / targetFrameRate seconds
    int splashScreenDuration = 0;     // kept for the asset; nothing reads it
    bool enableRemoteSettings = false;
    bool enableAds = false;           // master switch for interstitials and rewarded videos
    bool enableOfflineEarning = false;
};

enum class Banner : int32_t { None = 0, Bottom = 1, Top = 2 };

struct AdsSettings {
    int lifetimeCollectBeforeInterstitial = 1;
    float delayBetweenInterstitials = 0.0f;  // seconds since the last advert
    float delayFirstInterstitial = 0.0f;     // seconds since start-up
    Banner banner = Banner::None;
    bool useSmartBanner = false;

    // Not part of the authored asset: a run-time flag of the advert flows.
    bool isFirstInterstitial() const { return m_isFirstInterstitial; }
    void setIsFirstInterstitial(bool value) { m_isFirstInterstitial = value; }

private:
    bool m_isFirstInterstitial = false;
};

enum class UpgradeType : int32_t { END_PUNCH = 0, EARNINGS_MULTIPLIER = 1 };
inline constexpr int kUpgradeTypeCount = 2;
// The enumerator's name, as the validation step names a row it appends.
std::string_view UpgradeTypeName(UpgradeType type);

struct Upgrade {
    std::string name;
    UpgradeType upgradeType = UpgradeType::END_PUNCH;
    int valuePerLevel = 5;
    uint32_t upgradeSteps = 25;    // levels per price step
    uint32_t stepMultiplier = 10;  // price factor per completed step
    uint32_t baseCost = 50;        // coins
    uint32_t costPerLevel = 100;   // coins
};

struct GameSettings {
    bool debugLevelMode = false;
    float sensitivity = 1.0f;
    float fadeTransitionDuration = 0.5f;
    float invincibleSpeedMultiplier = 0.0f;
    float baseDamages = 250.0f;
    float baseLife = 1000.0f;
    float touchesNeededToHit = 1.0f;
    int baseGemValue = 10;
    float loseItBtnDelay = 3.0f;
    std::vector<Upgrade> upgrades;
    int firstBuyPrice = 100;
    int classicBuyPrice = 500;
    float baseSpeed = 0.0f;
    float speedPerSize = 0.0f;
    float scaleToActivateShock = 2.0f;
    float healthToScaleRatio = 0.001f;
    float wallHitHealthLostRatio = 0.4f;
    float baseUnitValue = 100.0f;
    float bossDamages = 200.0f;
    float enemiesDetectionRange = 20.0f;
    // Index 0 while water colouring is on, index 1 while it is off.
    std::vector<engine::Color> fogColor;
    float normalBaseSpeed = 22.0f;
    float normalSpeedPerSize = 0.005f;
    float normalBaseUnitValue = 60.0f;
    float normalPlayerDamages = 250.0f;
    float normalBossDamages = 200.0f;
    float captureBaseSpeed = 22.0f;
    float captureSpeedPerSize = 0.005f;
    float captureBaseUnitValue = 60.0f;
    float capturePlayerDamages = 650.0f;
    float captureBossDamages = 600.0f;
    // The remote feature switches are integers: on when equal to 1.
    int colorPaletteIndex = 0;
    int waterColorationActive = 0;
    int emojiModeActive = 0;
    int speedAccelerationActive = 1;
    int cameraSmoothActive = 0;
    int modelSwapActive = 0;
};

class GameConfig {
public:
    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;

    GameConfig() = default;
    // A copy takes the values, not the live subscription to remote updates.
    GameConfig(const GameConfig& other);
    GameConfig& operator=(const GameConfig& other);
    ~GameConfig() = default;

    bool isInitialized() const { return m_isInitialized; }
    // Runs once, the first time remote values are applied, then is cleared.
    std::function<void()> onInitialized;

    // Remote defaults, fetch, the normal tuning set and (optionally) the remote-settings subscription.
    // Reaches the publisher kit through the current runtime's platform.
    void Inititialize();
    void OnRemoteSettingsUpdate();
    // Always installs the normal tuning set; the capture set is kept for the asset only.
    void CheckCaptureSettings();

    // Price of the next level of `kind` from the saved level (ApplicationManager::datas()).
    uint32_t GetUpgradeTotalCost(UpgradeType kind) const;
    // The same from a given level: worked out wide, held at the largest 32-bit price, so it never falls.
    uint32_t GetUpgradeTotalCost(UpgradeType kind, uint32_t level) const;
    uint32_t GetUpgradeBaseCost(UpgradeType kind) const;
    uint32_t GetUpgradeCostPerLevel(UpgradeType kind) const;
    int GetValuePerLevel(UpgradeType kind) const;
    // The first row of that kind, or nullptr when the asset has none.
    const Upgrade* FindUpgrade(UpgradeType kind) const;

    // Appends a default row for every kind without one. Returns the kinds it added.
    std::vector<UpgradeType> Validate();

    // Unsubscribes from the remote-settings signal (the asset being disabled).
    void OnDisable();

private:
    bool m_isInitialized = false;
    engine::Subscription m_remoteSettingsSubscription;
    // Completion callbacks of a fetch may arrive after this object is gone; they hold this weakly.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

}  // namespace Tolvane
