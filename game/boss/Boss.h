// The boss's own body in the arena: name plate, which model is shown, and its flight after the finishing
// blow, breaking finisher-wall parts and collecting wall gems on the way up, then the fall that reports
// the level's climax. The boss arena drives it.
#pragma once

#include "engine/async/Coroutine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/core/Template.h"
#include "game/levels/EditorValues.h"

namespace engine {
class CanvasGroup;          // the UI layer's
class GameObject;
class Image;                // the UI layer's
class ParticleSystem;
class Text;                 // the UI layer's
}  // namespace engine

namespace Tolvane {

class FinisherWall;
class PositionConstraint;

class Boss : public engine::Component {
public:
    static inline engine::Event<> onRingCollision;   // the falling boss reached the ground (end of the 5 s fall)
    // Multiplier (amount) and colour of the highest broken part, the boss's height in wall coordinates.
    static inline engine::Event<float, engine::Color, float> onClimaxReached;

    // Once, at the flight's peak: first flight counts as a high score, drift, Lock the highest broken part,
    // onClimaxReached, firework, crown hidden after 4 s, the 5 s InCubic fall with its landing.
    // With no part broken there is no part to lock: the climax reports the multiplier 1 in white.
    void Fall(engine::GameObject* crown);
    // A flight cut short: every part and gem below the boss's centre of gravity breaks and is collected at
    // once, as the frames of the whole flight would have done one by one.
    void CatchUpFlight();
    // The fall cut short: the boss lands at once (the landing's events and effects as at the fall's end).
    void Land();
    // The name plate's opacity to value over duration, InOutSine.
    void FadeOriginGroup(float value, float duration);
    // The name plate keeps above the head of a boss of that model scale, and grows with it so it stays legible
    // from the duel camera, which stands further back from bigger fighters.
    void FitNamePlate(float modelScale);
    engine::Coroutine HideCrownAfterDelay(float delay, engine::Ref<engine::GameObject> crown);
    // FinisherWall.onInit.
    void OnFinisherWallInit(float highScorePositionY);

    const engine::Ref<FinisherWall>& finisherWall() const { return m_finisherWall; }
    void setFinisherWall(engine::Ref<FinisherWall> value) { m_finisherWall = std::move(value); }
    bool isFlying() const { return m_isFlying; }
    void setIsFlying(bool value) { m_isFlying = value; }
    const engine::Ref<engine::ParticleSystem>& trailPs() const { return m_trailPs; }
    void setTrailPs(engine::Ref<engine::ParticleSystem> value) { m_trailPs = std::move(value); }
    bool highscoreTaken() const { return m_highscoreTaken; }
    void setHighscoreTaken(bool value) { m_highscoreTaken = value; }
    // Of the active model set (CheatCanvas::modelSwapActive()).
    engine::GameObject* gravityCenter() const;
    engine::GameObject* m_trailContainer() const;
    engine::ParticleSystem* m_stunStar() const;
    // local y + (gravityCenter world y − own world y): the scale of the wall's marks.
    float HeightInWallCoordinates() const;

protected:
    // Subscribes OnFinisherWallInit; shows the active model set and weights its constraint source; nickname
    // and a random flag.
    void Awake() override;
    // While flying: at most one part and one gem per frame; the high-score banner at most once, not falling.
    void Update() override;

private:
    friend struct EditorValues<Boss>;

    engine::TemplateRef m_smokeBurstCollision;
    engine::TemplateRef m_fireWork;
    engine::Ref<PositionConstraint> m_positionConstraint;   // source 0 base model, 1 alternative
    engine::Ref<engine::CanvasGroup> m_originCanvasGroup;
    engine::TweenHandle m_fallTween;
    engine::TweenHandle m_driftTween;
    // One part and one gem below `centreY` (at most): whether anything was left to take.
    bool TakeNextBelow(float centreY);
    float CentreY() const;
    engine::Vector3 m_plateOffset{0.0f};   // the constraint's authored offset, for a boss of scale 1
    engine::Vector3 m_plateScale{1.0f};    // the plate's authored scale
    engine::Ref<engine::Text> m_bossName;
    engine::Ref<engine::Image> m_bossIcon;
    float m_posToReachToHighscore = 0.0f;
    engine::Ref<engine::GameObject> m_baseModel;
    engine::Ref<engine::GameObject> m_abTestModel;
    engine::Ref<engine::GameObject> m_baseTrailContainer;   // transform
    engine::Ref<engine::GameObject> m_abTrailContainer;     // transform
    engine::Ref<engine::GameObject> m_baseFXs;
    engine::Ref<engine::GameObject> m_abFXs;
    engine::Ref<engine::GameObject> m_baseGravityCenter;    // transform
    engine::Ref<engine::GameObject> m_abGravityCenter;      // transform
    engine::Ref<engine::ParticleSystem> m_baseStunStar;
    engine::Ref<engine::ParticleSystem> m_abStunStar;
    engine::Ref<FinisherWall> m_finisherWall;   // `finisherWall`, set when the flight starts
    bool m_isFlying = false;                    // `isFlying`, never cleared
    int m_heightIndex = 0;                      // parts broken so far
    int m_gemIndex = 0;                         // wall gems collected so far
    engine::Ref<engine::ParticleSystem> m_trailPs;   // `trailPs`
    bool m_highscoreTaken = false;              // `highscoreTaken`
    bool m_isFalling = false;

    engine::Subscription m_finisherWallInitSubscription;
};

}  // namespace Tolvane
