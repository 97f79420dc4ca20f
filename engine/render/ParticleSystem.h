#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Point, Sphere, Hemisphere, Cone, Box };

// A value drawn uniformly between min and max for each particle (equal for a constant).
struct ParticleRange {
    float min = 0.0f, max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// Billboard particles: emission by rate and bursts, lifetime, speed, size and colour over life.
// Simulated in game time (or unscaled) once per frame after LateUpdate; the quads are built on the
// CPU for the camera that draws them, so the simulation needs no GL.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        ParticleRange startLifetime{5.0f};
        ParticleRange startSpeed{5.0f};
        ParticleRange startSize{1.0f};
        Color startColor = Color::white;
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    } main;

    struct Burst {
        float time = 0.0f;
        int count = 10;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        std::vector<Burst> bursts;
    } emission;

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f; // cone half angle, degrees
        Vector3 scale{1, 1, 1};
    } shape;

    // Multiplier of the start size over normalised age (empty: constant 1).
    AnimationCurve sizeOverLifetime;
    // Multiplier of the start colour over normalised age (empty: white).
    Gradient colorOverLifetime;

    struct Particle {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by `t` seconds now (from the start when `restart`).
    void Simulate(float t, bool withChildren = true, bool restart = false);
    bool isPlaying() const { return m_state == State::Playing; }
    bool isEmitting() const;
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped && m_particles.empty(); }
    bool IsAlive() const { return isEmitting() || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }
    void SetRandomSeed(std::uint32_t seed) { m_rng.seed(seed); }

    // World-space position, size and colour of particle `i` now.
    Vector3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    // Camera-facing quads, four vertices per particle.
    void BuildQuads(const Vector3& cameraRight, const Vector3& cameraUp, RibbonGeometry& out) const;

    Mesh* PrepareMesh(const Camera& camera) override;
    Matrix4x4 RenderMatrix() const override;
    Bounds bounds() override;

    static void UpdateAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    void Step(float dt);
    void SpawnOne();
    float Draw(const ParticleRange& r);
    std::vector<ParticleSystem*> Family(bool withChildren);

    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_time = 0.0f;      // since Play, delay included
    float m_emitCarry = 0.0f; // fractional particles owed by the rate
    std::vector<Particle> m_particles;
    std::mt19937 m_rng;
    std::shared_ptr<Mesh> m_mesh;
    RibbonGeometry m_scratch;
};

} // namespace engine
