// Reading a sound bank's JSON and rendering its entries on demand.
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A field rule was broken; the message is the field's path and the rule.
struct Refusal {
    // Starts with the field's path, such as sounds.gem.layers[0].gain; ReadEntries puts the file
    // name before it and the consequence after it.
    std::string message;
};

std::string Number(double v) {
    std::ostringstream out;
    // Stream output drops trailing zeros, so a limit reads as 0.5 where std::to_string would give
    // 0.500000.
    out << v;
    return out.str();
}

// Reads an object's fields by name, refusing unknown names so that a misspelt field is never silently unused.
class Fields {
public:
    // Keeps a reference to the JSON object, which must outlive this reader. Refusing other types
    // here lets the later lookups rely on having an object.
    Fields(const Json& object, std::string path) : m_object(object), m_path(std::move(path)) {
        if (!object.is_object()) throw Refusal{m_path + ": is not an object"};
    }
    ~Fields() = default;

    float Float(const char* key, float fallback, double min, double max) {
        const Json* v = Take(key);
        // A missing field yields the fallback as it stands, without the range check.
        if (!v) return fallback;
        if (!v->is_number()) throw Refusal{At(key) + ": is not a number"};
        const double d = v->get<double>();
        // Written as a negated test so that a NaN, which fails both comparisons, is refused as
        // well.
        if (!(d >= min && d <= max))
            throw Refusal{At(key) + ": " + Number(d) + " is outside " + Number(min) + " to " + Number(max)};
        return static_cast<float>(d);
    }
    // 0, or a value within min..max.
    float ZeroOr(const char* key, double min, double max) {
        // Float admits 0 to max, and the next test closes the gap below min. With limits of 20 to
        // 20000, 0 and 440 pass while 5 is refused; a missing field gives 0.
        const float v = Float(key, 0.0f, 0.0, max);
        if (v != 0.0f && v < min)
            throw Refusal{At(key) + ": " + Number(v) + " is neither 0 nor within " + Number(min) + " to " + Number(max)};
        return v;
    }
    int Int(const char* key, int fallback, int min, int max) {
        const Json* v = Take(key);
        if (!v) return fallback;
        // A number written with a decimal point, such as 3.0, is refused even though its value is
        // whole.
        if (!v->is_number_integer()) throw Refusal{At(key) + ": is not a whole number"};
        // Checked in 64 bits before narrowing, so 5000000000 is refused instead of wrapping into
        // the int range.
        const auto i = v->get<int64_t>();
        if (i < min || i > max)
            throw Refusal{At(key) + ": " + std::to_string(i) + " is outside " + std::to_string(min) + " to " + std::to_string(max)};
        return static_cast<int>(i);
    }
    const Json* Take(const char* key) {
        // Recorded even when the field is absent: this list is what RefuseUnknown takes as the
        // known names, so a field read by any other route would be refused.
        m_used.push_back(key);
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }
    const Json& Require(const char* key) {
        const Json* v = Take(key);
        if (!v) throw Refusal{At(key) + ": is missing"};
        return *v;
    }
    std::string At(const std::string& key) const { return m_path + "." + key; }
    // Call after every field was read.
    void RefuseUnknown() const {
        for (const auto& [key, value] : m_object.items()) {
            if (std::find(m_used.begin(), m_used.end(), key) == m_used.end())
                throw Refusal{At(key) + ": is not a known field"};
        }
    }

private:
    const Json& m_object;
    std::string m_path;
    std::vector<std::string> m_used;
};

SynthWave Wave(const Json& v, const std::string& path) {
    static const std::pair<const char*, SynthWave> kWaves[] = {{"sine", SynthWave::Sine}, {"triangle", SynthWave::Triangle},
                                                               {"square", SynthWave::Square}, {"saw", SynthWave::Saw},
                                                               {"noise", SynthWave::Noise}};
    // A value that is not a string falls through to the same refusal as an unknown name. Matching
    // is exact, so "Sine" is refused too.
    if (v.is_string()) {
        for (const auto& [name, wave] : kWaves)
            if (v.get<std::string>() == name) return wave;
    }
    throw Refusal{path + ": " + v.dump() + " is not one of sine, triangle, square, saw, noise"};
}

// `timed`: a layer of an effect, which places itself; an instrument takes its times from the notes.
SynthLayer ReadLayer(const Json& json, const std::string& path, bool timed) {
    Fields f(json, path);
    SynthLayer l;
    l.wave = Wave(f.Require("wave"), f.At("wave"));
    l.freq = f.Float("freq", l.freq, 20.0, 20000.0);
    l.to = f.ZeroOr("to", 20.0, 20000.0);
    l.glide = f.Float("glide", 0.0f, 0.0, 10.0);
    // On an instrument, start and length are never asked for, so RefuseUnknown rejects them if
    // present.
    if (timed) {
        l.start = f.Float("start", 0.0f, 0.0, 10.0);
        l.length = f.Float("length", l.length, 0.001, 10.0);
    }
    l.attack = f.Float("attack", l.attack, 0.0, 10.0);
    l.decay = f.Float("decay", l.decay, 0.0, 10.0);
    l.sustain = f.Float("sustain", l.sustain, 0.0, 1.0);
    l.release = f.Float("release", l.release, 0.0, 10.0);
    l.gain = f.Float("gain", l.gain, 0.0, 1.0);
    l.lowpass = f.ZeroOr("lowpass", 20.0, 20000.0);
    l.highpass = f.ZeroOr("highpass", 20.0, 20000.0);
    l.duty = f.Float("duty", l.duty, 0.05, 0.95);
    l.vibratoHz = f.Float("vibratoHz", 0.0f, 0.0, 40.0);
    l.vibratoCents = f.Float("vibratoCents", 0.0f, 0.0, 1200.0);
    l.seed = static_cast<uint32_t>(f.Int("seed", 1, 0, 1 << 30));
    // Must stay after the last read, since a field read later would still count as unknown here.
    f.RefuseUnknown();
    return l;
}

SynthSound ReadSound(const Json& json, const std::string& path) {
    Fields f(json, path);
    SynthSound s;
    s.volume = f.Float("volume", s.volume, 0.0, 1.0);
    s.pitchJitter = f.Float("pitchJitter", 0.0f, 0.0, 0.5);
    s.volumeJitter = f.Float("volumeJitter", 0.0f, 0.0, 0.9);
    s.cooldown = f.Float("cooldown", 0.0f, 0.0, 5.0);
    const Json& layers = f.Require("layers");
    // Tested before the loop so that a refusal names the list itself rather than an element of it.
    if (!layers.is_array() || layers.empty()) throw Refusal{f.At("layers") + ": is not a list of at least one layer"};
    for (size_t i = 0; i < layers.size(); ++i)
        s.layers.push_back(ReadLayer(layers[i], f.At("layers[" + std::to_string(i) + "]"), true));
    f.RefuseUnknown();
    return s;
}

// Tokens, one a step: a note name, "x" (the instrument's own pitch), "." (rest), "-" (holds the note before);
// "|" marks bars for the reader and is skipped.
std::vector<MusicTrack::Note> ReadPattern(const Json& v, const std::string& path) {
    if (!v.is_string()) throw Refusal{path + ": is not a text"};
    // Held steps are folded into the note before them: "A4 - . x" becomes A4 for 2 steps, a rest
    // for 1 and the instrument's own pitch for 1, four steps in all.
    std::vector<MusicTrack::Note> notes;
    std::istringstream tokens(v.get<std::string>());
    std::string token;
    while (tokens >> token) {
        if (token == "|") continue;
        if (token == "-") {
            // A pattern that opens with a hold has no note to lengthen, so it begins with a rest
            // of one step. After a rest, a hold lengthens the rest.
            if (notes.empty()) notes.push_back({0.0f, 1});
            else ++notes.back().steps;
        } else if (token == ".") {
            notes.push_back({0.0f, 1});
        } else if (token == "x") {
            // The negative frequency marks the instrument's own pitch, because 0 already stands
            // for a rest.
            notes.push_back({-1.0f, 1});
        } else {
            const float hz = NoteFrequency(token);
            if (hz <= 0.0f) throw Refusal{path + ": \"" + token + "\" is not a note (like A4, C#3, Bb2), x, ., - or |"};
            notes.push_back({hz, 1});
        }
    }
    // Reached by a text that is blank or holds only bar marks; ReadMusic divides by the pattern's
    // length, so it needs at least one step.
    if (notes.empty()) throw Refusal{path + ": holds no step"};
    return notes;
}

MusicLoop ReadMusic(const Json& json, const std::string& path) {
    Fields f(json, path);
    MusicLoop m;
    m.tempo = f.Float("tempo", m.tempo, 30.0, 300.0);
    m.bars = f.Int("bars", m.bars, 1, 64);
    m.beatsPerBar = f.Int("beatsPerBar", m.beatsPerBar, 1, 16);
    m.volume = f.Float("volume", m.volume, 0.0, 1.0);
    // Tempo, bars and beats can each be in range and still combine into too long a loop, so the
    // result is checked once all three are read.
    if (m.seconds() > 60.0f) throw Refusal{path + ": a loop of " + Number(m.seconds()) + " s is longer than 60 s"};
    const Json& tracks = f.Require("tracks");
    if (!tracks.is_array() || tracks.empty()) throw Refusal{f.At("tracks") + ": is not a list of at least one track"};
    const int loopBeats = m.bars * m.beatsPerBar;
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Each track gets its own reader, so its field names are checked apart from those of the
        // loop around it.
        Fields t(tracks[i], f.At("tracks[" + std::to_string(i) + "]"));
        MusicTrack track;
        track.instrument = ReadLayer(t.Require("instrument"), t.At("instrument"), false);
        track.stepBeats = t.Float("stepBeats", track.stepBeats, 0.0625, 16.0);
        track.gate = t.Float("gate", track.gate, 0.05, 1.0);
        track.notes = ReadPattern(t.Require("pattern"), t.At("pattern"));
        const double patternBeats = track.stepBeats * track.stepCount();
        // How often the pattern fits the loop: with 4 bars of 4 beats, 8 steps of 0.5 beats last 4
        // beats and fit 4 times, while 6 such steps last 3 beats, give 5.33 and are refused.
        const double repeats = loopBeats / patternBeats;
        // The tolerance admits rounded fractions: 12 steps of 0.33333 beats fit 16 beats about
        // 4.00004 times. The second test is for a pattern so long that the ratio is almost 0,
        // which would otherwise pass as near a whole number.
        if (std::fabs(repeats - std::round(repeats)) > 1e-4 || std::round(repeats) < 1.0)
            throw Refusal{t.At("pattern") + ": " + std::to_string(track.stepCount()) + " steps of " + Number(track.stepBeats) +
                          " beats do not fill the " + std::to_string(loopBeats) + "-beat loop a whole number of times"};
        t.RefuseUnknown();
        m.tracks.push_back(std::move(track));
    }
    f.RefuseUnknown();
    return m;
}

// Fills one section of the bank and never lets a Refusal out: problems become lines in errors, so
// one bad entry or section does not stop the others from loading.
template <typename Entry, typename Read>
void ReadEntries(const Json& root, const char* key, const std::string& file, std::map<std::string, Entry, std::less<>>& into,
                 std::vector<std::string>& errors, Read read) {
    const auto it = root.find(key);
    if (it == root.end()) {
        errors.push_back(file + ": " + key + ": is missing (no " + key + " play)");
        return;
    }
    if (!it->is_object()) {
        errors.push_back(file + ": " + key + ": is not an object of named entries (no " + key + " play)");
        return;
    }
    for (const auto& [name, value] : it->items()) {
        const std::string path = std::string(key) + "." + name;
        try {
            // The entry is read in full before emplace is called, so a refused one leaves nothing
            // in the map.
            into.emplace(name, read(value, path));
        } catch (const Refusal& refusal) {
            // A finished line reads like "bank.json: sounds.gem.volume: 2 is outside 0 to 1
            // (sounds.gem stays silent)".
            errors.push_back(file + ": " + refusal.message + " (" + path + " stays silent)");
        }
    }
}

}  // namespace

// Returns a pointer into the map, or null for an unknown name; it must not be used after its entry
// is removed.
const SynthSound* SoundBank::Sound(std::string_view name) const {
    const auto it = sounds.find(name);
    return it == sounds.end() ? nullptr : &it->second;
}

const MusicLoop* SoundBank::Music(std::string_view name) const {
    const auto it = music.find(name);
    return it == music.end() ? nullptr : &it->second;
}

AudioClipRef SoundBank::SoundClip(std::string_view name) {
    const SynthSound* sound = Sound(name);
    if (!sound) return nullptr;
    // The prefix keeps a sound and a music loop of the same name apart in the shared cache.
    const std::string key = "sound:" + std::string(name);
    // The lookup adds an empty slot on the first request, and the reference lets the rendered clip
    // be stored straight into it. Later calls return that same clip, rendered at the sample rate
    // set at the time.
    AudioClipRef& clip = m_rendered[key];
    if (!clip) clip = RenderSound(*sound, std::string(name), sampleRate);
    return clip;
}

AudioClipRef SoundBank::MusicClip(std::string_view name) {
    const MusicLoop* loop = Music(name);
    if (!loop) return nullptr;
    const std::string key = "music:" + std::string(name);
    // Cached in the same way as in SoundClip, so a loop is rendered on its first request and
    // shared afterwards.
    AudioClipRef& clip = m_rendered[key];
    if (!clip) clip = RenderMusic(*loop, std::string(name), sampleRate);
    return clip;
}

SoundBankLoad ParseSoundBank(std::string_view text, const std::string& fileName) {
    SoundBankLoad load;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // Returning here leaves the bank without entries but still gives the caller a load result,
        // with the reason in errors.
        load.errors.push_back(fileName + ": is not JSON: " + e.what() + " (every sound stays silent)");
        return load;
    }
    if (!root.is_object()) {
        load.errors.push_back(fileName + ": is not a JSON object (every sound stays silent)");
        return load;
    }
    for (const auto& [key, value] : root.items()) {
        // An unknown name at the top level is reported and passed over, whereas one inside an
        // entry costs that entry.
        if (key != "sounds" && key != "music") load.errors.push_back(fileName + ": " + key + ": is not a known field (ignored)");
    }
    // The two sections are read independently and add to the same error list, so a broken "sounds"
    // still lets "music" load.
    ReadEntries(root, "sounds", fileName, load.bank->sounds, load.errors, ReadSound);
    ReadEntries(root, "music", fileName, load.bank->music, load.errors, ReadMusic);
    return load;
}

SoundBankLoad LoadSoundBank(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file, &error);
    if (!text) {
        SoundBankLoad load;
        load.errors.push_back(error + " (every sound stays silent)");
        return load;
    }
    // Messages carry just the file's own name, without its folder.
    return ParseSoundBank(*text, file.filename().string());
}

}  // namespace engine
