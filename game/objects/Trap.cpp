// A trap's lethal volume. Only the level character's own contact volume counts: loose debris (flying bricks,
// knocked-away trap parts) also enters these volumes and must not kill a character that never touched it.
#include "game/objects/Trap.h"

#include "engine/physics/Collider.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"

namespace Tolvane {

void Trap::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    Level* level = GameManager::level();
    Player* player = level ? level->player() : nullptr;
    if (!player || !other.transform().IsChildOf(player->transform())) return;
    onCollide();
}

}  // namespace Tolvane
