/*
 * Assembles the animated prototype models and loads the animator graphs they play. Both builders
 * follow the same path: make the object tree, add an Animator to its root, give it a graph from
 * LoadGraph, and return raw pointers to the parts a caller needs. The objects belong to the scene
 * tree, so those pointers are good only while the tree lives.
 */
#include "game/content/ArmoryModels.h"
#include "game/content/HeroModel.h"
#include "game/content/PrototypeArt.h"
#include "game/content/WeaponContent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Grimward::PrototypeArt {

namespace {

// The cube mesh is made on the first call and shared by the boxes built here, so editing it would
// reshape them all.
GameObject* Box(const char* name, Transform* parent, const Vector3& position, const Vector3& scale,
                const Color& color, bool glow = false) {
    static const auto cube = Mesh::CreateCube();
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = cube;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(glow ? WeaponContent::Glow(color)
                                                             : WeaponContent::Solid(color));
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    return go;
}

} // namespace

// A missing file still gives a non-null controller, named after the path, so the builders can pass
// the result on unchecked.
std::shared_ptr<AnimatorController> LoadGraph(const std::string& path) {
    const auto file = Resources::FindFile(path, {".json"});
    if (file.empty()) {
        Debug::LogError(path + ".json: no such controller");
        auto empty = std::make_shared<AnimatorController>();
        empty->name = path;
        return empty;
    }
    return AnimatorController::LoadFile(file);
}

// The root must not be null. The hero rig is built under it before the animator is added, and its
// hand is passed on as the socket.
ExcaliburModel BuildExcaliburModel(GameObject* root) {
    const HeroModel rig = BuildHeroModel(root->transform());
    ExcaliburModel model;
    model.hand = rig.hand;
    model.animator = root->AddComponent<Animator>();
    model.animator->SetRuntimeAnimatorController(LoadGraph(kExcaliburGraph));
    return model;
}

RangeWeaponModel BuildRangeWeaponModel(const std::string& name, Transform* parent) {
    RangeWeaponModel model;
    model.root = GameObject::Create(name, parent);
    Transform* kick = GameObject::Create("Kick", model.root->transform())->transform();
    GameObject* gun = ArmoryModels::BuildWeaponModel(WeaponTag::Assault_Rifle, WeaponTag::Epic, kick);
    // The grip sits at the pivot, so the recoil turns the gun about the hand.
    Box("Bolt", kick, Vector3(0.03f, 0.055f, 0.05f), Vector3(0.025f, 0.025f, 0.1f),
        Color(0.75f, 0.72f, 0.6f, 1));
    // Used as it stands when the gun has no "Muzzle" child. Otherwise the muzzle's world position
    // is converted into the space of the kick pivot, because the flash hangs there beside the gun
    // and not under it.
    Vector3 muzzle(0, 0.05f, 0.9f);
    if (Transform* m = gun->transform()->Find("Muzzle")) muzzle = kick->InverseTransformPoint(m->position());
    // The flash is centred 0.06 ahead of the muzzle: with the fallback point its z is 0.96. As a
    // child of the pivot it moves with the recoil.
    model.flash = Box("Flash", kick, muzzle + Vector3(0, 0, 0.06f), Vector3(0.11f, 0.11f, 0.18f),
                      Color(1, 0.78f, 0.35f, 1), true);
    model.flash->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    model.flash->SetActive(false);
    model.animator = model.root->AddComponent<Animator>();
    model.animator->SetRuntimeAnimatorController(LoadGraph(kRangeWeaponGraph));
    return model;
}

} // namespace Grimward::PrototypeArt
