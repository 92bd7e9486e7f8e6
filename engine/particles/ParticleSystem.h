// A particle effect simulated on the CPU: emits by rate and bursts from a shape, ages, moves and tints its
// particles, and hands them to the renderer as plain records. ParticleSystemManager steps every enabled
// effect each frame; gameplay plays, stops, clears and emits, and child effects follow their parent.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

class ParticleSystem : public Component {
public:
    MainModule& main() { return m_main; }
    const MainModule& main() const { return m_main; }
    EmissionModule& emission() { return m_emission; }
    const EmissionModule& emission() const { return m_emission; }
    ShapeModule& shape() { return m_shape; }
    const ShapeModule& shape() const { return m_shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return m_colorOverLifetime; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return m_colorOverLifetime; }
    SizeOverLifetimeModule& sizeOverLifetime() { return m_sizeOverLifetime; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return m_sizeOverLifetime; }

    // Starts a new cycle unless already playing; particles still alive are kept.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, whether or not the effect is playing (capped by maxParticles).
    void Emit(int count);

    // Playing from Play until Stop, or until a one-shot cycle has ended and its last particle died.
    bool isPlaying() const { return m_isPlaying; }
    bool isEmitting() const { return m_isEmitting; }
    bool isStopped() const { return !m_isPlaying && m_particles.empty(); }
    // Emitting or still showing particles, here or (withChildren) in any child effect.
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    float time() const { return m_time; }   // seconds into the current cycle
    const std::vector<Particle>& particles() const { return m_particles; }
    Vector3 WorldPosition(const Particle& p) const;

    // A fixed seed makes the effect repeat the same particles; by default each effect draws its seed from
    // the class-level random source when it wakes.
    void setRandomSeed(uint32_t seed);
    bool useAutoRandomSeed() const { return m_autoSeed; }

    // One simulation step of `deltaSeconds` (ParticleSystemManager calls it; tools and tests may too).
    void Advance(float deltaSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitOne();
    void EmitBursts(float from, float to);
    void Finish();

    MainModule m_main;
    EmissionModule m_emission;
    ShapeModule m_shape;
    ColorOverLifetimeModule m_colorOverLifetime;
    SizeOverLifetimeModule m_sizeOverLifetime;

    std::vector<Particle> m_particles;
    RandomState m_random;
    bool m_autoSeed = true;
    bool m_isPlaying = false;
    bool m_isEmitting = false;
    bool m_ending = false;      // playback ended; the stop action waits for the last particle
    float m_time = 0.0f;
    double m_rateCarry = 0.0;   // fractional particles owed by the emission rate
};

}  // namespace engine
