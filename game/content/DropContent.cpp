/*
 * Builds the battle's pick-ups and registers one builder per drop path. Each builder starts from a
 * common body, which carries the trigger, the physics setup, the drop component and a glow, then
 * adds coloured meshes as children. The meshes are for show: they get no collider, so the pick-up
 * area is the same sphere for every drop, whatever its shape.
 */
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Drop.h"
#include "game/content/WeaponContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Grimward::WeaponContent {

namespace {

// Wider than the art, whose largest side is 0.44, so a drop is reached before its mesh is touched.
constexpr float kPickRadius = 0.7f;

// Adds a mesh and a solid material under the parent. Rotation is in degrees, and the transform is
// local, so pieces follow the drop's root.
GameObject* Piece(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, const Color& color,
                  Vector3 position, Vector3 scale, Vector3 euler = Vector3(0, 0, 0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Solid(color));
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    go->transform()->SetLocalScale(scale);
    return go;
}

// A soft glow under the pick-up so it reads against a dark floor.
void Halo(Transform* parent, const Color& color) {
    GameObject* go = GameObject::Create("Halo", parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.duration = 1;
    ps->main.startLifetime = ParticleRange(0.6f, 0.9f);
    ps->main.startSpeed = ParticleRange(0.1f, 0.3f);
    ps->main.startSize = ParticleRange(0.5f, 0.7f);
    ps->main.startColor = Color(color.r, color.g, color.b, 0.5f);
    // With lifetimes of 0.6 to 0.9 s, about 5 to 7 particles are alive at once, enough to overlap
    // into a steady glow.
    ps->emission.rateOverTime = 8;
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.05f;
    // Fades each particle to nothing by the end of its life, so none vanishes abruptly.
    ps->colorOverLifetime = Gradient::Linear(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0));
    ps->SetSharedMaterial(Glow(color));
    ps->shadowCastingMode = ShadowCastingMode::Off;
}

// Trigger sphere on the layer rays skip: shots never stop at a pick-up.
GameObject* DropBody(const char* name, const Color& glow, bool immortal) {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::IgnoreRaycast;
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = kPickRadius;
    sphere->isTrigger = true;
    // Kinematic, so gravity and collisions do not push the drop around.
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<ColliderInfo>()->colliderType = ColliderType::PowerUp;
    auto* drop = go->AddComponent<Drop>();
    drop->immortal = immortal;
    // The component is handed the same sphere that acts as the trigger; replace one and the other
    // must follow.
    drop->collider = sphere;
    Halo(go->transform(), glow);
    return go;
}

// Two bars with swapped width and height share one centre and form a plus when seen along z.
GameObject* BuildHealth() {
    const Color green(0.2f, 0.9f, 0.35f, 1);
    GameObject* go = DropBody("HealthPowerup", green, false);
    Piece("CrossV", go->transform(), Mesh::CreateCube(), green, Vector3(0, 0, 0),
          Vector3(0.14f, 0.42f, 0.14f));
    Piece("CrossH", go->transform(), Mesh::CreateCube(), green, Vector3(0, 0, 0),
          Vector3(0.42f, 0.14f, 0.14f));
    return go;
}

GameObject* BuildAmmo() {
    const Color olive(0.36f, 0.4f, 0.22f, 1), brass(0.95f, 0.75f, 0.25f, 1);
    GameObject* go = DropBody("AmmoPowerup", brass, false);
    Piece("Crate", go->transform(), Mesh::CreateCube(), olive, Vector3(0, 0, 0),
          Vector3(0.42f, 0.26f, 0.28f));
    // 0.02 larger than the crate in width and depth, so the band stands out by 0.01 on each side
    // and does not flicker against it.
    Piece("Band", go->transform(), Mesh::CreateCube(), brass, Vector3(0, 0, 0), Vector3(0.44f, 0.07f, 0.3f));
    // Places the rounds at x -0.1, 0 and 0.1, above the crate's top at 0.13.
    for (int i = 0; i < 3; ++i)
        Piece("Round", go->transform(), Mesh::CreateCylinder(10), brass,
              Vector3(-0.1f + 0.1f * static_cast<float>(i), 0.2f, 0), Vector3(0.05f, 0.08f, 0.05f));
    return go;
}

GameObject* BuildCredits() {
    const Color gold(1, 0.8f, 0.2f, 1);
    GameObject* go = DropBody("CreditsPowerup", gold, false);
    // Turned 90 degrees about x, so the flat faces look along z and the coin stands upright.
    Piece("Coin", go->transform(), Mesh::CreateCylinder(20), gold, Vector3(0, 0, 0),
          Vector3(0.36f, 0.03f, 0.36f), Vector3(90, 0, 0));
    // Deep enough along z to show on both faces of the coin.
    Piece("Mark", go->transform(), Mesh::CreateCube(), Color(0.8f, 0.55f, 0.1f, 1), Vector3(0, 0, 0),
          Vector3(0.08f, 0.2f, 0.07f));
    return go;
}

GameObject* BuildEnergy() {
    const Color cyan(0.3f, 0.85f, 1, 1);
    GameObject* go = DropBody("EnergyPowerup", cyan, false);
    // Turning the cube by 45 degrees on two axes points its edges outwards, which sets it apart
    // from the upright boxes of the other drops.
    Piece("Cell", go->transform(), Mesh::CreateCube(), cyan, Vector3(0, 0, 0), Vector3::one * 0.26f,
          Vector3(45, 0, 45));
    return go;
}

GameObject* BuildOmen() {
    const Color violet(0.6f, 0.2f, 0.9f, 1);
    // The one drop here built with the immortal flag set. Its violet goes into the halo, while the
    // sphere itself stays almost black.
    GameObject* go = DropBody("Omen", violet, true);
    Piece("Eye", go->transform(), Mesh::CreateSphere(16, 10), Color(0.15f, 0.05f, 0.2f, 1), Vector3(0, 0, 0),
          Vector3::one * 0.34f);
    return go;
}

} // namespace

// Hands over the builder functions themselves. The paths are lookup keys, so renaming one means
// changing whatever loads it; the object names inside the builders are set separately.
void RegisterDrops() {
    Resources::RegisterPrefab("Combat/Drops/HealthPowerup", BuildHealth);
    Resources::RegisterPrefab("Combat/Drops/AmmoPowerup", BuildAmmo);
    Resources::RegisterPrefab("Combat/Drops/CreditsPowerup", BuildCredits);
    Resources::RegisterPrefab("Combat/Drops/EnergyPowerup", BuildEnergy);
    Resources::RegisterPrefab("Combat/Drops/Omen", BuildOmen);
}

} // namespace Grimward::WeaponContent
