// GameDatas through a running application: the fresh install, reading files written by other writers,
// repairs of unusable values, damaged and unwritable files, the dirty rule, the mixer and the shop.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "game/core/CoreFixture.h"
#include "game/core/PlayerPrefDatas.h"
#include "game/levels/LevelRules.h"

namespace core_test {
namespace {

using Tolvane::ClaimType;
using Tolvane::GameDatas;
using Tolvane::UnlockableContentType;
using Tolvane::UpgradeType;

// Each case writes its files first and then calls LaunchAndStart(), since the save and the
// settings are read during start-up. Stop() ends a run so that a loop can start the next one on
// other files.
class GameDatasTest : public CoreTest {};

// No save file exists, so what is read here comes from the defaults and from what start-up itself
// adds.
TEST_F(GameDatasTest, AFreshInstallStartsFromTheDefaultsAndWritesNothing) {
    LaunchAndStart();
    const GameDatas& d = datas();
    // Dance 0 and finisher 0 are free and owned from the start; accessories have no free item, so
    // that list starts empty.
    EXPECT_EQ(d.unlockedDances(), std::vector<int>{0});
    EXPECT_EQ(d.unlockedFinishers(), std::vector<int>{0});
    EXPECT_TRUE(d.unlockedAccessories().empty());
    EXPECT_EQ(d.level(), 0);
    EXPECT_EQ(d.softCurrency(), 0u);
    EXPECT_TRUE(d.isSoundActive());
    EXPECT_EQ(d.musicVolume(), 1.0f);
    EXPECT_EQ(d.sfxVolume(), 1.0f);
    // The default is 0 and the launch itself is counted, which gives 1.
    EXPECT_EQ(d.sessionCount(), 1u);
    EXPECT_EQ(d.firstApplicationLaunchTime(), kMarch5);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing is written until the first save";
}

// Follows one foreign file through loading and rewriting. No save is asked for here: the repairs
// made during start-up are enough for the file to be written again.
TEST_F(GameDatasTest, AFileWrittenByAnotherWriterLoadsAndIsRewrittenComplete) {
    // No highScore, one upgrade level, a dance list without the free dance, and a member of another name.
    WriteText(SavePath(), SaveFileBytes(R"({"sessionCount":4,"softCurrency":1234,"upgradesLevels":[3],"level":5,)"
                                        R"("unlockedDances":[2],"selectedDance":2,"someOtherMember":true})"));
    LaunchAndStart();
    const GameDatas& d = datas();
    // 4 in the file plus this launch.
    EXPECT_EQ(d.sessionCount(), 5u);
    EXPECT_EQ(d.softCurrency(), 1234u);
    EXPECT_EQ(d.level(), 5);
    EXPECT_EQ(d.highScore(), 0.0f);
    // The file holds one level for two upgrade kinds. The 3 belongs to the first kind, and the
    // list is filled up with 0 for the second.
    EXPECT_EQ(d.GetUpgradeLevel(UpgradeType::END_PUNCH), 3);
    EXPECT_EQ(d.GetUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER), 0);
    // The free dance is added at the end, so the order in the file is kept and 0 does not come
    // first.
    EXPECT_EQ(d.unlockedDances(), (std::vector<int>{2, 0}));
    EXPECT_EQ(d.selectedDance(), 2);
    // Read back at once in full: every member, in field order.
    const auto saved = SavedJson();
    EXPECT_EQ(saved["softCurrency"], 1234);
    EXPECT_EQ(saved["upgradesLevels"], nlohmann::json::parse("[3, 0]"));
    // ordered_json keeps members in the order of the text; the plain json type sorts its keys, so
    // it could not show the field order.
    const auto ordered = nlohmann::ordered_json::parse(*Tolvane::DecodeSaveFile(ReadText(SavePath())));
    std::vector<std::string> keys;
    for (const auto& [key, value] : ordered.items()) keys.push_back(key);
    const std::vector<std::string> fieldOrder = {
        "lastApplicationLaunchTime", "consecutiveDaysLaunches", "lastApplicationQuitTime", "firstApplicationLaunchTime",
        "sessionCount", "lifetimeCollect", "ratePromptShown", "softCurrency", "hardCurrency", "upgradesLevels", "xp",
        "level", "levelProgression", "haveCompleteTutorial", "selectedDance", "unlockedDances", "selectedFinisher",
        "unlockedFinishers", "selectedAccesory", "unlockedAccessories", "highScore"};
    // An exact match also proves that someOtherMember is dropped and that members absent from the
    // input, such as highScore, are written.
    EXPECT_EQ(keys, fieldOrder);
}

// Each case puts one bad member between two good ones. Only the bad member may change, and the
// file must not be treated as damaged.
TEST_F(GameDatasTest, UnusableValuesAreRepairedAndEverythingElseKept) {
    struct Case {
        const char* member;
        std::function<void(const GameDatas&)> check;
    };
    // The bad values are of several sorts: out of range, of the wrong type, or lists with bad
    // entries. 1e300 is a valid JSON number but does not fit a float, so it counts as unusable
    // too.
    std::vector<Case> cases = {
        {R"("level":-3)", [](const GameDatas& d) { EXPECT_EQ(d.level(), 0); }},
        {R"("levelProgression":-1)", [](const GameDatas& d) { EXPECT_EQ(d.levelProgression(), 0); }},
        {R"("upgradesLevels":[1,2,3])", [](const GameDatas& d) {
             // There are two upgrade kinds, so the third level is cut off and the first two stay.
             EXPECT_EQ(d.savedDatas().upgradesLevels, (std::vector<uint32_t>{1, 2}));
         }},
        {R"("upgradesLevels":[])", [](const GameDatas& d) {
             EXPECT_EQ(d.savedDatas().upgradesLevels, (std::vector<uint32_t>{0, 0}));
         }},
        {R"("upgradesLevels":[-1,"x"])", [](const GameDatas& d) {
             // Bad entries are replaced where they stand rather than removed, as the position says
             // which upgrade a level belongs to.
             EXPECT_EQ(d.savedDatas().upgradesLevels, (std::vector<uint32_t>{0, 0}));
         }},
        {R"("upgradesLevels":7)", [](const GameDatas& d) {
             EXPECT_EQ(d.savedDatas().upgradesLevels, (std::vector<uint32_t>{0, 0}));
         }},
        {R"("selectedDance":3)", [](const GameDatas& d) { EXPECT_EQ(d.selectedDance(), 0) << "3 dances: 0 to 2"; }},
        {R"("selectedAccesory":-1)", [](const GameDatas& d) { EXPECT_EQ(d.selectedAccesory(), 0); }},
        {R"("unlockedFinishers":[2,2,-1,4,"a",1.5,3])", [](const GameDatas& d) {
             // Unlike the levels, bad entries are removed here. The second 2 is a duplicate, -1
             // and 4 lie outside the finishers 0 to 3, and "a" and 1.5 are not whole numbers. That
             // leaves 2 and 3, and the free finisher 0 is appended.
             EXPECT_EQ(d.unlockedFinishers(), (std::vector<int>{2, 3, 0}));
         }},
        {R"("unlockedAccessories":{"0":1})", [](const GameDatas& d) { EXPECT_TRUE(d.unlockedAccessories().empty()); }},
        {R"("sessionCount":-5)", [](const GameDatas& d) { EXPECT_EQ(d.sessionCount(), 1u) << "default 0, then this launch"; }},
        {R"("hardCurrency":"lots")", [](const GameDatas& d) { EXPECT_EQ(d.hardCurrency(), 0u); }},
        {R"("haveCompleteTutorial":1)", [](const GameDatas& d) { EXPECT_FALSE(d.haveCompleteTutorial()); }},
        {R"("highScore":"12")", [](const GameDatas& d) { EXPECT_EQ(d.highScore(), 0.0f); }},
        {R"("highScore":1e300)", [](const GameDatas& d) { EXPECT_EQ(d.highScore(), 0.0f); }},
    };
    // A usable selection inside the catalogue stays as it is.
    cases.push_back({R"("selectedFinisher":3)", [](const GameDatas& d) { EXPECT_EQ(d.selectedFinisher(), 3); }});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        // True for all cases but the last, which holds the usable value. A new bad case must
        // therefore go before that one.
        const bool repaired = i + 1 < cases.size();
        SCOPED_TRACE(k.member);
        // The good members stand before and after the bad one, so a reader that gave up at the bad
        // member would lose xp.
        WriteText(SavePath(), SaveFileBytes(std::string(R"({"softCurrency":777,)") + k.member + R"(,"xp":9})"));
        LaunchAndStart();
        k.check(datas());
        EXPECT_EQ(datas().softCurrency(), 777u);
        EXPECT_EQ(datas().xp(), 9u);
        // Compared with the flag rather than just expected, so the usable last case also proves
        // that no repair is reported without need.
        EXPECT_EQ(LogContains("repaired"), repaired) << "a repair is reported";
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "product.sav.corrupt")) << "a readable file is kept";
        Stop();
        // Without this, a "repaired" line from an earlier case would satisfy or spoil the check of
        // the next one.
        logs.clear();
    }
}

TEST_F(GameDatasTest, CountsPastWhatTheGameCarriesAreHeldAtTheLargestAndIncrementsStopThere) {
    // One below the largest int, so n + 1 gives 2147483647 and still fits.
    constexpr int kLargest = 2147483646;   // read as an int and shown as n + 1
    struct Case {
        const char* member;
        // The colon in "level:" matters: it keeps a message about levelProgression from passing
        // for one about level.
        const char* named;   // what the warning names
        std::function<int(const GameDatas&)> read;
    };
    const auto punch = [](const GameDatas& d) { return d.GetUpgradeLevel(UpgradeType::END_PUNCH); };
    const auto earnings = [](const GameDatas& d) { return d.GetUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER); };
    // 2147483647 is the first value past the limit, 2147483648 no longer fits an int, and
    // 4294967295 is the largest 32-bit unsigned value. All have to end at the same limit and not
    // wrap to a negative number.
    const Case cases[] = {
        {R"("upgradesLevels":[4294967295,0])", "upgradesLevels[0]", punch},
        {R"("upgradesLevels":[0,2147483648])", "upgradesLevels[1]", earnings},
        {R"("upgradesLevels":[0,2147483647])", "upgradesLevels[1]", earnings},
        {R"("level":2147483647)", "level:", [](const GameDatas& d) { return d.level(); }},
        {R"("levelProgression":2147483647)", "levelProgression:", [](const GameDatas& d) { return d.levelProgression(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.member);
        WriteText(SavePath(), SaveFileBytes(std::string(R"({"softCurrency":777,)") + k.member + "}"));
        LaunchAndStart();
        GameDatas& d = datas();
        EXPECT_EQ(k.read(d), kLargest);
        EXPECT_TRUE(LogContains(k.named) && LogContains("past the largest")) << "the warning names the field";
        EXPECT_EQ(d.softCurrency(), 777u);
        // Another win, another upgrade: the counts stay at the largest.
        Tolvane::RecordWin(d, false, 1u << 31);
        // The last argument stands for an advert, so no coins are needed and the limit is the only
        // thing that can stop the increase.
        d.IncreaseUpgradeLevel(UpgradeType::END_PUNCH, true);
        d.IncreaseUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER, true);
        EXPECT_EQ(k.read(d), kLargest);
        // Checks all four counts in every case, not just the one under test, because the win and
        // the upgrades above also move the others.
        for (const int count : {punch(d), earnings(d), d.level(), d.levelProgression()}) {
            EXPECT_GE(count, 0);
            EXPECT_LE(count, kLargest);
        }
        // The earnings bonus of a held level stays a whole positive 32-bit number, and so does the gem count.
        const int32_t bonus = Tolvane::GemBonus(earnings(d), 5);
        // At a level of 2147483646, a plain product with 5 would be far past 32 bits, so a result
        // that wrapped could come out negative.
        EXPECT_GE(bonus, 0);
        EXPECT_GE(Tolvane::NextGemCount(10, bonus, 16.0f, 0), 0);
        EXPECT_EQ(d.savedDatas().upgradesLevels.size(), 2u);
        Stop();
        logs.clear();
    }
    // The largest buyable level costs coins no more: nothing is taken for a level that cannot be had.
    WriteText(SavePath(), SaveFileBytes(R"({"softCurrency":18446744073709551615,"upgradesLevels":[2147483646,0]})"));
    LaunchAndStart();
    // The balance is the largest possible, so the refusal can only come from the level limit and
    // not from the price.
    EXPECT_FALSE(datas().IncreaseUpgradeLevel(UpgradeType::END_PUNCH, false));
    EXPECT_EQ(datas().softCurrency(), UINT64_MAX);
    EXPECT_EQ(datas().GetUpgradeLevel(UpgradeType::END_PUNCH), kLargest);
}

// Cuts a good file at several lengths. Each stump has to be taken as damaged as a whole: none of
// its 500 coins may come through, and the original bytes stay available beside the save.
TEST_F(GameDatasTest, ADamagedFileIsMovedAsideAndTheNextSaveIsComplete) {
    const std::string good = SaveFileBytes(R"({"softCurrency":500,"level":4})");
    // From an empty file to one that lacks only its last byte. The ul suffixes give the list a
    // single element type, which the loop needs beside the size_t values.
    for (size_t cut : {0ul, 5ul, 22ul, 23ul, good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::string damaged = good.substr(0, cut);
        WriteText(SavePath(), damaged);
        LaunchAndStart();
        EXPECT_EQ(datas().softCurrency(), 0u);
        EXPECT_EQ(datas().level(), 0);
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        // The file moved aside in the previous pass is still there, so a match also shows that a
        // newer damaged file replaces an older one.
        EXPECT_EQ(ReadText(dir.Path() / "product.sav.corrupt"), damaged);
        EXPECT_TRUE(LogContains("moved aside"));
        Tolvane::ApplicationManager::AddSoftCurrency(10);
        datas().SaveDatas();
        // 10 and not 510: the new save builds on the defaults alone.
        EXPECT_EQ(SavedJson()["softCurrency"], 10);
        Stop();
        std::filesystem::remove(SavePath());
        logs.clear();
    }
    // Not a JSON object, or not JSON at all, inside a well-formed stream.
    for (const char* text : {"[1,2]", "{\"level\":", "\"text\""}) {
        SCOPED_TRACE(text);
        // The text is wrapped in a valid save stream, so decoding succeeds and it is the JSON step
        // that has to refuse it.
        WriteText(SavePath(), SaveFileBytes(text));
        LaunchAndStart();
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "product.sav.corrupt"));
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        Stop();
    }
}

// Makes a real write fail through the process's file size limit, then lifts the limit and saves
// again.
TEST_F(GameDatasTest, AFailedWriteKeepsTheOldFileAndIsRetriedAtTheNextSave) {
    LaunchAndStart();
    datas().setLevel(3);
    datas().SaveDatas();
    const std::string before = ReadText(SavePath());

    datas().setLevel(4);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, whose default action ends the process. Ignored, it
    // lets the write return an error instead, so this must come before the limit is lowered.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Copied so that only the soft limit changes. The hard limit stays, which lets the process
    // raise the soft one again afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 64;  // smaller than any save file: the write fails half-way
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    datas().SaveDatas();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Put back after the limit, so there is no moment with a low limit and the default signal
    // action. The checks follow only then, as the limit holds for all files the process writes.
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(ReadText(SavePath()), before);
    EXPECT_TRUE(datas().dirty());
    EXPECT_TRUE(LogContains("could not write"));
    // No setter is called in between: the dirty flag left by the failed write is what makes this
    // save write level 4.
    datas().SaveDatas();
    EXPECT_FALSE(datas().dirty());
    EXPECT_EQ(SavedJson()["level"], 4);
}

// Covers the dirty rule for the save file and the set of keys that a save puts into the settings
// file.
TEST_F(GameDatasTest, SavingTwiceWritesOnceAndWritesTheSettingsKeys) {
    LaunchAndStart();
    datas().setMusicVolume(0.5f);
    datas().SaveDatas();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    // Deleting the file makes a second write visible: if the next save wrote anything, the file
    // would be back.
    std::filesystem::remove(SavePath());
    datas().SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing changed, nothing written";

    // A separate store on the same path, so the values come from the disk and not from the
    // application's memory.
    engine::SettingsStore store(dir.Path() / "settings.json");
    ASSERT_TRUE(store.Load());
    using Tolvane::PlayerPrefKey;
    EXPECT_EQ(store.GetFloat(PlayerPrefKey::MusicVolume), 0.5f);
    // Only the music volume was changed, yet the other settings are written too, with their
    // defaults.
    EXPECT_EQ(store.GetFloat(PlayerPrefKey::SfxVolume), 1.0f);
    EXPECT_EQ(store.GetInt(PlayerPrefKey::SoundActive), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefKey::VibrationActive), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefKey::FirstTimeOEPopup), 1);
    EXPECT_FALSE(store.HasKey(PlayerPrefKey::EnableOENotifications)) << "read, never written";
}

TEST_F(GameDatasTest, SoundSettingsDriveTheMixer) {
    {
        // Stored settings reach the mixer during the start-up.
        engine::SettingsStore store(dir.Path() / "settings.json");
        store.SetInt(Tolvane::PlayerPrefKey::SoundActive, 0);
        store.SetFloat(Tolvane::PlayerPrefKey::MusicVolume, 0.5f);
        store.SetFloat(Tolvane::PlayerPrefKey::SfxVolume, 0.25f);
        store.SetInt(Tolvane::PlayerPrefKey::VibrationActive, 0);
        ASSERT_TRUE(store.Save());
    }
    LaunchAndStart();
    const auto dB = [&](const char* p) {
        // Volumes map to volume * 80 - 80, so from -80 to 0 dB. 1.0 lies outside that range and
        // cannot pass for a value that was read.
        float v = 1.0f;
        EXPECT_TRUE(platform->audioMixer.GetFloat(p, v));
        return v;
    };
    EXPECT_EQ(dB("Master"), -80.0f);
    // 0.5 * 80 - 80 = -40; the 0.25 below gives -60.
    EXPECT_EQ(dB("Music"), -40.0f);
    EXPECT_EQ(dB("Sfx"), -60.0f);
    EXPECT_FALSE(platform->haptics->HapticsActive());

    // From here on there is no save and no restart: the setters must reach the mixer at once.
    datas().setIsSoundActive(true);
    datas().setSfxVolume(0.0f);
    EXPECT_EQ(dB("Master"), 0.0f);
    EXPECT_EQ(dB("Sfx"), -80.0f);
    // Muting acts on Master, the same parameter as the sound setting. Unmuting gives 0 dB here
    // because the sound was switched on above.
    Tolvane::ApplicationManager::MuteSound();
    EXPECT_EQ(dB("Master"), -80.0f);
    Tolvane::ApplicationManager::UnMuteSound();
    EXPECT_EQ(dB("Master"), 0.0f);
}

TEST_F(GameDatasTest, UpgradesAreBoughtWithCoinsOrAnAdvert) {
    LaunchAndStart();
    // Pairs of the old and the new balance. Declared before the subscription, because the handler
    // writes into it by reference.
    std::vector<std::pair<uint64_t, uint64_t>> changes;
    auto sub = Tolvane::ApplicationManager::onCoinsChange.Subscribe([&](uint64_t o, uint64_t n) { changes.emplace_back(o, n); });
    GameDatas& d = datas();
    // One coin short of both being able to pay the first level and then the second: 149 - 50 = 99,
    // and level 1 costs 50 + 1 * 100 = 150.
    d.setSoftCurrency(149);
    EXPECT_TRUE(d.IncreaseUpgradeLevel(UpgradeType::END_PUNCH, false));  // level 0 costs 50
    EXPECT_EQ(d.softCurrency(), 99u);
    EXPECT_FALSE(d.IncreaseUpgradeLevel(UpgradeType::END_PUNCH, false)) << "level 1 costs 150";
    EXPECT_EQ(d.softCurrency(), 99u);
    EXPECT_EQ(d.GetUpgradeLevel(UpgradeType::END_PUNCH), 1);
    // The upgrade just refused for lack of coins goes through with an advert and leaves the
    // balance alone.
    EXPECT_TRUE(d.IncreaseUpgradeLevel(UpgradeType::END_PUNCH, true));
    EXPECT_EQ(d.GetUpgradeLevel(UpgradeType::END_PUNCH), 2);
    EXPECT_EQ(d.softCurrency(), 99u);
    // A single entry: setting the balance directly, the refused purchase and the advert upgrade
    // raise no coin event.
    EXPECT_EQ(changes, (std::vector<std::pair<uint64_t, uint64_t>>{{149, 99}}));
    // Called without a level, the price is for the current one: level 2 costs 50 + 2 * 100 = 250.
    EXPECT_EQ(Tolvane::ApplicationManager::config().GetUpgradeTotalCost(UpgradeType::END_PUNCH), 250u);
}

TEST_F(GameDatasTest, ShopItemsAreListedUnlockedAndSelected) {
    LaunchAndStart();
    GameDatas& d = datas();
    // The last argument says whether items already unlocked are listed too. With true the list
    // stays the same after finisher 3 is unlocked; with false only 1 remains.
    EXPECT_EQ(d.GetUnlockableContentIndexes(UnlockableContentType::Finisher, ClaimType::Boss, true), (std::vector<int>{1, 3}));
    EXPECT_TRUE(d.UnlockContent(UnlockableContentType::Finisher, 3));
    // False means that the item was already owned; the second call changes nothing.
    EXPECT_FALSE(d.UnlockContent(UnlockableContentType::Finisher, 3));
    EXPECT_EQ(d.GetUnlockableContentIndexes(UnlockableContentType::Finisher, ClaimType::Boss, true), (std::vector<int>{1, 3}));
    EXPECT_EQ(d.GetUnlockableContentIndexes(UnlockableContentType::Finisher, ClaimType::Boss, false), std::vector<int>{1});

    // Dances: 0 and 2 are Shop items and 0 is owned, so the random unlock can only give 2, then nothing.
    d.setDirty(false);
    EXPECT_EQ(d.UnlockRandomUnlockableContent(UnlockableContentType::Danse), 2);
    // The flag was cleared just before, so it is the random unlock itself that marks the data for
    // the next save.
    EXPECT_TRUE(d.dirty());
    EXPECT_TRUE(d.IsContentUnlocked(UnlockableContentType::Danse, 2));
    // With nothing left to give, the result is -1, which is not a valid index, so callers have to
    // check for it.
    EXPECT_EQ(d.UnlockRandomUnlockableContent(UnlockableContentType::Danse), -1);
    EXPECT_EQ(d.unlockedDances(), (std::vector<int>{0, 2}));

    d.SetCurrentUnlockableContent(UnlockableContentType::Accessory, 1);
    d.SetCurrentUnlockableContent(UnlockableContentType::Finisher, 3);
    EXPECT_EQ(d.selectedAccesory(), 1);
    EXPECT_EQ(d.selectedFinisher(), 3);
    // Each kind has its own selection: choosing an accessory and a finisher leaves the dance at 0.
    EXPECT_EQ(d.selectedDance(), 0);
}

}  // namespace
}  // namespace core_test
