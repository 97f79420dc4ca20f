/*
 * Builds the battle's projectiles and effects in code and registers them as prefabs, and provides
 * the cached materials and the Kind mapping that weapon building relies on. A hit-scan shot
 * carries a ShotTracer, which passes its line to one scene-wide TracerBatch that draws all beams
 * as a single mesh, and throws its sparks through one shared particle emitter. Slower projectiles
 * are assembled from common helpers for body, trail and burst, and load their hit effects by path
 * while being built. Batch, emitter and materials are made on first use and shared, because shots
 * are built in large numbers.
 */
#include "game/arsenal/WeaponProto.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/weapons/ProjectileBallistic.h"
#include "game/combat/weapons/ProjectileGrenade.h"
#include "game/combat/weapons/ProjectileHitScan.h"
#include "game/combat/weapons/ProjectileRigidbody.h"
#include "game/combat/weapons/ProjectileVolume.h"
#include "game/content/WeaponContent.h"
#include "game/render/PointLight.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"

#include <map>
#include <tuple>

namespace Grimward::WeaponContent {

namespace {

// Removes a one-off effect once it has played.
class DestroyAfter : public Behaviour {
public:
    float seconds = 1;

protected:
    void Start() override { Destroy(gameObject(), seconds); }
};

// Used by both tracers and the ImpactSpark object, so the two kinds of impact look alike.
constexpr int kSparksPerImpact = 14;
void EmitSparks(const Vector3& point, const Quaternion& rotation, int count);

// Every hit-scan beam of the scene in one ribbon mesh: a volley adds several at once, and a
// beam outlives its shot (a hit ends the shot in the frame it was fired).
class TracerBatch : public Renderer {
public:
    struct Beam {
        Vector3 from, to;
        Color color;
        float width;
        float born;
    };
    // Seconds a beam stays visible. This is separate from the lifetime in TracerLook, which is how
    // long the shot object itself lives.
    static constexpr float kFade = 0.1f;

    static TracerBatch* Get();
    void Add(const Beam& beam) { m_beams.push_back(beam); }

    // Drops expired beams, then rebuilds the whole mesh for the given camera, because the ribbons
    // are laid out relative to its eye position. Beams are removed nowhere else.
    Mesh* PrepareMesh(const Camera& camera) override {
        const float now = Time::time;
        std::erase_if(m_beams, [now](const Beam& b) { return now - b.born >= kFade; });
        m_geometry.Clear();
        const Vector3 eye = camera.transform()->position();
        for (const Beam& b : m_beams) {
            // Runs from 1 at birth to 0 at kFade. A beam 0.05 s old has a fade of 0.5, so its head
            // alpha is 0.5, its tail alpha 0.125 and its width three quarters of the original.
            const float fade = 1 - Mathf::Clamp01((now - b.born) / kFade);
            Color head = b.color, tail = b.color;
            head.a = fade;
            tail.a = fade * 0.25f; // brighter towards the target, like a round in flight
            const float width = b.width * (0.5f + 0.5f * fade);
            BuildRibbon({b.from, b.to}, {width, width}, {tail, head}, eye, false, m_segment);
            // A segment's indices count from 0, so they are shifted by the vertices already in the
            // batch. The base must be read before this segment's vertices are appended: if 8 are
            // present, index 0 becomes 8.
            const auto base = static_cast<uint32_t>(m_geometry.vertices.size());
            m_geometry.vertices.insert(m_geometry.vertices.end(), m_segment.vertices.begin(),
                                       m_segment.vertices.end());
            m_geometry.colors.insert(m_geometry.colors.end(), m_segment.colors.begin(),
                                     m_segment.colors.end());
            m_geometry.uv.insert(m_geometry.uv.end(), m_segment.uv.begin(), m_segment.uv.end());
            for (uint32_t i : m_segment.indices) m_geometry.indices.push_back(base + i);
        }
        return m_geometry.Upload(m_mesh);
    }
    // Beam ends are already world positions, so applying the object's transform would displace
    // them.
    Matrix4x4 RenderMatrix() const override { return Matrix4x4::identity; }
    Bounds bounds() override {
        if (m_beams.empty()) return Bounds(transform()->position(), Vector3::zero);
        // Starting from a real beam end, not from a default box, keeps the world origin out of the
        // bounds when the fight is far from it.
        Bounds all(m_beams.front().from, Vector3::zero);
        for (const Beam& b : m_beams) {
            all.Encapsulate(Bounds(b.from, Vector3::zero));
            all.Encapsulate(Bounds(b.to, Vector3::zero));
        }
        return all;
    }

private:
    std::vector<Beam> m_beams;
    // m_segment is scratch space for one ribbon, kept as a member so its buffers can be reused
    // from beam to beam.
    RibbonGeometry m_geometry, m_segment;
    std::shared_ptr<Mesh> m_mesh;
};

// The visible streak of a hit-scan shot, handed to the scene's beam batch once the shot has
// decided where it ends, with sparks where it hit.
class ShotTracer : public Behaviour {
public:
    Ref<ProjectileHitScan> shot;
    Color color;
    float width = 0.05f;
    int sparks = 0; // thrown where the shot hit (0: the template's HitFX shows the impact)

protected:
    // A hit destroys the shot before its first late update; a miss gets there first.
    void LateUpdate() override { Publish(); }
    // Catches the shot that is destroyed before a late update; without it a hit in the firing
    // frame would leave no streak.
    void OnDisable() override { Publish(); }

private:
    void Publish() {
        // Both callbacks can run for the same shot, so the flag lets only the first one add a beam
        // and sparks.
        if (m_published || !shot) return;
        m_published = true;
        TracerBatch::Get()->Add({shot->initialPosition(), shot->endPoint(), color, width, Time::time});
        if (shot->hit() && sparks > 0) {
            // Sparks fly back towards the shooter. If the shot ended where it began, this vector
            // is zero and gives no direction, so a fixed one is used below.
            const Vector3 back = shot->initialPosition() - shot->endPoint();
            EmitSparks(shot->endPoint(),
                       Quaternion::LookRotation(back.sqrMagnitude() > 0 ? back : Vector3::back), sparks);
        }
    }
    bool m_published = false;
};

using MaterialKey = std::tuple<std::string, float, float, float, float>;

// Returns one shared material per shader, emissive flag and exact colour. The static map holds its
// entries until the program ends, and changing a returned material changes it for everything that
// uses the same key.
std::shared_ptr<Material> Cached(const char* shader, const Color& color, bool emissive) {
    static std::map<MaterialKey, std::shared_ptr<Material>> cache;
    // Indexing inserts an empty pointer for a new key, and the reference lets the code below fill
    // that entry in place.
    auto& material =
        cache[{std::string(shader) + (emissive ? "+e" : ""), color.r, color.g, color.b, color.a}];
    if (!material) {
        material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor(color);
        if (emissive) material->SetColor("_EmissionColor", color * 0.8f);
    }
    return material;
}

std::shared_ptr<Material> GlowLine(const Color& color) {
    return Cached("Effects/AdditiveLine", color, false);
}

TracerBatch* TracerBatch::Get() {
    static Ref<TracerBatch> batch;
    // Creates the batch on first use, and again if the reference has become empty since.
    if (!batch) {
        GameObject* go = GameObject::Create("Tracers");
        batch = go->AddComponent<TracerBatch>();
        // Each beam's colour travels in the vertices, so the one material they share stays white.
        batch->SetSharedMaterial(GlowLine(Color::white));
        batch->shadowCastingMode = ShadowCastingMode::Off;
    }
    return batch.get();
}

std::shared_ptr<Material> Lit(const Color& color) {
    return Cached("Standard", color, true);
}

// Adds a mesh child at the parent's origin; a caller that wants it elsewhere moves the returned
// object, as the grenade does with its fuse. The scale goes on the child only, so colliders on the
// parent keep their own size.
GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                 const std::shared_ptr<Material>& material, Vector3 scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->shadowCastingMode = ShadowCastingMode::Off;
    go->transform()->SetLocalScale(scale);
    return go;
}

// A one-shot burst of glowing particles.
ParticleSystem* Burst(GameObject* go, int count, ParticleRange lifetime, ParticleRange speed,
                      ParticleRange size, Color color, float coneAngle) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    // Emitted particles stay where they are when the emitter moves. The shared spark emitter
    // depends on this, as it jumps from impact to impact.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    // The burst at time 0 is the only emission, since the rate is zero. Callers wanting another
    // pattern pass a count of 0 and replace the emission settings afterwards.
    ps->emission.bursts = {ParticleSystem::Burst{0, count, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = coneAngle;
    ps->shape.radius = 0.02f;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f);
    Color end = color;
    end.a = 0;
    ps->colorOverLifetime = Gradient::Linear(color, end);
    ps->SetSharedMaterial(Glow(color));
    ps->shadowCastingMode = ShadowCastingMode::Off;
    return ps;
}

// Sparks of every impact come from one shared emitter in world space: a shotgun volley makes
// eight impacts at once, and a particle system per impact would cost more than the shots.
ParticleSystem* SharedSparks() {
    static Ref<ParticleSystem> sparks;
    if (!sparks) {
        GameObject* go = GameObject::Create("ImpactSparks");
        auto* ps = Burst(go, 0, {0.12f, 0.3f}, {2.5f, 7}, {0.05f, 0.16f}, Color(1, 0.72f, 0.32f, 1), 55);
        // Together with the cleared bursts, this leaves Emit as the only source of particles.
        ps->main.playOnAwake = false;
        ps->main.gravityModifier = 1.5f;
        // At 14 sparks an impact, this leaves room for about 142 impacts alight at once.
        ps->main.maxParticles = 2000;
        ps->emission.bursts.clear();
        sparks = ps;
    }
    return sparks.get();
}

void EmitSparks(const Vector3& point, const Quaternion& rotation, int count) {
    ParticleSystem* ps = SharedSparks();
    // The pose has to be set before Emit, because the new particles start from it.
    ps->transform()->SetPositionAndRotation(point, rotation);
    ps->Emit(count);
}

struct TracerLook {
    Color color;
    float width;
    float life;
    const char* impact;
};

TracerLook LookOf(Kind kind) {
    switch (kind) {
    case Kind::Pistol:
        return {Color(1, 0.85f, 0.45f, 1), 0.075f, 0.08f, kImpactSpark};
    case Kind::SMG:
        return {Color(1, 0.8f, 0.4f, 1), 0.07f, 0.06f, kImpactSpark};
    case Kind::Rifle:
        return {Color(1, 0.75f, 0.3f, 1), 0.09f, 0.08f, kImpactSpark};
    case Kind::Shotgun:
        return {Color(1, 0.7f, 0.35f, 1), 0.055f, 0.07f, kImpactSpark};
    case Kind::Sniper:
        return {Color(0.55f, 0.85f, 1, 1), 0.12f, 0.22f, kImpactSpark};
    case Kind::Launcher:
        return {Color(1, 0.5f, 0.15f, 1), 0.12f, 0.15f, kExplosion};
    case Kind::Minigun:
        return {Color(1, 0.65f, 0.25f, 1), 0.075f, 0.05f, kImpactSpark};
    }
    return {Color::white, 0.04f, 0.08f, kImpactSpark};
}

// The impact is shown in one of two ways: kinds with the spark effect emit through ShotTracer and
// leave HitFX unset, while the launcher sets HitFX to the explosion and throws no sparks. Setting
// both would show two effects for one hit.
GameObject* BuildTracer(Kind kind) {
    const TracerLook look = LookOf(kind);
    GameObject* go = GameObject::Create("Tracer");
    auto* shot = go->AddComponent<ProjectileHitScan>();
    shot->DestroyOn = ProjectileDestroyCondition::Age;
    shot->lifetime = look.life;
    // This compares pointers, not text. It works because LookOf returns the constant itself; an
    // equal string written out elsewhere need not match.
    const bool sparks = look.impact == kImpactSpark;
    if (!sparks) {
        // Looked up once per kind: a volley builds many of these.
        static std::map<Kind, std::shared_ptr<Prefab>> impacts;
        auto& impact = impacts[kind];
        // A failed load leaves the entry empty, so the next tracer of that kind tries again.
        if (!impact) impact = Resources::LoadPrefab(look.impact);
        shot->HitFX = impact;
    }
    auto* tracer = go->AddComponent<ShotTracer>();
    tracer->shot = shot;
    tracer->color = look.color;
    tracer->width = look.width;
    tracer->sparks = sparks ? kSparksPerImpact : 0;
    return go;
}

// The hit effect of a shot: hands its pose to the shared emitter and goes.
class ImpactSpark : public Behaviour {
protected:
    // The pose is read in Awake, so whoever spawns this must place it as part of creating it.
    // Enemy bolts use it as their HitFX; bullet tracers call EmitSparks directly and avoid the
    // extra object.
    void Awake() override {
        EmitSparks(transform()->position(), transform()->rotation(), kSparksPerImpact);
        Destroy(gameObject());
    }
};

GameObject* BuildImpactSpark() {
    GameObject* go = GameObject::Create("ImpactSpark");
    go->AddComponent<ImpactSpark>();
    return go;
}

// Three bursts overlap: spreading fire, a few large and short-lived particles for the core, and
// slower smoke that outlasts both.
GameObject* BuildExplosion() {
    GameObject* go = GameObject::Create("Explosion");
    auto* fire = Burst(go, 40, {0.25f, 0.55f}, {3, 10}, {0.35f, 0.9f}, Color(1, 0.55f, 0.15f, 1), 80);
    fire->shape.shapeType = ParticleSystemShapeType::Sphere;
    fire->shape.radius = 0.3f;
    GameObject* core = GameObject::Create("Core", go->transform());
    Burst(core, 3, {0.1f, 0.18f}, {0, 0.5f}, {1.1f, 1.5f}, Color(1, 0.7f, 0.35f, 1), 5);
    GameObject* smoke = GameObject::Create("Smoke", go->transform());
    auto* puff =
        Burst(smoke, 14, {0.7f, 1.2f}, {0.8f, 2.2f}, {0.8f, 1.6f}, Color(0.35f, 0.3f, 0.28f, 0.6f), 70);
    puff->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    // Negative gravity makes the smoke drift upwards, and the curve below makes it grow where
    // Burst would shrink it.
    puff->main.gravityModifier = -0.15f;
    puff->sizeOverLifetime = AnimationCurve::Linear(0, 0.6f, 1, 1.4f);
    // Longer than the longest smoke lifetime of 1.2 s, so nothing is cut off. A longer-lived puff
    // needs a larger value here.
    go->AddComponent<DestroyAfter>()->seconds = 1.5f;
    return go;
}

GameObject* BuildShell() {
    GameObject* go = GameObject::Create("Shell");
    go->layer = LayerMask::IgnoreRaycast;
    Part("Case", go->transform(), Mesh::CreateCylinder(8), Lit(Color(0.85f, 0.65f, 0.25f, 1)),
         Vector3(0.025f, 0.03f, 0.025f));
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vector3(0.03f, 0.06f, 0.03f);
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 1; // the ejection push is sized for a unit mass
    go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Projectile;
    return go;
}

// Sphere body on the layer that rays skip, so shots pass enemy projectiles by.
GameObject* ProjectileBody(const char* name, Color color, float radius, bool kinematic) {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::IgnoreRaycast;
    // Every shot is built afresh: they share one sphere, as they share their materials.
    static const auto sphereMesh = Mesh::CreateSphere(12, 8);
    // The sphere mesh is scaled by diameter: a radius of 0.14 is drawn at 0.28, matching the
    // collider, which takes the radius itself.
    Part("Core", go->transform(), sphereMesh, Lit(color), Vector3::one * (radius * 2));
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = radius;
    // A trigger reports overlaps without pushing what it touches.
    sphere->isTrigger = true;
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->isKinematic = kinematic;
    // Tagged, so other projectiles and triggers that meet it pass it by without a complaint.
    go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Projectile;
    return go;
}

TrailRenderer* Trail(GameObject* go, Color color, float width, float time) {
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = time;
    trail->minVertexDistance = 0.05f;
    // The trail narrows to a point, and its colour fades to transparent over the same length.
    trail->SetWidth(width, 0);
    Color end = color;
    end.a = 0;
    trail->SetColors(color, end);
    trail->SetSharedMaterial(GlowLine(color));
    trail->shadowCastingMode = ShadowCastingMode::Off;
    return trail;
}

// A glowing ball in its colour's trail, gone when it hits or its lifetime runs out.
GameObject* GlowingShot(const char* name, Color color, float radius, float lifetime, const char* hitFx,
                        float trailWidth, float trailTime) {
    GameObject* go = ProjectileBody(name, color, radius, false);
    auto* shot = go->AddComponent<ProjectileRigidbody>();
    shot->DestroyOn = ProjectileDestroyCondition::Age;
    shot->lifetime = lifetime;
    // Loaded while the shot is being built, so the hit effect must already be registered by then.
    shot->HitFX = Resources::LoadPrefab(hitFx);
    shot->trail = Trail(go, color, trailWidth, trailTime);
    // Its glow on the walls and floor it passes.
    auto* glow = go->AddComponent<PointLight>();
    glow->color = color;
    // Both fields get the same value; change them together.
    glow->intensity = glow->m_intensity = 3;
    shot->pointLight = glow;
    return go;
}

GameObject* BuildEnemyBolt() {
    return GlowingShot("EnemyBolt", Color(1, 0.25f, 0.15f, 1), 0.14f, 3, kImpactSpark, 0.18f, 0.25f);
}

// The fire imp's slow, glowing fireball.
GameObject* BuildImpFireball() {
    return GlowingShot("ImpFireball", Color(1, 0.5f, 0.12f, 1), 0.22f, 4, kExplosion, 0.35f, 0.35f);
}

GameObject* BuildAcidPool() {
    const Color acid(0.45f, 0.95f, 0.2f, 1);
    GameObject* go = GameObject::Create("AcidPool");
    go->layer = LayerMask::IgnoreRaycast;
    Part("Puddle", go->transform(), Mesh::CreateCylinder(20), Lit(Color(0.25f, 0.6f, 0.1f, 1)),
         Vector3(2.4f, 0.02f, 2.4f));
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vector3(2.2f, 1.2f, 2.2f);
    // Half the height of 1.2, so the trigger spans 0 to 1.2 above the puddle and reaches whatever
    // stands in it.
    box->center = Vector3(0, 0.6f, 0);
    box->isTrigger = true;
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Projectile;
    auto* volume = go->AddComponent<ProjectileVolume>();
    volume->DestroyOn = ProjectileDestroyCondition::Age;
    volume->lifetime = 4;
    GameObject* bubbles = GameObject::Create("Bubbles", go->transform());
    // Turns the emitter so that the thin z side of its box points vertically and the 2 by 2 face
    // lies flat over the puddle.
    bubbles->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    // The count of 0 borrows only the look; the lines below turn the one-shot burst into a steady
    // stream. At 18 a second and lifetimes of 0.4 to 0.8 s, about 11 bubbles show at a time.
    auto* ps = Burst(bubbles, 0, {0.4f, 0.8f}, {0.3f, 0.9f}, {0.08f, 0.18f}, acid, 10);
    ps->main.loop = true;
    ps->main.duration = 1;
    ps->emission.bursts.clear();
    ps->emission.rateOverTime = 18;
    ps->shape.shapeType = ParticleSystemShapeType::Box;
    ps->shape.scale = Vector3(2, 2, 0.05f);
    volume->particleSystem = ps;
    return go;
}

GameObject* BuildEnemySpit() {
    const Color acid(0.5f, 1, 0.2f, 1);
    GameObject* go = ProjectileBody("EnemySpit", acid, 0.18f, true);
    auto* spit = go->AddComponent<ProjectileBallistic>();
    // Age does not end the spit as it does the glowing shots, so no lifetime is set here.
    spit->DestroyOn = ProjectileDestroyCondition::Never;
    // The pool is a separate prefab with its own 4 s lifetime, so it does not depend on the spit
    // that left it.
    spit->OnHit = Resources::LoadPrefab(kAcidPool);
    spit->trail = Trail(go, acid, 0.22f, 0.3f);
    return go;
}

GameObject* BuildGrenade() {
    GameObject* go = GameObject::Create("Grenade");
    Part("Shell", go->transform(), Mesh::CreateSphere(12, 8), Lit(Color(0.2f, 0.24f, 0.18f, 1)),
         Vector3::one * 0.26f);
    GameObject* fuse = Part("Fuse", go->transform(), Mesh::CreateSphere(8, 6), Lit(Color(1, 0.2f, 0.1f, 1)),
                            Vector3::one * 0.08f);
    // Half the shell's scale of 0.26, which puts the fuse's centre on top of the sphere.
    fuse->transform()->SetLocalPosition(Vector3(0, 0.13f, 0));
    auto* grenade = go->AddComponent<ProjectileGrenade>();
    grenade->DestroyOn = ProjectileDestroyCondition::Never;
    grenade->lifetime = 1.8f; // the fuse
    grenade->explosion = Resources::LoadPrefab(kExplosion);
    grenade->trail = Trail(go, Color(1, 0.4f, 0.2f, 0.8f), 0.08f, 0.2f);
    return go;
}

} // namespace

std::shared_ptr<Material> Glow(const Color& color) {
    return Cached("Effects/Additive", color, false);
}

// Unlike Glow, this uses the Standard shader with emission at 0.8 of the colour, so parts take the
// scene's light yet still show in the dark.
std::shared_ptr<Material> Solid(const Color& color) {
    return Lit(color);
}

// Tags without a case become Rifle. Heavy gives Minigun here, since a tag alone cannot tell the
// two heavy kinds apart.
Kind KindOf(WeaponTag weaponType) {
    switch (weaponType) {
    case WeaponTag::Pistol:
    case WeaponTag::Revolver:
        return Kind::Pistol;
    case WeaponTag::SMG:
        return Kind::SMG;
    case WeaponTag::Shotgun:
        return Kind::Shotgun;
    case WeaponTag::Sniper_Rifle:
        return Kind::Sniper;
    case WeaponTag::Heavy:
        return Kind::Minigun;
    default:
        return Kind::Rifle;
    }
}

// Prefer this overload when a row is at hand, as it can return Launcher: a Heavy row with a fire
// rate of 1.5 is a Launcher, and one with exactly 2 stays a Minigun.
Kind KindOf(const WeaponProto& proto) {
    const Kind kind = KindOf(proto.weaponType);
    // Heavy weapons are either a slow drum launcher or a fast belt-fed gun.
    if (kind == Kind::Minigun && proto.baseStats.fireRate < 2) return Kind::Launcher;
    return kind;
}

// The enum's position is the suffix, so Shotgun gives "Tracer_3". Reordering Kind renames the
// paths, which is harmless as long as both registering and loading go through this function.
std::string TracerPath(Kind kind) {
    return kTracerFolder + std::to_string(static_cast<int>(kind));
}

// Templates come after the ones their builders load: the explosion before the launcher's tracer,
// the fireball and the grenade, and the acid pool before the spit. Keep to this when adding one.
void RegisterEffects() {
    Resources::RegisterPrefab(kImpactSpark, BuildImpactSpark);
    Resources::RegisterPrefab(kExplosion, BuildExplosion);
    Resources::RegisterPrefab(kShell, BuildShell);
    for (Kind kind :
         {Kind::Pistol, Kind::SMG, Kind::Rifle, Kind::Shotgun, Kind::Sniper, Kind::Launcher, Kind::Minigun})
        Resources::RegisterPrefab(TracerPath(kind), [kind] { return BuildTracer(kind); });
    Resources::RegisterPrefab(kEnemyBolt, BuildEnemyBolt);
    Resources::RegisterPrefab(kImpFireball, BuildImpFireball);
    Resources::RegisterPrefab(kAcidPool, BuildAcidPool);
    Resources::RegisterPrefab(kEnemySpit, BuildEnemySpit);
    Resources::RegisterPrefab(kGrenade, BuildGrenade);
}

} // namespace Grimward::WeaponContent
