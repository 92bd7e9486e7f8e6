// GameDatas: setters that mark the state dirty, the shop and upgrade operations, and reading and writing
// both records. The save file is replaced atomically, and a damaged one is moved aside, never deleted.
#include "game/core/GameDatas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/SaveFileFormat.h"

namespace Tolvane {

namespace {
// Without assets or a mixer this does nothing, so the sound setters can run before
// ApplicationManager exists: the value is stored, and LoadSettings can send it to the mixer later.
void SetMixer(const GameAssets* assets, const char* parameter, float decibels) {
    if (assets && assets->audioMixer) assets->audioMixer->SetFloat(parameter, decibels);
}
// Linear: 0 gives -80 dB, 0.5 gives -40 dB and 1 gives 0 dB. Nothing is clamped here, so callers
// of the volume setters keep to 0..1, as PlayerPrefDatas::Load does for stored values.
float VolumeToDecibels(float volume) { return volume * 80.0f - 80.0f; }
}  // namespace

// Null until ApplicationManager is initialized, so every use of the result has to allow for that.
const GameAssets* GameDatas::Assets() const {
    return ApplicationManager::isInitialized() ? &ApplicationManager::assets() : nullptr;
}

void GameDatas::setUnlockedDances(std::vector<int> value) {
    m_savedDatas.unlockedDances = std::move(value);
    m_dirty = true;
}
void GameDatas::setUnlockedFinishers(std::vector<int> value) {
    m_savedDatas.unlockedFinishers = std::move(value);
    m_dirty = true;
}
void GameDatas::setUnlockedAccessories(std::vector<int> value) {
    m_savedDatas.unlockedAccessories = std::move(value);
    m_dirty = true;
}
void GameDatas::setEnableOENotifications(bool value) {
    m_playerPrefDatas.enableOENotifications = value;
    m_dirty = true;
}
void GameDatas::setIsVibrationActive(bool value) {
    m_playerPrefDatas.vibrationActive = value;
    m_dirty = true;
}
void GameDatas::setIsSoundActive(bool value) {
    m_playerPrefDatas.soundActive = value;
    m_dirty = true;
    // Only "Master" is switched, so the "Music" and "Sfx" levels stay as they were and are heard
    // again when the sound comes back on.
    SetMixer(Assets(), "Master", value ? 0.0f : engine::AudioMixer::kSilenceDecibels);
}
void GameDatas::setMusicVolume(float value) {
    m_playerPrefDatas.musicVolume = value;
    m_dirty = true;
    SetMixer(Assets(), "Music", VolumeToDecibels(value));
}
void GameDatas::setSfxVolume(float value) {
    m_playerPrefDatas.sfxVolume = value;
    m_dirty = true;
    SetMixer(Assets(), "Sfx", VolumeToDecibels(value));
}

// The level is stored unsigned but handed out as int, so it is capped at kLargestSavedCount before
// the cast. A kind with no row in the record reads as level 0.
int GameDatas::GetUpgradeLevel(UpgradeType kind) const {
    const auto i = static_cast<size_t>(kind);
    if (i >= m_savedDatas.upgradesLevels.size()) return 0;
    return static_cast<int>(std::min(m_savedDatas.upgradesLevels[i], static_cast<uint32_t>(kLargestSavedCount)));
}

// Every refusal comes before the payment, so a false result means that neither the coins nor the
// level changed.
bool GameDatas::IncreaseUpgradeLevel(UpgradeType kind, bool isAds) {
    const auto i = static_cast<size_t>(kind);
    if (i >= m_savedDatas.upgradesLevels.size()) return false;
    // At the largest level nothing is bought: the level could not grow, so neither coins nor an advert are spent on it.
    if (GetUpgradeLevel(kind) >= kLargestSavedCount) return false;
    if (!isAds) {
        if (!ApplicationManager::isInitialized()) return false;
        const uint32_t price = ApplicationManager::config().GetUpgradeTotalCost(kind);
        // Having exactly the price is enough: 100 coins buy an upgrade at 100, while 99 return
        // false.
        if (m_savedDatas.softCurrency < price) return false;
        ApplicationManager::RemoveSoftCurrency(price);
    }
    // Counts up from the capped level rather than the raw element, so a stored value above the cap
    // cannot be carried further up.
    m_savedDatas.upgradesLevels[i] = static_cast<uint32_t>(SaturatingIncrement(GetUpgradeLevel(kind)));
    m_dirty = true;
    return true;
}

const std::vector<UnlockableContent>& GameDatas::GetUnlockableContentArray(UnlockableContentType type) const {
    // Static because a reference into it is returned: without assets the caller gets the catalogue
    // of a default GameAssets, which must outlive this call.
    static const GameAssets kNoAssets;
    const GameAssets* assets = Assets();
    return (assets ? *assets : kNoAssets).Catalogue(type);
}

std::vector<int>& GameDatas::SaveArray(UnlockableContentType type) {
    switch (type) {
        case UnlockableContentType::Finisher: return m_savedDatas.unlockedFinishers;
        case UnlockableContentType::Accessory: return m_savedDatas.unlockedAccessories;
        case UnlockableContentType::Danse: break;
    }
    // Dances are also the fallback for a value outside the enum, so a valid reference comes back
    // in every case. The list is handed out writable without marking the state dirty; the caller
    // does that, as UnlockContent shows.
    return m_savedDatas.unlockedDances;
}

const std::vector<int>& GameDatas::GetUnlockableContentSaveArray(UnlockableContentType type) const {
    // The const_cast only lets both versions share one switch: SaveArray picks a member and
    // changes nothing, and the list goes back out as const.
    return const_cast<GameDatas*>(this)->SaveArray(type);
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int index) const {
    const auto& list = GetUnlockableContentSaveArray(type);
    return std::find(list.begin(), list.end(), index) != list.end();
}

std::vector<int> GameDatas::GetUnlockableContentIndexes(UnlockableContentType type, ClaimType claimType, bool full) const {
    std::vector<int> indexes;
    const auto& catalogue = GetUnlockableContentArray(type);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const int index = static_cast<int>(i);
        // With Shop items at 0, 2 and 3, of which 2 is unlocked, the result is {0, 3}, or {0, 2,
        // 3} when `full` is set.
        if (catalogue[i].claimType == claimType && (full || !IsContentUnlocked(type, index))) indexes.push_back(index);
    }
    return indexes;
}

// The check for an owned item keeps duplicates out of the saved list. The index is not compared
// with the catalogue, so the caller passes a valid catalogue position.
bool GameDatas::UnlockContent(UnlockableContentType type, int index) {
    if (IsContentUnlocked(type, index)) return false;
    SaveArray(type).push_back(index);
    m_dirty = true;
    // Raised last, so a listener that asks IsContentUnlocked already gets true and sees the state
    // as dirty.
    onContentUnlocked.Invoke(type, index);
    return true;
}

int GameDatas::UnlockRandomUnlockableContent(UnlockableContentType type) {
    const std::vector<int> candidates = GetUnlockableContentIndexes(type, ClaimType::Shop, false);
    engine::Debug::Log("GameDatas - UnlockRandomUnlockableContent: " + std::to_string(candidates.size()) + " locked items");
    if (candidates.empty()) return -1;  // callers hide the button then; drawing from nothing would index past the list
    // The draw picks a position in `candidates`, not a catalogue index: with candidates {0, 3},
    // position 1 unlocks item 3.
    const int index = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    UnlockContent(type, index);
    return index;
}

// Records the choice without checking that the item is unlocked; that is up to the caller.
// Choosing the same item again still marks the state dirty.
void GameDatas::SetCurrentUnlockableContent(UnlockableContentType type, int index) {
    switch (type) {
        case UnlockableContentType::Danse: m_savedDatas.selectedDance = index; break;
        case UnlockableContentType::Finisher: m_savedDatas.selectedFinisher = index; break;
        case UnlockableContentType::Accessory: m_savedDatas.selectedAccesory = index; break;
    }
    m_dirty = true;
}

std::filesystem::path GameDatas::SaveFilePath() {
    return engine::Runtime::Current().platform().dataDirectory / SavedDatas::FILENAME;
}

void GameDatas::LoadDatas() {
    engine::PlatformServices& platform = engine::Runtime::Current().platform();
    if (platform.settings) {
        std::string error;
        // A successful load can still carry a message, so the text is looked at in both cases.
        // Neither outcome stops the loading.
        if (!platform.settings->Load(&error))
            engine::Debug::LogWarning("GameDatas - settings not loaded, using the defaults: " + error);
        else if (!error.empty())
            engine::Debug::LogWarning("GameDatas - settings: " + error);
        // Also runs after a failed load: a key the store does not have leaves its field at the
        // default.
        m_playerPrefDatas = PlayerPrefDatas::Load(*platform.settings);
    }
    // A cloud source would hand over its record here; there is none, so the file decides.
    LoadSavedDatas();
    // Both records are in place by now, so listeners can read them. The mixer has not been touched
    // yet; LoadSettings does that.
    onLoadComplete.Invoke();
}

void GameDatas::LoadSavedDatas() {
    // Everything is built in a local record that starts with the defaults, so a missing or
    // unreadable file simply leaves those in place.
    SavedDatas record;
    const std::filesystem::path path = SaveFilePath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string error;
        std::optional<std::string> text;
        nlohmann::json parsed;
        // Reading and decoding share `error`: if either fails, `text` stays empty and `error`
        // holds the reason for the log below.
        if (auto bytes = engine::ReadWholeFile(path, &error)) text = DecodeSaveFile(*bytes, &error);
        if (text) {
            // The last argument turns exceptions off; broken JSON comes back as a discarded value
            // instead.
            parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_discarded()) error = "the text is not valid JSON";
            else if (!parsed.is_object()) error = "the text is not a JSON object";
        }
        // Both tests are needed: `text` is empty when reading or decoding failed, while a parsing
        // fault leaves `text` set and shows only in `error`.
        if (text && error.empty()) {
            const GameAssets* assets = Assets();
            const CatalogueSizes sizes = assets ? CatalogueSizes{assets->unlockableDances.size(),
                                                                 assets->unlockableFinishers.size(),
                                                                 assets->unlockableAccessories.size()}
                                                : CatalogueSizes{};
            std::vector<std::string> repairs;
            ReadSavedDatasJson(parsed, record, sizes, repairs);
            if (!repairs.empty()) {
                std::string line = "GameDatas - " + path.string() + " held values the game cannot use, repaired:";
                for (const auto& r : repairs) line += " " + r + ";";
                engine::Debug::LogWarning(line);
            }
            // The record is written back at once, repaired or not. The result is not used:
            // WriteSaveFile logs a failure itself, and the game goes on with the record in memory.
            WriteSaveFile(record);
        } else {
            std::string moveError;
            // Moving the damaged file away frees its path, so the next save does not overwrite
            // what might still be recovered from it.
            if (engine::MoveAside(path, &moveError))
                engine::Debug::LogWarning("GameDatas - " + path.string() + " is unreadable (" + error + "); moved aside as " +
                                          engine::CorruptPathFor(path).string() + ", going on with the defaults");
            else
                engine::Debug::LogError("GameDatas - " + path.string() + " is unreadable (" + error +
                                        ") and could not be moved aside (" + moveError + "); going on with the defaults");
        }
    }
    // Reached by a loaded, a missing and an unreadable file alike. It has to come before the next
    // line, which moves the record out.
    UpdateSaveDatas(record);
    m_savedDatas = std::move(record);
}

// Sends the loaded values through their own setters just for the effect on the mixer, so LoadDatas
// has to run first.
void GameDatas::LoadSettings() {
    setIsSoundActive(m_playerPrefDatas.soundActive);
    setMusicVolume(m_playerPrefDatas.musicVolume);
    setSfxVolume(m_playerPrefDatas.sfxVolume);
    // The setters above marked the state dirty although nothing differs from the store. This also
    // clears the mark of an earlier change, so call it before the player can change anything.
    m_dirty = false;
}

bool GameDatas::WriteSaveFile(const SavedDatas& record) {
    const std::filesystem::path path = SaveFilePath();
    std::string error;
    const auto bytes = EncodeSaveFile(SavedDatasToJson(record).dump(), &error);
    // An encoding failure skips the write, and both kinds of failure end in the same log line with
    // their reason in `error`.
    if (bytes && engine::WriteFileAtomically(path, *bytes, &error)) return true;
    engine::Debug::LogError("GameDatas - could not write " + path.string() + " (" + error +
                            "); the previous file is kept and the next save tries again");
    return false;
}

void GameDatas::SaveDatas() {
    if (!m_dirty) return;
    // A failure here does not stop the settings from being saved below.
    bool written = WriteSaveFile(m_savedDatas);
    engine::PlatformServices& platform = engine::Runtime::Current().platform();
    if (platform.settings) {
        m_playerPrefDatas.Write(*platform.settings);
        std::string error;
        if (!platform.settings->Save(&error)) {
            engine::Debug::LogError("GameDatas - could not save the settings (" + error + "); the next save tries again");
            written = false;
        }
    }
    // One flag covers both records: if the file was written but the settings failed, the next save
    // writes both again.
    m_dirty = !written;
}

}  // namespace Tolvane
