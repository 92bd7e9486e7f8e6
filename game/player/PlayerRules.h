// The character's numeric rules, kept free of scene objects: the advance along the road, falls, what a
// unit is worth, breaking through blocks and brick walls, spike hurts, the boss's flight heights, the
// finisher choice and the footstep effect. Player applies them; tests check them alone.
#pragma once

#include <vector>

namespace Tolvane::PlayerRules {

// A saved level number n with n mod 4 = 3: the fourth slot of every four.
bool IsBonusSlot(int savedLevel);

// Road distance of one running step: min(speed factor, 0.85 or 0.7 in a bonus slot) × base speed, times the
// invincible multiplier while invincible. The factor itself is never clamped.
float Advance(float currentSpeed, float speed, float stepTime, bool bonusSlot, bool invincible,
              float invincibleSpeedMultiplier);

// One step of the height above the road: a raised floor below the body takes it at once; over the bare road
// (floor 0) the body falls under gravity. The vertical speed is kept after landing, on purpose.
void StepHeight(float& posY, float& speedY, float floor, float gravity, float stepTime);

// Health a touched unit is worth: × 0.685 on a bonus level.
float UnitValue(float unitSize, bool bossLevel);
// Health a growth adds: ÷ 1.25 in a bonus slot.
float GrowthAmount(float amount, bool bonusSlot);
// The size at or below which a shrinking character dies (scale 0.45).
bool TooSmall(float health, float healthToScaleRatio);

// Strictly taller than the obstacle, or invincible.
bool BreaksThrough(float health, float obstacleHeight, bool invincible);
// A brick wall of `steps` stair rows is as tall as a character of (steps ÷ 12)² × 1000 health.
float BrickWallThreshold(int steps);
// Only a block in front of the character's centre counts.
bool BlockInFront(float posX, float blockX, float blockWidth);

// Adds one step's spike damage to the accumulator (scaled by speed ÷ base speed); true when a hurt is due,
// with the accumulator lowered by one. Leftovers carry over.
bool AccumulateSpikes(float& accumulator, float speed, float damages, float baseSpeed);
// Fire or spike damage of the consecutiveCount-th hurt in a row.
float DamageAmount(float fireFieldDamage, int consecutiveCount);

struct FlightHeights {
    float base = 0.0f;
    float incremental = 0.0f;
};
// D = 2500, 3500 in a bonus slot: base = health × 30 ÷ D + 30; incremental = health × 24 ÷ D × level ÷
// (level + 3), which nears health × 24 ÷ D however many punch levels are bought.
FlightHeights BossFlightHeights(float health, int punchUpgradeLevel, bool bonusSlot);

// One punch in the duel: baseDamages, × 1.75 on a bonus level, + percentPerLevel % per punch level.
float PunchDamages(float baseDamages, bool bonusLevel, int punchUpgradeLevel, int percentPerLevel);

// In a bonus slot the boss-won finisher L[(n ÷ 4) mod |L|]; otherwise, and when L is empty, the selected one.
int FinisherIndex(int savedLevel, const std::vector<int>& bossWonFinishers, int selectedFinisher);

// Index in the active model's footstep effects: 0/1 heavy at scale ≥ threshold, 2/3 light otherwise.
int FootstepEffect(bool leftFoot, float modelScale, float scaleToActivateShock);

// Yaw in degrees the body turns to for a slide: atan2(slide × 3.5, base speed × frame time).
float BodyTurnTarget(float moveDeltaX, float speed, float deltaTime);

}  // namespace Tolvane::PlayerRules
