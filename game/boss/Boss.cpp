// The boss's body: which model is shown, the name plate, the flight that breaks the wall part by part and
// collects its gems, the high-score banner, and the fall that reports the climax.
#include "game/boss/Boss.h"

#include <algorithm>

#include "engine/async/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boss/BossAssets.h"
#include "game/boss/FXManager.h"
#include "game/boss/FinisherPart.h"
#include "game/boss/FinisherWall.h"
#include "game/boss/PositionConstraint.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/core/NicknameGenerator.h"
#include "game/objects/Gem.h"

namespace Tolvane {

// The cheat switch is read on every call, here and in the two accessors below, so nothing caches a
// choice of model. The reference may be empty, which is why callers test the result.
engine::GameObject* Boss::gravityCenter() const {
    return CheatCanvas::modelSwapActive() ? m_abGravityCenter.get() : m_baseGravityCenter.get();
}
engine::GameObject* Boss::m_trailContainer() const {
    return CheatCanvas::modelSwapActive() ? m_abTrailContainer.get() : m_baseTrailContainer.get();
}
engine::ParticleSystem* Boss::m_stunStar() const {
    return CheatCanvas::modelSwapActive() ? m_abStunStar.get() : m_baseStunStar.get();
}

// With the body at local y 12 and the centre of gravity 1.5 above its origin this gives 13.5;
// without a centre the lift is 0 and the result is 12.
float Boss::HeightInWallCoordinates() const {
    const engine::GameObject* centre = gravityCenter();
    const float lift = centre ? centre->transform().position().y - transform().position().y : 0.0f;
    return transform().localPosition().y + lift;
}

void Boss::Awake() {
    // The callback captures this, so the subscription is held in a member of the same object.
    m_finisherWallInitSubscription = FinisherWall::onInit.Subscribe([this](float y) { OnFinisherWallInit(y); });

    const bool swapped = CheatCanvas::modelSwapActive();
    if (auto* o = m_baseModel.get()) o->SetActive(!swapped);
    if (auto* o = m_baseFXs.get()) o->SetActive(!swapped);
    if (auto* o = m_abTestModel.get()) o->SetActive(swapped);
    if (auto* o = m_abFXs.get()) o->SetActive(swapped);
    // The authored scale and offset are recorded here because FitNamePlate multiplies them anew on
    // each call. Reading them back from the live objects instead would compound the scaling.
    if (auto* group = m_originCanvasGroup.get()) m_plateScale = group->transform().localScale();
    if (auto* constraint = m_positionConstraint.get()) {
        m_plateOffset = constraint->translationOffset;
        // Source 0 follows the base model and source 1 the alternative, so the index picked is the
        // one not shown. The source is a local copy, and its zero weight takes effect only once
        // SetSource writes it back.
        const int hidden = swapped ? 0 : 1;
        PositionConstraint::ConstraintSource source = constraint->GetSource(hidden);
        source.weight = 0.0f;
        constraint->SetSource(hidden, source);
    }

    if (auto* name = m_bossName.get()) name->setText(NicknameGenerator::GetRandomNickname());
    if (auto* icon = m_bossIcon.get()) {
        // The list is empty before the application manager exists; the icon then keeps the sprite
        // it has.
        const std::vector<std::string> flags = FlagsIcons();
        if (!flags.empty())
            icon->setSprite(flags[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(flags.size())))]);
    }
}

// At scale 2 the offset doubles and the plate is drawn at 1.4 times its authored size. Up to a
// scale of about 1.43 the plate keeps its authored size, since the factor never drops below 1,
// while the offset still shrinks with the model. A negative scale counts as 0.
void Boss::FitNamePlate(float modelScale) {
    const float scale = std::max(modelScale, 0.0f);
    if (auto* constraint = m_positionConstraint.get()) constraint->translationOffset = m_plateOffset * scale;
    if (auto* group = m_originCanvasGroup.get()) group->transform().setLocalScale(m_plateScale * std::max(1.0f, scale * 0.7f));
}

float Boss::CentreY() const {
    const engine::GameObject* centre = gravityCenter();
    return centre ? centre->transform().position().y : transform().position().y;
}

// Looks only at the next part and the next gem, each behind its own index, so both lists must run
// from the lowest upwards: an entry still above the boss holds back those after it. True means at
// least one index moved on, and an emptied reference counts too, which keeps the loop in
// CatchUpFlight going past gaps.
bool Boss::TakeNextBelow(float centreY) {
    FinisherWall* wall = m_finisherWall.get();
    if (!wall) return false;
    bool took = false;
    const auto& parts = wall->finisherParts();
    if (m_heightIndex < static_cast<int>(parts.size())) {
        if (FinisherPart* part = parts[static_cast<size_t>(m_heightIndex)].get()) {
            if (centreY > part->transform().position().y) {
                part->Activate();
                ++m_heightIndex;
                took = true;
            }
        } else {
            ++m_heightIndex;   // a part already gone cannot break
            took = true;
        }
    }
    const auto& gems = wall->gems();
    if (m_gemIndex < static_cast<int>(gems.size())) {
        Gem* gem = gems[static_cast<size_t>(m_gemIndex)].get();
        if (!gem) {
            ++m_gemIndex;
            took = true;
        } else if (centreY > gem->transform().position().y) {
            gem->BossCollect(wall->compressionAmount() / 10.0f);
            ++m_gemIndex;
            took = true;
        }
    }
    return took;
}

void Boss::CatchUpFlight() {
    FinisherWall* wall = m_finisherWall.get();
    if (!m_isFlying || !wall) return;
    // One height serves the whole loop, as the boss does not move during it. The loop must end,
    // because each true result has advanced an index and both lists are finite.
    const float centreY = CentreY();
    // As Update: nothing more is taken once the top part has broken.
    while (m_heightIndex < static_cast<int>(wall->finisherParts().size()) && TakeNextBelow(centreY)) {
    }
}

void Boss::Land() {
    // The drift is finished first, so the landing, which runs when the fall completes, places its
    // smoke at the final x.
    m_driftTween.Kill(true);
    m_fallTween.Kill(true);
}

void Boss::Update() {
    FinisherWall* wall = m_finisherWall.get();
    if (!m_isFlying || !wall) return;
    const auto& parts = wall->finisherParts();
    if (m_heightIndex >= static_cast<int>(parts.size())) return;
    // At most one part and one gem a frame: a fast boss catches up over the following frames.
    TakeNextBelow(CentreY());

    // The mark comes from the wall's onInit event and is compared in wall coordinates, not world
    // height. The flag is raised before the effect plays, so later frames above the mark do not
    // repeat it.
    if (ApplicationManager::datas().highScore() > 1.0f && !m_isFalling && !m_highscoreTaken &&
        m_posToReachToHighscore < HeightInWallCoordinates()) {
        m_highscoreTaken = true;
        if (FXManager* fx = FXManager::Instance()) fx->PlayRewardHorizontal(1.2f);
    }
}

void Boss::Fall(engine::GameObject* crown) {
    // The first recorded flight is a new best whatever its height.
    if (ApplicationManager::datas().highScore() <= 0.0f) m_highscoreTaken = true;
    // m_isFlying stays true during the fall, so this flag is what keeps the banner in Update from
    // appearing on the way down.
    m_isFalling = true;
    engine::Transform& t = transform();
    m_driftTween = engine::Tweens::LocalMoveX(t, t.localPosition().x - 1.5f, 1.0f).SetEase(engine::Ease::OutSine);

    FinisherWall* wall = m_finisherWall.get();
    FinisherPart* climax = nullptr;
    // The index counts parts already passed: at 7, entries 0 to 6 are done and entry 6 is the
    // climax. If that reference has gone empty, climax stays null and the fallback multiplier of 1
    // is reported.
    if (wall && m_heightIndex > 0 && m_heightIndex <= static_cast<int>(wall->finisherParts().size()))
        climax = wall->finisherParts()[static_cast<size_t>(m_heightIndex - 1)].get();
    if (climax) {
        climax->Lock();
        onClimaxReached.Invoke(climax->amount(), climax->color(), HeightInWallCoordinates());
        if (m_fireWork) {
            const engine::Vector3 at = climax->transform().position() + engine::kVectorUp * (wall->partHeight * 0.75f);
            SpawnAt(*m_fireWork, at);
        }
    } else {
        // No part broke: nothing to lock, and the reward is paid unmultiplied.
        onClimaxReached.Invoke(1.0f, engine::Color::White(), HeightInWallCoordinates());
    }

    // The crown is handed over as a Ref rather than a raw pointer, since it may be destroyed
    // during the four seconds and is checked again after the wait.
    if (crown) StartCoroutine(HideCrownAfterDelay(4.0f, engine::Ref<engine::GameObject>(crown)));

    // Without a wall the target is the boss's present height, so the tween goes nowhere but its
    // completion still runs the landing.
    const float ground = wall ? wall->transform().position().y : t.position().y;
    m_fallTween = engine::Tweens::MoveY(t, ground, 5.0f)
        .SetEase(engine::Ease::InCubic)
        .SetLink(gameObject())
        .OnComplete([this, ground] {
            // The arena answers this event with the flat-fall animation. The smoke is placed next,
            // while the body is still at ground level; only then is the body lifted 2 units, to
            // give the half-second bounce a height to drop from.
            onRingCollision.Invoke();
            engine::Transform& self = transform();
            if (m_smokeBurstCollision) SpawnAt(*m_smokeBurstCollision, self.position());
            if (auto* stars = m_stunStar()) stars->Play();
            engine::Vector3 p = self.position();
            self.setPosition(engine::Vector3(p.x, ground + 2.0f, p.z));
            engine::Tweens::MoveY(self, ground, 0.5f).SetEase(engine::Ease::OutBounce);
        });

    // Only emission stops, so particles already in the air live out their time.
    if (auto* trail = m_trailPs.get()) trail->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

// The start value is read through the getter, so a fade begins from the opacity the plate has
// then, not from a fixed 0 or 1.
void Boss::FadeOriginGroup(float value, float duration) {
    engine::CanvasGroup* group = m_originCanvasGroup.get();
    if (!group) return;
    engine::Tweens::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, value, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(*group);
}

engine::Coroutine Boss::HideCrownAfterDelay(float delay, engine::Ref<engine::GameObject> crown) {
    co_await engine::Seconds(delay);
    if (auto* c = crown.get()) c->SetActive(false);
}

void Boss::OnFinisherWallInit(float highScorePositionY) { m_posToReachToHighscore = highScorePositionY; }

}  // namespace Tolvane
