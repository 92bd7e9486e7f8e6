// The level choice and the stored generated level.
#include "game/levels/LevelSelector.h"

#include <stdexcept>

#include "game/levels/LevelGenerator.h"

namespace Tolvane {

namespace {
// Picks the level to play in two steps: ResolveLevelSlot decides only where it comes from, and
// ChooseLevel then copies the catalogue entry or turns to the stored generated level. CopyOf keeps
// the catalogue's entry apart from what the caller writes into its level, and throws when the
// entry is null. A generated level stays stored until ClearRandomLevel.
std::shared_ptr<LevelInfo> CopyOf(const LevelInfoRef& level, const char* what) {
    if (!level) throw std::out_of_range(std::string("LevelSelector - the catalogue has no ") + what);
    return std::make_shared<LevelInfo>(*level);
}
}  // namespace

bool IsBonusSlot(int32_t levelIndex) { return levelIndex != 0 && levelIndex % 4 == 3; }

LevelSlot ResolveLevelSlot(const LevelCatalogue& catalogue, int32_t levelIndex, int32_t levelProgression,
                           bool debugLevelMode, bool force, bool boss) {
    // The index goes through unchecked; at() in ChooseLevel refuses one out of range.
    if (force) return {boss ? LevelOrigin::BossLevelInfos : LevelOrigin::LevelInfos, levelIndex, false};
    if (IsBonusSlot(levelIndex)) {
        const auto bonusCount = static_cast<int32_t>(catalogue.bossLevelInfos.size());
        // Slots 3, 7 and 11 map to bonus entries 0, 1 and 2; with only two entries, slot 11 gets a
        // generated bonus level.
        const int32_t entry = levelIndex / 4;
        if (entry < bonusCount) return {LevelOrigin::BossLevelInfos, entry % bonusCount, false};
        return {LevelOrigin::Generated, -1, true};
    }
    // Tested after the bonus slots, so those keep their bonus levels in debug mode.
    if (debugLevelMode) return {LevelOrigin::DebugLevel, -1, false};
    // The hand-made entry follows levelProgression, not levelIndex, so a bonus slot in between
    // skips none of them.
    if (levelProgression < static_cast<int32_t>(catalogue.levelInfos.size())) {
        return {LevelOrigin::LevelInfos, levelProgression, false};
    }
    return {LevelOrigin::Generated, -1, false};
}

std::shared_ptr<LevelInfo> LevelSelector::ChooseLevel(const LevelCatalogue& catalogue, int32_t levelIndex,
                                                      int32_t levelProgression, bool debugLevelMode, bool force,
                                                      bool boss) {
    const LevelSlot slot = ResolveLevelSlot(catalogue, levelIndex, levelProgression, debugLevelMode, force, boss);
    // at() with a size_t turns a negative index into an out-of-range error as well.
    switch (slot.origin) {
        case LevelOrigin::LevelInfos:
            return CopyOf(catalogue.levelInfos.at(static_cast<size_t>(slot.index)), "such level");
        case LevelOrigin::BossLevelInfos:
            return CopyOf(catalogue.bossLevelInfos.at(static_cast<size_t>(slot.index)), "such bonus level");
        case LevelOrigin::DebugLevel:
            return CopyOf(catalogue.debugLevelInfos, "debug level");
        case LevelOrigin::Generated:
            break;
    }
    return GenerateRandomLevel(catalogue, slot.bonus, levelIndex);
}

std::shared_ptr<LevelInfo> LevelSelector::GenerateRandomLevel(const LevelCatalogue& catalogue, bool isBonus,
                                                              int levelIndex) {
    // The stored and the returned level are one object, so what a caller writes into it is still
    // there on a replay.
    if (!m_randomLevelInfo) m_randomLevelInfo = BuildRandomLevel(catalogue, isBonus, nullptr, levelIndex);
    return m_randomLevelInfo;
}

}  // namespace Tolvane
