/*
 * Assembles placeholder humanoids and beasts from simple meshes. Joint makes empty, named pivots
 * and Part hangs scaled shapes on them, so moving a joint carries its shapes and child joints
 * along. Paint and MeshOf hand out cached materials and meshes, which bodies therefore share. Both
 * builders scale the root first and then place the rest in unscaled units, and they return the
 * joints and the torso renderer that callers attach weapons, skins and health bars to. Joint names
 * and nesting must stay in step with the animation clips that move them.
 */
#include "game/content/EnemyModels.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Grimward {

namespace {

enum class Shape { Box, Sphere, Capsule, Cylinder };

std::shared_ptr<Mesh> MeshOf(Shape shape) {
    static const std::shared_ptr<Mesh> box = Mesh::CreateCube();
    static const std::shared_ptr<Mesh> sphere = Mesh::CreateSphere(16, 10);
    static const std::shared_ptr<Mesh> capsule = Mesh::CreateCapsule(16, 6);
    static const std::shared_ptr<Mesh> cylinder = Mesh::CreateCylinder(16);
    switch (shape) {
    case Shape::Box:
        return box;
    case Shape::Sphere:
        return sphere;
    case Shape::Capsule:
        return capsule;
    case Shape::Cylinder:
        return cylinder;
    }
    return box;
}

// Share of its own colour a body gives off: rooms are dark past their lamps, and an enemy must still
// read as a figure against the floor and walls there, not as a hole in them.
constexpr float kBodyGlow = 0.12f;

// One shared material per colour and glow: every body of a kind draws with the same few.
std::shared_ptr<Material> Paint(const Color& color, const Color& glow = Color(0, 0, 0, 1)) {
    using Key = std::tuple<float, float, float, float, float, float>;
    // Keeps a reference to each material, so one that no body uses any longer stays alive and is
    // handed out again. Alpha is not in the key: colours that differ only in alpha get the same
    // material.
    static std::map<Key, std::shared_ptr<Material>> cache;
    const Key key{color.r, color.g, color.b, glow.r, glow.g, glow.b};
    auto& m = cache[key];
    if (!m) {
        m = std::make_shared<Material>(Shader::Find("Standard"));
        m->SetColor(color);
        // The glow passed in is added to a share of the colour: zombie skin, with green at 0.64,
        // gives off 0.64 * 0.12 = 0.077 of it even with no glow passed.
        m->SetColor("_EmissionColor", Color(glow.r + color.r * kBodyGlow, glow.g + color.g * kBodyGlow,
                                            glow.b + color.b * kBodyGlow, 1));
        m->SetFloat("_Glossiness", 0.25f);
    }
    return m;
}

// Stays at scale one, because a scale on a joint would stretch the joints and shapes beneath it;
// thickness belongs on the shapes made by Part.
Transform* Joint(Transform* parent, const char* name, const Vector3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go->transform();
}

// Center, size and angles are relative to the joint, and the turn is about the shape's own centre,
// not the joint. The renderer is returned so a caller can repaint the part; the material itself is
// shared, so altering it would change other bodies too.
Renderer* Part(Transform* joint, Shape shape, const Vector3& center, const Vector3& size,
               const std::shared_ptr<Material>& material, const Vector3& euler = Vector3::zero) {
    GameObject* go = GameObject::Create("Shape", joint);
    go->transform()->SetLocalPosition(center);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    go->transform()->SetLocalScale(size);
    go->AddComponent<MeshFilter>()->sharedMesh = MeshOf(shape);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Measures are taken before the root's scale is applied. The default proportions are the zombie's
// build, so a kind names only what differs.
struct HumanoidLook {
    Color skin, torso, legs, accent, eyes;
    float shoulder = 0.3f; // half width at the shoulders
    float torsoWidth = 0.5f, torsoDepth = 0.3f, torsoHeight = 0.62f;
    float limb = 0.15f; // limb thickness
    float scale = 1.0f;
};

HumanoidLook LookOf(HumanoidKind kind) {
    switch (kind) {
    case HumanoidKind::Zombie: // sickly green skin in torn rust-red rags, yellow eyes
        return {.skin = Color(0.48f, 0.64f, 0.36f, 1),
                .torso = Color(0.66f, 0.24f, 0.16f, 1),
                .legs = Color(0.38f, 0.36f, 0.42f, 1),
                .accent = Color(0.46f, 0.6f, 0.34f, 1),
                .eyes = Color(1.0f, 0.85f, 0.1f, 1)};
    case HumanoidKind::Imp: // small, lean and fiery red, horned, with burning hands
        return {.skin = Color(0.82f, 0.2f, 0.06f, 1),
                .torso = Color(0.55f, 0.1f, 0.05f, 1),
                .legs = Color(0.35f, 0.06f, 0.04f, 1),
                .accent = Color(0.92f, 0.86f, 0.7f, 1),
                .eyes = Color(1.0f, 0.7f, 0.1f, 1),
                .shoulder = 0.26f,
                .torsoWidth = 0.4f,
                .torsoDepth = 0.24f,
                .torsoHeight = 0.55f,
                .limb = 0.12f,
                .scale = 0.8f};
    case HumanoidKind::Soldier: // dead soldier in olive armour, helmet with a red visor
        return {.skin = Color(0.5f, 0.56f, 0.46f, 1),
                .torso = Color(0.44f, 0.52f, 0.34f, 1),
                .legs = Color(0.34f, 0.38f, 0.3f, 1),
                .accent = Color(0.58f, 0.6f, 0.64f, 1),
                .eyes = Color(1.0f, 0.1f, 0.05f, 1),
                .shoulder = 0.36f,
                .torsoWidth = 0.62f,
                .torsoDepth = 0.36f,
                .torsoHeight = 0.66f,
                .limb = 0.18f,
                .scale = 1.08f};
    case HumanoidKind::Legionnaire: // bulky bronze plate, cyan eye slit
        return {.skin = Color(0.5f, 0.38f, 0.18f, 1),
                .torso = Color(0.62f, 0.47f, 0.2f, 1),
                .legs = Color(0.36f, 0.27f, 0.14f, 1),
                .accent = Color(0.75f, 0.6f, 0.28f, 1),
                .eyes = Color(0.2f, 0.9f, 1.0f, 1),
                .shoulder = 0.42f,
                .torsoWidth = 0.74f,
                .torsoDepth = 0.42f,
                .torsoHeight = 0.7f,
                .limb = 0.22f,
                .scale = 1.15f};
    }
    return {};
}

} // namespace

// The first entry is the very material the model's torso already wears, since Paint finds it by
// colour. Each call returns a new list of the same four shared materials.
std::vector<std::shared_ptr<Material>> ZombieRags() {
    // The default rust-red first, then a faded work-blue, a hospital grey and a dirty ochre.
    return {Paint(LookOf(HumanoidKind::Zombie).torso), Paint(Color(0.24f, 0.32f, 0.5f, 1)),
            Paint(Color(0.55f, 0.57f, 0.55f, 1)), Paint(Color(0.6f, 0.48f, 0.2f, 1))};
}

EnemyModel BuildHumanoidModel(Transform* root, HumanoidKind kind) {
    const HumanoidLook look = LookOf(kind);
    const auto skin = Paint(look.skin), torsoPaint = Paint(look.torso), legsPaint = Paint(look.legs);
    const auto accent = Paint(look.accent);
    // Glow above one makes the eyes outshine their colour: yellow (1, 0.85, 0.1) becomes a glow of
    // (2.5, 2.125, 0.25), plus the share Paint adds.
    const auto eyes = Paint(look.eyes, look.eyes * 2.5f);
    EnemyModel model;

    // The whole object is scaled, so the clips' joint values fit every size of body.
    root->SetLocalScale(Vector3(look.scale, look.scale, look.scale));
    Transform* body = Joint(root, "Body", Vector3(0, 1.0f, 0));
    model.body = body;

    Part(body, Shape::Box, Vector3(0, -0.02f, 0), Vector3(look.torsoWidth * 0.9f, 0.2f, look.torsoDepth),
         legsPaint);
    Transform* torso = Joint(body, "Torso", Vector3(0, 0.08f, 0));
    model.torso = Part(torso, Shape::Box, Vector3(0, look.torsoHeight * 0.5f, 0),
                       Vector3(look.torsoWidth, look.torsoHeight, look.torsoDepth), torsoPaint);
    Transform* head = Joint(torso, "Head", Vector3(0, look.torsoHeight + 0.04f, 0));
    model.head = head;
    // Half a limb beyond the shoulder, so the arm's inner side lines up with the shoulder width:
    // 0.3 + 0.075 = 0.375 for a zombie. The pivot is 0.06 below the torso's top.
    Transform* armL =
        Joint(torso, "ArmL", Vector3(-look.shoulder - look.limb * 0.5f, look.torsoHeight - 0.06f, 0));
    Transform* armR =
        Joint(torso, "ArmR", Vector3(look.shoulder + look.limb * 0.5f, look.torsoHeight - 0.06f, 0));
    // The stance widens with the torso, taking 0.5 as the base width: 0.13 for a zombie, 0.13 *
    // 0.74 / 0.5 = 0.19 for a legionnaire.
    Transform* legL = Joint(body, "LegL", Vector3(-0.13f * look.torsoWidth / 0.5f, -0.08f, 0));
    Transform* legR = Joint(body, "LegR", Vector3(0.13f * look.torsoWidth / 0.5f, -0.08f, 0));
    // The imp's arms are longer in its own units, yet after its 0.8 scale they come to 0.58, still
    // shorter than a zombie's 0.62.
    const float armLength = kind == HumanoidKind::Imp ? 0.72f : 0.62f;
    for (Transform* arm : {armL, armR})
        Part(arm, Shape::Capsule, Vector3(0, -armLength * 0.5f, 0),
             Vector3(look.limb, armLength * 0.5f, look.limb),
             kind == HumanoidKind::Zombie || kind == HumanoidKind::Imp ? skin : torsoPaint);
    for (Transform* leg : {legL, legR})
        Part(leg, Shape::Capsule, Vector3(0, -0.42f, 0), Vector3(look.limb * 1.15f, 0.44f, look.limb * 1.15f),
             legsPaint);
    model.handL = Joint(armL, "HandL", Vector3(0, -armLength, 0.02f));
    model.handR = Joint(armR, "HandR", Vector3(0, -armLength, 0.02f));

    // The body so far is common to the kinds; heads and extras differ. There is no default case,
    // so a new kind added without one here would have no head shapes.
    switch (kind) {
    case HumanoidKind::Zombie:
        Part(head, Shape::Sphere, Vector3(0, 0.17f, 0.02f), Vector3(0.3f, 0.34f, 0.3f), skin);
        Part(head, Shape::Box, Vector3(0, 0.06f, 0.12f), Vector3(0.16f, 0.05f, 0.06f),
             Paint(Color(0.25f, 0.05f, 0.05f, 1)));
        for (float x : {-0.07f, 0.07f})
            Part(head, Shape::Sphere, Vector3(x, 0.2f, 0.14f), Vector3(0.06f, 0.06f, 0.04f), eyes);
        // Painted in skin as a separate shape, so it stays when the torso is repainted. Its centre
        // lies on the torso's front face at 0.15, leaving half of its 0.02 thickness showing.
        Part(torso, Shape::Box, Vector3(0.12f, 0.25f, 0.15f), Vector3(0.18f, 0.22f, 0.02f),
             skin); // a torn flap
        break;
    case HumanoidKind::Imp:
        Part(head, Shape::Sphere, Vector3(0, 0.15f, 0.03f), Vector3(0.28f, 0.3f, 0.3f), skin);
        for (float x : {-0.1f, 0.1f}) {
            // Angles mirror with the side: positive z tips the horn at negative x outwards,
            // negative z does the same on the other side, and -20 about x leans both back.
            Part(head, Shape::Cylinder, Vector3(x, 0.33f, -0.02f), Vector3(0.05f, 0.12f, 0.05f), accent,
                 Vector3(-20, 0, x < 0 ? 25.0f : -25.0f));
            Part(head, Shape::Sphere, Vector3(x * 0.7f, 0.17f, 0.14f), Vector3(0.07f, 0.05f, 0.04f), eyes);
        }
        for (Transform* hand : {model.handL, model.handR})
            Part(hand, Shape::Sphere, Vector3::zero, Vector3(0.16f, 0.16f, 0.16f),
                 Paint(Color(1.0f, 0.55f, 0.1f, 1), Color(2.5f, 1.1f, 0.2f, 1)));
        break;
    case HumanoidKind::Soldier:
        Part(head, Shape::Sphere, Vector3(0, 0.15f, 0), Vector3(0.3f, 0.3f, 0.3f), skin);
        Part(head, Shape::Sphere, Vector3(0, 0.22f, -0.01f), Vector3(0.36f, 0.24f, 0.38f), accent); // helmet
        Part(head, Shape::Box, Vector3(0, 0.15f, 0.15f), Vector3(0.24f, 0.06f, 0.04f), eyes);       // visor
        Part(torso, Shape::Box, Vector3(0, 0.4f, -0.22f), Vector3(0.4f, 0.45f, 0.16f), accent); // backpack
        for (float x : {-0.34f, 0.34f})
            Part(torso, Shape::Sphere, Vector3(x, 0.6f, 0), Vector3(0.24f, 0.18f, 0.26f), accent);
        break;
    case HumanoidKind::Legionnaire: {
        Part(head, Shape::Box, Vector3(0, 0.16f, 0), Vector3(0.34f, 0.34f, 0.34f), accent);
        Part(head, Shape::Box, Vector3(0, 0.18f, 0.17f), Vector3(0.26f, 0.05f, 0.02f), eyes);
        Part(head, Shape::Box, Vector3(0, 0.38f, -0.02f), Vector3(0.06f, 0.12f, 0.32f),
             Paint(Color(0.6f, 0.08f, 0.06f, 1)));
        for (float x : {-0.44f, 0.44f})
            Part(torso, Shape::Box, Vector3(x, 0.64f, 0), Vector3(0.3f, 0.16f, 0.42f), accent);
        // The shield: a tall glowing plate held in front on the left arm.
        Transform* shield = Joint(torso, "Shield", Vector3(-0.2f, 0.3f, 0.42f));
        // Both shapes hang from a joint on the torso, so the shield moves with the torso, not with
        // the arm, and that one joint's object stands for the whole shield.
        Part(shield, Shape::Box, Vector3::zero, Vector3(0.7f, 1.15f, 0.06f),
             Paint(Color(0.25f, 0.75f, 0.9f, 1), Color(0.25f, 0.9f, 1.2f, 1)));
        Part(shield, Shape::Box, Vector3(0, 0, 0.04f), Vector3(0.12f, 0.9f, 0.03f), accent);
        model.shield = shield;
        break;
    }
    }
    // Fixed to the root and not to the head, so moving the body or head joint leaves the bar in
    // place. Scale still applies: 2.2 * 0.8 = 1.76 for an imp.
    model.barAnchor = Joint(root, "HealthBarAnchor", Vector3(0, 2.2f, 0));
    return model;
}

// Chooses between the two beasts by one flag, so a value other than Rhino gives a hound. The torso
// and shield fields stay null in the returned model, so callers must not rely on them for beasts.
EnemyModel BuildBeastModel(Transform* root, BeastKind kind) {
    const bool rhino = kind == BeastKind::Rhino;
    const float scale = rhino ? 1.7f : 0.85f;
    const auto hide = Paint(rhino ? Color(0.46f, 0.26f, 0.6f, 1) : Color(0.7f, 0.26f, 0.16f, 1));
    const auto dark = Paint(rhino ? Color(0.28f, 0.15f, 0.38f, 1) : Color(0.44f, 0.16f, 0.1f, 1));
    const auto bone = Paint(Color(0.9f, 0.86f, 0.72f, 1));
    const Color eyeColor = rhino ? Color(0.7f, 0.3f, 1.0f, 1) : Color(1.0f, 0.15f, 0.05f, 1);
    const auto eyes = Paint(eyeColor, eyeColor * 2.5f);
    EnemyModel model;

    root->SetLocalScale(Vector3(scale, scale, scale));
    Transform* body = Joint(root, "Body", Vector3(0, 0.7f, 0));
    model.body = body;
    Part(body, Shape::Box, Vector3(0, 0.05f, 0),
         rhino ? Vector3(0.75f, 0.62f, 1.3f) : Vector3(0.4f, 0.36f, 1.05f), hide);
    Transform* head = Joint(body, "Head", Vector3(0, 0.18f, rhino ? 0.66f : 0.55f));
    model.head = head;
    Part(head, Shape::Box, Vector3(0, 0.02f, 0.18f),
         rhino ? Vector3(0.5f, 0.46f, 0.5f) : Vector3(0.28f, 0.26f, 0.34f), hide);
    Part(head, Shape::Box, Vector3(0, -0.05f, rhino ? 0.47f : 0.42f),
         rhino ? Vector3(0.36f, 0.28f, 0.22f) : Vector3(0.16f, 0.14f, 0.24f), dark); // snout
    for (float x : {-1.0f, 1.0f})
        Part(head, Shape::Sphere, Vector3(x * (rhino ? 0.17f : 0.1f), 0.1f, rhino ? 0.42f : 0.33f),
             Vector3(0.06f, 0.06f, 0.05f), eyes);
    if (rhino) {
        Part(head, Shape::Cylinder, Vector3(0, 0.24f, 0.5f), Vector3(0.1f, 0.2f, 0.1f), bone,
             Vector3(50, 0, 0));
        for (float z : {-0.45f, -0.15f, 0.15f, 0.45f})
            Part(body, Shape::Cylinder, Vector3(0, 0.4f, z), Vector3(0.07f, 0.14f, 0.07f), bone,
                 Vector3(-25, 0, 0));
    } else {
        for (float x : {-0.08f, 0.08f})
            Part(head, Shape::Box, Vector3(x, 0.2f, 0.1f), Vector3(0.05f, 0.14f, 0.04f), dark,
                 Vector3(-15, 0, 0));
        // They lie at x 0.205, on the +x flank only; the body ends at 0.2, so the thin boxes stand
        // 0.015 proud of it.
        for (float z : {-0.3f, -0.1f, 0.1f, 0.3f}) // bare ribs
            Part(body, Shape::Box, Vector3(0.205f, 0.02f, z), Vector3(0.02f, 0.28f, 0.05f), bone);
    }
    const float legX = rhino ? 0.3f : 0.15f, legZ = rhino ? 0.48f : 0.4f;
    // Close to the leg joints' height above the root's origin, 0.7 - 0.1 = 0.6; changing one
    // without the other lifts the feet or sinks them.
    const float legLength = 0.62f;
    const struct {
        const char* name;
        float x, z;
    } legs[] = {
        {"LegFL", -legX, legZ}, {"LegFR", legX, legZ}, {"LegBL", -legX, -legZ}, {"LegBR", legX, -legZ}};
    for (const auto& l : legs) {
        Transform* leg = Joint(body, l.name, Vector3(l.x, -0.1f, l.z));
        Part(leg, Shape::Capsule, Vector3(0, -legLength * 0.5f, 0),
             rhino ? Vector3(0.24f, legLength * 0.5f, 0.24f) : Vector3(0.1f, legLength * 0.5f, 0.1f), dark);
    }
    Transform* tail = Joint(body, "Tail", Vector3(0, 0.15f, rhino ? -0.66f : -0.52f));
    Part(tail, Shape::Capsule, Vector3(0, 0, -0.2f),
         rhino ? Vector3(0.12f, 0.2f, 0.12f) : Vector3(0.05f, 0.22f, 0.05f), dark, Vector3(70, 0, 0));
    // Beasts have no hands; the head takes both places so that neither field is left null.
    model.handR = head;
    model.handL = head;
    model.barAnchor = Joint(root, "HealthBarAnchor", Vector3(0, rhino ? 1.55f : 1.5f, 0));
    return model;
}

} // namespace Grimward
