// The column of numbered parts behind the boss: sized when the duel starts to the height the character's
// finishing blow can reach, broken part by part by the flying boss, holding gems and the high-score mark.
// Part of the boss arena; the character, the boss and the arena drive it through events.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class FinisherPart;
class Gem;

class FinisherWall : public engine::Component {
public:
    // Local height of the high-score mark; raised by InitHighScore only when the stored score is above 1.
    static inline engine::Event<float> onInit;

    float partHeight = 0.0f;   // editor; enlarged by Init's scale compression

    // Player.onPlayerReachedBoss: compression (one doubling at most), step, height maxHeight × 1.5, parts
    // (none labelled above x1000) with their gems, mark.
    void Init(float maxHeight);
    void InitHighScore();
    // Boss.onClimaxReached: score = step × parts × (localPosY ÷ height) + 1, stored only when higher.
    void RegisterHighScore(float multiplier, const engine::Color& color, float localPosY);

    float Height() const { return m_height; }
    // Also the column: local y = h × 0.5, local scale y = h.
    void SetHeight(float h);
    const std::vector<engine::Ref<FinisherPart>>& finisherParts() const { return m_finisherParts; }
    void setFinisherParts(std::vector<engine::Ref<FinisherPart>> value) { m_finisherParts = std::move(value); }
    const std::vector<engine::Ref<Gem>>& gems() const { return m_gems; }
    void setGems(std::vector<engine::Ref<Gem>> value) { m_gems = std::move(value); }
    float compressionAmount() const { return m_compressionAmount; }
    void setCompressionAmount(float value) { m_compressionAmount = value; }

protected:
    void Awake() override;       // subscribes Init and RegisterHighScore
    // Initial layout: height partHeight × m_partCount, waiting below the ground.
    void Start() override;

private:
    friend struct EditorValues<FinisherWall>;

    float m_height = 0.0f;                 // `Height`
    // partHeight (public, above)
    int m_partCount = 0;                   // editor for the initial layout; recomputed by Init
    float m_amountIncrementation = 0.0f;   // multiplier step per part
    engine::Ref<engine::GameObject> m_wall;
    engine::TemplateRef m_finisherPartTemplate;   // root carries a FinisherPart
    engine::Ref<engine::GameObject> m_finisherPartContainer;   // transform
    engine::TemplateRef m_gemTemplate;            // root carries a Gem
    engine::TemplateRef m_highScoreMark;
    std::vector<engine::Ref<FinisherPart>> m_finisherParts;   // `finisherParts`, bottom first
    std::vector<engine::Ref<Gem>> m_gems;                     // `gems`, bottom first
    float m_compressionAmount = 1.0f;                         // `compressionAmount`: 1, or 2 past 50 parts

    engine::Subscription m_reachedBossSubscription;
    engine::Subscription m_climaxSubscription;
};

}  // namespace Tolvane
