// Loading the level catalogue: the fixture catalogue's contents, and broken variants of it refused with a
// message naming the file, the entry and the rule.
#include "game/levels/LevelCatalogueLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Tolvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// Tests that read the valid catalogue load this folder directly; those that need a broken one work
// on a CatalogueCopy, so the fixture itself is never changed.
const fs::path kFixture = fs::path(TOLVANE_FIXTURES_DIR) / "levels" / "valid" / "data";

// A private copy of the fixture catalogue that a test may break; removed with the object.
class CatalogueCopy {
public:
    // Gives each object its own folder under the system's temporary one. The process id keeps
    // apart test processes that run at the same time, and the counter keeps apart copies made
    // within one process.
    CatalogueCopy() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("tolvane_levels_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have ended before its destructor ran; without
        // this, its leftover files would stop copy_file, which refuses to overwrite.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The iterator does not descend and copy_file takes regular files, so the fixture folder
        // has to stay flat: a subfolder would make the constructor throw.
        for (const auto& f : fs::directory_iterator(kFixture)) fs::copy_file(f.path(), dir_ / f.path().filename());
    }
    ~CatalogueCopy() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Two objects with one path would both remove the folder, the first while the other still
    // needs it.
    CatalogueCopy(const CatalogueCopy&) = delete;
    CatalogueCopy& operator=(const CatalogueCopy&) = delete;

    const fs::path& dir() const { return dir_; }
    // Parses one file of the copy, lets the caller change the document in memory and writes it
    // back. It is const because the object keeps just the path; what changes is on disk.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) const {
        json doc;
        // The stream is a temporary, closed at the end of this statement, so the file is fully
        // read before the output stream below truncates it. That one is closed in the same way,
        // which flushes the text before the loader opens the file.
        std::ifstream(dir_ / file) >> doc;
        edit(doc);
        std::ofstream(dir_ / file) << doc.dump(2);
    }
    // Replaces the whole file with raw text, for content that an edit of the parsed document could
    // not produce, such as JSON cut off in the middle.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir_ / file) << text; }

private:
    fs::path dir_;
};

// Returns a reference into the document, so a change made through it is what Edit writes back. The
// reference is valid only as long as the document is.
json& Pattern(json& doc, const std::string& name) {
    for (json& p : doc["patterns"]) {
        if (p["name"] == name) return p;
    }
    // A misspelt name in a test must stop it here; otherwise the edit would be lost and the
    // failure would seem to come from the loader.
    throw std::runtime_error("no fixture pattern " + name);
}

TEST(LoadLevelCatalogue, ReadsTheFixtureCatalogueWithSharedPatterns) {
    const LevelCatalogueLoad load = LoadLevelCatalogue(kFixture);
    // An assertion rather than an expectation, because the next line dereferences the catalogue,
    // which a refused load does not supply. The loader's messages are printed to show why it
    // failed.
    ASSERT_TRUE(load.ok()) << ::testing::PrintToString(load.errors);
    const LevelCatalogue& c = *load.catalogue;

    // The size checks before indexing are assertions for the same reason: a shorter list would
    // otherwise be read past its end.
    ASSERT_EQ(c.levelInfos.size(), 2u);
    const LevelInfo& first = *c.levelInfos[0];
    EXPECT_EQ(first.name, "first");
    ASSERT_EQ(first.patterns.size(), 4u);
    // The level, the crowd list and the bonus list hold one and the same pattern object.
    EXPECT_EQ(first.patterns[0], c.units0Patterns[0]);
    EXPECT_EQ(c.bonusUnitsPatterns[1], c.units0Patterns[0]);
    EXPECT_EQ(first.patterns[2], c.colorChangePatterns[1]);
    // Two shapes for four patterns: padded as the level asset's validation pads.
    EXPECT_EQ(first.roadShapes,
              (std::vector{RoadShape::Straight, RoadShape::RampUP, RoadShape::Straight, RoadShape::Straight}));
    // Angles are matched to shapes by position and padded with 0. The 10 at index 1 belongs to the
    // RampUP at index 1, and the straight pieces have 0.
    EXPECT_EQ(first.roadShapeAngles, (std::vector<int32_t>{0, 10, 0, 0}));
    EXPECT_FLOAT_EQ(first.bossHealth, 1500.0f);

    const LevelInfo& second = *c.levelInfos[1];
    EXPECT_EQ(second.startColorIndex, 2);
    EXPECT_EQ(second.colorPalette, (std::array{ColorPreset::Pink, ColorPreset::Purple, ColorPreset::Cyan}));
    EXPECT_FLOAT_EQ(second.fireFieldDamage, 20.0f);
    EXPECT_FLOAT_EQ(second.bossAttackSpeed, 2.0f);

    ASSERT_EQ(c.bossLevelInfos.size(), 1u);
    EXPECT_TRUE(c.bossLevelInfos[0]->forceBossHealth);
    EXPECT_FLOAT_EQ(c.bossLevelInfos[0]->bossHealth, 900.0f);
    EXPECT_EQ(c.debugLevelInfos->name, "debug");

    // Element fields, including a descending slope and the defaults of fields left out.
    const LevelDesign& hard = *c.wallPatterns[2];
    EXPECT_TRUE(hard.haveLongSpace);
    ASSERT_EQ(hard.elements.size(), 4u);
    EXPECT_EQ(hard.elements[0].type, ElementType::BrickWall);
    EXPECT_EQ(hard.elements[0].value, 6);
    // Zero heights load here, although the "block of no height" case below refuses one in
    // "wall_mid", so the rule on heights is not applied to every element alike.
    EXPECT_EQ(hard.elements[0].blockHeights, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(hard.elements[2].type, ElementType::Slope);
    // The sign of a slope's lenght gives its direction, so -6 is valid; the "flat slope" case
    // below shows that 0 is not.
    EXPECT_FLOAT_EQ(hard.elements[2].lenght, -6.0f);
    EXPECT_FLOAT_EQ(hard.elements[2].positionX, -2.0f);
    EXPECT_EQ(c.wallPatterns[0]->elements[0].blockHeights, (std::vector<float>{900, 200, 900}));
    EXPECT_EQ(c.startColorChange->elements[2].type, ElementType::ColorChangeArea);
}

// crowd0's second unit as a moving one, sweeping 0.5 either side of -2 once every 6 walked units.
json& MovingUnit(json& doc) {
    // Changes an existing element instead of adding one, so its dist and the fields not set here
    // stay as the fixture has them, and messages about it name elements[1].
    json& e = Pattern(doc, "crowd0")["elements"][1];
    e["type"] = "MovingColoredUnit";
    e["positionX"] = -2;
    // The sweep runs from -2.5 to -1.5, inside the lane. The refused widths below reach too far to
    // the left: 1.5 gets to -3.5, and -1.25 gets to -3.25 despite its sign.
    e["width"] = 0.5;
    e["lenght"] = 6;
    // The walking speed, within the accepted 1 to 10.
    e["value"] = 5;
    // Returning the element lets a case start from a valid moving unit and spoil a single field,
    // so the refusal can be traced to that field's rule.
    return e;
}

// The valid counterpart of the moving unit cases below: the same element, unspoilt, has to load.
// Without it those cases could pass because the loader refused moving units altogether.
TEST(LoadLevelCatalogue, ReadsAMovingUnitWithItsSpeedAndSweep) {
    const CatalogueCopy copy;
    copy.Edit("patterns_fixture.json", [](json& d) { MovingUnit(d); });
    const LevelCatalogueLoad load = LoadLevelCatalogue(copy.dir());
    ASSERT_TRUE(load.ok()) << ::testing::PrintToString(load.errors);
    const LevelDesign::Element& e = load.catalogue->units0Patterns[0]->elements[1];
    EXPECT_EQ(e.type, ElementType::MovingColoredUnit);
    // The file gives the type by name, so loading it would not notice a renumbered enumerator;
    // this check pins the number as well.
    EXPECT_EQ(static_cast<int32_t>(e.type), 14);
    EXPECT_FLOAT_EQ(e.positionX, -2.0f);
    EXPECT_FLOAT_EQ(e.width, 0.5f);
    EXPECT_FLOAT_EQ(e.lenght, 6.0f);
    EXPECT_EQ(e.value, 5);
}

// One row of the table of refusals: a label for the failure trace, the change that spoils a fresh
// copy, and the text the loader's message must contain.
struct Broken {
    const char* what;
    const char* file;
    // Receives the copy rather than a document, so that a row can also delete a file or replace
    // its text.
    std::function<void(const CatalogueCopy&)> breakIt;
    std::vector<std::string> expected;  // substrings of one message
};

void EditFile(const CatalogueCopy& copy, const char* file, const std::function<void(json&)>& edit) {
    copy.Edit(file, edit);
}

// Each row makes one change to a valid catalogue and expects a message that names the place and
// the rule. The numbers in the messages depend on the fixture: the duplicate name case expects
// patterns[13], so inserting a pattern near the top of that file would shift it. In "ramp without
// an angle" the list is cut to one entry, and the refusal names index 1, where the RampUP is left
// with 0 degrees.
TEST(LoadLevelCatalogue, RefusesBrokenContentNamingFileEntryAndRule) {
    const char* P = "patterns_fixture.json";
    const char* C = "catalogue.json";
    const char* L = "levels.json";
    // The lambdas capture the file names above by reference, so the table must not outlive this
    // function.
    const std::vector<Broken> cases = {
        {"element past the pattern's end", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "saw")["elements"][0]["dist"] = 17; }); },
         {"patterns_fixture.json: ", "\"saw\"", "elements[0].dist", "outside the pattern's lenght"}},
        {"negative element distance", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "gems")["elements"][0]["dist"] = -1; }); },
         {"\"gems\"", "elements[0].dist", "outside"}},
        {"unknown element type", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "saw")["elements"][0]["type"] = "Laser"; }); },
         {"\"saw\"", "elements[0].type", "unknown element type \"Laser\""}},
        {"number written as text", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "small")["lenght"] = "6"; }); },
         {"\"small\"", ".lenght", "must be a number, not string"}},
        {"field spelled differently", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "small")["length"] = 6; }); },
         {"\"small\"", "unknown field \"length\""}},
        {"non-positive pattern length", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "large")["lenght"] = 0; }); },
         {"\"large\"", ".lenght", "must be positive"}},
        {"palette slot 3", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "crowd1")["elements"][0]["colorIndex"] = 3; }); },
         {"\"crowd1\"", "elements[0].colorIndex", "not a palette slot"}},
        {"fractional whole number", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "wall_hard")["elements"][0]["value"] = 6.5; }); },
         {"\"wall_hard\"", "elements[0].value", "whole number"}},
        {"unit off the lane", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "crowd0")["elements"][1]["positionX"] = 3.5; }); },
         {"\"crowd0\"", "elements[1].positionX", "off the road's lane"}},
        {"moving unit off the lane", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["positionX"] = -3.2; }); },
         {"\"crowd0\"", "elements[1].positionX", "off the road's lane"}},
        {"moving unit sweeping off the lane", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["width"] = 1.5; }); },
         {"\"crowd0\"", "elements[1].width", "sweep of 1.5 from -2 leaves the road's lane"}},
        {"moving unit sweeping off the lane to the left first", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["width"] = -1.25; }); },
         {"\"crowd0\"", "elements[1].width", "sweep of -1.25 from -2 leaves the road's lane"}},
        {"moving unit sweeping without a length", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d).erase("lenght"); }); },
         {"\"crowd0\"", "elements[1].lenght", "needs the units walked per sweep"}},
        {"moving unit with a negative sweep length", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["lenght"] = -6; }); },
         {"\"crowd0\"", "elements[1].lenght", "must not be negative"}},
        {"moving unit too fast", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["value"] = 11; }); },
         {"\"crowd0\"", "elements[1].value", "1 to 10 units per second, not 11"}},
        {"moving unit walking backwards", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["value"] = -4; }); },
         {"\"crowd0\"", "elements[1].value", "walking speed"}},
        {"moving unit in a slot past the palette", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { MovingUnit(d)["colorIndex"] = 3; }); },
         {"\"crowd0\"", "elements[1].colorIndex", "not a palette slot"}},
        {"block line without blocks", P,
         [&](auto& c) {
             // json::array() is written as []. A default-constructed json would be written as
             // null, which is a value of the wrong type rather than an empty list.
             EditFile(c, P, [](json& d) { Pattern(d, "wall_easy")["elements"][0]["blockHeights"] = json::array(); });
         },
         {"\"wall_easy\"", "elements[0].blockHeights", "at least one block"}},
        {"block of no height", P,
         [&](auto& c) {
             // Only the middle block is spoilt, so the message has to give the index [1] and not
             // just the field.
             EditFile(c, P, [](json& d) { Pattern(d, "wall_mid")["elements"][0]["blockHeights"][1] = 0; });
         },
         {"\"wall_mid\"", "elements[0].blockHeights[1]", "must be positive"}},
        {"wall of no length", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "wall_hard")["elements"][1].erase("lenght"); }); },
         {"\"wall_hard\"", "elements[1].lenght", "must be positive for a Wall"}},
        {"flat slope", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "wall_hard")["elements"][2]["lenght"] = 0; }); },
         {"\"wall_hard\"", "elements[2].lenght", "must not be 0 for a Slope"}},
        {"element without a distance", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "saw")["elements"][0].erase("dist"); }); },
         {"\"saw\"", "elements[0].dist", "is required"}},
        {"two patterns of one name", P,
         [&](auto& c) { EditFile(c, P, [](json& d) { Pattern(d, "solo")["name"] = "saw"; }); },
         {"\"saw\"", "already used by patterns_fixture.json patterns[13]"}},
        {"not JSON at all", P, [&](auto& c) { c.Write(P, "{\"patterns\": [ {\"name\": "); },
         {"patterns_fixture.json: not valid JSON"}},
        {"start gate not third", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["startColorChange"] = "gate0"; }); },
         {"catalogue.json: startColorChange \"gate0\"", "third element (index 2)", "ColorChangeArea"}},
        {"two colour gates", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["colorChangePatterns"].erase(2); }); },
         {"catalogue.json: colorChangePatterns", "holds 2 patterns; at least 3"}},
        {"gates out of slot order", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["colorChangePatterns"] = {"gate0", "gate2", "gate1"}; }); },
         {"colorChangePatterns[1] \"gate2\"", "must switch to slot 1"}},
        {"two wall patterns", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["wallPatterns"].erase(0); }); },
         {"catalogue.json: wallPatterns", "at least 3"}},
        {"empty trap list", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["trapPatterns"] = json::array(); }); },
         {"catalogue.json: trapPatterns", "holds 0 patterns; at least 1"}},
        {"unknown pattern in a list", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["gemsPatterns"][0] = "gems_typo"; }); },
         {"catalogue.json: gemsPatterns[0]", "unknown pattern \"gems_typo\""}},
        {"missing field", C, [&](auto& c) { EditFile(c, C, [](json& d) { d.erase("starPattern"); }); },
         {"catalogue.json: starPattern", "is required"}},
        {"list written as one name", C,
         [&](auto& c) { EditFile(c, C, [](json& d) { d["units1Patterns"] = "crowd1"; }); },
         {"catalogue.json: units1Patterns", "must be an array of pattern names"}},
        {"palette of two", L,
         [&](auto& c) {
             // The library turns this brace list into an array of two strings. It would become an
             // object only if every item were itself a pair that starts with a string.
             EditFile(c, L, [](json& d) { d["levelInfos"][1]["colorPalette"] = {"Pink", "Cyan"}; });
         },
         {"levels.json: levelInfos[1] \"second\".colorPalette", "exactly three presets"}},
        {"unknown preset", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["levelInfos"][1]["colorPalette"][2] = "Teal"; }); },
         {"levelInfos[1] \"second\".colorPalette[2]", "unknown colour preset \"Teal\""}},
        {"start colour slot 3", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["levelInfos"][0]["startColorIndex"] = 3; }); },
         {"levelInfos[0] \"first\".startColorIndex", "not a palette slot"}},
        {"more shapes than patterns", L,
         [&](auto& c) {
             // Three shapes for the level's two patterns. Too few are padded, as the level "first"
             // shows with two shapes for four patterns, but a surplus has no pattern to belong to
             // and is refused.
             EditFile(c, L, [](json& d) { d["levelInfos"][1]["roadShapes"] = {"Straight", "TurnLeft", "RampUP"}; });
         },
         {"levelInfos[1] \"second\".roadShapes", "has 3 entries for 2 patterns"}},
        {"unknown road shape", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["levelInfos"][0]["roadShapes"][1] = "Loop"; }); },
         {"levelInfos[0] \"first\".roadShapes[1]", "unknown road shape \"Loop\""}},
        {"ramp without an angle", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["levelInfos"][0]["roadShapeAngles"] = {0}; }); },
         {"levelInfos[0] \"first\".roadShapeAngles[1]", "0 degrees is not a usable angle for RampUP"}},
        {"unknown pattern in a level", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["levelInfos"][0]["patterns"][1] = "lonely"; }); },
         {"levelInfos[0] \"first\".patterns[1]", "unknown pattern \"lonely\""}},
        {"bonus level without the flag", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["bossLevelInfos"][0].erase("bossLevel"); }); },
         {"levels.json: bossLevelInfos[0] \"bonus\"", "must set bossLevel"}},
        {"boss health of zero", L,
         [&](auto& c) { EditFile(c, L, [](json& d) { d["bossLevelInfos"][0]["bossHealth"] = 0; }); },
         {"bossLevelInfos[0] \"bonus\".bossHealth", "must be positive"}},
        {"no debug level", L, [&](auto& c) { EditFile(c, L, [](json& d) { d.erase("debugLevelInfos"); }); },
         {"levels.json: debugLevelInfos", "a level is required"}},
        {"levels file missing", L, [&](auto& c) { fs::remove(c.dir() / L); }, {"levels.json: cannot be read"}},
        {"top level an array", L, [&](auto& c) { c.Write(L, "[]"); },
         {"levels.json: top level", "must be an object, not array"}},
    };

    for (const Broken& k : cases) {
        // Adds the row's label to any failure in this pass; the assertions are shared by the whole
        // table and would not otherwise tell which row failed.
        SCOPED_TRACE(k.what);
        // A new copy for every row, so that one row's damage cannot cause or hide the next row's
        // error.
        const CatalogueCopy copy;
        k.breakIt(copy);
        // Declared outside the macro, which runs its statement in a block of its own; a variable
        // declared in there would be gone by the checks below.
        LevelCatalogueLoad load;
        // Broken content has to come back as messages in the result, even when a file is missing
        // or is not JSON. An exception here is a failure.
        ASSERT_NO_THROW(load = LoadLevelCatalogue(copy.dir()));
        EXPECT_FALSE(load.ok());
        ASSERT_FALSE(load.errors.empty());
        // One message must hold all the parts: a file name in one and the rule in another would
        // not do. Further messages are allowed, because a single fault can lead to others.
        const bool found = std::any_of(load.errors.begin(), load.errors.end(), [&](const std::string& m) {
            // Plain substring search: case matters, but the order of the parts in the message does
            // not.
            return std::all_of(k.expected.begin(), k.expected.end(),
                               [&](const std::string& part) { return m.find(part) != std::string::npos; });
        });
        EXPECT_TRUE(found) << ::testing::PrintToString(load.errors);
    }
}

// Puts three faults into two files, two of them in different patterns of the same file. A loader
// that stopped at the first fault, or at the first faulty file, would leave at least one expected
// message out.
TEST(LoadLevelCatalogue, ReportsEveryProblemInOnePass) {
    const CatalogueCopy copy;
    copy.Edit("patterns_fixture.json", [](json& d) {
        Pattern(d, "saw")["elements"][0]["dist"] = 99;
        Pattern(d, "gems")["elements"][0]["type"] = "Ruby";
    });
    copy.Edit("levels.json", [](json& d) { d["levelInfos"][0]["colorPalette"] = {"Red"}; });
    const LevelCatalogueLoad load = LoadLevelCatalogue(copy.dir());
    EXPECT_FALSE(load.ok());
    // Contains accepts other messages around the expected one, so the test fixes neither the order
    // nor the number of errors.
    EXPECT_THAT(load.errors, ::testing::Contains(HasSubstr("\"saw\" elements[0].dist")));
    EXPECT_THAT(load.errors, ::testing::Contains(HasSubstr("unknown element type \"Ruby\"")));
    EXPECT_THAT(load.errors, ::testing::Contains(HasSubstr("levelInfos[0] \"first\".colorPalette")));
}

// The folder does not exist, so there is no file for a message to name. ElementsAre demands
// exactly one message: the missing folder is reported once, without an extra complaint for each
// file that could not be read from it.
TEST(LoadLevelCatalogue, AFolderWithoutACatalogueIsRefusedNotThrown) {
    const LevelCatalogueLoad missing = LoadLevelCatalogue(kFixture / "nowhere");
    EXPECT_FALSE(missing.ok());
    EXPECT_THAT(missing.errors, ::testing::ElementsAre(HasSubstr("not a content folder")));
}

}  // namespace
}  // namespace Tolvane
