// The finale's wall of multiplier parts (panel, label, milestone glass and confetti, separator) with its
// gems and high-score mark, and the finisher presets: one per finisher item in the shop's order, entry 5 the
// boss's own.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabels.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

constexpr float kPartHeight = 1.0f;
// FinisherPart::Init scales the panel's unit quad to 10 across, so the column, the separators, the glass and
// the mark are as wide.
constexpr float kWallWidth = 10.0f;
// The column stands just behind the panels' plane (the parts' z = 0), so it backs them without hiding them.
constexpr float kColumnDepth = 0.6f;
constexpr float kColumnZ = kColumnDepth * 0.5f + 0.05f;
constexpr float kLabelSideOffset = 3.8f;

engine::TemplateRef AuthorFinisherPart() {
    auto glassMesh = Primitives::Box(Vector3(kWallWidth + 0.2f, kPartHeight, 0.1f));
    auto glass = Paint(Color(0.8f, 0.95f, 1.0f, 0.35f), "Glass");
    // Unlit, so that the panels keep their hue whatever the arena's light and the label stays readable on
    // them; a sprite renderer draws nothing without a material.
    auto flat = Paint(Color::White(), "FinisherPanel", "Sprite");
    return MakeTemplate("FinisherPart", [glassMesh, glass, flat](engine::GameObject& root) {
        auto& part = root.AddComponent<FinisherPart>();
        using Values = EditorValues<FinisherPart>;
        // The panels face the boss's side of the wall (-z), where the finisher camera looks from; Init sizes
        // and places the panel and the label's holder.
        engine::GameObject& panel = Child(root, "Panel", Vector3(0.0f, kPartHeight * 0.5f, 0.0f));
        auto& background = panel.AddComponent<engine::SpriteRenderer>();
        background.setSharedMaterial(flat);
        background.setShadowCasting(false);
        background.setReceiveShadows(false);
        Values::m_backGround(part) = background;
        engine::GameObject& holder = Child(root, "LabelHolder", Vector3(0.0f, kPartHeight * 0.5f, -0.5f));
        // Left of the middle, where the flying boss and the column of gems in front of the parts would
        // hide it.
        auto& label = Child(holder, "Label", Vector3(-kLabelSideOffset, 0.0f, 0.0f)).AddComponent<engine::TextLabel3D>();
        label.size = 0.5f;   // three times that when it locks, still on screen
        label.color = Color(0.08f, 0.08f, 0.16f);   // dark on the pale and the bright panel alike
        label.facesCamera = false;
        Values::m_amountText(part) = label;
        engine::GameObject& milestone = Child(root, "Milestone");
        Values::m_mileStonePart(part) = milestone;
        Values::m_glass(part) = Part(milestone, "Glass", glassMesh, glass, Vector3(0.0f, kPartHeight * 0.5f, -0.3f));
        EffectLook shards;
        shards.color = Color(0.85f, 0.97f, 1.0f);
        shards.burst = 40;
        shards.speed = 7.0f;
        shards.size = 0.2f;
        shards.gravity = 1.0f;
        shards.world = true;
        Values::m_glassPs(part) = &Effect(milestone, "GlassShards", shards, Vector3(0.0f, kPartHeight * 0.5f, -0.5f));
        for (int side = 0; side < 2; ++side) {
            EffectLook confetti;
            confetti.color = side == 0 ? Color(1.0f, 0.4f, 0.7f) : Color(0.4f, 0.8f, 1.0f);
            confetti.burst = 50;
            confetti.speed = 8.0f;
            confetti.size = 0.15f;
            confetti.gravity = 0.5f;
            confetti.lifetime = 1.5f;
            confetti.world = true;
            confetti.shrink = false;
            Values::m_confettiBursts(part).emplace_back(&Effect(milestone, side == 0 ? "ConfettiLeft" : "ConfettiRight",
                                                                confetti, Vector3(side == 0 ? -4.0f : 4.0f, kPartHeight * 0.5f, -0.6f)));
        }
        // A unit-wide line scaled to the wall's width, so that Init's milestone widening (+0.8 on x) stays
        // a small overhang.
        engine::GameObject& limit = Child(root, "Limit", Vector3(0.0f, 0.0f, -0.05f), Vector3(0.0f), Vector3(kWallWidth, 1.0f, 1.0f));
        auto& separator = limit.AddComponent<engine::SpriteRenderer>();
        separator.setSharedMaterial(flat);
        separator.setShadowCasting(false);
        separator.size = engine::Vector2(1.0f, 0.06f);
        separator.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
        Values::m_limitSprte(part) = separator;
    });
}

engine::TemplateRef AuthorHighScoreMark() {
    auto bar = Primitives::Box(Vector3(kWallWidth + 1.0f, 0.14f, 0.2f));
    auto flag = Primitives::Box(Vector3(1.6f, 0.6f, 0.04f));
    auto gold = Paint(Color(1.0f, 0.8f, 0.1f), "Mark");
    return MakeTemplate("HighScoreMark", [bar, flag, gold](engine::GameObject& root) {
        // In front of the panels and their labels, and sticking out at both sides, so it shows even behind
        // the flying boss.
        AddLook(Child(root, "Bar", Vector3(0.0f, 0.0f, -0.7f)), bar, gold);
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject& pennant =
                Child(root, side < 0 ? "LeftFlag" : "RightFlag", Vector3(side * (kWallWidth * 0.5f + 0.3f), 0.37f, -0.7f));
            AddLook(pennant, flag, gold);
            auto& best = Child(pennant, "Best", Vector3(0.0f, 0.0f, -0.05f)).AddComponent<engine::TextLabel3D>();
            best.text = "BEST";
            best.size = 0.4f;
            best.color = Color(0.3f, 0.15f, 0.0f);
            best.facesCamera = false;
        }
    });
}

}  // namespace

engine::TemplateRef AuthorFinisherWall() {
    auto part = AuthorFinisherPart();
    auto gem = AuthorGem(true);
    auto mark = AuthorHighScoreMark();
    // A little wider than the panels, so that a dark frame edges the coloured strip.
    auto column = Primitives::Box(Vector3(kWallWidth + 0.4f, 1.0f, kColumnDepth));
    auto stone = Paint(Color(0.3f, 0.32f, 0.4f), "WallColumn");
    return MakeTemplate("FinisherWall", [part, gem, mark, column, stone](engine::GameObject& root) {
        auto& wall = root.AddComponent<FinisherWall>();
        using Values = EditorValues<FinisherWall>;
        engine::GameObject& columnObject = Child(root, "Column", Vector3(0.0f, 0.0f, kColumnZ));
        AddLook(columnObject, column, stone);
        wall.partHeight = kPartHeight;
        Values::m_partCount(wall) = 20;
        Values::m_amountIncrementation(wall) = 0.1f;
        Values::m_wall(wall) = columnObject;
        Values::m_finisherPartTemplate(wall) = part;
        Values::m_finisherPartContainer(wall) = Child(root, "Parts");
        Values::m_gemTemplate(wall) = gem;
        Values::m_highScoreMark(wall) = mark;
    });
}

std::vector<FinisherPreset> AuthorFinisherPresets(const EffectTemplates& fx) {
    struct Shape {
        int anim;
        float timeScale;
        engine::Ease ease;
        float delay, offsetZ, offsetX, rotationY;
        float bossAnimSpeed, slowtime;
        int chargePoint;   // 0 left fist, 1 right fist, 2 head, 3 chest
    };
    // In the shop's order; the slow motion and approach suit each blow. Entry 5 is the boss's own.
    static constexpr Shape kShapes[] = {
        {0, 0.20f, engine::Ease::InCubic, 0.30f, 0.8f, 0.0f, 0.0f, 0.30f, 1.5f, 1},
        {1, 0.15f, engine::Ease::InQuad, 0.40f, 0.6f, 0.0f, 0.0f, 0.25f, 1.6f, 1},
        {2, 0.20f, engine::Ease::InOutSine, 0.35f, 0.7f, 0.3f, 30.0f, 0.30f, 1.4f, 0},
        {3, 0.10f, engine::Ease::InCubic, 0.50f, 1.0f, 0.0f, 0.0f, 0.20f, 1.8f, 2},
        {4, 0.25f, engine::Ease::OutQuad, 0.30f, 0.6f, 0.0f, 0.0f, 0.35f, 1.3f, 3},
        {5, 0.15f, engine::Ease::InCubic, 0.40f, 0.9f, 0.0f, 0.0f, 0.30f, 1.5f, 1},
        {0, 0.12f, engine::Ease::InQuad, 0.45f, 0.8f, -0.3f, -30.0f, 0.25f, 1.7f, 0},
        {4, 0.20f, engine::Ease::InOutQuad, 0.30f, 1.2f, 0.0f, 0.0f, 0.30f, 1.4f, 3},
        {2, 0.18f, engine::Ease::InCubic, 0.35f, 0.6f, 0.2f, 15.0f, 0.30f, 1.5f, 0},
        {3, 0.10f, engine::Ease::InQuad, 0.50f, 1.0f, 0.0f, 0.0f, 0.20f, 1.9f, 2},
        {1, 0.22f, engine::Ease::InOutSine, 0.30f, 0.7f, 0.0f, 0.0f, 0.35f, 1.3f, 1},
        {5, 0.15f, engine::Ease::InCubic, 0.40f, 0.9f, 0.0f, 0.0f, 0.30f, 1.6f, 2},
    };
    std::vector<FinisherPreset> presets;
    for (const Shape& s : kShapes) {
        FinisherPreset p;
        p.animIndex = s.anim;
        p.timeScale = s.timeScale;
        p.ease = s.ease;
        p.delay = s.delay;
        p.offsetZ = s.offsetZ;
        p.offsetX = s.offsetX;
        p.rotationY = s.rotationY;
        // The blow plays through the slow motion at full speed.
        p.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        p.bossAnimSpeed = s.bossAnimSpeed;
        p.slowtimeDuration = s.slowtime;
        const size_t look = static_cast<size_t>(s.anim);
        p.impactPs = fx.impacts[look];
        p.trailPs = fx.trails[look];
        p.chargePs = {fx.charges[look]};
        p.chargeTransformIndex = s.chargePoint;
        // The odd blows' clips ask for their flourish effect (see CharacterController).
        if (s.anim % 2 == 1) p.miscPs = {fx.miscs[look]};
        p.mainColor = fx.colors[look];
        presets.push_back(std::move(p));
    }
    return presets;
}

}  // namespace Tolvane::Content
