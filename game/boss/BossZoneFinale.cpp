// The arena's endings: the boss's flight into the finisher wall and the won level, the boss's own finisher
// on a defeated character, and the revive that restarts the fight.
#include "game/boss/BossZone.h"

#include "engine/anim/Animator.h"
#include "engine/async/Coroutine.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossAssets.h"
#include "game/boss/FinisherPreset.h"
#include "game/boss/FinisherWall.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/player/PlayerEffect.h"

namespace Tolvane {

// The list only matters on a bonus level that has claimable finishers. The integer division gives
// four consecutive levels the same entry: with three claimable finishers, levels 8 to 11 give 2
// and take the last one, while 12 gives 3 % 3 = 0 and starts over. The level must not be negative,
// as a negative remainder would become a huge index in the cast.
int BossZone::TrailPresetIndex(bool superBoss, int level, int selectedFinisher, const std::vector<int>& claimable) {
    // Bonus levels show the boss-claimable finishers in turn; with none, the player's own one.
    if (!superBoss || claimable.empty()) return selectedFinisher;
    const int n = static_cast<int>(claimable.size());
    return claimable[static_cast<size_t>((level / 4) % n)];
}

const FinisherPreset& BossZone::TrailPreset() const {
    const GameDatas& datas = ApplicationManager::datas();
    std::vector<int> claimable;
    // On an ordinary level the list stays empty, which makes TrailPresetIndex fall back to the
    // selected finisher.
    if (m_isSuperBoss)
        claimable = datas.GetUnlockableContentIndexes(UnlockableContentType::Finisher, ClaimType::Boss, true);
    return FinisherPresetOrDefault(TrailPresetIndex(m_isSuperBoss, datas.level(), datas.selectedFinisher(), claimable));
}

void BossZone::OnPlayerFinisherContact(float height) {
    if (engine::Animator* animator = m_bossAnimator()) {
        animator->SetBool("Flying", true);
        animator->setSpeed(1.0f);
    }
    // Comes before the check on the boss, so the finisher camera gets its flight offsets back even
    // without one; it then follows nothing.
    FollowFlight();
    Boss* body = boss.get();
    if (!body) return;
    body->setIsFlying(true);
    body->setFinisherWall(m_finisherWall);

    const FinisherPreset& preset = TrailPreset();
    if (preset.trailPs) {
        if (engine::GameObject* container = body->m_trailContainer()) {
            engine::GameObject& trail =
                SpawnAt(*preset.trailPs, container->transform().position(), &container->transform());
            body->setTrailPs(trail.GetComponent<engine::ParticleSystem>());
        }
    }

    // Kept for SkipFlight, which has to put the boss at the same height the tween is heading for.
    m_flightHeight = height;
    // A first win plays the whole flight; after it, the player may tap through.
    m_flightSkippable = ApplicationManager::datas().level() >= 1;
    // The boss rises for 4 seconds, fast at first and slowing towards the peak. The completion
    // handler is the only place where the fall and WinDelayed start, and SkipFlight relies on that
    // by completing this tween early.
    m_flightTween = engine::Tweens::MoveY(body->transform(), height, 4.0f)
        .SetEase(engine::Ease::OutSine)
        .SetLink(gameObject())
        .OnComplete([this] {
            // The flight's peak: the finisher camera holds its view while the boss falls.
            if (auto* camera = m_finisherVCamera.get()) {
                camera->setFollow(nullptr);
                camera->setLookAt(nullptr);
            }
            // The handle is kept so that SkipFlight can stop the wait when the tap comes during
            // the fall.
            m_winDelayed = StartCoroutine(WinDelayed());
            if (boss) boss->Fall(m_crown());
            if (auto* lines = m_speedLineEmission.get()) lines->emission().rateOverTime = 0.0f;
        });

    if (auto* lines = m_speedLine.get()) {
        lines->Play();
        lines->emission().rateOverTime = 120.0f;
        lines->main().startColor = preset.mainColor;
    }
}

void BossZone::FollowFlight() {
    auto* camera = m_finisherVCamera.get();
    if (!camera) return;
    engine::Transform* bossBody = boss ? &boss->transform() : nullptr;
    camera->setFollow(bossBody);
    camera->setLookAt(bossBody);
    camera->body().followOffset = m_flightOffset;
    camera->aim().trackedObjectOffset = m_flightAim;
}

// Handles a tap in either half of the flight. While the tween is active the boss is moved to the
// peak and the tween completed; once it has ended the boss is already falling and only the landing
// and the shorter wait remain.
void BossZone::SkipFlight() {
    m_flightSkippable = false;
    Boss* body = boss.get();
    if (!body) return;
    if (m_flightTween.IsActive()) {
        engine::Transform& t = body->transform();
        const engine::Vector3 p = t.position();
        // Only the height changes, and it does so before CatchUpFlight, which therefore runs with
        // the boss already at the peak.
        t.setPosition(engine::Vector3(p.x, m_flightHeight, p.z));
        body->CatchUpFlight();
        m_flightTween.Kill(true);   // the peak: the climax, the fall and WinDelayed begin
    }
    body->Land();
    // Must follow the Kill above, whose completion handler has just started WinDelayed. Left
    // running, it would call LevelWon a second time after WinAfterSkip.
    if (m_winDelayed) StopCoroutine(m_winDelayed);
    m_winDelayed = {};
    // Back to the arena's camera, which shows the landed boss, and a short look before the popup.
    if (auto* camera = m_finisherVCamera.get()) camera->setPriority(5);
    StartCoroutine(WinAfterSkip());
}

engine::Coroutine BossZone::WinAfterSkip() {
    co_await engine::Seconds(kLandedLookSeconds);
    if (GameManager* manager = GameManager::instance()) manager->LevelWon();
}

// The unskipped ending takes 3 seconds from the peak: the finisher camera gives way after the
// first, the win follows two later. The skip flag is cleared before LevelWon so that a late tap
// can't start a second win.
engine::Coroutine BossZone::WinDelayed() {
    co_await engine::Seconds(1.0f);
    if (auto* camera = m_finisherVCamera.get()) camera->setPriority(5);
    co_await engine::Seconds(2.0f);
    m_flightSkippable = false;
    m_winDelayed = {};
    if (GameManager* manager = GameManager::instance()) manager->LevelWon();
}

void BossZone::Highlight() {
    if (PlayerEffect* effect = m_bossEffect()) effect->Highlight(false, engine::Color::White(), 0.5f, false);
}

void BossZone::OnPlayerMiscPsPlay(engine::TemplateRef miscPs) {
    if (!miscPs || !boss) return;
    SpawnAt(*miscPs, boss->transform().position() + engine::kVectorUp * 0.05f);
}

void BossZone::OnPlayerDeath() {
    // A repeated death is ignored until RestartBossAfterDelay or OnRetry clears the flag, so the
    // finisher can't start twice.
    if (m_levelEnd) return;
    m_levelEnd = true;
    // The boss's own finisher, whatever the player selected.
    const FinisherPreset& preset = FinisherPresetOrDefault(kBossFinisherPresetIndex);

    // SetUpdate(true) runs the slowdown on real time; otherwise it would stretch itself as the
    // time scale drops.
    engine::Tweens::To([] { return engine::Time::timeScale(); }, [](float s) { engine::Time::setTimeScale(s); },
                       preset.timeScale, preset.slowtimeDuration)
        .SetEase(preset.ease)
        .SetUpdate(true);

    if (auto* walker = m_bossTransform.get()) {
        engine::Transform& t = walker->transform();
        const engine::Vector3 local = t.localPosition();
        // Worked out in the parent's space: from local (0, 0, 5) with offsetX 1 and offsetZ 2 the
        // boss walks to (1, 0, 3). The finisher clip starts only on arrival, after preset.delay.
        const engine::Vector3 approach = engine::kVectorForward * (local.z - preset.offsetZ) +
                                         engine::kVectorRight * (local.x + preset.offsetX);
        engine::Tweens::LocalMove(t, approach, preset.delay)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(gameObject())
            .OnComplete([this] {
                if (engine::Animator* animator = m_bossAnimator()) animator->SetBool("Finisher", true);
            });
        const engine::Vector3 turned = t.localEulerAngles() + engine::Vector3(0.0f, preset.rotationY, 0.0f);
        engine::Tweens::LocalRotate(t, turned, 0.4f).SetEase(engine::Ease::InOutSine);
    }
    // OnFinisherContactPlayer sets the mode back to Normal once the blow has landed.
    if (engine::Animator* animator = m_bossAnimator()) animator->setUpdateMode(preset.updateMode);
    if (auto* camera = m_bossWinVCamera.get()) {
        camera->setFollow(&transform());
        camera->setLookAt(&transform());
        camera->body().followOffset = m_defeatView;
        camera->aim().trackedObjectOffset = transform().rotation() * m_defeatAim;
        camera->setPriority(25);
    }
    // Hidden until RestartBossAfterDelay shows it again after a revive.
    if (auto* wall = m_finisherWall.get()) wall->gameObject().SetActive(false);
    // The camera over the boss's shoulder stands close to its name plate.
    if (boss) boss->FadeOriginGroup(0.0f, 0.5f);
}

void BossZone::OnFinisherContactPlayer() {
    const auto& effects = m_hitPSs();
    if (effects.size() > 2)
        if (auto* fx = effects[2].get()) fx->Play();
    if (engine::Animator* animator = m_bossAnimator()) {
        animator->SetBool("Finisher", false);
        animator->SetBool("Dance", true);
        animator->setUpdateMode(engine::AnimatorUpdateMode::Normal);
    }
    // Hit-stop: nearly frozen for 0.2 s of real time, then back to full speed.
    const float before = engine::Time::timeScale();
    engine::Time::setTimeScale(0.1f);
    // Delay and tween must ignore the time scale: at 0.1 the 0.2 second delay would last 2
    // seconds. OutBack overshoots its target, so a rise from below 1 briefly passes full speed.
    engine::Tweens::To([](float s) { engine::Time::setTimeScale(s); }, before, 1.0f, 0.2f)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
    onBossFinishPlayerContact.Invoke();
}

// The camera is released at once, but m_levelEnd stays set for another second, which holds back
// the boss's attacks while the character gets up.
void BossZone::ResetBoss() {
    if (auto* camera = m_bossWinVCamera.get()) camera->setPriority(0);
    if (engine::Animator* animator = m_bossAnimator()) animator->Rebind();
    StartCoroutine(RestartBossAfterDelay(1.0f));
}

engine::Coroutine BossZone::RestartBossAfterDelay(float delay) {
    co_await engine::Seconds(delay);
    m_levelEnd = false;
    if (auto* wall = m_finisherWall.get()) wall->gameObject().SetActive(true);
}

}  // namespace Tolvane
