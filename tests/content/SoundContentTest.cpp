// The shipped sound bank: it holds every sound the game plays, none clips on its own, the loops are long
// enough not to nag; and a damaged or missing file is named while the rest of the content stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "engine/platform/ScratchDir.h"
#include "game/ui/GameSounds.h"

namespace {

// Takes absolute values, so a swing to -0.6 outweighs one to 0.4 and gives 0.6. A clip without
// samples gives 0, which fails the lower bound set for effects.
float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(SoundContent, TheShippedBankHoldsEverySoundAndNoneClipsOnItsOwn) {
    const Tolvane::GameContent content = Tolvane::GameContent::Load(TOLVANE_CONTENT_DIR);
    ASSERT_TRUE(content.errors.empty()) << content.errors.front();
    engine::SoundBank& bank = *content.sounds;
    EXPECT_GE(bank.sounds.size(), 18u);
    for (std::string_view name : Tolvane::UI::GameSounds::EffectNames()) {
        const engine::AudioClipRef clip = bank.SoundClip(name);
        // Stops the test on a null clip, since the next lines dereference it.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(Peak(*clip), 0.1f) << name << " is too quiet to hear over the music";
        // The level that counts is the clip's peak scaled by the bank's volume: a peak of 0.9 at
        // volume 0.7 gives 0.63 and passes, at 0.8 it gives 0.72 and fails.
        EXPECT_LT(Peak(*clip) * bank.Sound(name)->volume, 0.7f) << name << " leaves no room for others";
        EXPECT_LT(clip->length(), 2.0f) << name;
    }
    for (std::string_view name : Tolvane::UI::GameSounds::MusicNames()) {
        const engine::AudioClipRef clip = bank.MusicClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), 6.0f) << name;
        EXPECT_LT(Peak(*clip) * bank.Music(name)->volume, 0.5f) << name << " must sit under the effects";
    }
}

TEST(SoundContent, ADamagedOrMissingSoundFileIsNamedAndTheRestOfTheContentStands) {
    const std::filesystem::path shipped = TOLVANE_CONTENT_DIR;
    const std::string original = platform_test::ReadText(shipped / "data" / "sounds.json");
    std::string oneBad = original;
    // The inner search finds the gem entry and the outer one the first gain after it, which the
    // expected message places in layers[0]. If either is absent the result is npos, so the one
    // assertion below covers both.
    const size_t gain = oneBad.find("\"gain\"", oneBad.find("\"gem\""));
    ASSERT_NE(gain, std::string::npos);
    oneBad.replace(gain, 6, "\"gian\"");
    struct Case {
        const char* what;
        std::string text;   // "" removes the file
        std::string message;
        size_t soundsLeft;
    };
    const Tolvane::GameContent reference = Tolvane::GameContent::Load(shipped);
    // Counted from the intact bank, so adding a sound needs no change here. An unreadable file
    // leaves 0 sounds, while one bad field costs only its own sound: 18 would become 17.
    const size_t all = reference.sounds->sounds.size();
    const Case cases[] = {
        {"missing", "", "sounds.json", 0},
        {"cut short", original.substr(0, original.size() / 2), "sounds.json: is not JSON", 0},
        {"one misspelt field", oneBad, "sounds.json: sounds.gem.layers[0].gian: is not a known field (sounds.gem stays silent)", all - 1},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps one case's damage out of the next.
        platform_test::ScratchDir dir;
        std::filesystem::copy(shipped / "data", dir / "data", std::filesystem::copy_options::recursive);
        std::filesystem::copy(shipped / "text", dir / "text", std::filesystem::copy_options::recursive);
        if (c.text.empty()) std::filesystem::remove(dir / "data" / "sounds.json");
        else platform_test::WriteText(dir / "data" / "sounds.json", c.text);
        const Tolvane::GameContent content = Tolvane::GameContent::Load(dir.Path());
        ASSERT_EQ(content.errors.size(), 1u) << c.what;
        EXPECT_NE(content.errors[0].find(c.message), std::string::npos) << content.errors[0];
        // Even with the file gone a bank object must exist, merely empty; the next line
        // dereferences it.
        ASSERT_NE(content.sounds, nullptr);
        EXPECT_EQ(content.sounds->sounds.size(), c.soundsLeft) << c.what;
        // Config and levels are compared with the intact load to show that the damage stays within
        // the sounds.
        EXPECT_EQ(content.config.game.baseGemValue, reference.config.game.baseGemValue) << c.what;
        EXPECT_EQ(content.assets.levelInfos.size(), reference.assets.levelInfos.size()) << c.what;
    }
}

}  // namespace
