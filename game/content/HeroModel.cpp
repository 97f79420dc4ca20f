/*
 * Builds a blocky humanoid from cubes, spheres and cylinders. Empty pivots form the skeleton, and
 * the visible parts hang from them as leaves, so turning one pivot carries a whole limb.
 * BuildHeroModel makes one Kit of materials and meshes, passes it to the limb helpers, and returns
 * pointers to the pivots that other code attaches things to. Those pointers do not own anything:
 * they are valid only while the objects under root live.
 */
#include "game/content/HeroModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>

namespace Grimward {

namespace {

// Materials and meshes of one hero build.
struct Kit {
    // Parts of one hero share these objects, so recolouring the armour material changes the
    // helmet, torso, shoulders, forearms and thighs together. Every build makes its own kit, which
    // keeps two heroes apart.
    std::shared_ptr<Material> armor, plate, suit, visor, dark;
    std::shared_ptr<Mesh> cube, sphere, cylinder;
};

// The default emission is black, which means no glow; only the visor material passes another
// colour.
std::shared_ptr<Material> Solid(Color color, float gloss, Color emission = Color(0, 0, 0, 1)) {
    auto m = std::make_shared<Material>(Shader::Find("Standard"));
    m->SetColor(color);
    m->SetFloat("_Glossiness", gloss);
    m->SetColor("_EmissionColor", emission);
    return m;
}

Kit MakeKit() {
    Kit kit;
    kit.armor = Solid(Color(0.34f, 0.38f, 0.30f, 1), 0.35f); // olive armour
    kit.plate = Solid(Color(0.62f, 0.64f, 0.60f, 1), 0.6f);
    kit.suit = Solid(Color(0.13f, 0.14f, 0.16f, 1), 0.15f);
    kit.visor = Solid(Color(0.1f, 0.5f, 0.6f, 1), 0.9f, Color(0.25f, 0.85f, 1.0f, 1));
    kit.dark = Solid(Color(0.07f, 0.07f, 0.08f, 1), 0.2f);
    kit.cube = Mesh::CreateCube();
    kit.sphere = Mesh::CreateSphere(16, 10);
    kit.cylinder = Mesh::CreateCylinder(12);
    return kit;
}

// A pivot has no mesh and keeps a scale of one, so its children are neither drawn twice nor
// distorted.
Transform* Pivot(const char* name, Transform* parent, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go->transform();
}

// The scale goes on the part's own object, which has no children. Hanging something under a part
// instead of a pivot would stretch it by that scale.
void Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, Vector3 position,
          Vector3 scale, const std::shared_ptr<Material>& material, Vector3 euler = Vector3::zero) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    go->transform()->SetLocalScale(scale);
}

// An arm hangs along its pivot's -y; the clips raise it.
Transform* Arm(const Kit& c, const char* name, Transform* body, float side) {
    const auto& cube = c.cube;
    const auto& sphere = c.sphere;
    const auto& cylinder = c.cylinder;
    Transform* arm = Pivot(name, body, Vector3(0.36f * side, 0.62f, 0.0f));
    Part("Shoulder", arm, sphere, Vector3(0.03f * side, 0.03f, 0), Vector3(0.22f, 0.18f, 0.26f), c.armor);
    Part("UpperArm", arm, cylinder, Vector3(0, -0.2f, 0), Vector3(0.14f, 0.17f, 0.14f), c.suit);
    Part("Forearm", arm, cube, Vector3(0, -0.45f, 0), Vector3(0.15f, 0.26f, 0.16f), c.armor);
    Part("Glove", arm, cube, Vector3(0, -0.6f, 0.01f), Vector3(0.11f, 0.1f, 0.12f), c.dark);
    return arm;
}

// Mirrored by side in the same way as Arm. The offsets are tuned to the hip height: the boot's
// centre ends at 0.95 - 0.02 - 0.9 = 0.03 above the root, about level with the ground. Lengthening
// the leg means raising the Body pivot too.
Transform* Leg(const Kit& c, const char* name, Transform* body, float side) {
    const auto& cube = c.cube;
    Transform* leg = Pivot(name, body, Vector3(0.14f * side, -0.02f, 0.0f));
    Part("Thigh", leg, cube, Vector3(0, -0.24f, 0), Vector3(0.19f, 0.44f, 0.22f), c.armor);
    Part("Knee", leg, cube, Vector3(0, -0.47f, 0.09f), Vector3(0.15f, 0.12f, 0.08f), c.plate);
    Part("Shin", leg, cube, Vector3(0, -0.68f, 0), Vector3(0.16f, 0.42f, 0.18f), c.suit);
    Part("Boot", leg, cube, Vector3(0, -0.9f, 0.05f), Vector3(0.18f, 0.1f, 0.3f), c.dark);
    return leg;
}

} // namespace

HeroModel BuildHeroModel(Transform* root) {
    const Kit c = MakeKit();
    const auto& cube = c.cube;
    const auto& sphere = c.sphere;
    HeroModel model;
    Transform* body = Pivot("Body", root, Vector3(0, 0.95f, 0));
    model.body = body;
    Part("Pelvis", body, cube, Vector3(0, 0.02f, 0), Vector3(0.42f, 0.2f, 0.26f), c.suit);
    Part("Torso", body, cube, Vector3(0, 0.38f, 0), Vector3(0.54f, 0.52f, 0.32f), c.armor);
    // The torso's front face is at z = 0.16, and the plate reaches 0.17 + 0.03 = 0.2, so it stands
    // out by 0.04 instead of sinking in.
    Part("ChestPlate", body, cube, Vector3(0, 0.46f, 0.17f), Vector3(0.46f, 0.3f, 0.06f), c.plate);
    Part("Belt", body, cube, Vector3(0, 0.12f, 0), Vector3(0.46f, 0.07f, 0.3f), c.dark);
    Part("Backpack", body, cube, Vector3(0, 0.42f, -0.25f), Vector3(0.42f, 0.46f, 0.2f), c.suit);
    // The backpack ends at z = -0.25 - 0.1 = -0.35, and the lamp runs from there to -0.37, so it
    // sits right on the rear face.
    Part("PackLight", body, cube, Vector3(0.14f, 0.55f, -0.36f), Vector3(0.06f, 0.06f, 0.02f), c.visor);

    Transform* head = Pivot("Head", body, Vector3(0, 0.8f, 0));
    Part("Helmet", head, sphere, Vector3(0, 0.04f, -0.01f), Vector3(0.32f, 0.34f, 0.36f), c.armor);
    Part("Visor", head, cube, Vector3(0, 0.05f, 0.15f), Vector3(0.26f, 0.08f, 0.07f), c.visor);
    Part("Jaw", head, cube, Vector3(0, -0.08f, 0.09f), Vector3(0.2f, 0.09f, 0.14f), c.plate);

    // Nothing is attached to the left arm, so its pivot is not kept; the right one is needed for
    // the hand.
    Arm(c, "ArmL", body, -1.0f);
    Transform* armR = Arm(c, "ArmR", body, 1.0f);
    // The weapon socket: at the fist, turned so a weapon's +z runs along the raised arm.
    Transform* hand = Pivot("Hand", armR, Vector3(0, -0.62f, 0.02f));
    // A quarter turn about x takes +z to the parent's -y, the direction in which the arm hangs. As
    // a child of the arm, the socket follows every swing.
    hand->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    model.hand = hand;

    Leg(c, "LegL", body, -1.0f);
    Leg(c, "LegR", body, 1.0f);

    // The index is the weapon slot, and BuildHero passes these on by position, so the order must
    // not change.
    model.holsters[0] = Pivot("HolsterSidearm", body, Vector3(0.3f, 0.0f, 0.02f));
    model.holsters[0]->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    // Both back holsters lie behind the pack's rear face at z = -0.35. They roll 40 degrees
    // opposite ways, and their depths of -0.38 and -0.4 keep them out of one plane.
    model.holsters[1] = Pivot("HolsterPrimary", body, Vector3(0.05f, 0.45f, -0.38f));
    model.holsters[1]->SetLocalRotation(Quaternion::Euler(0, 0, 40));
    model.holsters[2] = Pivot("HolsterSpecial", body, Vector3(-0.05f, 0.4f, -0.4f));
    model.holsters[2]->SetLocalRotation(Quaternion::Euler(0, 0, -40));
    return model;
}

} // namespace Grimward
