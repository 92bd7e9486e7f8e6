// The GameConfig asset's file format: three objects named like the config's members, each member named like
// its field; absent members keep the constructor default. Enumerations are written by enumerator name.
#include "game/core/GameConfigLoader.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <set>

#include "engine/platform/AtomicFile.h"
#include "game/core/JsonFieldReader.h"

namespace Tolvane {

namespace {

using nlohmann::json;

void ReadApplication(JsonObjectReader r, ApplicationConfig& a) {
    r.String("version", a.version, false);
    r.Int("targetFrameRate", a.targetFrameRate, 1, 1000);
    r.Int("splashScreenDuration", a.splashScreenDuration, 0);
    r.Bool("enableRemoteSettings", a.enableRemoteSettings);
    r.Bool("enableAds", a.enableAds);
    r.Bool("enableOfflineEarning", a.enableOfflineEarning);
    r.Finish();
}

void ReadAds(JsonObjectReader r, AdsSettings& a) {
    r.Int("lifetimeCollectBeforeInterstitial", a.lifetimeCollectBeforeInterstitial, 0);
    r.Float("delayBetweenInterstitials", a.delayBetweenInterstitials, 0.0f, 86400.0f);
    r.Float("delayFirstInterstitial", a.delayFirstInterstitial, 0.0f, 86400.0f);
    if (const json* v = r.Member("banner")) {
        const std::string path = r.PathOf("banner");
        const std::string value = v->is_string() ? v->get<std::string>() : "";
        if (value == "None") a.banner = Banner::None;
        else if (value == "Bottom") a.banner = Banner::Bottom;
        else if (value == "Top") a.banner = Banner::Top;
        else throw AssetFieldError(path, "must be one of \"None\", \"Bottom\", \"Top\"");
    }
    r.Bool("useSmartBanner", a.useSmartBanner);
    r.Finish();
}

UpgradeType ReadUpgradeType(const json& v, const std::string& path) {
    const std::string value = v.is_string() ? v.get<std::string>() : "";
    for (int i = 0; i < kUpgradeTypeCount; ++i)
        if (value == UpgradeTypeName(static_cast<UpgradeType>(i))) return static_cast<UpgradeType>(i);
    throw AssetFieldError(path, "must be one of \"END_PUNCH\", \"EARNINGS_MULTIPLIER\"");
}

void ReadUpgrades(const json& v, const std::string& path, std::vector<Upgrade>& out) {
    if (!v.is_array()) throw AssetFieldError(path, "must be an array of upgrade rows");
    std::vector<Upgrade> rows;
    std::set<UpgradeType> seen;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string rowPath = path + "[" + std::to_string(i) + "]";
        JsonObjectReader r(v[i], rowPath);
        Upgrade row;
        const json* type = r.Member("upgradeType");
        if (!type) throw AssetFieldError(rowPath + ".upgradeType", "is required");
        row.upgradeType = ReadUpgradeType(*type, rowPath + ".upgradeType");
        if (!seen.insert(row.upgradeType).second)
            throw AssetFieldError(rowPath + ".upgradeType", "must not repeat the kind of an earlier row");
        row.name = std::string(UpgradeTypeName(row.upgradeType));
        r.String("name", row.name, false);
        r.Int("valuePerLevel", row.valuePerLevel, 0);
        r.UInt32("upgradeSteps", row.upgradeSteps);
        r.UInt32("stepMultiplier", row.stepMultiplier);
        r.UInt32("baseCost", row.baseCost);
        r.UInt32("costPerLevel", row.costPerLevel);
        r.Finish();
        rows.push_back(std::move(row));
    }
    out = std::move(rows);
}

void ReadGame(JsonObjectReader r, GameSettings& g) {
    constexpr float kBig = FLT_MAX;
    r.Bool("debugLevelMode", g.debugLevelMode);
    r.Float("sensitivity", g.sensitivity, 0.0f, kBig);
    r.Float("fadeTransitionDuration", g.fadeTransitionDuration, 0.0f, 60.0f);
    r.Float("invincibleSpeedMultiplier", g.invincibleSpeedMultiplier, 0.0f, kBig);
    r.Float("baseDamages", g.baseDamages, 0.0f, kBig);
    r.Float("baseLife", g.baseLife, 0.0f, kBig);
    r.Float("touchesNeededToHit", g.touchesNeededToHit, 0.0f, kBig);
    r.Int("baseGemValue", g.baseGemValue, 0);
    r.Float("loseItBtnDelay", g.loseItBtnDelay, 0.0f, 60.0f);
    if (const json* v = r.Member("upgrades")) ReadUpgrades(*v, r.PathOf("upgrades"), g.upgrades);
    r.Int("firstBuyPrice", g.firstBuyPrice, 0);
    r.Int("classicBuyPrice", g.classicBuyPrice, 0);
    r.Float("baseSpeed", g.baseSpeed, 0.0f, kBig);
    r.Float("speedPerSize", g.speedPerSize, 0.0f, kBig);
    r.Float("scaleToActivateShock", g.scaleToActivateShock, 0.0f, kBig);
    r.Float("healthToScaleRatio", g.healthToScaleRatio, FLT_MIN, kBig);
    r.Float("wallHitHealthLostRatio", g.wallHitHealthLostRatio, 0.0f, kBig);
    r.Float("baseUnitValue", g.baseUnitValue, 0.0f, kBig);
    r.Float("bossDamages", g.bossDamages, 0.0f, kBig);
    r.Float("enemiesDetectionRange", g.enemiesDetectionRange, 0.0f, kBig);
    if (const json* v = r.Member("fogColor")) {
        const std::string path = r.PathOf("fogColor");
        if (!v->is_array() || v->size() != 2)
            throw AssetFieldError(path, "must be an array of 2 colours (water colouring on, off)");
        std::vector<engine::Color> colours(2);
        for (size_t i = 0; i < 2; ++i) JsonObjectReader::ReadColor((*v)[i], path + "[" + std::to_string(i) + "]", colours[i]);
        g.fogColor = std::move(colours);
    }
    r.Float("normalBaseSpeed", g.normalBaseSpeed, 0.0f, kBig);
    r.Float("normalSpeedPerSize", g.normalSpeedPerSize, 0.0f, kBig);
    r.Float("normalBaseUnitValue", g.normalBaseUnitValue, 0.0f, kBig);
    r.Float("normalPlayerDamages", g.normalPlayerDamages, 0.0f, kBig);
    r.Float("normalBossDamages", g.normalBossDamages, 0.0f, kBig);
    r.Float("captureBaseSpeed", g.captureBaseSpeed, 0.0f, kBig);
    r.Float("captureSpeedPerSize", g.captureSpeedPerSize, 0.0f, kBig);
    r.Float("captureBaseUnitValue", g.captureBaseUnitValue, 0.0f, kBig);
    r.Float("capturePlayerDamages", g.capturePlayerDamages, 0.0f, kBig);
    r.Float("captureBossDamages", g.captureBossDamages, 0.0f, kBig);
    r.Int("colorPaletteIndex", g.colorPaletteIndex, 0);
    r.Int("waterColorationActive", g.waterColorationActive, 0, 1);
    r.Int("emojiModeActive", g.emojiModeActive, 0, 1);
    r.Int("speedAccelerationActive", g.speedAccelerationActive, 0, 1);
    r.Int("cameraSmoothActive", g.cameraSmoothActive, 0, 1);
    r.Int("modelSwapActive", g.modelSwapActive, 0, 1);
    r.Finish();
}

}  // namespace

bool ParseGameConfig(std::string_view text, std::string_view fileName, GameConfig& config, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = std::string(fileName) + ": " + why;
        return false;
    };
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    GameConfig loaded;
    try {
        JsonObjectReader r(root, "");
        if (const json* v = r.Member("application")) ReadApplication(JsonObjectReader(*v, "application"), loaded.application);
        if (const json* v = r.Member("ads")) ReadAds(JsonObjectReader(*v, "ads"), loaded.ads);
        if (const json* v = r.Member("game")) ReadGame(JsonObjectReader(*v, "game"), loaded.game);
        r.Finish();
    } catch (const AssetFieldError& e) {
        return fail(e.what());
    }
    loaded.Validate();
    config = loaded;
    return true;
}

bool LoadGameConfig(const std::filesystem::path& file, GameConfig& config, std::string* error) {
    std::string readError;
    const auto text = engine::ReadWholeFile(file, &readError);
    if (!text) {
        if (error) *error = readError;
        return false;
    }
    return ParseGameConfig(*text, file.string(), config, error);
}

}  // namespace Tolvane
