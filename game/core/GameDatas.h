// The player's persistent state: the saved record (the file "product.sav" in the data directory) and the
// settings record (keys of the settings store). Every change goes through a setter or an operation that
// marks it dirty; SaveDatas writes only when dirty. ApplicationManager owns it and hands it out as `datas`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/GameConfig.h"
#include "game/core/PlayerPrefDatas.h"
#include "game/core/SavedDatas.h"
#include "game/core/UnlockableContent.h"

namespace Tolvane {

struct GameAssets;

class GameDatas {
public:
    // Raised at the end of LoadDatas, inside the call.
    static inline engine::Event<> onLoadComplete;
    // An item became unlocked (not raised for one already owned).
    static inline engine::Event<UnlockableContentType, int> onContentUnlocked;

    bool dirty() const { return m_dirty; }
    void setDirty(bool value) { m_dirty = value; }

#define TOLVANE_SAVED_PROPERTY(Type, name, Setter)              \
    Type name() const { return m_savedDatas.name; }             \
    void Setter(Type value) {                                   \
        m_savedDatas.name = value;                              \
        m_dirty = true;                                         \
    }
    TOLVANE_SAVED_PROPERTY(uint32_t, lastApplicationLaunchTime, setLastApplicationLaunchTime)
    TOLVANE_SAVED_PROPERTY(uint32_t, consecutiveDaysLaunches, setConsecutiveDaysLaunches)
    TOLVANE_SAVED_PROPERTY(uint32_t, lastApplicationQuitTime, setLastApplicationQuitTime)
    TOLVANE_SAVED_PROPERTY(uint32_t, firstApplicationLaunchTime, setFirstApplicationLaunchTime)
    TOLVANE_SAVED_PROPERTY(uint32_t, sessionCount, setSessionCount)
    TOLVANE_SAVED_PROPERTY(uint64_t, softCurrency, setSoftCurrency)
    TOLVANE_SAVED_PROPERTY(uint64_t, hardCurrency, setHardCurrency)
    TOLVANE_SAVED_PROPERTY(uint64_t, xp, setXp)
    TOLVANE_SAVED_PROPERTY(int, level, setLevel)
    TOLVANE_SAVED_PROPERTY(int, levelProgression, setLevelProgression)
    TOLVANE_SAVED_PROPERTY(bool, haveCompleteTutorial, setHaveCompleteTutorial)
    TOLVANE_SAVED_PROPERTY(uint32_t, lifetimeCollect, setLifetimeCollect)
    TOLVANE_SAVED_PROPERTY(int, ratePromptShown, setRatePromptShown)
    TOLVANE_SAVED_PROPERTY(int, selectedDance, setSelectedDance)
    TOLVANE_SAVED_PROPERTY(int, selectedFinisher, setSelectedFinisher)
    TOLVANE_SAVED_PROPERTY(int, selectedAccesory, setSelectedAccesory)
    TOLVANE_SAVED_PROPERTY(float, highScore, setHighScore)
#undef TOLVANE_SAVED_PROPERTY

    const std::vector<int>& unlockedDances() const { return m_savedDatas.unlockedDances; }
    void setUnlockedDances(std::vector<int> value);
    const std::vector<int>& unlockedFinishers() const { return m_savedDatas.unlockedFinishers; }
    void setUnlockedFinishers(std::vector<int> value);
    const std::vector<int>& unlockedAccessories() const { return m_savedDatas.unlockedAccessories; }
    void setUnlockedAccessories(std::vector<int> value);

    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void setEnableOENotifications(bool value);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void setIsVibrationActive(bool value);
    // These three also drive the audio mixer (GameAssets::audioMixer): "Master" 0 / -80 dB, and
    // "Music" / "Sfx" at volume × 80 − 80 dB.
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    void setIsSoundActive(bool value);
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    void setMusicVolume(float value);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void setSfxVolume(float value);

    int GetUpgradeLevel(UpgradeType kind) const;
    // With `isAds` the advert paid; otherwise the price is taken in coins, or false when they are short.
    bool IncreaseUpgradeLevel(UpgradeType kind, bool isAds);

    const std::vector<UnlockableContent>& GetUnlockableContentArray(UnlockableContentType type) const;
    const std::vector<int>& GetUnlockableContentSaveArray(UnlockableContentType type) const;
    bool IsContentUnlocked(UnlockableContentType type, int index) const;
    // Catalogue indices of that claim type, ascending; unless `full`, only those still locked.
    std::vector<int> GetUnlockableContentIndexes(UnlockableContentType type, ClaimType claimType, bool full) const;
    bool UnlockContent(UnlockableContentType type, int index);
    // Unlocks a random locked Shop item and returns its index; -1 (nothing changes) when none is left.
    int UnlockRandomUnlockableContent(UnlockableContentType type);
    void SetCurrentUnlockableContent(UnlockableContentType type, int index);

    // Settings first (the platform's store), then the file record, then onLoadComplete.
    void LoadDatas();
    // Re-applies the sound settings to the mixer, then clears dirty.
    void LoadSettings();
    // When dirty: writes the file and the settings keys. A failed write keeps the previous file and leaves
    // dirty set, so the next save tries again.
    void SaveDatas();

    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }
    // "<data directory>/product.sav" of the current runtime's platform.
    static std::filesystem::path SaveFilePath();

private:
    void LoadSavedDatas();
    bool WriteSaveFile(const SavedDatas& record);
    std::vector<int>& SaveArray(UnlockableContentType type);
    const GameAssets* Assets() const;

    SavedDatas m_savedDatas = SavedDatas{};
    PlayerPrefDatas m_playerPrefDatas;
    bool m_dirty = false;
};

}  // namespace Tolvane
