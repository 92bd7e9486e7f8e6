// Authoring every template into the game's assets, in dependency order (effects first, then the pieces that
// use them).
#include "content/templates/ContentTemplates.h"

#include "content/templates/Families.h"

namespace Tolvane::Content {

// Builds the game's templates and stores them in GameAssets, then lets callers list them by name.
// The effects come first because the level, traps, star pickup, boss zones and finisher presets
// all take them as an argument. Results are assigned, not appended, so a second call replaces the
// earlier presets and flag icons.
void AuthorTemplates(GameAssets& assets) {
    const EffectTemplates fx = AuthorEffects();
    assets.baseLevel = AuthorLevel(fx);
    assets.coloredUnitTemplate = AuthorColoredUnit();
    assets.movingColoredUnitTemplate = AuthorMovingColoredUnit();
    assets.colorChangeAreaTemplate = AuthorColorChangeArea();
    const TrackPieces pieces = AuthorTrackPieces();
    assets.wallTemplate = pieces.wall;
    assets.borderWallTemplate = pieces.borderWall;
    assets.blockLineTemplate = pieces.blockLine;
    assets.slopeTemplate = pieces.slope;
    assets.fireFieldTemplate = pieces.fireField;
    const TrapTemplates traps = AuthorTraps(fx);
    assets.sawTrap = traps.saw;
    assets.pendulumTrap = traps.pendulum;
    assets.rotatingTrap = traps.rotating;
    assets.staticTrap = traps.staticTrap;
    // Only the variant built with false is stored in the assets; AuthorGem(true) is not called
    // here.
    assets.gemTemplate = AuthorGem(false);
    assets.starPickupTemplate = AuthorStarPickup(fx);
    assets.brickWallAreaTemplate = AuthorBrickWallArea();
    // Kept in a local because GameAssets gets no finisher wall of its own; it has to exist before
    // the two boss zones that receive it.
    const engine::TemplateRef finisherWall = AuthorFinisherWall();
    assets.littleBossZoneTemplate = AuthorBossZone(false, fx, finisherWall);
    assets.bigBossZoneTemplate = AuthorBossZone(true, fx, finisherWall);
    assets.finisherPresets = AuthorFinisherPresets(fx);
    // Sprite names of the flags beside the boss's nickname.
    assets.flagsIcons = {"flag_red_white",  "flag_blue_yellow", "flag_green_white", "flag_tricolour_blue",
                         "flag_black_gold", "flag_sun_red",     "flag_star_blue",   "flag_cross_white"};
}

// Lists the same 18 templates that AuthorTemplates assigns, so a new template field needs a line
// in both functions. The finisher presets and flag icons are left out, as they are not single
// TemplateRefs.
std::vector<std::pair<std::string, engine::TemplateRef>> TemplateFields(const GameAssets& a) {
    return {{"baseLevel", a.baseLevel},
            {"coloredUnitTemplate", a.coloredUnitTemplate},
            {"movingColoredUnitTemplate", a.movingColoredUnitTemplate},
            {"wallTemplate", a.wallTemplate},
            {"blockLineTemplate", a.blockLineTemplate},
            {"slopeTemplate", a.slopeTemplate},
            {"fireFieldTemplate", a.fireFieldTemplate},
            {"colorChangeAreaTemplate", a.colorChangeAreaTemplate},
            {"borderWallTemplate", a.borderWallTemplate},
            {"gemTemplate", a.gemTemplate},
            {"starPickupTemplate", a.starPickupTemplate},
            {"sawTrap", a.sawTrap},
            {"pendulumTrap", a.pendulumTrap},
            {"rotatingTrap", a.rotatingTrap},
            {"staticTrap", a.staticTrap},
            {"brickWallAreaTemplate", a.brickWallAreaTemplate},
            {"littleBossZoneTemplate", a.littleBossZoneTemplate},
            {"bigBossZoneTemplate", a.bigBossZoneTemplate}};
}

}  // namespace Tolvane::Content
