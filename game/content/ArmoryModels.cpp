/*
 * Builds weapon models, their preview stages and the backdrop behind them from cubes and cylinders
 * at run time. Register stores one factory per weapon item under its PreviewPath, so it has to run
 * before such a path is instantiated. A factory looks up the weapon's row and calls BuildPreview,
 * which adds lights, stand and camera around the result of BuildWeaponModel. That function picks a
 * recipe by weapon type, and the recipe places its parts through a Builder. Materials come from
 * one cache shared by models and stages.
 */
#include "game/content/ArmoryModels.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponTouchControl.h"
#include "game/content/ArmoryModelsArt.h"
#include "game/foundation/EnumNames.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <map>
#include <memory>

namespace Grimward::ArmoryModels {

namespace {

// Preview stages sit far below the hub so nothing of the hangar shows around them.
const Vector3 kStageOrigin(0, -200, 0);

// The cache keeps its materials for the whole run, so changing a returned material changes every
// part that has this colour.
std::shared_ptr<Material> Tint(const Color& color) {
    // One material per colour: every model of a rarity shares it.
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    // The first lookup of a colour inserts a null pointer, which is then filled through the
    // reference. Keys compare exactly, so a tiny difference in a component makes a new material.
    auto& material = cache[{color.r, color.g, color.b, color.a}];
    if (!material) {
        material = std::make_shared<Material>(Shader::Find("Standard"));
        material->SetColor(color);
    }
    return material;
}

Color RarityTint(WeaponTag rarity) {
    switch (rarity) {
    case WeaponTag::Rare:
        return Color(0.25f, 0.45f, 0.85f, 1);
    case WeaponTag::Epic:
        return Color(0.55f, 0.28f, 0.85f, 1);
    case WeaponTag::Legendary:
        return Color(0.95f, 0.65f, 0.15f, 1);
    // Any tag not listed above gets this plain grey.
    default:
        return Color(0.55f, 0.58f, 0.62f, 1);
    }
}

const Color kGunmetal(0.16f, 0.17f, 0.19f, 1);
const Color kGrip(0.09f, 0.09f, 0.1f, 1);

// Hangs parts under one root, so moving, turning or scaling the root carries the whole model
// along. The three materials are roles: weapons use the rarity colour for body and fixed dark
// colours for metal and grip, while the backdrop fills them with its own colours. The root is
// borrowed, not owned.
struct Builder {
    Transform* root;
    std::shared_ptr<Material> body, metal, grip;

    // The size is applied as the cube's scale and the angles, in degrees, turn the box about its
    // own centre, so a tilted part keeps its centre where it was given.
    void Box(const char* name, Vector3 center, Vector3 size, const std::shared_ptr<Material>& m,
             Vector3 euler = Vector3(0, 0, 0)) const {
        GameObject* go = GameObject::Create(name, root);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        go->transform()->SetLocalPosition(center);
        go->transform()->SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
        go->transform()->SetLocalScale(size);
    }
    // A tube along Z from z0 to z1.
    void Tube(const char* name, float y, float z0, float z1, float radius, const std::shared_ptr<Material>& m,
              float x = 0) const {
        GameObject* go = GameObject::Create(name, root);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCylinder(16);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        go->transform()->SetLocalPosition(Vector3(x, y, (z0 + z1) / 2));
        go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
        // The cylinder mesh stands along Y, two units tall and one across, and the turn about X
        // lays it along Z. Hence half the length and twice the radius: z 0.18 to 0.2 with radius
        // 0.012 is centred at 0.19 with scale (0.024, 0.01, 0.024). Keep z1 above z0, or the scale
        // turns negative.
        go->transform()->SetLocalScale(Vector3(radius * 2, (z1 - z0) / 2, radius * 2));
    }
    // An empty marker without a mesh. In the recipes below its y and z repeat the barrel's height
    // and front end (for Heavy, the centre of the ring), so a changed barrel needs the same change
    // here.
    void Muzzle(float y, float z) const {
        GameObject* go = GameObject::Create("Muzzle", root);
        go->transform()->SetLocalPosition(Vector3(0, y, z));
    }
};

void Pistol(const Builder& b) {
    b.Box("Slide", {0, 0.10f, 0.07f}, {0.045f, 0.05f, 0.22f}, b.body);
    b.Box("Frame", {0, 0.065f, 0.06f}, {0.04f, 0.03f, 0.18f}, b.metal);
    b.Box("Grip", {0, -0.01f, -0.005f}, {0.038f, 0.12f, 0.055f}, b.grip, {-12, 0, 0});
    b.Tube("Barrel", 0.10f, 0.18f, 0.2f, 0.012f, b.metal);
    b.Muzzle(0.10f, 0.2f);
}

void Revolver(const Builder& b) {
    b.Tube("Barrel", 0.11f, 0.08f, 0.3f, 0.018f, b.metal);
    b.Tube("Cylinder", 0.095f, 0.02f, 0.09f, 0.038f, b.body);
    b.Box("Frame", {0, 0.08f, 0.03f}, {0.035f, 0.06f, 0.12f}, b.body);
    b.Box("Grip", {0, -0.01f, -0.03f}, {0.036f, 0.12f, 0.05f}, b.grip, {-20, 0, 0});
    // The rib's underside is at 0.129, just clear of the barrel's top at 0.11 + 0.018 = 0.128.
    b.Box("Rib", {0, 0.135f, 0.19f}, {0.012f, 0.012f, 0.2f}, b.metal);
    b.Muzzle(0.11f, 0.3f);
}

void Smg(const Builder& b) {
    b.Box("Receiver", {0, 0.09f, 0.1f}, {0.055f, 0.08f, 0.3f}, b.body);
    b.Tube("Barrel", 0.1f, 0.25f, 0.34f, 0.015f, b.metal);
    b.Box("Grip", {0, 0, 0}, {0.04f, 0.11f, 0.05f}, b.grip, {-12, 0, 0});
    // The magazine's top at y 0.06 reaches into the receiver, whose underside is at 0.05, so no
    // gap shows between them.
    b.Box("Magazine", {0, -0.02f, 0.13f}, {0.03f, 0.16f, 0.04f}, b.metal);
    b.Box("Stock", {0, 0.08f, -0.12f}, {0.03f, 0.04f, 0.16f}, b.grip);
    b.Muzzle(0.1f, 0.34f);
}

void Shotgun(const Builder& b) {
    b.Box("Receiver", {0, 0.09f, 0.06f}, {0.06f, 0.08f, 0.22f}, b.body);
    b.Tube("Barrel", 0.115f, 0.12f, 0.62f, 0.022f, b.metal);
    // The two tubes just touch: this one's top, 0.075 + 0.018, and the barrel's underside, 0.115 -
    // 0.022, both lie at 0.093.
    b.Tube("Tube", 0.075f, 0.12f, 0.52f, 0.018f, b.metal);
    b.Box("Pump", {0, 0.075f, 0.36f}, {0.05f, 0.05f, 0.14f}, b.grip);
    b.Box("Grip", {0, 0.005f, -0.02f}, {0.04f, 0.1f, 0.05f}, b.grip, {-18, 0, 0});
    b.Box("Stock", {0, 0.06f, -0.2f}, {0.045f, 0.08f, 0.3f}, b.body, {8, 0, 0});
    b.Muzzle(0.115f, 0.62f);
}

void Rifle(const Builder& b) {
    b.Box("Receiver", {0, 0.09f, 0.1f}, {0.055f, 0.09f, 0.36f}, b.body);
    // The handguard runs from z 0.27 to 0.49 and overlaps the receiver's end at 0.28 and the
    // barrel's start at 0.48, which closes both joints.
    b.Box("Handguard", {0, 0.095f, 0.38f}, {0.05f, 0.06f, 0.22f}, b.metal);
    b.Tube("Barrel", 0.095f, 0.48f, 0.62f, 0.012f, b.metal);
    b.Box("Magazine", {0, -0.02f, 0.17f}, {0.035f, 0.16f, 0.06f}, b.metal, {12, 0, 0});
    b.Box("Grip", {0, 0, 0}, {0.04f, 0.11f, 0.05f}, b.grip, {-15, 0, 0});
    b.Box("Stock", {0, 0.07f, -0.18f}, {0.045f, 0.09f, 0.24f}, b.grip);
    b.Box("Sight", {0, 0.15f, 0.1f}, {0.025f, 0.03f, 0.08f}, b.metal);
    b.Muzzle(0.095f, 0.62f);
}

void Sniper(const Builder& b) {
    b.Box("Receiver", {0, 0.09f, 0.1f}, {0.05f, 0.08f, 0.34f}, b.body);
    b.Tube("Barrel", 0.1f, 0.27f, 0.85f, 0.015f, b.metal);
    b.Tube("Scope", 0.175f, 0.0f, 0.26f, 0.03f, b.metal);
    b.Box("Grip", {0, 0, 0}, {0.04f, 0.11f, 0.05f}, b.grip, {-15, 0, 0});
    b.Box("Stock", {0, 0.06f, -0.22f}, {0.05f, 0.11f, 0.3f}, b.body);
    // The legs mirror each other in x and in roll, so their tops lean together under the barrel
    // and their feet spread.
    b.Box("BipodL", {0.03f, 0.03f, 0.6f}, {0.01f, 0.12f, 0.01f}, b.metal, {0, 0, 15});
    b.Box("BipodR", {-0.03f, 0.03f, 0.6f}, {0.01f, 0.12f, 0.01f}, b.metal, {0, 0, -15});
    b.Muzzle(0.1f, 0.85f);
}

void Heavy(const Builder& b) {
    b.Box("Housing", {0, 0.1f, 0.1f}, {0.12f, 0.13f, 0.34f}, b.body);
    for (int i = 0; i < 6; ++i) {
        // Six steps of 60 degrees set the barrels on a ring of radius 0.035. Neighbouring centres
        // are then 0.035 apart, leaving 0.011 between barrels 0.024 thick.
        const float a = float(i) * 3.14159265f / 3;
        b.Tube("Barrel", 0.1f + 0.035f * std::sin(a), 0.25f, 0.68f, 0.012f, b.metal, 0.035f * std::cos(a));
    }
    // The collar's radius of 0.055 encloses the ring, whose outer edge is at 0.035 + 0.012 =
    // 0.047.
    b.Tube("Collar", 0.1f, 0.26f, 0.3f, 0.055f, b.metal);
    b.Box("Grip", {0, -0.01f, 0.02f}, {0.045f, 0.1f, 0.05f}, b.grip, {-10, 0, 0});
    b.Box("Handle", {0, 0.2f, 0.08f}, {0.02f, 0.05f, 0.14f}, b.grip);
    b.Box("Drum", {0.09f, 0.06f, 0.06f}, {0.06f, 0.12f, 0.12f}, b.metal);
    b.Muzzle(0.1f, 0.68f);
}

} // namespace

// The type decides the shape and the rarity only the body colour. The model sits at the parent's
// origin with its muzzle along +Z; placing and scaling it is left to the caller.
GameObject* BuildWeaponModel(WeaponTag weaponType, WeaponTag rarity, Transform* parent) {
    GameObject* model = GameObject::Create("Model", parent);
    const Builder b{model->transform(), Tint(RarityTint(rarity)), Tint(kGunmetal), Tint(kGrip)};
    switch (weaponType) {
    case WeaponTag::Pistol:
        Pistol(b);
        break;
    case WeaponTag::Revolver:
        Revolver(b);
        break;
    case WeaponTag::SMG:
        Smg(b);
        break;
    case WeaponTag::Shotgun:
        Shotgun(b);
        break;
    case WeaponTag::Sniper_Rifle:
        Sniper(b);
        break;
    case WeaponTag::Heavy:
        Heavy(b);
        break;
    // Types without a recipe of their own are drawn as a rifle.
    default:
        Rifle(b);
        break;
    }
    return model;
}

// The key under which Register stores a preview; code that loads one has to build the same string.
std::string PreviewPath(ItemType shardType) {
    return std::string(kFolder) + std::string(EnumName(shardType)) + kSuffix;
}

namespace {

GameObject* BuildPreview(const WeaponProto& proto) {
    GameObject* root = GameObject::Create(std::string(EnumName(proto.shardType)) + kSuffix);
    root->transform()->SetPosition(kStageOrigin);
    auto* preview = root->AddComponent<WeaponInArmory>();

    // The turntable the drag control spins; the model is centred on it.
    GameObject* pivot = GameObject::Create("Content", root->transform());
    GameObject* model = BuildWeaponModel(proto.weaponType, proto.rarity, pivot->transform());
    // With the scale of 1.4 this offset puts the model's point (0, 0.057, 0.214) on the pivot,
    // since 1.4 * 0.057 = 0.08 and 1.4 * 0.214 = 0.3. A new scale needs a new offset, or the
    // weapon swings off centre.
    model->transform()->SetLocalPosition(Vector3(0, -0.08f, -0.3f));
    model->transform()->SetLocalScale(Vector3(1.4f, 1.4f, 1.4f));
    // The quarter turn shows the weapon from the side to a camera that looks along +Z.
    pivot->transform()->SetLocalRotation(Quaternion::Euler(0, -90, 0));
    auto* touch = pivot->AddComponent<WeaponTouchControl>();
    touch->content = pivot->transform();
    touch->returnToDefault = true;

    // The stand hangs under the root, not the pivot, so it stays still while the weapon turns.
    // Disc and light share one parent, which gives the preview a single object for both.
    GameObject* stand = GameObject::Create("UnlockedObject", root->transform());
    GameObject* disc = GameObject::Create("Stand", stand->transform());
    disc->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCylinder(32);
    disc->AddComponent<MeshRenderer>()->SetSharedMaterial(Tint(Color(0.3f, 0.85f, 0.95f, 1)));
    disc->transform()->SetLocalPosition(Vector3(0, -0.32f, 0));
    disc->transform()->SetLocalScale(Vector3(1.1f, 0.01f, 1.1f));
    auto* light = stand->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(0.5f, 0.85f, 1, 1);
    light->intensity = 1.6f;
    light->range = 3;
    preview->unlockedObject = stand;

    // This light is kept outside unlockedObject, so the weapon's main lighting does not depend on
    // that object's state.
    GameObject* key = GameObject::Create("KeyLight", root->transform());
    auto* keyLight = key->AddComponent<Light>();
    keyLight->type = LightType::Point;
    keyLight->color = Color(1, 0.95f, 0.9f, 1);
    keyLight->intensity = 2.2f;
    keyLight->range = 6;
    key->transform()->SetLocalPosition(Vector3(1, 1.2f, -1.4f));

    GameObject* camGo = GameObject::Create("PreviewCamera", root->transform());
    auto* camera = camGo->AddComponent<Camera>();
    // After the backdrop, before the interface: the model floats over the hangar, under the panels.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = 5;
    camera->fieldOfView = WeaponInArmory::kNarrowFov;
    camGo->transform()->SetLocalPosition(Vector3(0, 0.25f, -1.6f));
    // From 0.25 up and 1.6 back, a tilt of 8 degrees drops the view by about 0.22 at the pivot, so
    // it aims almost at the turntable's centre.
    camGo->transform()->SetLocalRotation(Quaternion::Euler(8, 0, 0));
    preview->camera = camera;
    return root;
}

} // namespace

GameObject* BuildStageBackdrop(Transform* parent, bool locked) {
    GameObject* root = GameObject::Create(locked ? "LockedScene" : "UnlockedScene", parent);
    // The position is local here but set in world space for the previews, so the two line up only
    // under a parent at the world origin without turn or scale.
    root->transform()->SetLocalPosition(kStageOrigin);
    const Color wall = locked ? Color(0.12f, 0.07f, 0.07f, 1) : Color(0.07f, 0.1f, 0.14f, 1);
    const Color strip = locked ? Color(0.6f, 0.12f, 0.08f, 1) : Color(0.25f, 0.75f, 0.9f, 1);
    Builder b{root->transform(), Tint(wall), Tint(Color(0.05f, 0.06f, 0.08f, 1)), Tint(strip)};
    // Wide and tall enough for the weapon page's camera, which stands back to frame a long weapon.
    b.Box("Wall", Vector3(0, 0.6f, 2.2f), Vector3(18, 9, 0.1f), b.body);
    // The floor's top is at -0.335, a little below the underside of the preview's disc at -0.33,
    // so the two faces do not coincide.
    b.Box("Floor", Vector3(0, -0.36f, 0.6f), Vector3(18, 0.05f, 9), b.metal);
    // Ribs and light strips give the wall depth without any texture.
    for (int i = -9; i <= 9; ++i)
        b.Box("Rib", Vector3(0.9f * float(i), 0.6f, 2.12f), Vector3(0.12f, 9, 0.08f), b.metal);
    // The strips' front is at z 2.09 and the ribs' at 2.08, nearer the camera, so the ribs cross
    // in front and break the light into sections.
    b.Box("StripLow", Vector3(0, -0.05f, 2.1f), Vector3(18, 0.03f, 0.02f), b.grip);
    b.Box("StripHigh", Vector3(0, 1.15f, 2.1f), Vector3(18, 0.03f, 0.02f), b.grip);
    GameObject* fill = GameObject::Create("FillLight", root->transform());
    auto* light = fill->AddComponent<Light>();
    light->type = LightType::Point;
    // The light takes the strip colour, so the locked stage glows red and the unlocked one blue.
    light->color = strip;
    light->intensity = 1.2f;
    light->range = 5;
    fill->transform()->SetLocalPosition(Vector3(0, 1.4f, 1.2f));
    return root;
}

void Register() {
    WeaponPageArt::Register();
    // Every weapon model of the item enumeration: the catalogue is read after the scene is built,
    // so each template looks its row up when it is instantiated.
    for (const auto& member : EnumNames<ItemType>::members) {
        const std::string_view name = member.name;
        // The name prefix alone decides which items get a preview, so a new weapon item needs it
        // to be registered.
        if (!name.starts_with("w_")) continue;
        const ItemType type = member.value;
        // The factory runs long after this loop has ended, so it holds its own copy of the type.
        Resources::RegisterPrefab(PreviewPath(type), [type]() -> GameObject* {
            auto proto = WeaponManager::GetWeaponProto(type);
            WeaponProto row;
            // Without a catalogue row the preview is still built, from default values and this
            // type, which gives the object its name.
            row.shardType = type;
            if (proto) row = *proto;
            return BuildPreview(row);
        });
    }
}

} // namespace Grimward::ArmoryModels
