// The finisher wall: its waiting place below the ground, the build sized to the finishing blow's reach
// (scale compression, parts, gems) and the high-score mark it places and records.
#include "game/boss/FinisherWall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/boss/Boss.h"
#include "game/boss/FinisherPart.h"
#include "game/core/ApplicationManager.h"
#include "game/objects/Gem.h"
#include "game/player/Player.h"

namespace Tolvane {

namespace {

// Parts of one unit when the authored height cannot be used.
constexpr float kFallbackPartHeight = 1.0f;
// The multiplier step doubles at most once (x0.2 a part), and no part is labelled above x1000.
constexpr float kMaxCompression = 2.0f;
constexpr float kMaxMultiplier = 1000.0f;

// Gem places on a part of height p: six more on milestones, two on every part.
engine::Vector3 MilestoneGemPosition(int i, float p) {
    const float x = static_cast<float>(i % 3 - 1) * 2.0f;
    const float z = i < 3 ? -2.0f : -4.0f;
    return {x, p / 6.0f, z};
}

}  // namespace

void FinisherWall::Awake() {
    m_reachedBossSubscription = Player::onPlayerReachedBoss.Subscribe([this](float maxHeight) { Init(maxHeight); });
    m_climaxSubscription = Boss::onClimaxReached.Subscribe(
        [this](float multiplier, engine::Color color, float localPosY) { RegisterHighScore(multiplier, color, localPosY); });
}

void FinisherWall::Start() {
    SetHeight(partHeight * static_cast<float>(m_partCount));
    engine::Transform& t = transform();
    engine::Vector3 local = t.localPosition();
    t.setLocalPosition(engine::Vector3(local.x, 0.0f, local.z + 6.0f));
    engine::Vector3 world = t.position();
    t.setPosition(engine::Vector3(world.x, -2.2f - m_height, world.z));
}

void FinisherWall::SetHeight(float h) {
    m_height = h;
    if (auto* column = m_wall.get()) {
        engine::Transform& t = column->transform();
        engine::Vector3 p = t.localPosition();
        t.setLocalPosition(engine::Vector3(p.x, h * 0.5f, p.z));
        engine::Vector3 s = t.localScale();
        t.setLocalScale(engine::Vector3(s.x, h, s.z));
    }
}

void FinisherWall::Init(float maxHeight) {
    // The compression below only ends once 50 parts' worth covers the reach: a part without height or a
    // reach that is not a number would never get there.
    if (!(partHeight > 0.0f) || !std::isfinite(partHeight)) {
        engine::Debug::LogError("FinisherWall - partHeight " + std::to_string(partHeight) +
                                " is not a positive height; the wall is built with parts of " +
                                std::to_string(kFallbackPartHeight));
        partHeight = kFallbackPartHeight;
    }
    if (!(maxHeight > 0.0f) || !std::isfinite(maxHeight)) {
        const float reach = partHeight * 50.0f;
        engine::Debug::LogError("FinisherWall - the finishing blow's reach " + std::to_string(maxHeight) +
                                " is not a usable height; the wall is built for " + std::to_string(reach));
        maxHeight = reach;
    }
    // Taller reaches double the multiplier step (and widen the parts) until 50 parts' worth covers them,
    // but only up to kMaxCompression: a step that kept doubling made the multiplier grow with the square
    // of the reach, so one strong run (a revive's health on top of a full road) leapt from x17 to x122.
    m_compressionAmount = 1.0f;
    for (;;) {
        const float t = partHeight * 50.0f;
        if (t >= maxHeight || m_compressionAmount >= kMaxCompression) break;
        m_compressionAmount *= 2.0f;
        partHeight *= 1.15f;
        if (2.0f * t >= maxHeight) break;
    }
    m_amountIncrementation = m_compressionAmount * 0.1f;
    SetHeight(maxHeight * 1.5f);
    m_partCount = partHeight > 0.0f ? static_cast<int>(std::floor(m_height / partHeight)) : 0;
    // No label above the ceiling, however tall the reach.
    m_partCount = std::min(m_partCount, static_cast<int>(std::floor((kMaxMultiplier - 1.0f) / m_amountIncrementation + 1e-3f)) + 1);
    m_finisherParts.assign(static_cast<size_t>(std::max(m_partCount, 0)), engine::Ref<FinisherPart>());
    m_gems.clear();

    const float startingHue = engine::Random::Range(0.0f, 1.0f);
    engine::Transform* container = m_finisherPartContainer ? &m_finisherPartContainer->transform() : &transform();
    for (int i = 0; i < m_partCount; ++i) {
        if (!m_finisherPartTemplate) break;
        engine::GameObject& partObject = engine::Instantiate(*m_finisherPartTemplate, container);
        FinisherPart* part = partObject.GetComponent<FinisherPart>();
        if (!part) {
            engine::Debug::LogError("FinisherWall - the part template \"" + m_finisherPartTemplate->name +
                                    "\" carries no FinisherPart");
            break;
        }
        part->Init(i, partHeight, m_amountIncrementation, startingHue);
        m_finisherParts[static_cast<size_t>(i)] = part;

        if (!m_gemTemplate) continue;
        auto addGem = [&](const engine::Vector3& local) {
            engine::GameObject& gemObject = engine::Instantiate(*m_gemTemplate, &partObject.transform());
            gemObject.transform().setLocalPosition(local);
            m_gems.emplace_back(gemObject.GetComponent<Gem>());
        };
        if (i > 0 && i % 10 == 0)
            for (int g = 0; g < 6; ++g) addGem(MilestoneGemPosition(g, partHeight));
        addGem(engine::Vector3(0.0f, partHeight * 0.25f, -3.0f));
        addGem(engine::Vector3(0.0f, partHeight * 0.75f, -3.0f));
    }
    InitHighScore();
}

void FinisherWall::InitHighScore() {
    const float highScore = ApplicationManager::datas().highScore();
    if (highScore <= 1.0f) return;
    const float span = m_amountIncrementation * static_cast<float>(m_partCount);
    const float y = span > 0.0f ? m_height * (highScore - 1.0f) / span : 0.0f;
    if (m_highScoreMark) {
        engine::GameObject& mark = engine::Instantiate(*m_highScoreMark, &transform());
        engine::Vector3 p = mark.transform().localPosition();
        mark.transform().setLocalPosition(engine::Vector3(p.x, y, p.z));
    }
    onInit.Invoke(y);
}

void FinisherWall::RegisterHighScore(float /*multiplier*/, const engine::Color& /*color*/, float localPosY) {
    if (m_height <= 0.0f) return;   // never built: there is no scale to measure a height on
    const float score = m_amountIncrementation * static_cast<float>(m_partCount) * (localPosY / m_height) + 1.0f;
    GameDatas& datas = ApplicationManager::datas();
    if (datas.highScore() < score) datas.setHighScore(score);
}

}  // namespace Tolvane
