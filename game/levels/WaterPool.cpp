// Water tiles kept under the character: the pool steps by whole tile lengths, at most once per axis a frame.
#include "game/levels/WaterPool.h"

#include "engine/core/GameObject.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/ui/results/LosePopup.h"

namespace Tolvane {

// Keeps a strip of water tiles near the character by moving their shared parent. Loading a level
// stores the character and lines up the tiles, after which Update shifts the pool; the end of a
// level pauses this and a retry resumes it with the same character.
void WaterPool::Awake() {
    m_subscriptions.push_back(GameManager::onLevelLoaded.Subscribe([this] { OnLevelLoaded(); }));
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); }));
    m_subscriptions.push_back(UI::LosePopup::onRetry.Subscribe([this] { OnRetry(); }));
    if (m_environmentTypeIndex != CheatCanvas::enviroIndex()) gameObject().SetActive(false);
}

void WaterPool::OnLevelLoaded() {
    const Level* level = GameManager::level();
    Player* player = level ? level->player() : nullptr;
    // Without a character, nothing changes, including m_setup and the tiles.
    if (!player) return;
    m_currentPlayerTransform = player->gameObject();
    m_setup = true;
    // These positions are local, so the pool itself stays where earlier steps left it and Update
    // brings it to the character.
    for (size_t i = 0; i < m_waterElements.size(); ++i)
        if (engine::GameObject* tile = m_waterElements[i].get())
            tile->transform().setLocalPosition(engine::Vector3(0.0f, 0.0f, m_elementsLength * static_cast<float>(i)));
}

void WaterPool::OnLevelEnd(bool /*win*/) { m_setup = false; }

void WaterPool::OnRetry() { m_setup = true; }

void WaterPool::Update() {
    const engine::GameObject* target = m_currentPlayerTransform.get();
    if (!m_setup || !target) return;
    const float half = m_elementsLength * 0.5f;
    engine::Transform& pool = transform();
    const engine::Vector3 player = target->transform().position();
    // With length 200 and the pool at 0, a character at x = 130 is past 100, so the pool moves to
    // 200. At x = 350 it takes two frames: 200, then 400. Exactly half a tile away causes no step.
    if (player.x < pool.position().x - half)
        pool.setPosition(pool.position() - pool.right() * m_elementsLength);
    else if (player.x > pool.position().x + half)
        pool.setPosition(pool.position() + pool.right() * m_elementsLength);
    if (player.z < pool.position().z - half)
        pool.setPosition(pool.position() - pool.forward() * m_elementsLength);
    else if (player.z > pool.position().z + half)
        pool.setPosition(pool.position() + pool.forward() * m_elementsLength);
}

}  // namespace Tolvane
