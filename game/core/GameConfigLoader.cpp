// The GameConfig asset's file format: three objects named like the config's members, each member named like
// its field; absent members keep the constructor default. Enumerations are written by enumerator name.
// Read field by field: one mistyped key or bad value costs that field alone, never the rest of the file.
#include "game/core/GameConfigLoader.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <optional>
#include <set>

#include "engine/platform/AtomicFile.h"
#include "game/core/JsonFieldReader.h"

namespace Tolvane {

namespace {

using nlohmann::json;

// Builds a GameConfig from JSON text and replaces the caller's only when that text is an object.
// LoadGameConfig supplies the text; ParseGameConfig starts from a default config and gives each
// section to its own reader, which writes into the fields and notes faults in one shared list.
// Validate then adds missing upgrade rows, the result is copied out, and the faults are passed on
// with the file name in front. A bad field therefore does not make the load fail.
void ReadApplication(JsonObjectReader r, ApplicationConfig& a) {
    r.String("version", a.version, false);
    // The lower bound keeps the physics step, 1 / targetFrameRate seconds, finite: 60 gives about
    // 0.0167, and 0 would divide by zero.
    r.Int("targetFrameRate", a.targetFrameRate, 1, 1000);
    r.Int("splashScreenDuration", a.splashScreenDuration, 0);
    r.Bool("enableRemoteSettings", a.enableRemoteSettings);
    r.Bool("enableAds", a.enableAds);
    r.Bool("enableOfflineEarning", a.enableOfflineEarning);
    r.Finish();
}

void ReadAds(JsonObjectReader r, AdsSettings& a) {
    r.Int("lifetimeCollectBeforeInterstitial", a.lifetimeCollectBeforeInterstitial, 0);
    // Both delays are in seconds, so 86400 allows at most one day.
    r.Float("delayBetweenInterstitials", a.delayBetweenInterstitials, 0.0f, 86400.0f);
    r.Float("delayFirstInterstitial", a.delayFirstInterstitial, 0.0f, 86400.0f);
    if (const json* v = r.Member("banner")) {
        // A value that is not a string becomes empty text and is refused like an unknown name,
        // leaving the banner as it was.
        const std::string value = v->is_string() ? v->get<std::string>() : "";
        if (value == "None") a.banner = Banner::None;
        else if (value == "Bottom") a.banner = Banner::Bottom;
        else if (value == "Top") a.banner = Banner::Top;
        else r.Refuse(r.PathOf("banner"), "must be one of \"None\", \"Bottom\", \"Top\"");
    }
    r.Bool("useSmartBanner", a.useSmartBanner);
    r.Finish();
}

// The match is exact, so "end_punch" gives nullopt. Names come from UpgradeTypeName, but the
// refusal text in ReadUpgrades spells them out and must be kept in step with the enumeration.
std::optional<UpgradeType> ReadUpgradeType(const json& v) {
    const std::string value = v.is_string() ? v.get<std::string>() : "";
    for (int i = 0; i < kUpgradeTypeCount; ++i)
        if (value == UpgradeTypeName(static_cast<UpgradeType>(i))) return static_cast<UpgradeType>(i);
    return std::nullopt;
}

// A row without a usable kind is left out (Validate appends a default row for a kind left without one); a
// row that repeats a kind is left out too, since every lookup reads the first row of its kind.
void ReadUpgrades(JsonObjectReader& game, const json& v, std::vector<Upgrade>& out, FieldProblems* problems) {
    const std::string path = game.PathOf("upgrades");
    if (!v.is_array()) return game.Refuse(path, "must be an array of upgrade rows");
    constexpr std::string_view kRowIgnored = "the row is ignored";
    // Rows gather here and replace `out` at the end, so a value that is not an array leaves the
    // old rows. An empty array clears them, and Validate then adds both defaults.
    std::vector<Upgrade> rows;
    std::set<UpgradeType> seen;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string rowPath = path + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) {
            game.Refuse(rowPath, "must be an object", kRowIgnored);
            continue;
        }
        JsonObjectReader r(v[i], rowPath, problems);
        const json* type = r.Member("upgradeType");
        const std::optional<UpgradeType> kind = type ? ReadUpgradeType(*type) : std::nullopt;
        if (!type) {
            r.Refuse(rowPath + ".upgradeType", "is required", kRowIgnored);
            continue;
        }
        if (!kind) {
            r.Refuse(rowPath + ".upgradeType", "must be one of \"END_PUNCH\", \"EARNINGS_MULTIPLIER\"", kRowIgnored);
            continue;
        }
        // Validate returns early once there are two rows, so two END_PUNCH rows would keep it from
        // adding EARNINGS_MULTIPLIER. The kind counts as seen before the row's other fields are
        // read, so an earlier row with a bad price still wins over a later one.
        if (!seen.insert(*kind).second) {
            r.Refuse(rowPath + ".upgradeType", "repeats the kind of an earlier row",
                     "the earlier row is used and this one is ignored");
            continue;
        }
        Upgrade row;
        row.upgradeType = *kind;
        // The kind's own name stands in when the file gives none.
        row.name = std::string(UpgradeTypeName(row.upgradeType));
        r.String("name", row.name, false);
        r.Int("valuePerLevel", row.valuePerLevel, 0);
        // Zero is usable here: GetUpgradeTotalCost then takes a factor of 0 and the price stays at
        // baseCost. With the defaults, level 50 has factor 50 / 25 × 10 = 20 and costs 50 + 50 ×
        // 20 × 100 = 100050.
        r.UInt32("upgradeSteps", row.upgradeSteps);
        r.UInt32("stepMultiplier", row.stepMultiplier);
        r.UInt32("baseCost", row.baseCost);
        r.UInt32("costPerLevel", row.costPerLevel);
        r.Finish();
        rows.push_back(std::move(row));
    }
    out = std::move(rows);
}

// `problems` comes in beside the reader because ReadUpgrades builds a new reader for each row, and
// those must report to the same list.
void ReadGame(JsonObjectReader r, GameSettings& g, FieldProblems* problems) {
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
    if (const json* v = r.Member("upgrades")) ReadUpgrades(r, *v, g.upgrades, problems);
    r.Int("firstBuyPrice", g.firstBuyPrice, 0);
    r.Int("classicBuyPrice", g.classicBuyPrice, 0);
    r.Float("baseSpeed", g.baseSpeed, 0.0f, kBig);
    r.Float("speedPerSize", g.speedPerSize, 0.0f, kBig);
    r.Float("scaleToActivateShock", g.scaleToActivateShock, 0.0f, kBig);
    // FLT_MIN is the smallest positive normal float, so this ratio, unlike its neighbours, cannot
    // be set to zero.
    r.Float("healthToScaleRatio", g.healthToScaleRatio, FLT_MIN, kBig);
    r.Float("wallHitHealthLostRatio", g.wallHitHealthLostRatio, 0.0f, kBig);
    r.Float("baseUnitValue", g.baseUnitValue, 0.0f, kBig);
    r.Float("bossDamages", g.bossDamages, 0.0f, kBig);
    r.Float("enemiesDetectionRange", g.enemiesDetectionRange, 0.0f, kBig);
    if (const json* v = r.Member("fogColor")) {
        const std::string path = r.PathOf("fogColor");
        // Both colours are read into a local list first, so a fault in the second also drops the
        // first and fogColor never holds just one.
        try {
            if (!v->is_array() || v->size() != 2)
                throw AssetFieldError(path, "must be an array of 2 colours (water colouring on, off)");
            std::vector<engine::Color> colours(2);
            for (size_t i = 0; i < 2; ++i)
                JsonObjectReader::ReadColor((*v)[i], path + "[" + std::to_string(i) + "]", colours[i]);
            g.fogColor = std::move(colours);
        } catch (const AssetFieldError& e) {
            r.Refuse(e.field, e.rule, "the fog colours keep their default");
        }
    }
    // CheckCaptureSettings copies these five over baseSpeed, speedPerSize, baseUnitValue,
    // baseDamages and bossDamages, so the file's values for those last only until Inititialize
    // runs.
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
    // These six hold until OnRemoteSettingsUpdate, which overwrites them with the remote value or
    // the switch's own default. A speedAccelerationActive of 0 here becomes 1 if the remote value
    // is absent or not a number.
    r.Int("colorPaletteIndex", g.colorPaletteIndex, 0);
    r.Int("waterColorationActive", g.waterColorationActive, 0, 1);
    r.Int("emojiModeActive", g.emojiModeActive, 0, 1);
    r.Int("speedAccelerationActive", g.speedAccelerationActive, 0, 1);
    r.Int("cameraSmoothActive", g.cameraSmoothActive, 0, 1);
    r.Int("modelSwapActive", g.modelSwapActive, 0, 1);
    r.Finish();
}

}  // namespace

bool ParseGameConfig(std::string_view text, std::string_view fileName, GameConfig& config, FieldProblems* problems) {
    const auto inFile = [&](const std::string& problem) { return std::string(fileName) + ": " + problem; };
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (problems) problems->push_back(inFile(root.is_discarded() ? "not valid JSON" : "must be an object"));
        return false;
    }
    FieldProblems found;
    // Starting from defaults, not from `config`, means a field absent from the file goes back to
    // its default on a reload.
    GameConfig loaded;
    JsonObjectReader r(root, "", &found);
    if (const json* v = r.Member("application"))
        ReadApplication(JsonObjectReader(*v, "application", &found), loaded.application);
    if (const json* v = r.Member("ads")) ReadAds(JsonObjectReader(*v, "ads", &found), loaded.ads);
    if (const json* v = r.Member("game")) ReadGame(JsonObjectReader(*v, "game", &found), loaded.game, &found);
    r.Finish();
    // Needed even when the file has no upgrades, since a new GameConfig starts with no rows.
    loaded.Validate();
    // The copy also takes onInitialized and the initialized flag, here empty and false, so a
    // callback must be set after loading. The target keeps its remote subscription.
    config = loaded;
    // Problems are appended, so entries already in the caller's list stay.
    if (problems)
        for (const std::string& problem : found) problems->push_back(inFile(problem));
    return true;
}

// A file that cannot be read leaves `config` unchanged and adds the reader's own message, without
// the file-name prefix.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& config, FieldProblems* problems) {
    std::string readError;
    const auto text = engine::ReadWholeFile(file, &readError);
    if (!text) {
        if (problems) problems->push_back(readError);
        return false;
    }
    return ParseGameConfig(*text, file.string(), config, problems);
}

}  // namespace Tolvane
