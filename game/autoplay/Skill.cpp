// The skill table. The measuring player lives with the game's code rather than its content on purpose: it is
// the instrument the content is judged by, so tuning the levels never moves it. The reasons for each number
// are in docs/balance.md, "The player's skills".
#include "game/autoplay/Skill.h"

namespace Tolvane::Autoplay {

namespace {

constexpr SkillProfile Make(float lookAhead, float simpleReaction, float choiceReaction, float misjudge, float countError,
                  float slideSpeed, float aimError, float overshoot, float correction, float tremor, float taps,
                  float jitter, float pauseEvery, float pauseSeconds, float fatigue, float duelReaction) {
    SkillProfile p;
    p.lookAhead = lookAhead;
    p.simpleReaction = simpleReaction;
    p.choiceReaction = choiceReaction;
    p.misjudgeChance = misjudge;
    p.countError = countError;
    p.slideSpeed = slideSpeed;
    p.aimError = aimError;
    p.overshoot = overshoot;
    p.correctionSeconds = correction;
    p.tremor = tremor;
    p.tapsPerSecond = taps;
    p.tapJitter = jitter;
    p.pauseEvery = pauseEvery;
    p.pauseSeconds = pauseSeconds;
    p.fatigue = fatigue;
    p.duelReaction = duelReaction;
    return p;
}

//                                 look  simple choice misj  count  slide aim   over  corr  trem  taps jit   pauseEv pause fat   duel
constexpr SkillProfile kPerfect = SkillProfile{};
constexpr SkillProfile kGood = Make(   30.0f, 0.25f, 0.40f, 0.03f, 0.10f, 12.0f, 0.15f, 0.10f, 0.20f, 0.02f, 6.0f, 0.08f, 8.0f, 0.25f, 0.03f, 0.30f);
constexpr SkillProfile kCasual = Make( 24.0f, 0.30f, 0.55f, 0.08f, 0.20f, 10.0f, 0.30f, 0.20f, 0.30f, 0.04f, 4.5f, 0.15f, 5.0f, 0.30f, 0.05f, 0.45f);
constexpr SkillProfile kNovice = Make( 18.0f, 0.40f, 0.75f, 0.15f, 0.30f, 8.0f,  0.45f, 0.30f, 0.40f, 0.06f, 3.5f, 0.25f, 3.0f, 0.50f, 0.08f, 0.70f);

}  // namespace

const SkillProfile& ProfileOf(Skill skill) {
    switch (skill) {
        case Skill::Perfect: return kPerfect;
        case Skill::Good: return kGood;
        case Skill::Casual: return kCasual;
        case Skill::Novice: return kNovice;
    }
    return kPerfect;
}

}  // namespace Tolvane::Autoplay
