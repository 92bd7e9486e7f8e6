// The kill test: a forked copy of the game writes distinct complete states through GameDatas::SaveDatas (the
// save file, then the settings) as fast as it can and is killed with SIGKILL after a random delay; after each
// kill the real loader must find one of the written states, whole, in both files, never a damaged, empty or
// older one. TOLVANE_KILL_ROUNDS sets the number of kills (300 by default) and TOLVANE_KILL_SEED the delays.
// Then the game is killed on the win popup, backgrounded first or not, at moments spread over the popup's
// whole life: the next start has the level won with its coins, or the level not yet won, never the one
// without the other and never the coins twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScratchDir.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/ui/results/ResultPopupFixture.h"
#include "game/ui/results/WinPopup.h"

namespace {

using platform_test::ScratchDir;

// State k, every saved member and setting derived from it, so that a mix of two states or a member lost
// would show. sessionCount carries k itself.
Tolvane::SavedDatas SavedState(uint32_t k) {
    Tolvane::SavedDatas r;
    r.lastApplicationLaunchTime = 1709632800 + k;
    r.consecutiveDaysLaunches = k % 7;
    r.lastApplicationQuitTime = 1709632800 + 2 * k;
    r.firstApplicationLaunchTime = 1700000000;
    r.sessionCount = k;
    r.softCurrency = uint64_t{k} * 1000003u;
    r.hardCurrency = k % 13;
    r.upgradesLevels = {k, k};
    r.level = static_cast<int>(k);
    r.levelProgression = static_cast<int>(k % 20);
    r.selectedDance = static_cast<int>(k % 3);
    r.unlockedDances = {static_cast<int>(k % 5) + 1, 0};
    r.unlockedFinishers = {0};
    r.highScore = static_cast<float>(k % 1000) + 0.5f;
    return r;
}
struct SettingsState {
    bool sound;
    float music;
    float sfx;
    friend bool operator==(const SettingsState&, const SettingsState&) = default;
};
SettingsState SettingsFor(uint32_t k) {
    return {k % 2 == 0, static_cast<float>(k % 101) / 100.0f, static_cast<float>((k * 7) % 101) / 100.0f};
}

// A runtime on the local platform fakes in `folder`, with the game's data layer loaded as at start-up.
struct Session {
    std::unique_ptr<engine::PlatformServices> platform;
    std::unique_ptr<engine::Runtime> runtime;
    Tolvane::GameDatas datas;

    explicit Session(const std::filesystem::path& folder) {
        engine::PlatformOptions options;
        options.dataDirectory = folder;
        options.contentDirectory = folder / "content";
        options.report = [](const std::string&) {};
        platform = engine::MakeFakePlatform(options);
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetPlatform(platform.get());
        datas.LoadDatas();
    }
    void Write(uint32_t k) {
        const Tolvane::SavedDatas s = SavedState(k);
        datas.setLastApplicationLaunchTime(s.lastApplicationLaunchTime);
        datas.setConsecutiveDaysLaunches(s.consecutiveDaysLaunches);
        datas.setLastApplicationQuitTime(s.lastApplicationQuitTime);
        datas.setFirstApplicationLaunchTime(s.firstApplicationLaunchTime);
        datas.setSessionCount(s.sessionCount);
        datas.setSoftCurrency(s.softCurrency);
        datas.setHardCurrency(s.hardCurrency);
        // Upgrade levels only grow, one step per state, so state k holds level k in both kinds.
        datas.IncreaseUpgradeLevel(Tolvane::UpgradeType::END_PUNCH, true);
        datas.IncreaseUpgradeLevel(Tolvane::UpgradeType::EARNINGS_MULTIPLIER, true);
        datas.setLevel(s.level);
        datas.setLevelProgression(s.levelProgression);
        datas.setSelectedDance(s.selectedDance);
        datas.setUnlockedDances(s.unlockedDances);
        datas.setHighScore(s.highScore);
        const SettingsState settings = SettingsFor(k);
        datas.setIsSoundActive(settings.sound);
        datas.setMusicVolume(settings.music);
        datas.setSfxVolume(settings.sfx);
        datas.SaveDatas();
    }
};

uint64_t EnvironmentNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The forked writer: continues from the state it loads and writes the next ones until it is killed.
[[noreturn]] void WriteStatesUntilKilled(const std::filesystem::path& folder) {
    try {
        engine::LogSink quiet([](engine::LogLevel, std::string_view) {});
        Session session(folder);
        for (uint32_t k = session.datas.sessionCount() + 1;; ++k) session.Write(k);
    } catch (...) {
    }
    ::_exit(3);
}

TEST(KillDuringSave, EveryKillLeavesOneWholeWrittenState) {
    ScratchDir dir;
    engine::LogSink quiet([](engine::LogLevel, std::string_view) {});
    const uint64_t rounds = EnvironmentNumber("TOLVANE_KILL_ROUNDS", 300);
    const uint64_t seed = EnvironmentNumber("TOLVANE_KILL_SEED", std::random_device{}());
    std::mt19937_64 random(seed);
    // Up to 50 ms: from before the writer's first write to across several writes of both files (each write
    // flushes a file and its folder to disk, a few milliseconds apiece).
    std::uniform_int_distribution<int> delayMicroseconds(0, 50000);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("TOLVANE_KILL_SEED=" + std::to_string(seed));

    { Session(dir.Path()).Write(1); }
    uint32_t previous = 1;
    uint32_t previousSettings = 1;
    uint64_t advanced = 0;
    for (uint64_t round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteStatesUntilKilled(dir.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        Session next(dir.Path());
        const uint32_t k = next.datas.sessionCount();
        SCOPED_TRACE("round " + std::to_string(round) + ", state " + std::to_string(k));
        ASSERT_FALSE(std::filesystem::exists(dir / "product.sav.corrupt")) << "the save file was damaged";
        ASSERT_FALSE(std::filesystem::exists(dir / "settings.json.corrupt")) << "the settings were damaged";
        ASSERT_GE(k, previous) << "a state that was completely written was lost";
        Tolvane::SavedDatas expected = SavedState(k);
        ASSERT_EQ(next.datas.savedDatas(), expected);
        // The settings are written after the save file, so each kill between the two leaves them behind it:
        // they hold a written state no older than the last one loaded, and not newer than the save file's.
        const SettingsState settings{next.datas.isSoundActive(), next.datas.musicVolume(), next.datas.sfxVolume()};
        uint32_t j = k;
        while (j > previousSettings && !(settings == SettingsFor(j))) --j;
        ASSERT_TRUE(settings == SettingsFor(j)) << "settings of no state written since the last start";
        previousSettings = j;
        advanced += k > previous ? 1 : 0;
        previous = k;
    }
    std::cout << "[ kills    ] " << rounds << " kills, " << previous << " states written, " << advanced
              << " kills after a whole write\n";
    // Many kills must come after at least one whole write, or the test proves little.
    EXPECT_GT(advanced, rounds / 10) << "states written: " << previous;
    std::vector<std::string> left;
    for (const auto& name : dir.Entries())
        if (name != "product.sav" && name != "settings.json") left.push_back(name);
    // A killed write leaves its temp file; the next write of that file removes it. One per file may remain.
    EXPECT_LE(left.size(), 2u) << "files left beside the data, the first " << (left.empty() ? "" : left[0]);
}

// The game on a won level with its win popup, as the game panel opens it after the arena's LevelWon.
class KillOnTheWinPopup : public results_test::ResultPopupTest {
protected:
    void SetUp() override {
        Start([this](engine::GameObject& uiRoot) { popup = &AddPopup<Tolvane::UI::WinPopup>(uiRoot, "WinPopup"); });
    }
    // The child: wins, goes through the popup (collecting plainly or ×3 by advert) and on to the next
    // level; at `killFrame` it is backgrounded (when `background`) and killed.
    [[noreturn]] void WinAndCollectUntilKilled(int killFrame, bool background, bool x3) {
        SetLevelResult(kGems, kMultiplier);
        for (int frame = 0;; ++frame) {
            if (frame == killFrame) {
                if (background) runtime->SetApplicationPaused(true);
                ::raise(SIGKILL);
            }
            if (frame == 1) {
                Tolvane::GameManager::instance()->LevelWon();
                ui().OpenPopup<Tolvane::UI::WinPopup>();
                popup->OnMoneyEarnAppearAE();
                popup->OnMultiplicatorAppearAE();
            }
            if (frame == kCollectFrame) x3 ? popup->OnCollectX3() : popup->OnCloseButtonPressed();
            if (frame == kCollectFrame + 1 && x3 && adverts().HasPending()) adverts().FinishPending(true);
            StepFrames(1);
        }
    }

    static constexpr int kGems = 250;
    static constexpr float kMultiplier = 2.0f;
    static constexpr uint64_t kTotal = 500;
    static constexpr int kCollectFrame = 200;   // the buttons take clicks from about 2.85 s
    static constexpr int kLastFrame = 360;      // collected, faded, the next level loaded
    Tolvane::UI::WinPopup* popup = nullptr;
};

TEST_F(KillOnTheWinPopup, TheNextStartHasTheWinWithItsCoinsOrNeitherNeverOneWithoutTheOther) {
    // What the launch left on disk, put back before every round.
    const bool existed = std::filesystem::exists(SavePath());
    const std::string before = existed ? platform_test::ReadText(SavePath()) : "";
    std::vector<std::string> seen;
    for (const bool x3 : {false, true})
        for (const bool background : {true, false})
            for (int killFrame = 0; killFrame <= kLastFrame; killFrame += 12) {
                SCOPED_TRACE(std::string(x3 ? "x3" : "plain") + (background ? ", backgrounded" : "") + ", killed at frame " +
                             std::to_string(killFrame));
                if (existed) platform_test::WriteText(SavePath(), before);
                else std::filesystem::remove(SavePath());
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) WinAndCollectUntilKilled(killFrame, background, x3);
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game did not run to its kill";

                const nlohmann::json saved = std::filesystem::exists(SavePath()) ? SavedJson() : nlohmann::json::object();
                const int level = saved.value("level", 0);
                const uint64_t coins = saved.value("softCurrency", uint64_t{0});
                if (level == 0) {
                    EXPECT_EQ(coins, 0u) << "coins without the won level";
                } else {
                    EXPECT_EQ(level, 1);
                    // The plain total is saved with the level; the ×3 adds twice as much again, once.
                    if (x3) EXPECT_TRUE(coins == kTotal || coins == 3 * kTotal) << coins;
                    else EXPECT_EQ(coins, kTotal) << "the won level without its coins, or paid twice";
                }
                seen.push_back(std::to_string(level) + ":" + std::to_string(coins));
            }
    // The kills fell before the win, on the popup and after the ×3: each outcome was met.
    for (const char* outcome : {"0:0", "1:500", "1:1500"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), outcome), seen.end()) << outcome;
}

}  // namespace
