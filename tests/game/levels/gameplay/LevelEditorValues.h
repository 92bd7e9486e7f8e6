// Editor values of the level driver's components for the level tests: what a level template's builder
// sets, and the few private values the tests read back. One definition for every test file.
#pragma once

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/ObstacleManager.h"
#include "game/player/Player.h"
#include "game/track/BezierSpline.h"

namespace Tolvane {

template <>
struct EditorValues<ObstacleManager> {
    static void SetSpline(ObstacleManager& m, ::BezierSpline& spline) { m.m_spline = spline; }
    static const auto& walls(const ObstacleManager& m) { return m.m_walls; }
    static const auto& gems(const ObstacleManager& m) { return m.m_gems; }
    static const auto& movingUnits(const ObstacleManager& m) { return m.m_movingColoredUnits; }
};

template <>
struct EditorValues<Player> {
    static void Place(Player& p, float dist, float posX, float radius) {
        p.m_splineDist = dist;
        p.m_posX = posX;
        p.radius = radius;
    }
    static engine::Vector3 limits(const Player& p) { return {p.m_xLimitMin, p.m_xLimitMax, p.m_yLimitMin}; }
};

template <>
struct EditorValues<Level> {
    static void Set(Level& level, ObstacleManager& manager, Player& player, engine::VirtualCamera& start,
                    std::vector<engine::Ref<engine::VirtualCamera>> cameras, engine::VirtualCamera& wall) {
        level.m_obstacleManager = manager;
        level.m_player = player;
        level.m_startVCamera = start;
        level.m_levelVCameras = std::move(cameras);
        level.m_wallVCamera = wall;
    }
};

template <>
struct EditorValues<GameManager> {
    static void SetLevel(GameManager& manager, Level& level) { manager.m_currentLevel = level; }
};

}  // namespace Tolvane
