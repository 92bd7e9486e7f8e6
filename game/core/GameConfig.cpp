// GameConfig: start-up against the publisher kit's remote configuration, the remote-settings handler and
// the upgrade prices.
#include "game/core/GameConfig.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CoinMath.h"

namespace Tolvane {

namespace {

struct RemoteSwitch {
    const char* key;
    int defaultValue;
    int GameSettings::*field;
};

// In the order the handler reads them.
constexpr std::array<RemoteSwitch, 6> kRemoteSwitches{{
    {"ColorPalette", 0, &GameSettings::colorPaletteIndex},
    {"WaterColoration", 0, &GameSettings::waterColorationActive},
    {"EmojiMode", 0, &GameSettings::emojiModeActive},
    {"SpeedAcceleration", 1, &GameSettings::speedAccelerationActive},
    {"CameraSmooth", 0, &GameSettings::cameraSmoothActive},
    {"SwapModel", 0, &GameSettings::modelSwapActive},
}};

// A whole 32-bit number with optional surrounding white space and sign, as the kit's text values come.
std::optional<int32_t> ParseInt32(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::END_PUNCH: return "END_PUNCH";
        case UpgradeType::EARNINGS_MULTIPLIER: return "EARNINGS_MULTIPLIER";
    }
    return "";
}

GameConfig::GameConfig(const GameConfig& other)
    : application(other.application), ads(other.ads), game(other.game), onInitialized(other.onInitialized),
      m_isInitialized(other.m_isInitialized) {}

GameConfig& GameConfig::operator=(const GameConfig& other) {
    if (this != &other) {
        application = other.application;
        ads = other.ads;
        game = other.game;
        onInitialized = other.onInitialized;
        m_isInitialized = other.m_isInitialized;
    }
    return *this;
}

void GameConfig::Inititialize() {
    m_isInitialized = false;
    engine::PlatformServices& platform = engine::Runtime::Current().platform();

    std::map<std::string, int> defaults;
    for (const RemoteSwitch& s : kRemoteSwitches) defaults[s.key] = s.defaultValue;
    if (platform.remoteConfig) {
        platform.remoteConfig->SetDefaults(defaults);
        std::weak_ptr<int> alive = m_lifeToken;
        platform.remoteConfig->Fetch([this, alive] {
            if (!alive.expired()) OnRemoteSettingsUpdate();
        });
    }

    CheckCaptureSettings();

    if (application.enableRemoteSettings)
        m_remoteSettingsSubscription = platform.remoteSettings.updated.Subscribe([this] { OnRemoteSettingsUpdate(); });

    game.debugLevelMode = false;
}

void GameConfig::OnRemoteSettingsUpdate() {
    m_isInitialized = true;
    const engine::IRemoteConfig* remote = nullptr;
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent(); runtime && runtime->hasPlatform())
        remote = runtime->platform().remoteConfig.get();
    for (const RemoteSwitch& s : kRemoteSwitches) {
        const std::optional<int32_t> value = remote ? ParseInt32(remote->GetValue(s.key)) : std::nullopt;
        game.*s.field = value.value_or(s.defaultValue);
    }
    engine::Debug::Log("GameConfig - OnRemoteSettingsUpdate()");
    if (onInitialized) {
        // Cleared before the call, so a handler that runs again from inside it cannot fire it twice.
        auto callback = std::move(onInitialized);
        onInitialized = nullptr;
        callback();
    }
}

void GameConfig::CheckCaptureSettings() {
    game.baseSpeed = game.normalBaseSpeed;
    game.speedPerSize = game.normalSpeedPerSize;
    game.baseUnitValue = game.normalBaseUnitValue;
    game.baseDamages = game.normalPlayerDamages;
    game.bossDamages = game.normalBossDamages;
}

const Upgrade* GameConfig::FindUpgrade(UpgradeType kind) const {
    for (const Upgrade& u : game.upgrades)
        if (u.upgradeType == kind) return &u;
    return nullptr;
}

namespace {
// A kind without a row is a broken asset; Validate prevents it, and the constructor defaults stand in.
const Upgrade& RowOrDefault(const GameConfig& config, UpgradeType kind) {
    static const Upgrade kDefaultRow{};
    const Upgrade* row = config.FindUpgrade(kind);
    return row ? *row : kDefaultRow;
}
}  // namespace

uint32_t GameConfig::GetUpgradeTotalCost(UpgradeType kind) const {
    const GameDatas* datas = ApplicationManager::isInitialized() ? &ApplicationManager::datas() : nullptr;
    const int level = datas ? datas->GetUpgradeLevel(kind) : 0;
    return GetUpgradeTotalCost(kind, static_cast<uint32_t>(level));
}

uint32_t GameConfig::GetUpgradeTotalCost(UpgradeType kind, uint32_t level) const {
    const Upgrade& row = RowOrDefault(*this, kind);
    // Zero steps would divide by zero; it means "no price steps", so the factor is 0 and the price stays baseCost.
    // The price is worked out wide and held at the largest 32-bit price: in 32 bits it wraps round to a few
    // coins once the levels are high (level 85 of the shipped punch), and a price must never fall.
    uint64_t factor = 0;
    if (row.upgradeSteps != 0)
        factor = level < row.upgradeSteps ? 1u : uint64_t{level / row.upgradeSteps} * row.stepMultiplier;
    const uint64_t perLevel = SaturatingMultiply(SaturatingMultiply(level, factor), row.costPerLevel);
    const uint64_t price = SaturatingAdd(row.baseCost, perLevel);
    return static_cast<uint32_t>(std::min<uint64_t>(price, std::numeric_limits<uint32_t>::max()));
}

uint32_t GameConfig::GetUpgradeBaseCost(UpgradeType kind) const { return RowOrDefault(*this, kind).baseCost; }
uint32_t GameConfig::GetUpgradeCostPerLevel(UpgradeType kind) const { return RowOrDefault(*this, kind).costPerLevel; }
int GameConfig::GetValuePerLevel(UpgradeType kind) const { return RowOrDefault(*this, kind).valuePerLevel; }

std::vector<UpgradeType> GameConfig::Validate() {
    std::vector<UpgradeType> added;
    if (game.upgrades.size() >= static_cast<size_t>(kUpgradeTypeCount)) return added;
    for (int i = 0; i < kUpgradeTypeCount; ++i) {
        const auto kind = static_cast<UpgradeType>(i);
        if (FindUpgrade(kind)) continue;
        Upgrade row;
        row.name = std::string(UpgradeTypeName(kind));
        row.upgradeType = kind;
        game.upgrades.push_back(row);
        added.push_back(kind);
    }
    return added;
}

void GameConfig::OnDisable() { m_remoteSettingsSubscription.Reset(); }

}  // namespace Tolvane
