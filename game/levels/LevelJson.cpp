// Field readers and the rules each pattern element and level must keep.
#include "game/levels/LevelJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "game/levels/LevelEnumNames.h"

namespace Tolvane::LevelJson {

namespace {

// Stream formatting keeps six significant digits and drops trailing zeros, so 3.0 prints as 3 and
// a float 0.1 widened to double prints as 0.1. Used for messages, not for stored values.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string TypeName(const Json& v) { return v.type_name(); }

std::string Field(const std::string& where, const char* key) { return where + "." + key; }

// Says which types have positionX held to the lane by ParseElement. A type not listed here falls
// to the default and gets no such check, so a new lane element has to be added.
bool IsLaneType(ElementType t) {
    switch (t) {
        case ElementType::ColoredUnit:
        case ElementType::SpikeField:
        case ElementType::Gem:
        case ElementType::StarPickup:
        case ElementType::PendulumTrap:
        case ElementType::StaticTrap:
        case ElementType::BrickWall:
        case ElementType::MovingColoredUnit:
            return true;
        default:
            return false;
    }
}

// A moving unit's speed in `value`: 0 keeps the template's own, anything faster than this closes on a
// character running 11 to 22 units per second too quickly to be read and dodged.
constexpr int32_t kMaxMovingUnitSpeed = 10;

// Any key the parsers below read must also stand in its list, or content that uses it is rejected
// as unknown. The spelling "lenght" is part of the format.
const std::vector<std::string_view> kElementKeys = {"type",  "colorIndex", "positionX", "dist",        "lenght",
                                                    "width", "height",     "value",     "blockHeights"};
const std::vector<std::string_view> kPatternKeys = {"name", "lenght", "haveLongSpace", "elements"};
const std::vector<std::string_view> kLevelKeys = {"name",          "bossLevel",      "startColorIndex",
                                                  "colorPalette",  "patterns",       "roadShapes",
                                                  "roadShapeAngles", "fireFieldDamage", "forceBossHealth",
                                                  "bossHealth",    "bossAttackSpeed"};

// Works in two passes: first each field's presence and type, then the rules on values. Problems go
// to ctx.errors as they are found, so one run reports as many as it can, and the element is
// returned only if it added none.
std::optional<LevelDesign::Element> ParseElement(const Json& object, const std::string& where, float patternLenght,
                                                 const Context& ctx) {
    if (!ExpectObject(object, where, ctx)) return std::nullopt;
    // The error list is shared by the whole parse, so success is judged by whether it grew since
    // this point, not by whether it is empty. ParsePattern and ParseLevel use the same test.
    const size_t errorsBefore = ctx.errors->size();
    RejectUnknownKeys(object, kElementKeys, where, ctx);

    LevelDesign::Element e;
    // ReadString gives nullopt both for an absent key and for a wrong type. The separate contains
    // check keeps a wrong type, already reported, from also being called missing.
    const std::optional<std::string> typeName = ReadString(object, "type", where, ctx);
    std::optional<ElementType> type;
    if (!object.contains("type")) {
        ctx.Fail(Field(where, "type"), "is required");
    } else if (typeName) {
        type = ParseElementType(*typeName);
        if (!type) ctx.Fail(Field(where, "type"), "unknown element type \"" + *typeName + "\"");
    }
    if (type) e.type = *type;

    // An absent optional field is no error: the Element keeps its default.
    if (auto v = ReadInt(object, "colorIndex", where, ctx)) e.colorIndex = *v;
    if (auto v = ReadFloat(object, "positionX", where, ctx)) e.positionX = *v;
    if (auto v = ReadFloat(object, "dist", where, ctx)) e.dist = *v;
    else if (!object.contains("dist")) ctx.Fail(Field(where, "dist"), "is required");
    if (auto v = ReadFloat(object, "lenght", where, ctx)) e.lenght = *v;
    if (auto v = ReadFloat(object, "width", where, ctx)) e.width = *v;
    if (auto v = ReadFloat(object, "height", where, ctx)) e.height = *v;
    if (auto v = ReadInt(object, "value", where, ctx)) e.value = *v;
    if (object.contains("blockHeights")) {
        const Json& heights = object["blockHeights"];
        if (!heights.is_array()) {
            ctx.Fail(Field(where, "blockHeights"), "must be an array of numbers, not " + TypeName(heights));
        } else {
            // The file's list replaces the default heights instead of extending them.
            e.blockHeights.clear();
            for (size_t i = 0; i < heights.size(); ++i) {
                if (!heights[i].is_number()) {
                    ctx.Fail(where + ".blockHeights[" + std::to_string(i) + "]",
                             "must be a number, not " + TypeName(heights[i]));
                    // Going on reports every bad height in one run. The shortened list is never
                    // used, because the error rejects the element.
                    continue;
                }
                e.blockHeights.push_back(heights[i].get<float>());
            }
        }
    }
    // Without this stop the value rules would judge defaults left in place of bad fields, and the
    // switch would act on a type the file didn't give.
    if (ctx.errors->size() != errorsBefore || !type) return std::nullopt;

    // Rules on values, once every field has the right type.
    if (e.dist < 0.0f || e.dist > patternLenght) {
        // Both ends are allowed: in a pattern of lenght 40, dist 0 and 40 pass and 40.5 fails.
        ctx.Fail(Field(where, "dist"),
                 Num(e.dist) + " lies outside the pattern's lenght (0 to " + Num(patternLenght) + ")");
    }
    if (e.colorIndex < 0 || e.colorIndex > 2) {
        ctx.Fail(Field(where, "colorIndex"), Num(e.colorIndex) + " is not a palette slot (0 to 2)");
    }
    if (IsLaneType(e.type) && (e.positionX < -3.0f || e.positionX > 3.0f)) {
        ctx.Fail(Field(where, "positionX"), Num(e.positionX) + " lies off the road's lane (-3 to 3)");
    }
    // Written as a negated comparison so that 0, negatives and NaN all fail.
    auto positive = [&](const char* key, float v) {
        if (!(v > 0.0f)) ctx.Fail(Field(where, key), "must be positive for a " + std::string(ToString(e.type)) +
                                                         ", not " + Num(v));
    };
    // The shared fields change meaning with the type: value is damage for a SpikeField, rows for a
    // BrickWall and walking speed for a MovingColoredUnit. That is why the ranges are set per
    // type.
    switch (e.type) {
        case ElementType::Wall:
        case ElementType::BorderWall:
            positive("lenght", e.lenght);
            positive("width", e.width);
            positive("height", e.height);
            break;
        case ElementType::Slope:
            // A negative length is meaningful: the slope descends from its full height.
            if (e.lenght == 0.0f) ctx.Fail(Field(where, "lenght"), "must not be 0 for a Slope");
            positive("width", e.width);
            positive("height", e.height);
            break;
        case ElementType::SpikeField:
            positive("lenght", e.lenght);
            if (e.value < 0) ctx.Fail(Field(where, "value"), "damage must not be negative, not " + Num(e.value));
            break;
        case ElementType::BlockLine:
            if (e.blockHeights.empty()) ctx.Fail(Field(where, "blockHeights"), "a BlockLine needs at least one block");
            for (size_t i = 0; i < e.blockHeights.size(); ++i) {
                if (!(e.blockHeights[i] > 0.0f)) {
                    ctx.Fail(where + ".blockHeights[" + std::to_string(i) + "]",
                             "block height must be positive, not " + Num(e.blockHeights[i]));
                }
            }
            break;
        case ElementType::BrickWall:
            if (e.value < 1) ctx.Fail(Field(where, "value"), "a BrickWall needs at least one row, not " + Num(e.value));
            break;
        case ElementType::MovingColoredUnit:
            if (e.height < 0.0f) ctx.Fail(Field(where, "height"), "must not be negative, not " + Num(e.height));
            if (e.value < 0 || e.value > kMaxMovingUnitSpeed) {
                ctx.Fail(Field(where, "value"), "walking speed must be 0 (the template's own) or 1 to " +
                                                    Num(kMaxMovingUnitSpeed) + " units per second, not " +
                                                    Num(e.value));
            }
            // A negative amplitude sweeps to the left first.
            if (std::fabs(e.positionX) <= 3.0f && std::fabs(e.positionX) + std::fabs(e.width) > 3.0f) {
                // The width counts by its size, whichever side comes first: from positionX 2 a
                // width of 1 just reaches 3 and passes, while -1.5 makes 3.5 and fails. A start
                // already off the lane was reported above, so it is not reported again here.
                ctx.Fail(Field(where, "width"), "a sweep of " + Num(e.width) + " from " + Num(e.positionX) +
                                                    " leaves the road's lane (-3 to 3)");
            }
            if (e.lenght < 0.0f) {
                ctx.Fail(Field(where, "lenght"), "units walked per sweep must not be negative, not " + Num(e.lenght));
            } else if (e.width != 0.0f && e.lenght == 0.0f) {
                // With width 0 the unit doesn't sweep, so lenght may stay 0.
                ctx.Fail(Field(where, "lenght"), "a sweeping MovingColoredUnit needs the units walked per sweep");
            }
            break;
        case ElementType::ColoredUnit:
        case ElementType::Gem:
        case ElementType::StarPickup:
        case ElementType::PendulumTrap:
        case ElementType::StaticTrap:
            if (e.height < 0.0f) ctx.Fail(Field(where, "height"), "must not be negative, not " + Num(e.height));
            break;
        default:
            break;
    }
    // Catches what the value rules added since the first check.
    if (ctx.errors->size() != errorsBefore) return std::nullopt;
    return e;
}

bool IsRamp(RoadShape s) { return s == RoadShape::RampUP || s == RoadShape::RampDown; }

}  // namespace

// Can be const although it records an error, because errors is a pointer and only the list behind
// it changes. Messages read "file: where: rule".
void Context::Fail(const std::string& where, const std::string& rule) const {
    errors->push_back(file + ": " + where + ": " + rule);
}

// Builds the label that error paths start with: index 2 of "patterns" with the name Gap becomes
// patterns[2] "Gap". It accepts entries that haven't been checked yet, and leaves the name out
// when it is absent or not a string.
std::string Entry(std::string_view list, size_t index, const Json& object) {
    std::string entry = std::string(list) + "[" + std::to_string(index) + "]";
    // The order matters: the key may be looked up only in an object known to hold it.
    if (object.is_object() && object.contains("name") && object["name"].is_string()) {
        entry += " \"" + object["name"].get<std::string>() + "\"";
    }
    return entry;
}

// Callers return at once on false, since reading fields from a non-object would only add
// misleading "is required" errors.
bool ExpectObject(const Json& value, const std::string& where, const Context& ctx) {
    if (value.is_object()) return true;
    ctx.Fail(where, "must be an object, not " + TypeName(value));
    return false;
}

// Catches misspelled optional fields, which would otherwise leave the default in place without a
// word. Every unknown key is reported, not just the first.
void RejectUnknownKeys(const Json& object, const std::vector<std::string_view>& known, const std::string& where,
                       const Context& ctx) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            ctx.Fail(where, "unknown field \"" + it.key() + "\"");
        }
    }
}

// The contract shared by the Read functions: an absent key returns nullopt silently, a bad value
// returns nullopt after reporting it. A caller that requires the key must therefore test contains
// itself.
std::optional<float> ReadFloat(const Json& object, const char* key, const std::string& where, const Context& ctx) {
    if (!object.contains(key)) return std::nullopt;
    const Json& v = object[key];
    if (!v.is_number()) {
        ctx.Fail(Field(where, key), "must be a number, not " + TypeName(v));
        return std::nullopt;
    }
    const double d = v.get<double>();
    // Tested after narrowing, because a number such as 1e39 is finite as a double but infinite as
    // a float.
    if (!std::isfinite(static_cast<float>(d))) {
        ctx.Fail(Field(where, key), Num(d) + " is out of range");
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<int32_t> ReadInt(const Json& object, const char* key, const std::string& where, const Context& ctx) {
    if (!object.contains(key)) return std::nullopt;
    const Json& v = object[key];
    if (!v.is_number_integer()) {
        // 3.0 counts as a floating-point number and is refused. Numbers are shown by value here,
        // since "must be a whole number, not number" would tell the reader nothing.
        ctx.Fail(Field(where, key), "must be a whole number, not " + (v.is_number() ? v.dump() : TypeName(v)));
        return std::nullopt;
    }
    // Compares in the type the number is stored in. An unsigned value above the int64 maximum
    // would turn negative if read as signed and could slip under the upper limit. 2147483647
    // passes and 2147483648 fails.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        ctx.Fail(Field(where, key), v.dump() + " is out of range");
        return std::nullopt;
    }
    return static_cast<int32_t>(v.get<int64_t>());
}

// 0 and 1 are not accepted in place of false and true.
std::optional<bool> ReadBool(const Json& object, const char* key, const std::string& where, const Context& ctx) {
    if (!object.contains(key)) return std::nullopt;
    const Json& v = object[key];
    if (!v.is_boolean()) {
        ctx.Fail(Field(where, key), "must be true or false, not " + TypeName(v));
        return std::nullopt;
    }
    return v.get<bool>();
}

// An empty string is returned like any other; ParsePattern adds its own rule against an empty
// name.
std::optional<std::string> ReadString(const Json& object, const char* key, const std::string& where,
                                      const Context& ctx) {
    if (!object.contains(key)) return std::nullopt;
    const Json& v = object[key];
    if (!v.is_string()) {
        ctx.Fail(Field(where, key), "must be a string, not " + TypeName(v));
        return std::nullopt;
    }
    return v.get<std::string>();
}

// All or nothing: one entry that isn't a string is reported and the whole list withheld. Skipping
// it would shift later names, and ParseLevel's patterns[i] messages would point at the wrong
// entries. An empty array is valid and gives an empty list. Whether the names exist is left to
// ParseLevel.
std::optional<std::vector<std::string>> ReadNames(const Json& object, const char* key, const std::string& where,
                                                  const Context& ctx) {
    if (!object.contains(key)) return std::nullopt;
    const Json& v = object[key];
    if (!v.is_array()) {
        ctx.Fail(Field(where, key), "must be an array of pattern names, not " + TypeName(v));
        return std::nullopt;
    }
    std::vector<std::string> names;
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) {
            ctx.Fail(where + "." + key + "[" + std::to_string(i) + "]",
                     "must be a pattern name, not " + TypeName(v[i]));
            ok = false;
            continue;
        }
        names.push_back(v[i].get<std::string>());
    }
    if (!ok) return std::nullopt;
    return names;
}

// Reads every field even after a failure, so the author sees the problems of the whole pattern
// together. Nothing half-read is returned.
std::optional<LevelDesign> ParsePattern(const Json& object, const std::string& where, const Context& ctx) {
    if (!ExpectObject(object, where, ctx)) return std::nullopt;
    const size_t errorsBefore = ctx.errors->size();
    RejectUnknownKeys(object, kPatternKeys, where, ctx);

    LevelDesign pattern;
    if (auto name = ReadString(object, "name", where, ctx)) {
        pattern.name = *name;
        if (pattern.name.empty()) ctx.Fail(Field(where, "name"), "must not be empty");
    } else if (!object.contains("name")) {
        ctx.Fail(Field(where, "name"), "is required");
    }
    // Must be read before the elements, because ParseElement checks each dist against it.
    if (auto v = ReadFloat(object, "lenght", where, ctx)) {
        pattern.lenght = *v;
        if (!(pattern.lenght > 0.0f)) ctx.Fail(Field(where, "lenght"), "must be positive, not " + Num(*v));
    } else if (!object.contains("lenght")) {
        ctx.Fail(Field(where, "lenght"), "is required");
    }
    if (auto v = ReadBool(object, "haveLongSpace", where, ctx)) pattern.haveLongSpace = *v;

    // Elements are optional: a pattern without them is a bare stretch of road.
    if (object.contains("elements")) {
        const Json& elements = object["elements"];
        if (!elements.is_array()) {
            ctx.Fail(Field(where, "elements"), "must be an array, not " + TypeName(elements));
        } else {
            for (size_t i = 0; i < elements.size(); ++i) {
                auto e = ParseElement(elements[i], where + " elements[" + std::to_string(i) + "]", pattern.lenght,
                                      ctx);
                // A failed element has already added an error, so the pattern as a whole is
                // rejected below and can't come back with an element silently dropped.
                if (e) pattern.elements.push_back(std::move(*e));
            }
        }
    }
    if (ctx.errors->size() != errorsBefore) return std::nullopt;
    return pattern;
}

// Checks in stages, each relying on the one before: single fields, then list lengths, then the
// angle that goes with each shape. Patterns are named, not embedded; resolve turns a name into a
// shared pattern and returns null for an unknown one, so the patterns a level uses must be
// available to it beforehand.
std::optional<LevelInfo> ParseLevel(const Json& object, const std::string& where, const Context& ctx,
                                    const PatternResolver& resolve) {
    if (!ExpectObject(object, where, ctx)) return std::nullopt;
    const size_t errorsBefore = ctx.errors->size();
    RejectUnknownKeys(object, kLevelKeys, where, ctx);

    LevelInfo level;
    if (auto v = ReadString(object, "name", where, ctx)) level.name = *v;
    else if (!object.contains("name")) ctx.Fail(Field(where, "name"), "is required");
    if (auto v = ReadBool(object, "bossLevel", where, ctx)) level.bossLevel = *v;
    if (auto v = ReadInt(object, "startColorIndex", where, ctx)) {
        // Stored before the range check, as with the other fields here; a bad value goes no
        // further because the error makes the function return nullopt.
        level.startColorIndex = *v;
        if (*v < 0 || *v > 2) ctx.Fail(Field(where, "startColorIndex"), Num(*v) + " is not a palette slot (0 to 2)");
    }
    if (object.contains("colorPalette")) {
        const Json& palette = object["colorPalette"];
        // The size is checked first because the loop reads exactly three entries into a fixed
        // array. A palette can't be given in part: it is left out, keeping the default, or
        // complete.
        if (!palette.is_array() || palette.size() != 3) {
            ctx.Fail(Field(where, "colorPalette"), "must list exactly three presets, one per palette slot 0 to 2");
        } else {
            for (size_t i = 0; i < 3; ++i) {
                const std::string at = where + ".colorPalette[" + std::to_string(i) + "]";
                if (!palette[i].is_string()) {
                    ctx.Fail(at, "must be a preset name, not " + TypeName(palette[i]));
                } else if (auto preset = ParseColorPreset(palette[i].get<std::string>())) {
                    level.colorPalette[i] = *preset;
                } else {
                    ctx.Fail(at, "unknown colour preset \"" + palette[i].get<std::string>() + "\"");
                }
            }
        }
    }
    if (auto names = ReadNames(object, "patterns", where, ctx)) {
        for (size_t i = 0; i < names->size(); ++i) {
            PatternRef pattern = resolve((*names)[i]);
            if (!pattern) {
                ctx.Fail(where + ".patterns[" + std::to_string(i) + "]", "unknown pattern \"" + (*names)[i] + "\"");
            }
            // An unknown pattern is pushed as null. The error just recorded ends the parse before
            // the list is used.
            level.patterns.push_back(std::move(pattern));
        }
    }
    if (object.contains("roadShapes")) {
        const Json& shapes = object["roadShapes"];
        if (!shapes.is_array()) {
            ctx.Fail(Field(where, "roadShapes"), "must be an array of shape names, not " + TypeName(shapes));
        } else {
            for (size_t i = 0; i < shapes.size(); ++i) {
                const std::string at = where + ".roadShapes[" + std::to_string(i) + "]";
                if (!shapes[i].is_string()) {
                    ctx.Fail(at, "must be a shape name, not " + TypeName(shapes[i]));
                } else if (auto shape = ParseRoadShape(shapes[i].get<std::string>())) {
                    level.roadShapes.push_back(*shape);
                } else {
                    ctx.Fail(at, "unknown road shape \"" + shapes[i].get<std::string>() + "\"");
                }
            }
        }
    }
    if (object.contains("roadShapeAngles")) {
        const Json& angles = object["roadShapeAngles"];
        if (!angles.is_array()) {
            ctx.Fail(Field(where, "roadShapeAngles"), "must be an array of whole degrees, not " + TypeName(angles));
        } else {
            for (size_t i = 0; i < angles.size(); ++i) {
                const Json& a = angles[i];
                // Split by stored type as in ReadInt; an unsigned value needs only the upper
                // bound. This range is wide because an angle beside a Straight shape has no
                // further rule, so -45 passes there, while the other shapes meet a narrower range
                // below.
                const bool inRange = a.is_number_integer() &&
                                     (a.is_number_unsigned() ? a.get<uint64_t>() <= 360u
                                                             : a.get<int64_t>() >= -360 && a.get<int64_t>() <= 360);
                if (!inRange) {
                    ctx.Fail(where + ".roadShapeAngles[" + std::to_string(i) + "]",
                             "must be whole degrees within -360 to 360, not " + angles[i].dump());
                    continue;
                }
                level.roadShapeAngles.push_back(angles[i].get<int32_t>());
            }
        }
    }
    if (auto v = ReadFloat(object, "fireFieldDamage", where, ctx)) {
        level.fireFieldDamage = *v;
        if (*v < 0.0f) ctx.Fail(Field(where, "fireFieldDamage"), "must not be negative, not " + Num(*v));
    }
    if (auto v = ReadBool(object, "forceBossHealth", where, ctx)) level.forceBossHealth = *v;
    if (auto v = ReadFloat(object, "bossHealth", where, ctx)) {
        level.bossHealth = *v;
        if (!(*v > 0.0f)) ctx.Fail(Field(where, "bossHealth"), "must be positive, not " + Num(*v));
    }
    if (auto v = ReadFloat(object, "bossAttackSpeed", where, ctx)) {
        level.bossAttackSpeed = *v;
        if (!(*v > 0.0f)) ctx.Fail(Field(where, "bossAttackSpeed"), "must be positive, not " + Num(*v));
    }
    // Lengths are compared only when every entry was read. A skipped bad shape or angle would make
    // its list look shorter than the file's.
    if (ctx.errors->size() != errorsBefore) return std::nullopt;

    const size_t count = level.patterns.size();
    // Only surplus entries are an error, because OnValidate would cut them off without a word. A
    // shorter list is allowed and gets padded.
    if (level.roadShapes.size() > count) {
        ctx.Fail(Field(where, "roadShapes"), "has " + std::to_string(level.roadShapes.size()) +
                                                 " entries for " + std::to_string(count) + " patterns");
    }
    if (level.roadShapeAngles.size() > count) {
        ctx.Fail(Field(where, "roadShapeAngles"), "has " + std::to_string(level.roadShapeAngles.size()) +
                                                      " entries for " + std::to_string(count) + " patterns");
    }
    if (ctx.errors->size() != errorsBefore) return std::nullopt;
    // From here both lists are exactly count long, which the loop below needs for its indexing. It
    // also gives a shape with no angle of its own 0 degrees, so a RampUP without an angle is
    // reported below.
    level.OnValidate();

    // A shaped spacer needs an angle that builds a real section: ramps between 1 and 89 degrees (sin must
    // climb, not stand the road on end), turns between 1 and 180.
    for (size_t i = 0; i < count; ++i) {
        const RoadShape shape = level.roadShapes[i];
        const int32_t angle = level.roadShapeAngles[i];
        if (shape == RoadShape::Straight) continue;
        // So 90 degrees is refused for a RampUP but fine for a TurnLeft.
        const int32_t top = IsRamp(shape) ? 89 : 180;
        if (angle < 1 || angle > top) {
            ctx.Fail(where + ".roadShapeAngles[" + std::to_string(i) + "]",
                     Num(angle) + " degrees is not a usable angle for " + std::string(ToString(shape)) + " (1 to " +
                         Num(top) + ")");
        }
    }
    if (ctx.errors->size() != errorsBefore) return std::nullopt;
    return level;
}

}  // namespace Tolvane::LevelJson
