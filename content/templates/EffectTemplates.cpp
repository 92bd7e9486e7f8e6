// The particle effects the gameplay spawns, the finishers' per-look effects, the colour table and the
// camera shake's noise profile.
#include <string>

#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/core/ColorMath.h"
#include "game/objects/ColorControlParticleSystem.h"

namespace Tolvane::Content {

namespace {

using engine::Color;

// Authors the particle effects, the colour table and the shake noise as data for other builders to
// use. An effect starts as an EffectLook, usually from OneShot, is adjusted field by field, and is
// then wrapped into a template whose builder adds it to the root object. Effects made of several
// parts write their own builder instead. The finisher lists are filled in step, so one index picks
// the matching colour, impact, trail, charge and misc effect.
EffectLook OneShot(Color color, int burst, float speed, float size, float lifetime) {
    EffectLook look;
    look.color = color;
    look.burst = burst;
    look.speed = speed;
    look.size = size;
    look.lifetime = lifetime;
    look.playOnAwake = true;
    look.world = true;
    look.destroyWhenDone = true;
    return look;
}

// The lambda captures look by value, so the template keeps its own copy and the caller may go on
// changing the original. Nothing here forces one-shot behaviour: the look's own flags decide,
// which is why looping trails can use it too.
engine::TemplateRef OneShotTemplate(std::string name, const EffectLook& look) {
    return MakeTemplate(std::move(name), [look](engine::GameObject& root) { AddEffect(root, look); });
}

// The finishers' signature colours; entry 5 is the boss's own heavy blow.
constexpr Color kFinisherColors[kFinisherLooks] = {
    Color(1.0f, 0.85f, 0.2f), Color(0.3f, 0.75f, 1.0f), Color(1.0f, 0.35f, 0.2f),
    Color(0.6f, 1.0f, 0.4f),  Color(0.85f, 0.45f, 1.0f), Color(0.95f, 0.15f, 0.25f),
};

}  // namespace

// Fills every member of EffectTemplates; the order of the single effects does not matter, as none
// of them uses another.
EffectTemplates AuthorEffects() {
    EffectTemplates fx;
    {
        EffectLook smoke = OneShot(Color(0.85f, 0.82f, 0.78f, 0.9f), 40, 6.0f, 1.2f, 1.2f);
        smoke.shape = engine::ParticleSystemShapeType::Cone;
        smoke.radius = 2.0f;
        fx.smokeBurst = OneShotTemplate("SmokeBurst", smoke);
    }
    {
        // Three coloured bursts rising at different heights.
        fx.fireWork = MakeTemplate("FireWork", [](engine::GameObject& root) {
            const Color colors[] = {Color(1.0f, 0.3f, 0.3f), Color(0.3f, 1.0f, 0.5f), Color(0.4f, 0.6f, 1.0f)};
            for (int i = 0; i < 3; ++i) {
                EffectLook burst = OneShot(colors[i], 60, 9.0f, 0.35f, 1.4f);
                burst.gravity = 0.4f;
                // Spreads the bursts sideways and upwards: i = 0 sits at (-3, 4, 0), i = 1 at (0,
                // 5, 0) and i = 2 at (3, 6, 0).
                Effect(root, "Burst" + std::to_string(i), burst, engine::Vector3(-3.0f + 3.0f * i, 4.0f + i, 0.0f));
            }
        });
    }
    {
        EffectLook confetti = OneShot(Color(1.0f, 0.9f, 0.3f), 120, 7.0f, 0.22f, 3.0f);
        confetti.color = Color(1.0f, 0.5f, 0.8f);
        confetti.gravity = 0.3f;
        confetti.shrink = false;
        confetti.shape = engine::ParticleSystemShapeType::Box;
        fx.confettiShower = OneShotTemplate("ConfettiShower", confetti);
        // ConfettiShower already holds its own copy with a burst of 120, so lowering the value
        // here affects only WinConfetti.
        confetti.burst = 80;
        fx.winConfetti = OneShotTemplate("WinConfetti", confetti);
    }
    // The ring sits on the root and the sparkle on a child, both registered with the control
    // component. Neither plays on awake, so they have to be started explicitly. Only the ring
    // keeps destroyWhenDone; the sparkle is copied from it and must switch the flag off.
    fx.colorChange = MakeTemplate("ColorChangeFx", [](engine::GameObject& root) {
        auto& control = root.AddComponent<ColorControlParticleSystem>();
        EffectLook ring = OneShot(Color::White(), 30, 5.0f, 0.3f, 0.5f);
        ring.world = false;
        ring.playOnAwake = false;
        control.particles.emplace_back(AddEffect(root, ring));
        EffectLook sparkle = ring;
        sparkle.burst = 15;
        sparkle.speed = 2.0f;
        sparkle.size = 0.15f;
        sparkle.destroyWhenDone = false;
        control.particles.emplace_back(Effect(root, "Sparkle", sparkle, engine::Vector3(0.0f, 1.0f, 0.0f)));
    });
    fx.brickDust = OneShotTemplate("BrickDust", OneShot(Color(0.8f, 0.45f, 0.3f), 35, 5.0f, 0.4f, 0.8f));
    fx.trapHit = OneShotTemplate("TrapHit", OneShot(Color(1.0f, 0.95f, 0.6f), 25, 8.0f, 0.25f, 0.4f));
    fx.starBurst = OneShotTemplate("StarBurst", OneShot(Color(1.0f, 0.92f, 0.25f), 40, 6.0f, 0.3f, 0.6f));

    // Each pass adds exactly one entry to all five lists. Skipping one would shift the later
    // entries and pair a finisher with another's effects.
    for (int i = 0; i < kFinisherLooks; ++i) {
        const Color c = kFinisherColors[i];
        fx.colors.push_back(c);
        const std::string n = std::to_string(i);
        fx.impacts.push_back(OneShotTemplate("FinisherImpact" + n, OneShot(c, 80, 12.0f, 0.5f, 0.7f)));
        EffectLook trail;
        trail.color = c;
        // A steady rate of 60 with a lifetime of 0.8 keeps about 48 particles alive, with no
        // initial burst.
        trail.rate = 60.0f;
        trail.burst = 0;
        trail.loop = true;
        trail.playOnAwake = true;
        trail.world = true;
        trail.speed = 0.5f;
        trail.size = 0.6f;
        trail.lifetime = 0.8f;
        fx.trails.push_back(OneShotTemplate("FinisherTrail" + n, trail));
        // Copied from the trail, so it also loops, starts on awake and keeps the 0.8 lifetime;
        // changing those above changes the charge too.
        EffectLook charge = trail;
        charge.world = false;
        charge.rate = 40.0f;
        charge.speed = -1.5f;   // drawn into the fist
        charge.radius = 0.6f;
        charge.size = 0.2f;
        fx.charges.push_back(OneShotTemplate("FinisherCharge" + n, charge));
        fx.miscs.push_back(OneShotTemplate("FinisherMisc" + n, OneShot(Color(c.r, c.g, c.b, 0.8f), 20, 3.0f, 0.8f, 0.6f)));
    }
    return fx;
}

// The position in the table is the preset index, so entries must stay in preset order.
std::vector<engine::Gradient> ColourTable() {
    std::vector<engine::Gradient> table;
    for (int preset = 0; preset < kAuthoredPresets; ++preset) {
        const Color body = PresetColor(preset);
        // The sea under a colour: a deeper shade, and a lighter one for the second environment.
        const Color water(body.r * 0.55f, body.g * 0.6f, body.b * 0.75f + 0.15f);
        // With body channels from 0 to 1 both shades stay in range without clamping. A white body
        // gives water (0.55, 0.6, 0.9) and lagoon (0.9, 0.95, 0.95); a black one gives (0, 0,
        // 0.15) and (0.5, 0.55, 0.6).
        const Color lagoon(0.5f + body.r * 0.4f, 0.55f + body.g * 0.4f, 0.6f + body.b * 0.35f);
        // Sampling at 0, 0.5 or 1 returns one of the three colours exactly; times in between blend
        // two neighbours. Alpha stays 1 throughout.
        table.emplace_back(std::vector<engine::GradientColorKey>{{body, 0.0f}, {water, 0.5f}, {lagoon, 1.0f}},
                           std::vector<engine::GradientAlphaKey>{{1.0f, 0.0f}, {1.0f, 1.0f}});
    }
    return table;
}

// Makes a new profile on each call, with one positional and one rotational layer. It is returned
// as pointer to const, so holders can share it but not alter it through that pointer.
std::shared_ptr<const engine::NoiseProfile> ShakeNoiseProfile() {
    auto profile = std::make_shared<engine::NoiseProfile>();
    engine::NoiseParams3 position;
    position.x = {2.1f, 0.25f, false};
    position.y = {2.7f, 0.3f, false};
    position.z = {1.3f, 0.1f, false};
    engine::NoiseParams3 orientation;
    orientation.x = {1.9f, 1.2f, false};
    orientation.y = {1.4f, 0.8f, false};
    orientation.z = {2.3f, 1.5f, false};
    profile->positionNoise.push_back(position);
    profile->orientationNoise.push_back(orientation);
    return profile;
}

}  // namespace Tolvane::Content
