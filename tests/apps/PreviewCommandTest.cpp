// `tolvane-sim preview` called as a function on the shipped levels: the map is well-formed XML and holds what
// the game lays (the road, one dot per unit in its palette slot's colour, the distance marks), and its refusals.
#include "apps/sim/PreviewCommand.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/platform/ScratchDir.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelRoad.h"
#include "game/levels/LevelSelector.h"

namespace Tolvane::Sim {
namespace {

using platform_test::ReadText;
using platform_test::ScratchDir;
using platform_test::WriteText;

// The text member gathers the character data directly inside the element, in pieces around its
// children, with whitespace and entities left as written: <a>x<b>y</b>z</a> gives a the text "xz"
// and b the text "y".
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
};

// A small well-formedness check: one root, tags nest and close, attributes are quoted and not repeated, and
// '&' starts only a predefined entity. Returns the elements in document order, or an error.
struct XmlCheck {
    // Ordered by opening tag, so the first one is the root. After an error it still holds the
    // elements read up to that point.
    std::vector<XmlElement> elements;
    // Empty means the document is well-formed; callers test this before they look at the elements.
    std::string error;
};

// Scans once from left to right, taking the text up to the next '<' and then the tag, with a stack
// of the elements still open. For <a><b/></a> the stack goes from empty to [0], stays there for
// the self-closing b, and is empty again after </a>.
XmlCheck CheckXml(const std::string& doc) {
    XmlCheck result;
    // Indices stay valid when the elements vector grows and moves its storage; pointers or
    // references would not.
    std::vector<size_t> open;  // indices into elements
    size_t roots = 0;
    size_t i = 0;
    // Reads i by reference, so the offset is where the scan stood when the error was found; for a
    // fault in text that is the start of the text, not the faulty character.
    const auto fail = [&](const std::string& why) {
        result.error = why + " at offset " + std::to_string(i);
        return result;
    };
    // Each '&' has to begin one of the five names with its semicolon, so a numeric reference such
    // as &#38; is refused as well.
    const auto entitiesOk = [](const std::string& s) {
        for (size_t a = s.find('&'); a != std::string::npos; a = s.find('&', a + 1)) {
            bool known = false;
            // compare cuts its range at the end of the string, so an unfinished "&am" at the very
            // end is simply unequal.
            for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) known = known || s.compare(a, std::strlen(e), e) == 0;
            if (!known) return false;
        }
        return true;
    };
    // The cast matters because isalnum is undefined for a negative char, which bytes of UTF-8 text
    // can be.
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; };
    // The declaration is no element: left in place, its '?' would be reported as a tag without a
    // name.
    if (doc.rfind("<?xml", 0) == 0) i = doc.find("?>") + 2;
    while (i < doc.size()) {
        const size_t lt = doc.find('<', i);
        const std::string text = doc.substr(i, lt == std::string::npos ? std::string::npos : lt - i);
        if (!entitiesOk(text)) return fail("bad entity in text");
        if (open.empty() && text.find_first_not_of(" \n\r\t") != std::string::npos) return fail("text outside the root");
        // Runs before the tag is read, so text ahead of a closing tag still goes to the element
        // which that tag closes.
        if (!open.empty()) result.elements[open.back()].text += text;
        if (lt == std::string::npos) break;
        i = lt + 1;
        // Comments are skipped whole, before the name is read, so markup inside them is neither
        // recorded nor checked.
        if (doc.compare(i, 3, "!--") == 0) {
            i = doc.find("-->", i);
            if (i == std::string::npos) return fail("unclosed comment");
            i += 3;
            continue;
        }
        // For a '<' that ends the document, i equals the size; indexing a const string there
        // yields a null character, and the empty name is then refused.
        const bool closing = doc[i] == '/';
        if (closing) ++i;
        size_t n = i;
        while (n < doc.size() && isName(doc[n])) ++n;
        const std::string name = doc.substr(i, n - i);
        if (name.empty()) return fail("tag without a name");
        i = n;
        XmlElement element{name, {}, {}};
        while (true) {
            while (i < doc.size() && std::isspace(static_cast<unsigned char>(doc[i]))) ++i;
            if (i >= doc.size()) return fail("unclosed tag");
            // The loop is left with i on the '>' or on the '/' of "/>", which the step over the
            // tag's end relies on.
            if (doc[i] == '>' || doc.compare(i, 2, "/>") == 0) break;
            if (closing) return fail("attribute in a closing tag");
            size_t a = i;
            while (a < doc.size() && isName(doc[a])) ++a;
            const std::string attribute = doc.substr(i, a - i);
            // The length is tested before the two characters are indexed. Values in single quotes
            // and spaces around '=' are refused here too, which is stricter than XML itself.
            if (attribute.empty() || a + 1 >= doc.size() || doc[a] != '=' || doc[a + 1] != '"') {
                return fail("malformed attribute");
            }
            const size_t end = doc.find('"', a + 2);
            if (end == std::string::npos) return fail("unclosed attribute value");
            const std::string value = doc.substr(a + 2, end - a - 2);
            if (value.find('<') != std::string::npos || !entitiesOk(value)) return fail("bad attribute value");
            // emplace leaves an existing entry alone and returns false, which is how a repeated
            // name shows.
            if (!element.attributes.emplace(attribute, value).second) return fail("repeated attribute");
            i = end + 1;
        }
        const bool selfClosing = doc[i] == '/';
        i += selfClosing ? 2 : 1;
        if (closing) {
            // The name has to match the innermost open element, so <a><b></a> fails at </a>
            // although a is open.
            if (open.empty() || result.elements[open.back()].name != name) return fail("</" + name + "> closes nothing open");
            open.pop_back();
            continue;
        }
        // The count rises only while nothing is open, since && skips the increment for nested
        // elements; roots therefore counts top-level elements.
        if (open.empty() && ++roots > 1) return fail("a second root");
        result.elements.push_back(element);
        // The index is taken after the push_back, so it names the element just added. A
        // self-closing one is never opened, as no closing tag will pop it.
        if (!selfClosing) open.push_back(result.elements.size() - 1);
    }
    if (!open.empty()) return fail("<" + result.elements[open.back()].name + "> never closed");
    // More than one root has already returned, so this catches zero: an empty document, or one
    // holding just comments and whitespace.
    if (roots != 1) return fail("no root");
    return result;
}

struct Outcome {
    int code;
    std::string out, err;
};

// Runs the command in this process with its two streams captured, so the messages and the exit
// code can be checked without a shell.
Outcome Preview(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPreviewCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// What the game lays for the level the command should have chosen.
struct Expected {
    std::shared_ptr<LevelInfo> level;
    float total = 0.0f;
    std::vector<int32_t> unitSlots;  // standing and moving units, in road order
    size_t movingUnits = 0;
};

// Works the level out again from the catalogue, selector and road builder, so the map is compared
// with the game's own code and not with stored figures. The load check is non-fatal because
// gtest's ASSERT macros need a function returning void.
Expected ExpectedLevel(int32_t index, int32_t progression, uint32_t seed) {
    const auto load = LoadLevelCatalogue(std::filesystem::path(TOLVANE_CONTENT_DIR) / "data");
    EXPECT_TRUE(load.ok());
    // Seeded before the level is chosen and the road built, so draws from this generator start
    // from the same seed that the command is given.
    engine::Random::InitState(seed);
    LevelSelector selector;
    Expected expected;
    expected.level = selector.ChooseLevel(*load.catalogue, index, progression, false);
    BezierSpline spline;
    spline.Reset(20.0f);
    const LevelRoad road = BuildLevelRoad(spline, *load.catalogue, *expected.level);
    // Read after the road has been built on the spline, not straight after Reset.
    expected.total = spline.TotalLength();
    for (const PlacedElement& p : road.objects) {
        const ElementType t = p.element.type;
        // Both kinds go into one list in the order of road.objects, because the test pairs the
        // n-th circle of the map with the n-th slot here.
        if (t == ElementType::ColoredUnit || t == ElementType::MovingColoredUnit) {
            expected.unitSlots.push_back(p.element.colorIndex);
        }
        expected.movingUnits += t == ElementType::MovingColoredUnit ? 1 : 0;
    }
    return expected;
}

TEST(PreviewCommand, MapsAShippedLevelAsTheGameLaysIt) {
    struct Case {
        int32_t index, progression;
        uint32_t seed;
        bool movingUnits;
    };
    // The first level, a bonus slot, a later hand-made level, one with moving units, and a generated one.
    const Case cases[] = {{0, 0, 0, false}, {3, 0, 0, false}, {8, 7, 0, false}, {12, 11, 0, true}, {9, 40, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << ", progression " << c.progression);
        const ScratchDir dir;
        const std::filesystem::path svg = dir / "map.svg";
        const Outcome run = Preview({"preview", "--index", std::to_string(c.index), "--progression",
                                     std::to_string(c.progression), "--seed", std::to_string(c.seed), "--svg",
                                     svg.string()});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(svg.string()), std::string::npos) << run.out;
        const Expected expected = ExpectedLevel(c.index, c.progression, c.seed);
        // Without this the case would prove nothing about walks if its level had no moving units:
        // zero walks would equal zero units.
        if (c.movingUnits) {
            EXPECT_GT(expected.movingUnits, 0u);
        }

        const XmlCheck xml = CheckXml(ReadText(svg));
        ASSERT_TRUE(xml.error.empty()) << xml.error;
        ASSERT_FALSE(xml.elements.empty());
        EXPECT_EQ(xml.elements.front().name, "svg");
        EXPECT_EQ(xml.elements.front().attributes.at("xmlns"), "http://www.w3.org/2000/svg");

        size_t roads = 0, walks = 0;
        std::vector<std::string> unitFills;
        std::map<std::string, float> marks;  // distance label -> its height on the page
        bool named = false;
        for (const XmlElement& e : xml.elements) {
            const auto cls = e.attributes.find("class");
            if (e.name == "path" && e.attributes.count("id") && e.attributes.at("id") == "road") {
                ++roads;
                EXPECT_EQ(e.attributes.at("d").rfind("M", 0), 0u);
            }
            // Each circle in the map is taken for a unit, so a circle drawn for anything else
            // would break the count and the pairing below.
            if (e.name == "circle") unitFills.push_back(e.attributes.at("fill"));
            if (e.name == "polyline" && cls != e.attributes.end() && cls->second == "unit-walk") ++walks;
            if (e.name == "text" && cls != e.attributes.end() && cls->second == "distance") {
                marks[e.text] = std::stof(e.attributes.at("y"));
            }
            // An unnamed level has nothing to look for; the check after the loop lets it pass.
            if (e.name == "text" && !expected.level->name.empty() && e.text == expected.level->name) named = true;
        }
        EXPECT_EQ(roads, 1u);
        EXPECT_EQ(walks, expected.movingUnits) << "each moving unit shows its walk";
        EXPECT_TRUE(named || expected.level->name.empty());

        // One dot per unit, coloured by its palette slot: the same slot always the same colour, and
        // different presets different colours.
        ASSERT_EQ(unitFills.size(), expected.unitSlots.size());
        // With slots 2, 5, 2 and fills A, B, A this holds {2: A} and {5: B}; a second fill under
        // one slot makes its set larger than one.
        std::map<int32_t, std::set<std::string>> fillsBySlot;
        for (size_t u = 0; u < unitFills.size(); ++u) fillsBySlot[expected.unitSlots[u]].insert(unitFills[u]);
        std::map<std::string, ColorPreset> presetByFill;
        for (const auto& [slot, fills] : fillsBySlot) {
            ASSERT_EQ(fills.size(), 1u) << "slot " << slot;
            const ColorPreset preset = expected.level->colorPalette[static_cast<size_t>(slot)];
            // When the fill is already known, emplace adds nothing and it points to the earlier
            // slot's preset. Two slots may share a colour only if their presets are equal.
            const auto [it, added] = presetByFill.emplace(*fills.begin(), preset);
            EXPECT_TRUE(added || it->second == preset) << "slots share the colour " << *fills.begin();
        }

        // A mark every 50 units from the start to the end, the end lying north (up the page) of the start.
        std::set<std::string> wanted;
        // A length of 120 wants the labels 0, 50 and 100; a length of exactly 100 wants the same
        // three, since the end itself is included.
        for (int d = 0; static_cast<float>(d) <= expected.total; d += 50) wanted.insert(std::to_string(d));
        std::set<std::string> found;
        for (const auto& [label, y] : marks) found.insert(label);
        EXPECT_EQ(found, wanted);
        // A shorter road has the single mark 0, so there is no second height to compare. In SVG y
        // grows downwards, hence the farther mark has the smaller y. For 120, 120 / 50 is cut to 2
        // and the last label is 100.
        if (expected.total >= 50.0f) {
            const std::string last = std::to_string(static_cast<int>(expected.total / 50.0f) * 50);
            EXPECT_LT(marks.at(last), marks.at("0"));
        }
    }
}

// Starts the built program through the shell, so the subcommand's name has to be recognised by the
// runner itself. The quotes keep the path one argument if it contains spaces.
TEST(PreviewCommand, TheRunnerDispatchesPreview) {
    const ScratchDir dir;
    const std::filesystem::path svg = dir / "map.svg";
    const std::string command = std::string(TOLVANE_SIM_BINARY) + " preview --index 0 --svg '" + svg.string() +
                                "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(CheckXml(ReadText(svg)).error.empty());
}

TEST(PreviewCommand, WrongArgumentsPrintTheUsageReturnTwoAndWriteNothing) {
    const ScratchDir dir;
    const std::string svg = (dir / "map.svg").string();
    // Each case breaks one thing: a required option absent, a value missing, empty, negative or
    // not a whole number, or an unknown option. The seed 4294967296 is 2^32, one more than 32
    // unsigned bits can hold.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--index", "0"},
        {"--svg", svg},
        {"--index", "-1", "--svg", svg},
        {"--index", "zero", "--svg", svg},
        {"--index", "0", "--svg"},
        {"--index", "0", "--svg", ""},
        {"--index", "0", "--svg", svg, "--seed", "4294967296"},
        {"--index", "0", "--svg", svg, "--progression", "1.5"},
        {"--index", "0", "--svg", svg, "--force"},
    };
    for (const auto& args : cases) {
        const Outcome run = Preview(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: tolvane-sim preview"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // Several cases name a valid output path, so an empty folder shows that the arguments were
    // refused before the file was opened.
    EXPECT_TRUE(dir.Entries().empty());
}

// Failures after the arguments were accepted return 1, apart from the 2 for wrong usage. An
// earlier map has to survive them with its content unchanged.
TEST(PreviewCommand, BrokenContentOrAnUnwritableFileReturnsOneAndKeepsTheOldMap) {
    const ScratchDir dir;
    const std::filesystem::path svg = dir / "map.svg";
    WriteText(svg, "old map");
    const Outcome broken = Preview({"--index", "0", "--svg", svg.string(), "--content", (dir / "missing").string()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("is broken"), std::string::npos) << broken.err;
    EXPECT_EQ(ReadText(svg), "old map");

    const Outcome unwritable = Preview({"--index", "0", "--svg", (dir / "no-such-folder" / "map.svg").string()});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
    // The one entry is the old map: neither the missing folder nor a partly written file was left
    // behind.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"map.svg"});
}

}  // namespace
}  // namespace Tolvane::Sim
