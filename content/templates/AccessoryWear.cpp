// The accessories' looks and their wearing on the character's head.
#include "content/templates/AccessoryWear.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/templates/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Primitives.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

// The accessories' paints, made afresh for each accessory built (no material outlives its wearer's runtime).
struct Paints {
    // Every build makes all eight paints, though a look uses only one or two of them.
    std::shared_ptr<engine::Material> red = Paint(Color(0.88f, 0.16f, 0.18f), "AccessoryRed");
    std::shared_ptr<engine::Material> gold = Paint(Color(1.0f, 0.78f, 0.16f), "AccessoryGold");
    std::shared_ptr<engine::Material> black = Paint(Color(0.1f, 0.1f, 0.12f), "AccessoryBlack");
    std::shared_ptr<engine::Material> white = Paint(Color(0.97f, 0.97f, 0.97f), "AccessoryWhite");
    std::shared_ptr<engine::Material> pink = Paint(Color(1.0f, 0.35f, 0.75f), "AccessoryPink");
    std::shared_ptr<engine::Material> blue = Paint(Color(0.16f, 0.38f, 0.9f), "AccessoryBlue");
    std::shared_ptr<engine::Material> steel = Paint(Color(0.62f, 0.65f, 0.7f), "AccessorySteel");
    std::shared_ptr<engine::Material> green = Paint(Color(0.2f, 0.7f, 0.35f), "AccessoryGreen");
};
using Look = void (*)(engine::GameObject&, const Paints&);

// Positions are from the head's centre (the head is a ball of radius 0.27), +z forward.
const std::map<std::string_view, Look>& Looks() {
    // Built once, on the first call. The keys are views of string literals, so they stay valid for
    // the whole run. A look is a plain function pointer, so its lambda must not capture anything;
    // all it needs comes in through its two arguments.
    static const std::map<std::string_view, Look> looks = {
        {"accessory_cap_backwards",
         [](engine::GameObject& a, const Paints& p) {
            // The radius is a little over the head's 0.27, so the cap encloses the ball instead of
            // sinking into it. The bands below keep the same margin.
            Part(a, "Cap", Primitives::Cylinder(0.285f, 0.14f), p.red, Vector3(0.0f, 0.17f, 0.0f));
            // Negative z is the back of the head, which turns the cap backwards.
            Part(a, "Brim", Primitives::Box(Vector3(0.3f, 0.03f, 0.22f)), p.red, Vector3(0.0f, 0.12f, -0.32f));
         }},
        {"accessory_sunglasses_neon",
         [](engine::GameObject& a, const Paints& p) {
            for (float side : {-1.0f, 1.0f})
                Part(a, side < 0 ? "LeftLens" : "RightLens", Primitives::Box(Vector3(0.15f, 0.09f, 0.03f)), p.pink,
                     Vector3(0.1f * side, 0.05f, 0.26f));
            // The lenses are 0.15 wide and centred at 0.1 either side, so their inner edges are at
            // 0.025 and leave a gap of 0.05. The bridge's 0.08 spans it with 0.015 of overlap at
            // each end.
            Part(a, "Bridge", Primitives::Box(Vector3(0.08f, 0.02f, 0.02f)), p.black, Vector3(0.0f, 0.07f, 0.27f));
         }},
        {"accessory_headband_red",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Band", Primitives::Cylinder(0.28f, 0.08f), p.red, Vector3(0.0f, 0.1f, 0.0f));
         }},
        {"accessory_crown_gold",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Band", Primitives::Cylinder(0.2f, 0.1f), p.gold, Vector3(0.0f, 0.3f, 0.0f));
            for (int i = 0; i < 5; ++i) {
                // Five points 72 degrees apart, converted to radians. Point 0 faces forward at z
                // 0.18; point 1 is at x 0.171, z 0.056. The circle of 0.18 keeps their centres
                // inside the band's radius of 0.2.
                const float r = static_cast<float>(i) * 72.0f * 0.0174533f;
                Part(a, "Point" + std::to_string(i), Primitives::Cone(0.05f, 0.16f), p.gold,
                     Vector3(0.18f * std::sin(r), 0.41f, 0.18f * std::cos(r)));
            }
         }},
        {"accessory_bow_tie",
         [](engine::GameObject& a, const Paints& p) {
            // The anchor is the head's centre, so y -0.3 lies just below the 0.27 ball, at the
            // neck. Multiplying by side mirrors both the place and the tilt.
            for (float side : {-1.0f, 1.0f})
                Part(a, side < 0 ? "LeftWing" : "RightWing", Primitives::Box(Vector3(0.12f, 0.1f, 0.04f)), p.red,
                     Vector3(0.08f * side, -0.3f, 0.3f), Vector3(0.0f, 0.0f, 20.0f * side));
            Part(a, "Knot", Primitives::Box(Vector3(0.05f, 0.06f, 0.05f)), p.black, Vector3(0.0f, -0.3f, 0.31f));
         }},
        {"accessory_bunny_ears",
         [](engine::GameObject& a, const Paints& p) {
            for (float side : {-1.0f, 1.0f}) {
                Part(a, side < 0 ? "LeftEar" : "RightEar", Primitives::Capsule(0.06f, 0.38f), p.white,
                     Vector3(0.11f * side, 0.42f, 0.0f), Vector3(0.0f, 0.0f, -12.0f * side));
                // Same place and tilt as the outer ear but 0.04 further forward: its front reaches
                // 0.04 + 0.03 = 0.07 against the outer ear's 0.06, so the pink shows. Move or tilt
                // the two together.
                Part(a, side < 0 ? "LeftInner" : "RightInner", Primitives::Capsule(0.03f, 0.26f), p.pink,
                     Vector3(0.11f * side, 0.42f, 0.04f), Vector3(0.0f, 0.0f, -12.0f * side));
            }
         }},
        {"accessory_viking_helmet",
         [](engine::GameObject& a, const Paints& p) {
            // The zero rotation is there only to reach the scale argument. Flattened to 0.8, the
            // dome is 0.232 high from its centre and tops out at 0.312, still above the head's
            // 0.27.
            Part(a, "Dome", Primitives::Sphere(0.29f), p.steel, Vector3(0.0f, 0.08f, 0.0f), Vector3(0.0f),
                 Vector3(1.0f, 0.8f, 1.0f));
            for (float side : {-1.0f, 1.0f})
                Part(a, side < 0 ? "LeftHorn" : "RightHorn", Primitives::Cone(0.06f, 0.26f), p.white,
                     Vector3(0.3f * side, 0.22f, 0.0f), Vector3(0.0f, 0.0f, -55.0f * side));
         }},
        {"accessory_scarf_striped",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Wrap", Primitives::Cylinder(0.3f, 0.1f), p.red, Vector3(0.0f, -0.3f, 0.0f));
            // Wider than the wrap by 0.005, so the stripe shows on its surface; at 0.04 high
            // against 0.1 it leaves red above and below.
            Part(a, "Stripe", Primitives::Cylinder(0.305f, 0.04f), p.white, Vector3(0.0f, -0.3f, 0.0f));
            Part(a, "Tail", Primitives::Box(Vector3(0.1f, 0.3f, 0.04f)), p.red, Vector3(0.12f, -0.45f, 0.3f));
         }},
        {"accessory_halo_ring",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Halo", Primitives::Cylinder(0.22f, 0.03f), p.gold, Vector3(0.0f, 0.48f, 0.0f));
         }},
        {"accessory_top_hat",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Brim", Primitives::Cylinder(0.32f, 0.03f), p.black, Vector3(0.0f, 0.24f, 0.0f));
            Part(a, "Crown", Primitives::Cylinder(0.19f, 0.34f), p.black, Vector3(0.0f, 0.42f, 0.0f));
            Part(a, "Ribbon", Primitives::Cylinder(0.195f, 0.05f), p.red, Vector3(0.0f, 0.29f, 0.0f));
         }},
        {"accessory_dragon_wings",
         [](engine::GameObject& a, const Paints& p) {
            // Set below and behind the head, the wings sit at the back, yet still hang from the
            // head's anchor.
            for (float side : {-1.0f, 1.0f})
                Part(a, side < 0 ? "LeftWing" : "RightWing", Primitives::Box(Vector3(0.55f, 0.35f, 0.04f)), p.green,
                     Vector3(0.38f * side, -0.5f, -0.32f), Vector3(0.0f, 25.0f * side, 15.0f * side));
         }},
        {"accessory_party_cone",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Cone", Primitives::Cone(0.14f, 0.36f), p.pink, Vector3(0.0f, 0.4f, 0.0f));
            Part(a, "Pompom", Primitives::Sphere(0.05f), p.gold, Vector3(0.0f, 0.6f, 0.0f));
         }},
        {"accessory_bandana_blue",
         [](engine::GameObject& a, const Paints& p) {
            Part(a, "Band", Primitives::Cylinder(0.285f, 0.12f), p.blue, Vector3(0.0f, 0.13f, 0.0f));
            Part(a, "Knot", Primitives::Box(Vector3(0.1f, 0.08f, 0.08f)), p.blue, Vector3(0.0f, 0.13f, -0.3f));
         }},
    };
    return looks;
}

}  // namespace

bool AccessoryWear::Build(engine::GameObject& parent, std::string_view contentToLoad) {
    const auto& looks = Looks();
    const auto it = looks.find(contentToLoad);
    if (it == looks.end()) return false;
    // The paints live only until this call ends, so a look must hand on the shared pointers and
    // not keep the reference.
    it->second(parent, Paints{});
    return true;
}

std::string AccessoryWear::Equipped() {
    // Before the manager is ready nothing counts as equipped. LateUpdate asks again each time, so
    // the choice appears once the data is there.
    if (!ApplicationManager::isInitialized()) return {};
    const GameDatas& datas = ApplicationManager::datas();
    const int index = datas.selectedAccesory();
    // Selection alone is not enough: a selected accessory that is still locked counts as none.
    if (!datas.IsContentUnlocked(UnlockableContentType::Accessory, index)) return {};
    const auto& items = datas.GetUnlockableContentArray(UnlockableContentType::Accessory);
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)].contentToLoad
                                                                   : std::string();
}

// Polls the choice instead of listening for changes, and does building work only when the name
// differs from the one last handled.
void AccessoryWear::LateUpdate() {
    engine::GameObject* at = anchor.get();
    // Leaves m_worn untouched, so a change made while there is no anchor is still applied once
    // there is one.
    if (!at) return;
    std::string wanted = Equipped();
    if (wanted == m_worn) return;
    if (engine::GameObject* old = m_shown.get()) runtime().Destroy(*old);
    // Cleared at once, because the empty case below returns without setting a new holder.
    m_shown.reset();
    // Recorded before the build, so a name without a look warns once and not every frame. The move
    // empties the local string's claim to the name; use m_worn from here on.
    m_worn = std::move(wanted);
    if (m_worn.empty()) return;
    // All the parts go under one holder, so a single Destroy takes off the whole accessory.
    engine::GameObject& holder = Child(*at, "Accessory");
    if (!Build(holder, m_worn)) engine::Debug::LogWarning("AccessoryWear - no look for " + m_worn);
    // Kept even when the build failed: the empty holder is then removed at the next change like
    // any other.
    m_shown = holder;
}

}  // namespace Tolvane::Content
