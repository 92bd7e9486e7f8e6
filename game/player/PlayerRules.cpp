// The character's numeric rules; see PlayerRules.h.
#include "game/player/PlayerRules.h"

#include <algorithm>
#include <cmath>

namespace Tolvane::PlayerRules {

bool IsBonusSlot(int savedLevel) { return savedLevel % 4 == 3; }

float Advance(float currentSpeed, float speed, float stepTime, bool bonusSlot, bool invincible,
              float invincibleSpeedMultiplier) {
    const float cap = bonusSlot ? 0.7f : 0.85f;
    const float multiplier = invincible ? invincibleSpeedMultiplier : 1.0f;
    return std::min(currentSpeed, cap) * speed * multiplier * stepTime;
}

void StepHeight(float& posY, float& speedY, float floor, float gravity, float stepTime) {
    if (!(floor < posY)) return;
    if (floor != 0.0f) {
        posY = floor;
        return;
    }
    // Not stopped here: the next lane update lifts the body back onto the road.
    speedY -= gravity * stepTime;
    posY += speedY * stepTime;
}

float UnitValue(float unitSize, bool bossLevel) { return bossLevel ? unitSize * 0.685f : unitSize; }

float GrowthAmount(float amount, bool bonusSlot) { return bonusSlot ? amount / 1.25f : amount; }

// 450 × 0.001 rounds just above 0.45 in floats, and a character of exactly 450 health would live on; the
// tolerance (far below one health point) absorbs the rounding of the product.
bool TooSmall(float health, float healthToScaleRatio) { return health * healthToScaleRatio <= 0.45f + 1e-6f; }

bool BreaksThrough(float health, float obstacleHeight, bool invincible) {
    return health > obstacleHeight || invincible;
}

float BrickWallThreshold(int steps) {
    const float r = static_cast<float>(steps) / 12.0f;
    return r * r * 1000.0f;
}

bool BlockInFront(float posX, float blockX, float blockWidth) {
    return posX >= blockX - blockWidth * 0.5f && posX <= blockX + blockWidth * 0.5f;
}

bool AccumulateSpikes(float& accumulator, float speed, float damages, float baseSpeed) {
    accumulator += speed * damages / baseSpeed;
    if (accumulator > 1.0f) {
        accumulator -= 1.0f;
        return true;
    }
    return false;
}

float DamageAmount(float fireFieldDamage, int consecutiveCount) {
    return fireFieldDamage + fireFieldDamage * static_cast<float>(consecutiveCount - 1) * 0.33f;
}

FlightHeights BossFlightHeights(float health, int punchUpgradeLevel, bool bonusSlot) {
    const float d = bonusSlot ? 3500.0f : 2500.0f;
    // The punch's share of the flight levels off: growing with the level itself, it fed taller walls and
    // bigger multipliers into the next purchase without end.
    const float level = static_cast<float>(std::max(punchUpgradeLevel, 0));
    return {health * 30.0f / d + 30.0f, health * 24.0f / d * level / (level + 3.0f)};
}

float PunchDamages(float baseDamages, bool bonusLevel, int punchUpgradeLevel, int percentPerLevel) {
    const double gain = 1.0 + static_cast<double>(std::max(punchUpgradeLevel, 0)) * percentPerLevel / 100.0;
    return static_cast<float>(baseDamages * (bonusLevel ? 1.75 : 1.0) * std::max(gain, 0.0));
}

int FinisherIndex(int savedLevel, const std::vector<int>& bossWonFinishers, int selectedFinisher) {
    if (!IsBonusSlot(savedLevel) || bossWonFinishers.empty()) return selectedFinisher;
    const size_t pick = static_cast<size_t>(savedLevel / 4) % bossWonFinishers.size();
    return bossWonFinishers[pick];
}

int FootstepEffect(bool leftFoot, float modelScale, float scaleToActivateShock) {
    const bool heavy = modelScale >= scaleToActivateShock;
    return (heavy ? 0 : 2) + (leftFoot ? 0 : 1);
}

float BodyTurnTarget(float moveDeltaX, float speed, float deltaTime) {
    return std::atan2(moveDeltaX * 3.5f, speed * deltaTime) * 57.29578f;
}

}  // namespace Tolvane::PlayerRules
