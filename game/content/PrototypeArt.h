#pragma once
#include "game/Prelude.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class Sprite;
class Transform;
} // namespace engine

namespace Grimward {

// Placeholder art for the developer prototypes, drawn once and kept.
namespace PrototypeArt {

// Room dressing sets: floor lines, wall decor, bodies on the floor, ceiling pieces.
const std::vector<std::shared_ptr<Sprite>>& RoomLines();
const std::vector<std::shared_ptr<Sprite>>& RoomDecor();
const std::vector<std::shared_ptr<Sprite>>& RoomCorpses();
const std::vector<std::shared_ptr<Sprite>>& RoomCeilings();
// A barricade of crates (blocks the way) and a scatter of debris (does not).
std::shared_ptr<Sprite> Barricade();
std::shared_ptr<Sprite> Debris();
// A gun silhouette: 0 pistol, 1 rifle, 2 sniper.
std::shared_ptr<Sprite> Gun(int kind);
// A ring for approach circles and crosshairs.
std::shared_ptr<Sprite> Ring();

// The prototypes' animator graphs, under the asset root.
inline constexpr const char* kExcaliburGraph = "Animators/Excalibur";
inline constexpr const char* kRangeWeaponGraph = "Animators/RangeWeapon";
// A fresh copy of a graph read from the current asset root: a presentation adds its own events to
// the clips, and a shared copy would collect them scene after scene. A missing file logs and
// yields an empty graph.
std::shared_ptr<AnimatorController> LoadGraph(const std::string& path);

// The movement bench's character: the hero's rig (Body, Body/Head, Body/ArmL, Body/ArmR, Body/LegL,
// Body/LegR) under `root`, and its animator on `root` playing the Excalibur graph; `hand` is the
// weapon socket.
struct ExcaliburModel {
    Animator* animator = nullptr;
    Transform* hand = nullptr;
};
ExcaliburModel BuildExcaliburModel(GameObject* root);

// The range's animated rifle: the root carries the animator playing the range weapon graph; "Kick"
// is the recoil pivot holding the gun, "Kick/Bolt" the bolt the shot throws back, `flash` the
// muzzle flash (hidden).
struct RangeWeaponModel {
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    GameObject* flash = nullptr;
};
RangeWeaponModel BuildRangeWeaponModel(const std::string& name, Transform* parent);

} // namespace PrototypeArt
} // namespace Grimward
