/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Enabled systems sit in
 * one shared list that a single late-update hook walks, calling Step on each; Step ages and moves
 * live particles, then advances the clock and emits from the rate and the bursts. Emission ends in
 * SpawnOne, which places a particle by the shape and stores it in local or world space. For
 * drawing, positions are brought to world space, so the render matrix is the identity.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Enabled systems, added in OnEnable and removed in OnDisable and the destructor. The pointers do
// not own anything, so an entry must never outlive its system.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Every system draws from its own generator, so effects never shift the game's random sequence.
std::uint32_t NextSeed() {
    // Multiplying by an odd constant modulo 2^32 maps different counters to different seeds, and
    // the unsigned wrap is well defined.
    static std::uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

} // namespace

ParticleSystem::ParticleSystem() : m_rng(NextSeed()) {}

ParticleSystem::~ParticleSystem() {
    std::erase(Systems(), this);
}

void ParticleSystem::Awake() {
    // The fallback applies only when no material was assigned; if the shader is not found the list
    // simply stays empty.
    if (sharedMaterials().empty())
        if (auto shader = Shader::Find("Unlit")) SetSharedMaterial(std::make_shared<Material>(shader));
    // Starts this system alone, as each child decides by its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // The hook is shared by all systems. Removing the old registration before adding one leaves a
    // single call per frame; a second would step every system twice.
    static StageHookId hook = 0;
    if (hook) Application::RemoveStageHook(hook);
    hook = Application::AddStageHook(Stage::LateUpdate, &ParticleSystem::UpdateAll, 500);
    // The search keeps a system from being listed, and so stepped, twice.
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    std::erase(Systems(), this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Resuming from a pause keeps the clock and the fractional carry. From any other state both
// restart at zero, so bursts fire again, while particles still alive are kept.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->m_state != State::Paused) {
            ps->m_time = 0.0f;
            ps->m_emitCarry = 0.0f;
        }
        ps->m_state = State::Playing;
        ps->m_emitting = true;
    }
}

// Without the clearing behaviour the live particles stay, and Step goes on ageing them until they
// expire.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_state = State::Stopped;
        ps->m_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->m_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->m_state == State::Playing) ps->m_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->m_particles.clear();
}

bool ParticleSystem::isEmitting() const {
    return m_state == State::Playing && m_emitting;
}

// An empty or inverted range yields its minimum, which also keeps the distribution's requirement
// that min not exceed max.
float ParticleSystem::Draw(const ParticleRange& r) {
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(m_rng);
}

void ParticleSystem::SpawnOne() {
    // At the cap the request is dropped, not queued; a negative maximum acts as zero.
    if (static_cast<int>(m_particles.size()) >= std::max(0, main.maxParticles)) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vector3 position, direction = Vector3::forward;
    if (shape.enabled) {
        const float pi = std::numbers::pi_v<float>;
        switch (shape.shapeType) {
        case ParticleSystemShapeType::Point:
            break;
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // A uniform z with a uniform angle spreads directions evenly over the sphere; picking
            // two uniform angles would crowd the poles. For z = 0.6 the circle at that height has
            // radius 0.8.
            const float z = unit(m_rng) * 2.0f - 1.0f, a = unit(m_rng) * 2.0f * pi;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(a), r * std::sin(a), z};
            if (shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::abs(direction.z);
            // Volume grows with the cube of the distance, so the cube root fills the ball evenly:
            // a draw of 0.5 lands at about 0.79 of the radius.
            position = direction * (shape.radius * std::cbrt(unit(m_rng)));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // The square root does the same for area, keeping particles from bunching at the
            // disc's centre.
            const float a = unit(m_rng) * 2.0f * pi, r = std::sqrt(unit(m_rng));
            const Vector3 disc(r * std::cos(a), r * std::sin(a), 0.0f);
            position = disc * shape.radius;
            // The lean grows with the distance from the axis: the centre goes straight ahead and
            // the rim leaves at the full angle. The clamp stops short of 90 degrees, where the
            // tangent has no finite value.
            const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * pi / 180.0f);
            direction = (Vector3::forward + disc * spread).normalized();
            break;
        }
        case ParticleSystemShapeType::Box:
            position =
                Vector3::Scale({unit(m_rng) - 0.5f, unit(m_rng) - 0.5f, unit(m_rng) - 0.5f}, shape.scale);
            break;
        }
    }
    Particle p;
    // The lower limit keeps the age calculations from dividing by zero.
    p.startLifetime = p.remainingLifetime = std::max(1e-3f, Draw(main.startLifetime));
    p.startSize = Draw(main.startSize);
    p.startColor = main.startColor;
    p.velocity = direction * Draw(main.startSpeed);
    p.position = position;
    // World-space particles are converted once, at birth, so moving the emitter later leaves them
    // where they are.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    m_particles.push_back(p);
}

// Works in any play state and ignores the emission settings; only the particle cap limits it.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is alive.
    const Vector3 gravity = Physics::gravity() * main.gravityModifier;
    // Local particles store velocity in the emitter's frame, so world gravity is turned into that
    // frame before it is added.
    const Vector3 localGravity = main.simulationSpace == ParticleSystemSimulationSpace::Local && transform()
                                     ? transform()->InverseTransformDirection(gravity)
                                     : gravity;
    for (auto& p : m_particles) {
        p.remainingLifetime -= dt;
        p.velocity += localGravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under the cap.
    // Newcomers are first aged in the next step.
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (m_state != State::Playing) return;
    const float before = m_time;
    m_time += dt;
    if (!m_emitting) return;
    const float duration = std::max(1e-3f, main.duration);
    // The step covers the window from start to end, measured after the delay. With a delay of 1
    // and a clock going from 0.9 to 1.1, it is 0 to 0.1, so only the part past the delay emits.
    const float start = std::max(0.0f, before - main.startDelay), end = m_time - main.startDelay;
    if (end <= 0.0f) return;
    if (!main.loop && start >= duration) {
        m_emitting = false;
        return;
    }
    if (emission.enabled) {
        const float emitEnd = main.loop ? end : std::min(end, duration);
        // Fractions carry over between steps: a rate of 10 at steps of 1/30 adds a third each time
        // and emits one particle on every third step. The carry may end slightly below zero
        // because of the rounding allowance, which the next step makes up.
        m_emitCarry += std::max(0.0f, emission.rateOverTime) * std::max(0.0f, emitEnd - start);
        const int n = static_cast<int>(m_emitCarry + 1e-4f); // float sums fall just short
        m_emitCarry -= static_cast<float>(n);
        Emit(n);
        // Bursts fire when the system's time in its cycle passes them.
        for (const auto& b : emission.bursts) {
            for (int cycle = 0; cycle < std::max(1, b.cycleCount); ++cycle) {
                const float at = b.time + cycle * std::max(1e-3f, b.repeatInterval);
                // A repeat at or beyond the duration would belong to the next cycle, so this
                // burst's remaining repeats are dropped.
                if (at >= duration) break;
                // A window can straddle a loop boundary, so every loop it touches is tried. With
                // duration 5 and a burst at 0, the window 4.99 to 5.02 touches loops 0 and 1; time
                // 0 lies outside it and time 5 inside, so the burst fires once.
                const int firstLoop = main.loop ? static_cast<int>(std::floor(start / duration)) : 0;
                const int lastLoop = main.loop ? static_cast<int>(std::floor(end / duration)) : 0;
                for (int loop = firstLoop; loop <= lastLoop; ++loop) {
                    const float t = loop * duration + at;
                    // The window includes its start but not its end, so a burst exactly between
                    // two steps fires in the second only.
                    if (t >= start && t < end) Emit(b.count);
                }
            }
        }
    }
    if (!main.loop && end >= duration) m_emitting = false;
}

// With restart each system begins empty and is left playing. Without it, a system that is not
// playing gets no new particles from the steps. A time of zero or less runs no steps.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->m_particles.clear();
            ps->m_time = 0.0f;
            ps->m_emitCarry = 0.0f;
            ps->m_state = State::Playing;
            ps->m_emitting = true;
        }
        // Small steps keep bursts and motion as in real play.
        float left = t;
        while (left > 0.0f) {
            const float dt = std::min(left, 1.0f / 30.0f);
            ps->Step(dt);
            left -= dt;
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World || !transform()) return p.position;
    return transform()->TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    // Age runs from 0 at birth to 1 at death: with a lifetime of 4 and 1 left it is 0.75.
    const float age = 1.0f - p.remainingLifetime / p.startLifetime;
    return p.startSize * (sizeOverLifetime.length() ? sizeOverLifetime.Evaluate(age) : 1.0f);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float age = 1.0f - p.remainingLifetime / p.startLifetime;
    Color c = p.startColor;
    if (!colorOverLifetime.colorKeys.empty() || !colorOverLifetime.alphaKeys.empty()) {
        const Color m = colorOverLifetime.Evaluate(age);
        // The gradient tints the start colour by multiplication, so a white, opaque key leaves it
        // unchanged.
        c = Color(c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a);
    }
    return c;
}

// Expects unit-length camera axes, since each is scaled by half the particle's size to reach the
// quad's edges. The result replaces whatever the output held.
void ParticleSystem::BuildQuads(const Vector3& cameraRight, const Vector3& cameraUp,
                                RibbonGeometry& out) const {
    out.Clear();
    out.vertices.reserve(m_particles.size() * 4);
    for (const auto& p : m_particles) {
        const Vector3 c = WorldPosition(p);
        const float h = 0.5f * CurrentSize(p);
        const Vector3 r = cameraRight * h, u = cameraUp * h;
        const Color col = CurrentColor(p);
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), {c - r - u, c + r - u, c + r + u, c - r + u});
        out.colors.insert(out.colors.end(), {col, col, col, col});
        out.uv.insert(out.uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
        // Corners run bottom left, bottom right, top right, top left, and both triangles share the
        // diagonal from the first to the third.
        out.indices.insert(out.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

Mesh* ParticleSystem::PrepareMesh(const Camera& camera) {
    if (m_particles.empty()) return nullptr;
    BuildQuads(camera.transform()->right(), camera.transform()->up(), m_scratch);
    return m_scratch.Upload(m_mesh);
}

Matrix4x4 ParticleSystem::RenderMatrix() const {
    return Matrix4x4::identity;
}

Bounds ParticleSystem::bounds() {
    if (m_particles.empty()) return Bounds(transform()->position(), Vector3::zero);
    // Starting from opposite infinities lets the first particle set both corners. Each one is
    // widened by half its size on every axis.
    Vector3 mn = Vector3::positiveInfinity, mx = Vector3::negativeInfinity;
    for (const auto& p : m_particles) {
        const Vector3 w = WorldPosition(p);
        const float h = 0.5f * CurrentSize(p);
        mn = Vector3::Min(mn, w - Vector3(h, h, h));
        mx = Vector3::Max(mx, w + Vector3(h, h, h));
    }
    return Bounds((mn + mx) * 0.5f, mx - mn);
}

void ParticleSystem::UpdateAll() {
    // Walks a copy, so changes to the shared list cannot invalidate the loop, and each reference
    // is checked before use.
    std::vector<Ref<ParticleSystem>> systems(Systems().begin(), Systems().end());
    for (const auto& s : systems) {
        if (!s || !s->isActiveAndEnabled()) continue;
        // A simulation speed of zero gives a zero step, which Step ignores, so the system stands
        // still.
        const float dt =
            (s->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * s->main.simulationSpeed;
        s->Step(dt);
    }
}

} // namespace engine
