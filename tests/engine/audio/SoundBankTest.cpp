// Sound banks from JSON: a broken entry is named, left out and the rest plays; a broken file gives a silent
// bank; effects render to their layers' span and music loops to exactly their bars, tails folded round.
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

// The loudest sample between two times, in seconds.
float PeakBetween(const AudioClip& clip, float from, float to) {
    // The starting value is also the answer for a window that holds no samples, so a result of 0
    // means either silence or an empty range.
    float peak = 0.0f;
    // Clamping to the clip's size lets a caller pass an end time beyond the clip. The window takes
    // in the sample at the start time and leaves out the one at the end time.
    const auto end = std::min(clip.samples.size(), static_cast<size_t>(to * static_cast<float>(clip.sampleRate)));
    for (auto i = static_cast<size_t>(from * static_cast<float>(clip.sampleRate)); i < end; ++i)
        peak = std::max(peak, std::fabs(clip.samples[i]));
    return peak;
}

const char* kGood = R"({"wave": "sine", "freq": 440, "length": 0.1, "gain": 0.5})";

// Both arguments are raw JSON values spliced in under the key "bad", and an empty one leaves that
// entry out altogether. The entries "good" and "calm" are in every bank built here, so a test can
// check that they outlive a broken neighbour.
std::string BankWith(const std::string& badSound, const std::string& badMusic = "") {
    // The four steps are 2 beats at the default of 0.5 beats a step, and they go twice into the
    // 4-beat bar, so this entry parses without an error.
    std::string music = R"("calm": {"tempo": 120, "bars": 1, "tracks": [{"instrument": {"wave": "triangle"}, "pattern": "A4 . C5 -"}]})";
    if (!badMusic.empty()) music += ", \"bad\": " + badMusic;
    return R"({"sounds": {"good": {"layers": [)" + std::string(kGood) + "]}" +
           (badSound.empty() ? "" : ", \"bad\": " + badSound) + "}, \"music\": {" + music + "}}";
}

// Each case breaks one entry in one way and expects exactly one message, which gives the path to
// the field and the value at fault.
TEST(SoundBankTest, ABrokenEntryIsNamedAndLeftOutWhileTheOthersStand) {
    struct Case {
        std::string sound, music, message;
    };
    // A sound case leaves the music text empty and the other way round, so there is one "bad"
    // entry per bank. In the last case 64 bars of 4 beats are 256 beats, which take 512 s at 30
    // beats a minute.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sinus"}]})", "", "sounds.bad.layers[0].wave: \"sinus\" is not one of sine, triangle"},
        {R"({"layers": [{"wave": "sine", "gain": 1.5}]})", "", "sounds.bad.layers[0].gain: 1.5 is outside 0 to 1"},
        {R"({"layers": [{"wave": "sine", "gian": 0.5}]})", "", "sounds.bad.layers[0].gian: is not a known field"},
        {R"({"layers": [{"wave": "noise", "lowpass": 5}]})", "", "sounds.bad.layers[0].lowpass: 5 is neither 0 nor within 20"},
        {R"({"layers": [{"wave": "sine", "length": "long"}]})", "", "sounds.bad.layers[0].length: is not a number"},
        {R"({"volume": 0.5})", "", "sounds.bad.layers: is missing"},
        {R"({"layers": []})", "", "sounds.bad.layers: is not a list of at least one layer"},
        {"", R"({"tempo": 500, "tracks": []})", "music.bad.tempo: 500 is outside 30 to 300"},
        {"", R"({"tracks": [{"instrument": {"wave": "saw"}, "pattern": "A4 H4"}]})", "music.bad.tracks[0].pattern: \"H4\" is not a note"},
        {"", R"({"bars": 1, "tracks": [{"instrument": {"wave": "saw"}, "pattern": "A4 . C5"}]})",
         "music.bad.tracks[0].pattern: 3 steps of 0.5 beats do not fill the 4-beat loop"},
        {"", R"({"bars": 64, "tempo": 30, "tracks": []})", "music.bad: a loop of 512 s is longer than 60 s"},
    };
    for (const Case& c : cases) {
        const SoundBankLoad load = ParseSoundBank(BankWith(c.sound, c.music), "sounds.json");
        // This has to be an ASSERT, as the lines below read errors[0].
        ASSERT_EQ(load.errors.size(), 1u) << c.message;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test for the file name.
        EXPECT_EQ(load.errors[0].rfind("sounds.json: ", 0), 0u) << load.errors[0];
        EXPECT_NE(load.errors[0].find(c.message), std::string::npos) << load.errors[0];
        EXPECT_NE(load.errors[0].find("stays silent"), std::string::npos) << load.errors[0];
        // The name is looked up among sounds and music alike. It must be missing from both,
        // whichever side the broken entry was on.
        EXPECT_EQ(load.bank->Sound("bad"), nullptr);
        EXPECT_EQ(load.bank->Music("bad"), nullptr);
        EXPECT_NE(load.bank->Sound("good"), nullptr) << c.message;
        EXPECT_NE(load.bank->Music("calm"), nullptr) << c.message;
    }
}

// The three texts fail at different depths: the JSON does not parse, its root is not an object, or
// a section has the wrong type.
TEST(SoundBankTest, AFileThatIsNoBankGivesASilentBankAndSaysWhy) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\"sounds\": {", "sounds.json: is not JSON"},
        {"[1, 2]", "sounds.json: is not a JSON object"},
        {R"({"sounds": [], "music": {}})", "sounds.json: sounds: is not an object of named entries"},
    };
    for (const auto& [text, message] : cases) {
        const SoundBankLoad load = ParseSoundBank(text, "sounds.json");
        ASSERT_FALSE(load.errors.empty()) << text;
        EXPECT_NE(load.errors[0].find(message), std::string::npos) << load.errors[0];
        // Even a failed load hands back a bank, so a caller can go on asking it for clips and gets
        // null for each name.
        ASSERT_NE(load.bank, nullptr);
        EXPECT_TRUE(load.bank->sounds.empty());
        EXPECT_EQ(load.bank->SoundClip("anything"), nullptr);
    }
    // A file that cannot be opened is reported through the same error list instead of by an
    // exception, and the message must carry the path.
    const SoundBankLoad missing = LoadSoundBank("/nonexistent/sounds.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("/nonexistent/sounds.json"), std::string::npos) << missing.errors[0];
}

TEST(SoundBankTest, EffectsRenderTheirLayersOnceAndAlike) {
    // The first layer is over at 0.1 + 0.1 = 0.2 s and the second runs from 0.25 to 0.25 + 0.05 +
    // 0.05 = 0.35 s. That leaves a gap of 0.05 s with no layer sounding.
    const SoundBankLoad load = ParseSoundBank(R"({"music": {}, "sounds": {"two": {"layers": [
        {"wave": "square", "freq": 300, "length": 0.1, "release": 0.1, "gain": 0.4, "lowpass": 2000},
        {"wave": "noise", "start": 0.25, "length": 0.05, "release": 0.05, "gain": 0.2}]}}})", "s.json");
    // The streamed errors[0] is evaluated only when the assertion fails, so it is not read from an
    // empty list.
    ASSERT_TRUE(load.errors.empty()) << load.errors[0];
    const AudioClipRef clip = load.bank->SoundClip("two");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "two");
    EXPECT_NEAR(clip->length(), 0.35f, 0.001f) << "the later layer's start, length and release";
    EXPECT_EQ(load.bank->SoundClip("two"), clip) << "rendered once";
    EXPECT_GT(PeakBetween(*clip, 0.0f, 0.2f), 0.2f);
    EXPECT_LE(PeakBetween(*clip, 0.0f, 0.2f), 0.45f) << "near its gain, no overshoot to speak of";
    EXPECT_EQ(PeakBetween(*clip, 0.2f, 0.25f), 0.0f) << "released to silence before the noise starts";
    EXPECT_GT(PeakBetween(*clip, 0.25f, 0.35f), 0.05f);
    // RenderSound is called directly here, past the clip the bank has kept. The noise layer gives
    // the check its point: its samples must come out the same on every render.
    EXPECT_EQ(RenderSound(*load.bank->Sound("two"), "again")->samples, clip->samples) << "deterministic";
}

TEST(SoundBankTest, MusicLoopsAreExactlyTheirBarsWithLateTailsFoldedOntoTheStart) {
    // 120 beats a minute, one bar of four: 2 s. Steps: A4 (1 beat), a rest, then "x" (the instrument's own
    // pitch) held for a beat and a half into the loop's end, whose release rings past it.
    const SoundBankLoad load = ParseSoundBank(R"({"sounds": {}, "music": {"m": {"tempo": 120, "bars": 1, "tracks": [
        {"instrument": {"wave": "sine", "freq": 220, "release": 0.3, "sustain": 1}, "gate": 1, "stepBeats": 0.5,
         "pattern": "A4 - . . | . x - -"}]}}})", "s.json");
    ASSERT_TRUE(load.errors.empty()) << load.errors[0];
    const MusicLoop& loop = *load.bank->Music("m");
    // The bar mark is not a step. The eight steps split into 2 for A4, 3 rests of 1 each and 3 for
    // "x", and 8 steps of 0.5 beats fill the 4 beats.
    ASSERT_EQ(loop.tracks[0].notes.size(), 5u) << "A4 held, three rests, x held";
    EXPECT_EQ(loop.tracks[0].notes.back().steps, 3);
    // A pitch of -1 marks a note that leaves the pitch to its instrument.
    EXPECT_FLOAT_EQ(loop.tracks[0].notes.back().hz, -1.0f);
    const AudioClipRef clip = load.bank->MusicClip("m");
    // 2 s at 44100 samples a second are 88200. The last note's release must not lengthen the clip,
    // or the loop would drift off its beat.
    ASSERT_EQ(clip->samples.size(), 88200u);
    EXPECT_GT(PeakBetween(*clip, 0.0f, 0.05f), 0.05f) << "the last note's release continues at the start";
    // A4 takes two steps, 0.5 s, and its release of 0.3 s is over at 0.8 s. The "x" starts after
    // five steps, at 1.25 s, so the window between them must be exactly zero.
    EXPECT_EQ(PeakBetween(*clip, 0.85f, 1.25f), 0.0f) << "the rests";
    EXPECT_GT(PeakBetween(*clip, 1.3f, 2.0f), 0.2f);
}

TEST(SoundBankTest, NoteNamesGiveEqualTemperedPitches) {
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.63. A result of 0 is how a name is
    // refused, be it for an unknown letter, an octave out of range, a missing octave or a second
    // digit.
    const std::pair<const char*, float> cases[] = {{"A4", 440.0f}, {"C4", 261.63f}, {"C#4", 277.18f}, {"Bb2", 116.54f},
                                                   {"A0", 27.5f},  {"H4", 0.0f},    {"A9", 0.0f},    {"C", 0.0f},
                                                   {"C#", 0.0f},   {"Cb44", 0.0f}};
    for (const auto& [name, hz] : cases) EXPECT_NEAR(NoteFrequency(name), hz, 0.01f) << name;
}

}  // namespace
