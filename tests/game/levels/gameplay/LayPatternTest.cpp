// Laying one pattern through a placer: which border walls run on to the road's end, which elements are
// handed over, and that the catalogue's pattern is left as it was.
#include <gtest/gtest.h>

#include "game/levels/LevelRoad.h"

using namespace Tolvane;
using ElementType = LevelDesign::Element::ElementType;

namespace {

// Records what LayPattern hands to a placer, so that the tests can check it without building a
// road. Each element is stored as a copy, at the values it had when handed over. The tests build a
// small pattern, lay it once through a fresh recorder, and compare the records with the expected
// ones and with the untouched source pattern.
struct Recorder : RoadPlacer {
    std::vector<std::string> patterns;
    std::vector<LevelDesign::Element> elements;
    std::vector<float> dists;
    void StartBorderWall(float, float, float, float, float) override {}
    void BeginPattern(const LevelDesign& pattern, float) override { patterns.push_back(pattern.name); }
    void PlaceElement(LevelDesign::Element& e, float d, float) override {
        elements.push_back(e);
        dists.push_back(d);
    }
};

// Every element gets distance 2 and length 5, so a length other than 5 in the records was set by
// LayPattern.
LevelDesign Pattern(std::vector<ElementType> types) {
    LevelDesign p;
    p.name = "p";
    for (ElementType t : types) {
        LevelDesign::Element e;
        e.type = t;
        e.dist = 2.0f;
        e.lenght = 5.0f;
        p.elements.push_back(e);
    }
    return p;
}

}  // namespace

TEST(LayPattern, TheLastTwoOfTwoOrMoreBorderWallsRunToTheRoadsEnd) {
    const auto B = ElementType::BorderWall;
    struct Case {
        const char* name;
        std::vector<ElementType> types;
        std::vector<float> lengths;
    } cases[] = {
        {"one border wall keeps its length", {B}, {5}},
        {"two both run on", {B, ElementType::Wall, B}, {88, 5, 88}},
        {"of three, the second and third", {B, B, B}, {5, 88, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelDesign pattern = Pattern(c.types);
        Recorder r;
        // The pattern starts at 10 and its elements lie 2 further on, so a border wall that runs
        // on gets 100 - 12 = 88.
        LayPattern(pattern, 10.0f, 1.0f, 100.0f, r);   // road end 100 − (2 + 10)
        std::vector<float> lengths;
        for (const auto& e : r.elements) lengths.push_back(e.lenght);
        EXPECT_EQ(lengths, c.lengths);
        // The longer lengths must go to copies: a pattern can be laid again at another distance,
        // where 88 would be wrong.
        for (const auto& e : pattern.elements) EXPECT_FLOAT_EQ(e.lenght, 5.0f);
    }
}

TEST(LayPattern, HandsOverKnownTypesAtTheirRoadDistanceAndGemsWhateverTheirHeight) {
    LevelDesign pattern = Pattern({ElementType::Gem, static_cast<ElementType>(15), ElementType::BrickWall,
                                   static_cast<ElementType>(-1), ElementType::MovingColoredUnit});
    pattern.elements[0].height = 50.0f;   // out of reach: the placer decides
    Recorder r;
    LayPattern(pattern, 10.0f, 1.0f, 100.0f, r);
    EXPECT_EQ(r.patterns, std::vector<std::string>{"p"});
    // Five go in and three come out: the values 15 and -1 are dropped without an error, and the
    // rest keep their order. The assert guards the indexing below.
    ASSERT_EQ(r.elements.size(), 3u);
    EXPECT_EQ(r.elements[0].type, ElementType::Gem);
    EXPECT_EQ(r.elements[1].type, ElementType::BrickWall);
    EXPECT_EQ(r.elements[2].type, ElementType::MovingColoredUnit);
    EXPECT_EQ(r.dists, (std::vector<float>{12.0f, 12.0f, 12.0f}));
}
