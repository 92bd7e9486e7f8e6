// The shipped level catalogue: it loads, its lists are large enough, and its levels play fair for a
// character that collects its own colour (checked with the level builder's own health estimate).
#include "game/levels/LevelCatalogueLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/levels/LevelEnumNames.h"
#include "game/levels/LevelGenerator.h"

namespace Tolvane {
namespace {

// The configuration's values after start-up: health at the start, health per unit, loss per broken obstacle.
constexpr float kBaseLife = 1000.0f;
constexpr float kUnitValue = 60.0f;
constexpr float kHitLossRatio = 0.4f;
constexpr float kStartHeight = 1.82f;  // 1000 health is scale 1

const LevelCatalogue& Shipped() {
    static const LevelCatalogueLoad load = LoadLevelCatalogue(std::filesystem::path(TOLVANE_CONTENT_DIR) / "data");
    if (!load.ok()) {
        for (const std::string& e : load.errors) ADD_FAILURE() << e;
        static const LevelCatalogue empty;
        return empty;
    }
    return *load.catalogue;
}

bool Contains(const PatternList& list, const PatternRef& p) { return std::find(list.begin(), list.end(), p) != list.end(); }

// Standing and moving units alike, as the level builder's estimate counts them.
int CountUnits(const LevelDesign& p, int slot) {
    return static_cast<int>(std::count_if(p.elements.begin(), p.elements.end(), [&](const LevelDesign::Element& e) {
        const bool unit = e.type == ElementType::ColoredUnit || e.type == ElementType::MovingColoredUnit;
        return unit && (slot < 0 || e.colorIndex == slot);
    }));
}

TEST(ShippedLevelCatalogue, LoadsWithEveryListWellFilled) {
    const LevelCatalogue& c = Shipped();
    EXPECT_GE(c.levelInfos.size(), 12u);
    EXPECT_GE(c.bossLevelInfos.size(), 3u);
    for (const NamedPatternField& f : PatternFields()) {
        if (f.list == nullptr || std::string(f.name) == "colorChangePatterns") continue;
        EXPECT_GE((c.*f.list).size(), 6u) << f.name;
        std::set<PatternRef> distinct((c.*f.list).begin(), (c.*f.list).end());
        EXPECT_EQ(distinct.size(), (c.*f.list).size()) << f.name << " names a pattern twice";
    }
    EXPECT_EQ(c.colorChangePatterns.size(), 3u);
}

TEST(ShippedLevelCatalogue, PatternsOfferWhatTheirListPromises) {
    const LevelCatalogue& c = Shipped();
    // Crowds of slot k always hold a lane of colour k, never outnumbered by another colour.
    const PatternList* crowds[] = {&c.units0Patterns, &c.units1Patterns, &c.units2Patterns};
    for (int k = 0; k < 3; ++k) {
        for (const PatternRef& p : *crowds[k]) {
            const int own = CountUnits(*p, k);
            EXPECT_GT(own, 0) << p->name;
            for (int other = 0; other < 3; ++other) EXPECT_GE(own, CountUnits(*p, other)) << p->name;
        }
    }
    for (const PatternRef& p : c.bonusUnitsPatterns) EXPECT_GE(CountUnits(*p, -1), 20) << p->name;

    // Traps use every trap type between them.
    std::set<ElementType> trapTypes;
    for (const PatternRef& p : c.trapPatterns) {
        for (const auto& e : p->elements) trapTypes.insert(e.type);
    }
    for (ElementType t : {ElementType::SawTrap, ElementType::PendulumTrap, ElementType::RotatingTrap,
                          ElementType::StaticTrap, ElementType::SpikeField}) {
        EXPECT_TRUE(trapTypes.count(t)) << ToString(t);
    }

    // Every gem pattern pays something at the start size; most hold gems only a grown character reaches.
    int rewardsGrowth = 0;
    for (const PatternRef& p : c.gemsPatterns) {
        bool low = false, high = false;
        for (const auto& e : p->elements) {
            if (e.type != ElementType::Gem) continue;
            low = low || e.height < kStartHeight;
            high = high || e.height >= kStartHeight;
        }
        EXPECT_TRUE(low) << p->name;
        rewardsGrowth += high;
    }
    EXPECT_GE(rewardsGrowth * 2, static_cast<int>(c.gemsPatterns.size()));
}

// The health needed to get through a pattern's obstacles by the cheapest way: the lowest block of each
// line, and brick walls at their full row count. A star makes the character break everything after it.
float HealthNeeded(const LevelDesign& p) {
    float starAt = INFINITY;
    for (const auto& e : p.elements) {
        if (e.type == ElementType::StarPickup) starAt = std::min(starAt, e.dist);
    }
    std::vector<const LevelDesign::Element*> obstacles;
    for (const auto& e : p.elements) {
        const bool obstacle = e.type == ElementType::BlockLine || e.type == ElementType::BrickWall;
        if (obstacle && e.dist < starAt) obstacles.push_back(&e);
    }
    std::stable_sort(obstacles.begin(), obstacles.end(),
                     [](const auto* a, const auto* b) { return a->CompareTo(*b) < 0; });
    float needed = 0.0f, lost = 0.0f;
    for (const auto* e : obstacles) {
        if (e->type == ElementType::BlockLine) {
            const float lowest = *std::min_element(e->blockHeights.begin(), e->blockHeights.end());
            needed = std::max(needed, lowest + lost);
            lost += lowest * kHitLossRatio;
        } else {
            const float rows = static_cast<float>(e->value);
            needed = std::max(needed, (rows / 12.0f) * (rows / 12.0f) * 1000.0f + lost);
            lost += 1000.0f * kHitLossRatio;
        }
    }
    return needed;
}

// Walks a level as the level builder estimates the character's health, and reports every obstacle pattern
// that estimate cannot get through.
std::vector<std::string> UnfairPatterns(const LevelCatalogue& c, const LevelInfo& level) {
    std::vector<std::string> unfair;
    float health = kBaseLife;
    int slot = level.startColorIndex;
    for (const PatternRef& p : level.patterns) {
        for (int k = 0; k < 3; ++k) {
            if (c.colorChangePatterns[static_cast<size_t>(k)] == p) slot = k;
        }
        if (HealthNeeded(*p) >= health) {
            unfair.push_back(p->name + " needs " + std::to_string(HealthNeeded(*p)) + ", expected " +
                             std::to_string(health));
        }
        health += kUnitValue * static_cast<float>(CountUnits(*p, level.bossLevel ? -1 : slot));
        if (Contains(c.wallPatterns, p)) health -= 1000.0f * kHitLossRatio;
    }
    return unfair;
}

TEST(ShippedLevelCatalogue, WallPatternsRiseInDifficulty) {
    const LevelCatalogue& c = Shipped();
    for (size_t i = 1; i < c.wallPatterns.size(); ++i) {
        EXPECT_GE(HealthNeeded(*c.wallPatterns[i]), HealthNeeded(*c.wallPatterns[i - 1])) << c.wallPatterns[i]->name;
    }
}

TEST(ShippedLevelCatalogue, HandMadeLevelsAreConsistentAndFair) {
    const LevelCatalogue& c = Shipped();
    const PatternList* crowds[] = {&c.units0Patterns, &c.units1Patterns, &c.units2Patterns};
    std::vector<LevelInfoRef> levels = c.levelInfos;
    levels.insert(levels.end(), c.bossLevelInfos.begin(), c.bossLevelInfos.end());
    for (const LevelInfoRef& level : levels) {
        SCOPED_TRACE(level->name);
        EXPECT_GE(level->patterns.size(), 4u);
        int slot = level->startColorIndex;
        double height = 0.0;
        for (size_t i = 0; i < level->patterns.size(); ++i) {
            const PatternRef& p = level->patterns[i];
            for (int k = 0; k < 3; ++k) {
                if (c.colorChangePatterns[static_cast<size_t>(k)] == p) slot = k;
            }
            // An ordinary level plays a slot's crowd only while the character wears that colour.
            for (int k = 0; k < 3 && !level->bossLevel; ++k) {
                if (Contains(*crowds[k], p)) {
                    EXPECT_EQ(k, slot) << p->name;
                }
            }
            const RoadShape shape = level->roadShapes[i];
            if (shape != RoadShape::Straight) {
                EXPECT_TRUE(p->haveLongSpace) << p->name << " gets a shaped spacer";
            }
            const double spacer = (p->haveLongSpace ? c.largeEmptyPattern : c.smallEmptyPattern)->lenght;
            const double angle = level->roadShapeAngles[i] * 3.14159265358979 / 180.0;
            const double turnRamp = spacer * 0.25881904;
            if (shape == RoadShape::RampUP) height += spacer * std::sin(angle);
            if (shape == RoadShape::RampDown) height -= spacer * std::sin(angle);
            if (shape == RoadShape::RampUpTurn) height += turnRamp;
            if (shape == RoadShape::RampDownTurn) height -= turnRamp;
            EXPECT_GE(height, -1e-3) << "the road sinks below its start before " << p->name;
        }
        for (const std::string& problem : UnfairPatterns(c, *level)) ADD_FAILURE() << problem;
    }
}

TEST(ShippedLevelCatalogue, GeneratedLevelsAreFairForTheEstimatedSize) {
    const LevelCatalogue& c = Shipped();
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        engine::Random::InitState(seed);
        const auto level = BuildRandomLevel(c, seed % 4 == 3);
        for (const std::string& problem : UnfairPatterns(c, *level)) ADD_FAILURE() << "seed " << seed << ": " << problem;
    }
}

}  // namespace
}  // namespace Tolvane
