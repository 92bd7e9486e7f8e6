// The directional light that turns with the running character and faces it in the shop.
#include "game/boss/LightsPlayerFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/ui/results/LosePopup.h"

namespace Tolvane {

namespace {

// Returns null when there is no level or the level has no player; callers then leave the light's
// rotation as it is.
engine::GameObject* LevelCharacter() {
    Level* level = GameManager::level();
    Player* player = level ? level->player() : nullptr;
    return player ? &player->gameObject() : nullptr;
}

}  // namespace

void LightsPlayerFollow::Awake() {
    // Read before any following turns the light, so the shop turn has a fixed base to work from.
    m_startRotation = transform().eulerAngles();
    m_subscriptions.push_back(Level::onBossReached.Subscribe([this](engine::Vector3, float) { StopFollowing(); }));
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool) { StopFollowing(); }));
    m_subscriptions.push_back(GameManager::onLevelLoaded.Subscribe([this] { OnLevelLoaded(); }));
    m_subscriptions.push_back(CheatCanvas::onSpecificLevelLoaded.Subscribe([this] { StopFollowing(); }));
    m_subscriptions.push_back(CheatCanvas::onModelSwaped.Subscribe([this] { StopFollowing(); }));
    m_subscriptions.push_back(UI::LosePopup::onRetry.Subscribe([this] { OnRetry(); }));
}

void LightsPlayerFollow::OnLevelLoaded() {
    m_playerTransform = LevelCharacter();
    if (auto* character = m_playerTransform.get())
        transform().setRotation(character->transform().rotation() * m_baseOffsetRotation);
}

void LightsPlayerFollow::OnLevelStart() {
    m_playerTransform = LevelCharacter();
    m_isFollowing = true;
}

void LightsPlayerFollow::Update() {
    if (!m_isFollowing) return;
    // The offset is multiplied on the right, so it is applied in the character's own frame and the
    // light keeps its angle to the character through turns.
    if (auto* character = m_playerTransform.get())
        transform().setRotation(character->transform().rotation() * m_baseOffsetRotation);
}

void LightsPlayerFollow::StopFollowing() { m_isFollowing = false; }

// Resumes with the character already held, without looking it up again.
void LightsPlayerFollow::OnRetry() { m_isFollowing = true; }

void LightsPlayerFollow::SetFollowCameraShop(bool flag) {
    // The target is built from the stored start angles, not the current ones, so repeated calls do
    // not add up: a start yaw of 30 gives 210 with the flag and 30 without. Update writes the same
    // rotation while m_isFollowing is set, so the turn can only hold with following off.
    const engine::Vector3 target = m_startRotation + engine::Vector3(0.0f, flag ? 180.0f : 0.0f, 0.0f);
    engine::Tweens::Rotate(transform(), target, 0.75f).SetEase(engine::Ease::InOutSine);
}

}  // namespace Tolvane
