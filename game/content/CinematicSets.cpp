/*
 * Builds the stage for each cinematic shot out of coloured primitives, lamps, posed figures and a
 * keyed camera. A table of shot paths drives it: registration stores one prefab factory per row,
 * and running a factory picks a builder from the shot's name. The builder fills a set, putting its
 * fog and ambient values on the scene component, and only then is the finished root handed to the
 * render pipeline with those values. Meshes and materials are kept between builds and shared by
 * the sets. The same table answers how long a timed shot lasts.
 */
#include "game/content/CinematicSets.h"
#include "game/content/RenderContent.h"
#include "game/story/CinematicCameraPath.h"
#include "game/story/CinematicScene.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

namespace {

using Key = CinematicCameraPath::Key;

// One set under construction: a root with its CinematicScene and helpers for solids and lights.
// Materials are shared by every set built: a scene change then only builds objects.
std::map<std::string, std::shared_ptr<Material>>& Materials() {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    return materials;
}

// The struct only holds pointers while a set is being filled. The objects belong to the hierarchy
// under root and outlive it.
struct Set {
    GameObject* root = nullptr;
    CinematicScene* scene = nullptr;

    explicit Set(const std::string& name) {
        root = GameObject::Create(name);
        scene = root->AddComponent<CinematicScene>();
    }

    // Returns one material per pair of colour and emission. Solids with equal colours hold the
    // same object, so altering it through one of them would recolour the others, in other sets
    // too.
    std::shared_ptr<Material> Mat(Color color, Color emission = Color(0, 0, 0, 1)) {
        char key[96];
        // Each number has exactly three digits after the point, so the run-together key stays
        // unambiguous: red 1, green 0.2, blue 0.1 without emission gives
        // 1.0000.2000.1000.0000.0000.000. Alpha is not in the key, and colours that agree to three
        // decimals share whichever material was made first.
        std::snprintf(key, sizeof key, "%.3f%.3f%.3f%.3f%.3f%.3f", double(color.r), double(color.g),
                      double(color.b), double(emission.r), double(emission.g), double(emission.b));
        auto& m = Materials()[key];
        // A new key leaves a null pointer in the map, and the reference m fills that same entry.
        if (!m) {
            m = std::make_shared<Material>(Shader::Find("Standard"));
            m->SetColor(color);
            m->SetColor("_EmissionColor", emission);
        }
        return m;
    }

    // Position, rotation in degrees and scale are local to the parent, or to the set's root when
    // none is given. Parts of a figure or ship can thus be laid out around its own origin and
    // follow it when it is moved or turned.
    Transform* Solid(const char* name, const std::shared_ptr<Mesh>& mesh, Vector3 pos, Vector3 scale,
                     Color color, Vector3 euler = Vector3::zero, Color emission = Color(0, 0, 0, 1),
                     Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : root->transform());
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Mat(color, emission));
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalRotation(Quaternion::Euler(euler));
        go->transform()->SetLocalScale(scale);
        return go->transform();
    }

    // Range and angle are written for every type, though a directional light has no use for either
    // and a point light none for the angle. Likewise the euler angles matter only to directional
    // and spot lights.
    void Lamp(LightType type, Vector3 pos, Vector3 euler, Color color, float intensity, float range = 10,
              float angle = 50) {
        GameObject* go = GameObject::Create("Light", root->transform());
        auto* light = go->AddComponent<Light>();
        light->type = type;
        light->color = color;
        light->intensity = intensity;
        light->range = range;
        light->spotAngle = angle;
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    }

    // A soldier (or officer) standing, kneeling or seated, facing yaw degrees: armour, helmet and
    // a lit visor, built of the shared meshes.
    Transform* Figure(Vector3 pos, float yaw, float drop = 0);

    // Each key holds a time in seconds, a position and euler angles, where a positive pitch looks
    // down and a negative one up. A list with a single key gives a still camera.
    void Camera(Color background, float fov, std::vector<Key> keys) {
        GameObject* go = GameObject::Create("Camera", root->transform());
        // The engine prefix is needed because inside Set the plain name means this method.
        auto* cam = go->AddComponent<engine::Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        cam->fieldOfView = fov;
        auto* path = go->AddComponent<CinematicCameraPath>();
        path->keys = std::move(keys);
        // Called once the keys are in, so that the path starts from this shot's own keys.
        path->Restart();
        scene->cameraPath = path;
    }

    // Only records the values on the scene. Build reads them back after the builder returns, so
    // each builder has to call this.
    void Air(Color fog, float density, Color ambient) {
        scene->fogColor = fog;
        scene->fogDensity = density;
        scene->ambientColor = ambient;
    }
};

struct Meshes;
const Meshes& M();

struct Meshes {
    std::shared_ptr<Mesh> cube = Mesh::CreateCube(), plane = Mesh::CreatePlane(),
                          cylinder = Mesh::CreateCylinder(), sphere = Mesh::CreateSphere(16, 10),
                          capsule = Mesh::CreateCapsule(12, 6);
};

const Meshes& M() {
    // Created on the first call and then reused, so a later set makes no new meshes.
    static const Meshes meshes;
    return meshes;
}

// The origin lies between the feet and the visor is on the +Z side, so yaw 0 faces away from a
// camera looking along +Z and yaw 180 faces it. There is no bent pose: drop sinks the whole
// figure. With 0.45, half of each 0.9 leg goes below the floor and the figure reads as kneeling.
Transform* Set::Figure(Vector3 pos, float yaw, float drop) {
    const auto& m = M();
    GameObject* go = GameObject::Create("Figure", root->transform());
    Transform* t = go->transform();
    t->SetLocalPosition(pos - Vector3(0, drop, 0));
    t->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    const Color armor(0.34f, 0.38f, 0.30f, 1), plate(0.62f, 0.64f, 0.60f, 1), suit(0.13f, 0.14f, 0.16f, 1);
    // Equal to Solid's default emission, spelled out only because the parent argument comes after
    // it.
    const Color none(0, 0, 0, 1);
    for (float x : {-0.13f, 0.13f})
        Solid("Leg", m.cube, {x, 0.45f, 0}, {0.2f, 0.9f, 0.24f}, suit, {}, none, t);
    Solid("Hips", m.cube, {0, 0.95f, 0}, {0.46f, 0.2f, 0.28f}, suit, {}, none, t);
    Solid("Torso", m.cube, {0, 1.3f, 0}, {0.52f, 0.55f, 0.32f}, armor, {}, none, t);
    Solid("Chest", m.cube, {0, 1.36f, 0.12f}, {0.42f, 0.32f, 0.1f}, plate, {}, none, t);
    for (float x : {-0.34f, 0.34f}) {
        Solid("Shoulder", m.sphere, {x, 1.55f, 0}, {0.2f, 0.16f, 0.22f}, armor, {}, none, t);
        Solid("Arm", m.cylinder, {x, 1.22f, 0.02f}, {0.13f, 0.3f, 0.13f}, suit, {}, none, t);
    }
    Solid("Head", m.sphere, {0, 1.78f, 0}, {0.26f, 0.28f, 0.28f}, armor, {}, none, t);
    // The only part with emission, so it stays bright in dark sets and shows which way the figure
    // faces.
    Solid("Visor", m.cube, {0, 1.8f, 0.12f}, {0.2f, 0.07f, 0.06f}, Color(0.1f, 0.5f, 0.6f, 1), {},
          Color(0.25f, 0.85f, 1.0f, 1), t);
    return t;
}

// The Gate lab: a ring of dark metal around a red glow, consoles and alarm lights.
void GateLab(Set& s) {
    const auto& m = M();
    s.Air(Color(0.06f, 0.01f, 0.015f, 1), 0.05f, Color(0.12f, 0.06f, 0.07f, 1));
    s.Solid("Floor", m.plane, Vector3(0, 0, 4), Vector3(3, 1, 3), Color(0.1f, 0.09f, 0.1f, 1));
    s.Solid("BackWall", m.cube, Vector3(0, 4, 14), Vector3(30, 8, 0.5f), Color(0.16f, 0.15f, 0.17f, 1));
    const int segments = 20;
    for (int i = 0; i < segments; ++i) {
        // Twenty blocks at 18 degree steps on a circle of radius 3.2 centred at height 3.6. Block
        // 5 has an angle of 90 degrees and sits on top at y 6.8.
        const float a = float(i) / segments * 6.2831853f;
        // The same angle, turned into degrees, rotates the block so that its 1.1 side points
        // outward. Centres are about 1.0 apart and blocks 0.6 wide along the circle, which leaves
        // the ring notched.
        s.Solid("Ring", m.cube, Vector3(3.2f * std::cos(a), 3.6f + 3.2f * std::sin(a), 10),
                Vector3(1.1f, 0.6f, 0.8f), Color(0.2f, 0.2f, 0.23f, 1), Vector3(0, 0, a * 57.29578f));
    }
    // A thin cylinder tipped 90 degrees so that its flat face looks at the camera. Its radius of
    // 2.8 reaches past the ring's inner edge at 2.65, so the blocks overlap the rim of the disc.
    s.Solid("Portal", m.cylinder, Vector3(0, 3.6f, 10.1f), Vector3(5.6f, 0.05f, 5.6f),
            Color(0.6f, 0.05f, 0.05f, 1), Vector3(90, 0, 0), Color(1.4f, 0.15f, 0.1f, 1));
    // The sign of x picks the yaw, so the left and right pairs mirror each other.
    for (float x : {-6.0f, -4.2f, 4.2f, 6.0f})
        s.Solid("Console", m.cube, Vector3(x, 0.6f, 5.5f), Vector3(1.2f, 1.2f, 0.7f),
                Color(0.14f, 0.15f, 0.17f, 1), Vector3(0, x < 0 ? 20.0f : -20.0f, 0),
                Color(0.02f, 0.15f, 0.2f, 1));
    // Placed 1.6 in front of the disc, so the red falls on the room side of the ring.
    s.Lamp(LightType::Point, Vector3(0, 3.6f, 8.5f), Vector3::zero, Color(1, 0.15f, 0.1f, 1), 3.5f, 14);
    s.Lamp(LightType::Directional, Vector3::zero, Vector3(40, -20, 0), Color(0.5f, 0.55f, 0.7f, 1), 0.5f);
    s.Lamp(LightType::Point, Vector3(-5, 4.5f, 3), Vector3::zero, Color(1, 0.4f, 0.1f, 1), 1.6f, 8);
}

// Every shot gets the whole lab first, and the branches add only figures, extra lamps and the
// camera. The times are written in the keys here, so the 5 seconds of BarretDeath1 must be changed
// together with its row in kShots.
void Intro(const std::string& shot, Set& s) {
    GateLab(s);
    const Color bg(0.03f, 0.005f, 0.01f, 1);
    if (shot == "EmptyScene") {
        s.Camera(bg, 45, {{0, {0, 2.2f, -9}, {6, 0, 0}}, {20, {0, 2.4f, -6}, {4, 0, 0}}});
    } else if (shot == "BarretDeath1") {
        // Barret on his knees before the Gate, Dedore over him; seen from the side, pushing in.
        s.Figure(Vector3(-0.8f, 0, 5.2f), 70, 0.45f);
        s.Figure(Vector3(1.6f, 0, 4.4f), -110);
        s.Lamp(LightType::Point, Vector3(0.4f, 3, 2.5f), Vector3::zero, Color(0.7f, 0.8f, 1, 1), 1.6f, 7);
        s.Camera(bg, 40, {{0, {0.4f, 1.6f, -2.5f}, {6, 0, 0}}, {5, {0.4f, 1.35f, 0.9f}, {4, 0, 0}}});
    } else if (shot == "IntroEnd") {
        s.Figure(Vector3(-0.8f, 0, 5.2f), 70, 0.45f);
        s.Lamp(LightType::Point, Vector3(0.8f, 2.2f, 5.8f), Vector3::zero, Color(0.7f, 0.8f, 1, 1), 1.4f, 5);
        // The camera's yaw of -110 is the exact opposite of the figure's 70, so it looks straight
        // into the visor. Its height of about 1.1 suits the lowered head, which is at 1.33 instead
        // of 1.78.
        s.Camera(bg, 35, {{0, {1.3f, 1.1f, 6.0f}, {4, -110, 0}}, {8, {1.0f, 1.05f, 5.9f}, {4, -110, 0}}});
    } else if (shot == "WideShot") {
        s.Figure(Vector3(1.2f, 0, 4), 10);
        s.Lamp(LightType::Point, Vector3(5, 4.5f, 3), Vector3::zero, Color(1, 0.2f, 0.05f, 1), 2.2f, 9);
        s.Camera(bg, 55, {{0, {-7, 5, -6}, {22, 35, 0}}, {10, {-5.5f, 4.6f, -5}, {22, 30, 0}}});
    } else if (shot == "CloseShot") {
        s.Figure(Vector3(0.2f, 0, 4), 180);
        s.Camera(bg, 35, {{0, {0.5f, 1.65f, 2.1f}, {2, 10, 0}}, {6, {0.4f, 1.6f, 2.4f}, {2, 8, 0}}});
    } else { // WaitingForDedore: the docking bay doors, alarms
        // The last branch also takes any Intro name not tested above.
        s.Solid("BlastDoor", M().cube, Vector3(-7, 2.5f, 6), Vector3(0.4f, 5, 4),
                Color(0.35f, 0.3f, 0.1f, 1));
        s.Figure(Vector3(-5.5f, 0, 5.5f), 90);
        s.Camera(bg, 45, {{0, {-1.5f, 2, 0}, {8, -60, 0}}, {8, {-2, 2, 0.5f}, {8, -65, 0}}});
    }
}

// The freight elevator: a cage shaft with light strips passing by.
void Elevator(const std::string& shot, Set& s) {
    const auto& m = M();
    const bool cctv = shot == "ElevatorCCTV";
    s.Air(cctv ? Color(0.02f, 0.07f, 0.03f, 1) : Color(0.02f, 0.03f, 0.04f, 1), 0.06f,
          cctv ? Color(0.08f, 0.16f, 0.09f, 1) : Color(0.09f, 0.1f, 0.12f, 1));
    // Centred at -0.1 with a thickness of 0.2, which puts the top at y 0, where the figure's feet
    // are.
    s.Solid("Platform", m.cube, Vector3(0, -0.1f, 0), Vector3(6, 0.2f, 6), Color(0.2f, 0.2f, 0.18f, 1));
    for (int i = 0; i < 14; ++i) {
        // Struts run from y -6 up to 22.6. The shaft has to go on below the platform because
        // ElevatorIntro starts its camera at y -3, looking up 30 degrees.
        const float y = float(i) * 2.2f - 6;
        s.Solid("Strut", m.cube, Vector3(-3.2f, y, 0), Vector3(0.15f, 0.15f, 6.4f),
                Color(0.3f, 0.28f, 0.2f, 1));
        s.Solid("Strut", m.cube, Vector3(3.2f, y, 0), Vector3(0.15f, 0.15f, 6.4f),
                Color(0.3f, 0.28f, 0.2f, 1));
        // At z 3.3 the strip is just clear of the wall, whose near face is at 3.45. Moved further
        // back, it would vanish into the wall.
        s.Solid("Strip", m.cube, Vector3(0, y + 1, 3.3f), Vector3(4, 0.06f, 0.06f), Color(1, 0.8f, 0.4f, 1),
                Vector3::zero, Color(1.2f, 0.8f, 0.3f, 1));
    }
    s.Solid("Wall", m.cube, Vector3(0, 4, 3.6f), Vector3(7, 24, 0.3f), Color(0.12f, 0.12f, 0.13f, 1));
    s.Figure(Vector3(0.4f, 0, 0.5f), 180);
    s.Lamp(LightType::Point, Vector3(0, 3, -1), Vector3::zero, Color(1, 0.85f, 0.6f, 1), 2.2f, 9);
    const Color bg(0.01f, 0.015f, 0.02f, 1);
    // The 4 seconds in these keys repeat the shot's entry in kShots, and the two have to stay
    // equal.
    if (shot == "ElevatorIntro")
        s.Camera(bg, 50, {{0, {0, -3, -5}, {-30, 0, 0}}, {4, {0, 1.8f, -4.5f}, {8, 0, 0}}});
    else if (cctv)
        s.Camera(bg, 70, {{0, {2.6f, 4.2f, -2.6f}, {45, -40, 0}}});
    else
        s.Camera(bg, 45, {{0, {-1.5f, 1.7f, -2.2f}, {5, 25, 0}}, {8, {-1.2f, 1.65f, -1.8f}, {5, 28, 0}}});
}

// The landing pad under a dust-red sky, and the drop ship.
void ShipExterior(const std::string& shot, Set& s, float seconds) {
    const auto& m = M();
    s.Air(Color(0.22f, 0.12f, 0.08f, 1), 0.025f, Color(0.2f, 0.14f, 0.12f, 1));
    s.Solid("Pad", m.cylinder, Vector3(0, -0.05f, 6), Vector3(16, 0.1f, 16), Color(0.18f, 0.17f, 0.16f, 1));
    for (int i = 0; i < 8; ++i) {
        // Eight lamps at radius 7.6, just inside the rim of the pad, which has a radius of 8 and
        // the same centre at z 6.
        const float a = float(i) / 8 * 6.2831853f;
        s.Solid("PadLight", m.sphere, Vector3(7.6f * std::cos(a), 0.1f, 6 + 7.6f * std::sin(a)),
                Vector3(0.25f, 0.25f, 0.25f), Color(1, 0.6f, 0.2f, 1), Vector3::zero,
                Color(2, 1.1f, 0.3f, 1));
    }
    const bool airborne = shot != "RunToShip";
    // The ship's height above its resting place: 0 for RunToShip, 2.5 for TakeOff and 5 for the
    // landings, which puts its origin at y 1.4, 3.9 or 6.4.
    const float lift = shot == "TakeOff" ? 2.5f : (airborne ? 5.0f : 0.0f);
    GameObject* ship = GameObject::Create("DropShip", s.root->transform());
    // The ship's parts are its children with positions relative to it, so this one line lifts them
    // all.
    ship->transform()->SetLocalPosition(Vector3(0, 1.4f + lift, 7));
    const Color hull(0.3f, 0.32f, 0.3f, 1);
    s.Solid("Hull", m.capsule, Vector3::zero, Vector3(2.2f, 1.6f, 6.5f), hull, Vector3(90, 0, 0),
            Color(0, 0, 0, 1), ship->transform());
    s.Solid("Wing", m.cube, Vector3(0, 0.3f, 0.5f), Vector3(9, 0.25f, 2), hull, Vector3::zero,
            Color(0, 0, 0, 1), ship->transform());
    for (float x : {-4.4f, 4.4f})
        s.Solid("Engine", m.cylinder, Vector3(x, 0.2f, 0.5f), Vector3(1, 0.8f, 1),
                Color(0.2f, 0.2f, 0.22f, 1), Vector3::zero, Color(0, 0, 0, 1), ship->transform());
    for (float x : {-4.4f, 4.4f})
        s.Solid("Thrust", m.sphere, Vector3(x, -0.7f, 0.5f), Vector3(0.9f, 0.5f, 0.9f),
                Color(0.5f, 0.8f, 1, 1), Vector3::zero, Color(0.8f, 1.4f, 2.4f, 1), ship->transform());
    s.Solid("Cockpit", m.sphere, Vector3(0, 0.5f, 3.2f), Vector3(1.4f, 0.8f, 1.4f),
            Color(0.1f, 0.3f, 0.4f, 1), Vector3::zero, Color(0.1f, 0.5f, 0.7f, 1), ship->transform());
    if (shot == "RunToShip") {
        s.Figure(Vector3(-1, 0, 1), 10);
        s.Figure(Vector3(1.2f, 0, 0), 5);
    }
    for (float x : {-14.0f, 14.0f})
        s.Solid("Tower", m.cube, Vector3(x, 5, 16), Vector3(3, 10, 3), Color(0.15f, 0.14f, 0.14f, 1));
    s.Lamp(LightType::Directional, Vector3::zero, Vector3(25, 40, 0), Color(1, 0.7f, 0.5f, 1), 0.9f);
    // This lamp hangs on the root and not on the ship, so lift is added by hand. It stays 0.9
    // below the ship's origin at any height.
    s.Lamp(LightType::Point, Vector3(0, 0.5f + lift, 7), Vector3::zero, Color(0.6f, 0.8f, 1, 1), 2.5f, 10);
    const Color sky(0.32f, 0.16f, 0.1f, 1);
    // The second key lands on the shot's length, so the move ends with the scene. A length of 0
    // would put both keys at the same moment, hence the fallback of 6.
    const float t = seconds > 0 ? seconds : 6;
    if (shot == "RunToShip")
        s.Camera(sky, 50, {{0, {-2, 1.6f, -6}, {5, 10, 0}}, {t, {-1, 1.8f, -2.5f}, {3, 8, 0}}});
    else if (shot == "TakeOff")
        s.Camera(sky, 50, {{0, {-9, 1.5f, -4}, {-5, 45, 0}}, {t, {-8, 2, -3}, {-22, 45, 0}}});
    else if (shot == "Landing1")
        s.Camera(sky, 55, {{0, {0, 14, -14}, {30, 0, 0}}, {t, {3, 9, -9}, {25, -15, 0}}});
    else if (shot == "Landing2")
        s.Camera(sky, 50, {{0, {10, 3, -4}, {-10, -50, 0}}, {t, {8, 4, -2}, {-5, -60, 0}}});
    else
        s.Camera(sky, 50, {{0, {-3, 0.6f, -3}, {-25, 20, 0}}, {t, {-2, 0.8f, -1}, {-35, 15, 0}}});
}

// Inside the drop ship: benches, the squad, red cabin light.
void DropShip(const std::string& shot, Set& s) {
    const auto& m = M();
    s.Air(Color(0.05f, 0.01f, 0.01f, 1), 0.05f, Color(0.14f, 0.07f, 0.07f, 1));
    s.Solid("Floor", m.cube, Vector3(0, -0.1f, 3), Vector3(4, 0.2f, 12), Color(0.15f, 0.15f, 0.15f, 1));
    // One x serves both sides: the wall centre is at 2.09 with its inner face at 1.99, and the
    // bench centre is at about 1.62, so its back edge stops short of the wall.
    for (float x : {-1.9f, 1.9f}) {
        s.Solid("Wall", m.cube, Vector3(x * 1.1f, 1.6f, 3), Vector3(0.2f, 3.4f, 12),
                Color(0.22f, 0.22f, 0.2f, 1));
        s.Solid("Bench", m.cube, Vector3(x * 0.85f, 0.45f, 3), Vector3(0.6f, 0.15f, 10),
                Color(0.3f, 0.25f, 0.15f, 1));
    }
    s.Solid("Ceiling", m.cube, Vector3(0, 3.3f, 3), Vector3(4.4f, 0.2f, 12), Color(0.12f, 0.12f, 0.12f, 1));
    // These boxes only glow. The cabin is lit by the two point lights further down.
    for (float z : {0.0f, 3.0f, 6.0f})
        s.Solid("Lamp", m.cube, Vector3(0, 3.15f, z), Vector3(0.4f, 0.06f, 0.6f), Color(1, 0.2f, 0.1f, 1),
                Vector3::zero, Color(2, 0.25f, 0.1f, 1));
    // A drop of 0.4 puts the hips between 0.45 and 0.65, across the bench top at 0.525, so the
    // figure seems to sit while its lower legs go through the floor. Yaw 90 and -90 turn the two
    // sides towards each other.
    s.Figure(Vector3(-1.55f, 0, 1), 90, 0.4f);    // Adam
    s.Figure(Vector3(1.55f, 0, 2.5f), -90, 0.4f); // Kowalski
    s.Figure(Vector3(-1.55f, 0, 4), 90, 0.4f);
    s.Figure(Vector3(0.2f, 0, 7), 180); // Sgt Scott, standing by the ramp
    s.Lamp(LightType::Point, Vector3(0, 2.8f, 1.5f), Vector3::zero, Color(1, 0.25f, 0.15f, 1), 2.4f, 7);
    s.Lamp(LightType::Point, Vector3(0, 2.8f, 6), Vector3::zero, Color(1, 0.3f, 0.2f, 1), 2, 7);
    const Color bg(0.02f, 0.01f, 0.01f, 1);
    if (shot == "DropShipInteriorShot1") {
        // The camera stands on the far side of the aisle and looks left at the first figure. The
        // next shot does the same towards the right.
        s.Camera(bg, 40, {{0, {0.6f, 1.3f, 0.2f}, {5, -80, 0}}, {8, {0.4f, 1.3f, 0.5f}, {5, -78, 0}}});
    } else if (shot == "DropShipInteriorShot2") {
        s.Camera(bg, 40, {{0, {-0.6f, 1.3f, 2.2f}, {5, 80, 0}}, {8, {-0.4f, 1.3f, 2.5f}, {5, 78, 0}}});
    } else if (shot == "DropShipTakeThisShotgun") {
        s.Solid("Crate", m.cube, Vector3(0.9f, 0.35f, 5.6f), Vector3(0.9f, 0.7f, 0.6f),
                Color(0.3f, 0.26f, 0.12f, 1));
        // The crate's top is at 0.7 and the gun's underside at 0.71. The small gap keeps the two
        // faces from coinciding.
        s.Solid("Shotgun", m.cube, Vector3(0.9f, 0.75f, 5.6f), Vector3(0.9f, 0.08f, 0.14f),
                Color(0.25f, 0.25f, 0.27f, 1), Vector3(0, 30, 0), Color(0.1f, 0.12f, 0.15f, 1));
        s.Camera(bg, 38, {{0, {0, 1.6f, 3.4f}, {18, 12, 0}}, {8, {0.2f, 1.5f, 4}, {22, 14, 0}}});
    } else { // the sergeant
        s.Camera(bg, 42, {{0, {0, 1.7f, 3.6f}, {2, 0, 0}}, {8, {0, 1.65f, 4.2f}, {2, 0, 0}}});
    }
}

// The hangar: the hub's own backdrop, floor, pillars and crates under cold light.
void Hangar(const std::string& shot, Set& s, float seconds) {
    // Builds up in stages: the bare hangar for every shot, then the bodies, then the standing
    // figures. The early returns decide how far a shot gets, so anything added must go after the
    // right one, and whatever is placed at the top shows in the hub as well.
    const auto& m = M();
    s.Air(Color(0.02f, 0.035f, 0.055f, 1), 0.035f, Color(0.08f, 0.1f, 0.14f, 1));
    s.Solid("Floor", m.plane, Vector3(0, 0, 6), Vector3(4, 1, 4), Color(0.09f, 0.1f, 0.12f, 1));
    for (int i = -2; i <= 2; ++i) {
        s.Solid("Pillar", m.cube, Vector3(float(i) * 5.5f, 3, 12), Vector3(0.8f, 6, 0.8f),
                Color(0.22f, 0.25f, 0.3f, 1));
        // The pillar's near face is at z 11.6 and the strip spans 11.525 to 11.575, so it sits
        // just in front without being buried.
        s.Solid("Strip", m.cube, Vector3(float(i) * 5.5f, 5.6f, 11.55f), Vector3(0.5f, 0.08f, 0.05f),
                Color(0.3f, 0.9f, 1.0f, 1), Vector3::zero, Color(0.3f, 0.9f, 1.0f, 1));
    }
    s.Solid("BackWall", m.cube, Vector3(0, 4, 16), Vector3(40, 8, 0.5f), Color(0.22f, 0.25f, 0.3f, 1));
    const Color crate(0.28f, 0.22f, 0.12f, 1);
    s.Solid("Crate", m.cube, Vector3(-4.5f, 0.6f, 5), Vector3(1.2f, 1.2f, 1.2f), crate);
    s.Solid("Crate", m.cube, Vector3(-3.2f, 0.5f, 5.6f), Vector3(1, 1, 1), crate);
    s.Solid("Crate", m.cube, Vector3(4.2f, 0.75f, 6.5f), Vector3(1.5f, 1.5f, 1.5f), crate);
    s.Solid("Drum", m.cylinder, Vector3(2.6f, 0.6f, 4.5f), Vector3(0.8f, 0.6f, 0.8f),
            Color(0.22f, 0.25f, 0.3f, 1));
    s.Lamp(LightType::Directional, Vector3::zero, Vector3(50, -30, 0), Color(0.55f, 0.7f, 0.9f, 1), 1.1f);
    s.Lamp(LightType::Point, Vector3(-3.5f, 2.5f, 4), Vector3::zero, Color(1, 0.6f, 0.3f, 1), 2.5f, 9);
    const Color bg(0.02f, 0.03f, 0.05f, 1);
    if (shot == "Hangar") {
        // Held still: the hub sits on it.
        s.Camera(bg, 50, {{0, {0, 3.2f, -11}, {12, 0, 0}}});
        return;
    }
    // The bodies of the dead on the hangar floor.
    for (float x : {-1.5f, 1.0f, 3.2f})
        s.Solid("Body", m.capsule, Vector3(x, 0.2f, 3 + x * 0.3f), Vector3(0.45f, 0.9f, 0.45f),
                Color(0.2f, 0.22f, 0.18f, 1), Vector3(90, x * 40, 0));
    if (shot == "SniperRifle") {
        s.Solid("Rifle", m.cube, Vector3(-0.6f, 0.08f, 2.6f), Vector3(1.6f, 0.08f, 0.12f),
                Color(0.2f, 0.2f, 0.22f, 1), Vector3(0, 25, 0), Color(0.05f, 0.2f, 0.25f, 1));
        // Three metres above the rifle: a pool of light, not the glare of a spot set for ten metres.
        s.Lamp(LightType::Spot, Vector3(-0.6f, 3, 2.6f), Vector3(90, 0, 0), Color(0.8f, 0.9f, 1, 1), 1.2f, 6,
               30);
        s.Camera(bg, 35, {{0, {0.6f, 1.6f, 0.6f}, {45, -30, 0}}, {8, {0.3f, 1.3f, 1.1f}, {50, -30, 0}}});
        return;
    }
    s.Figure(Vector3(-1, 0, 6), 160);
    s.Figure(Vector3(1, 0, 6.5f), 200);
    s.Figure(Vector3(0, 0, 8), 180);
    // Deploying has 2 seconds in the table and crosses its whole path in that time.
    // DeployingCloseup has 0 and takes the 8.
    const float t = seconds > 0 ? seconds : 8;
    if (shot == "Deploying")
        s.Camera(bg, 50, {{0, {0, 6, -6}, {30, 0, 0}}, {t, {0, 4, -3}, {25, 0, 0}}});
    else // DeployingCloseup: the colonel's face as he gives the order, the hangar behind him
        s.Camera(bg, 38, {{0, {0.25f, 1.7f, 5.2f}, {3, 0, 0}}, {t, {0.2f, 1.7f, 5.5f}, {3, 0, 0}}});
}

// The briefing room: a table with a glowing map of the base, a wall screen.
void Briefing(const std::string& shot, Set& s) {
    const auto& m = M();
    s.Air(Color(0.01f, 0.03f, 0.04f, 1), 0.04f, Color(0.07f, 0.1f, 0.12f, 1));
    s.Solid("Floor", m.plane, Vector3(0, 0, 4), Vector3(2, 1, 2), Color(0.1f, 0.11f, 0.12f, 1));
    s.Solid("Table", m.cylinder, Vector3(0, 0.5f, 4), Vector3(3.4f, 0.5f, 3.4f),
            Color(0.15f, 0.16f, 0.18f, 1));
    // The table top is at y 1.0 and the map disc spans 1.0 to 1.04, so it lies on the table. The
    // cylinder mesh is two units tall, so its y scale is half the height.
    s.Solid("Map", m.cylinder, Vector3(0, 1.02f, 4), Vector3(3, 0.02f, 3), Color(0.1f, 0.4f, 0.5f, 1),
            Vector3::zero, Color(0.2f, 0.9f, 1.1f, 1));
    // Five blocks from x -0.9 to 0.9. The remainders vary them without randomness: heights run
    // 0.15, 0.25, 0.35 and start again, and the depth alternates between 3.7 and 3.95.
    for (int i = 0; i < 5; ++i)
        s.Solid("Block", m.cube, Vector3(-0.9f + 0.45f * i, 1.1f + 0.08f * (i % 3), 3.7f + 0.25f * (i % 2)),
                Vector3(0.3f, 0.15f + 0.1f * (i % 3), 0.3f), Color(0.2f, 0.8f, 0.9f, 1), Vector3::zero,
                Color(0.3f, 1.2f, 1.4f, 1));
    // The screen's back is at z 8.05 and the wall's face at 8.1, so the screen stays visible in
    // front of it.
    s.Solid("Screen", m.cube, Vector3(0, 2.6f, 8), Vector3(6, 2.6f, 0.1f), Color(0.05f, 0.2f, 0.25f, 1),
            Vector3::zero, Color(0.05f, 0.3f, 0.4f, 1));
    s.Solid("Wall", m.cube, Vector3(0, 3, 8.2f), Vector3(14, 6, 0.2f), Color(0.13f, 0.14f, 0.15f, 1));
    s.Figure(Vector3(0, 0, 6.2f), 180); // the sergeant across the table
    s.Figure(Vector3(-2.1f, 0, 4.6f), 110);
    s.Figure(Vector3(2.1f, 0, 4.4f), -110);
    s.Lamp(LightType::Point, Vector3(0, 1.8f, 4), Vector3::zero, Color(0.3f, 0.9f, 1, 1), 2.5f, 7);
    s.Lamp(LightType::Directional, Vector3::zero, Vector3(55, 20, 0), Color(0.5f, 0.6f, 0.75f, 1), 0.5f);
    const Color bg(0.01f, 0.02f, 0.03f, 1);
    if (shot == "Briefing2Closeup")
        s.Camera(bg, 36, {{0, {0.4f, 1.8f, 3.4f}, {4, 0, 0}}, {8, {0.3f, 1.75f, 3.9f}, {4, 0, 0}}});
    else if (shot == "Briefing1")
        s.Camera(bg, 48, {{0, {-4, 3, 0}, {25, 35, 0}}, {8, {-3.4f, 2.8f, 0.4f}, {25, 33, 0}}});
    else
        s.Camera(bg, 50, {{0, {0, 3.6f, -1}, {30, 0, 0}}, {8, {0, 3.3f, -0.4f}, {30, 0, 0}}});
}

// Act 3: the Other Place seeping in, red rock and black spires.
void Act3(Set& s) {
    const auto& m = M();
    s.Air(Color(0.18f, 0.03f, 0.02f, 1), 0.04f, Color(0.2f, 0.08f, 0.06f, 1));
    s.Solid("Ground", m.plane, Vector3(0, 0, 8), Vector3(6, 1, 6), Color(0.25f, 0.1f, 0.07f, 1));
    for (int i = 0; i < 9; ++i) {
        const float x = -12 + 3 * float(i);
        // Remainders stand in for random numbers, so the skyline is the same each time. For i = 1
        // the height is 4 + 2 * 1.6 = 7.2, the depth 17 and the tilt -3 degrees; over the row the
        // tilt stays between -5 and 5.
        const float h = 4 + float((i * 7) % 5) * 1.6f;
        // Half the height serves as both y position and y scale, since the cylinder mesh is two
        // units tall. An upright spire would thus stand exactly on the ground.
        s.Solid("Spire", m.cylinder, Vector3(x, h / 2, 14 + float((i * 3) % 4)), Vector3(0.8f, h / 2, 0.8f),
                Color(0.06f, 0.04f, 0.05f, 1), Vector3(0, 0, float((i * 13) % 11) - 5));
    }
    s.Solid("Glow", m.sphere, Vector3(0, 6, 22), Vector3(6, 6, 6), Color(0.9f, 0.2f, 0.05f, 1), Vector3::zero,
            Color(1.6f, 0.3f, 0.05f, 1));
    s.Figure(Vector3(-0.8f, 0, 4), 10);
    s.Figure(Vector3(0.9f, 0, 4.5f), -10);
    // Yaw 180 sends the light from the glow's side towards the camera, so spires and figures are
    // lit from behind.
    s.Lamp(LightType::Directional, Vector3::zero, Vector3(20, 180, 0), Color(1, 0.4f, 0.2f, 1), 0.9f);
    s.Camera(Color(0.2f, 0.05f, 0.03f, 1), 50,
             {{0, {0, 1.8f, -2}, {4, 0, 0}}, {10, {0, 2.2f, 0}, {2, 0, 0}}});
}

struct Shot {
    const char* name;
    float seconds; // the timed scene's length; its camera path lasts it
};

// Each name is the prefab path below Cinematics/, and its part after the slash selects the
// builder. A length of 0 marks a shot without a timed length. Only the ship exterior and hangar
// builders take the length from here; the others have their key times written in place.
const Shot kShots[] = {
    {"Intro/EmptyScene", 0},
    {"Intro/BarretDeath1", 5},
    {"Intro/IntroEnd", 0},
    {"Intro/WideShot", 0},
    {"Intro/CloseShot", 0},
    {"Intro/WaitingForDedore", 0},
    {"Act1/ElevatorIntro", 4},
    {"Act1/ElevatorCCTV", 0},
    {"Act1/Elevator", 0},
    {"Act1/RunToShip", 4},
    {"Act1/TakeOff", 4.3f},
    {"Act1/Landing1", 7.5f},
    {"Act1/DropShipInteriorShot1", 0},
    {"Act1/DropShipInteriorShot2", 0},
    {"Act1/DropShipInteriorSerg", 0},
    {"Act1/DropShipTakeThisShotgun", 0},
    {"Act1/SniperRifle", 0},
    {"Act2/Landing2", 5},
    {"Act2/Landing3", 5},
    {"Act2/Deploying", 2},
    {"Act2/Hangar", 0},
    {"Act2/DeployingCloseup", 0},
    {"Act2/Briefing0", 0},
    {"Act2/Briefing1", 0},
    {"Act2/Briefing2Closeup", 0},
    {"Act3/Act3Intro", 0},
};

GameObject* Build(const std::string& path, float seconds) {
    // Splits at the first slash: Act1/TakeOff gives Act1 and TakeOff. Without a slash both parts
    // are the whole path, because npos + 1 wraps to 0.
    const std::string folder = path.substr(0, path.find('/'));
    const std::string shot = path.substr(path.find('/') + 1);
    Set s(shot);
    // Only the Intro folder is looked at; for the acts the shot name alone decides. The rfind
    // calls with position 0 test for a prefix. Act3 is the fallback, so a new row whose name
    // matches no test gets the Act 3 set.
    if (folder == "Intro")
        Intro(shot, s);
    else if (shot.rfind("Elevator", 0) == 0)
        Elevator(shot, s);
    else if (shot == "RunToShip" || shot == "TakeOff" || shot.rfind("Landing", 0) == 0)
        ShipExterior(shot, s, seconds);
    else if (shot.rfind("DropShip", 0) == 0)
        DropShip(shot, s);
    else if (shot == "Hangar" || shot.rfind("Deploying", 0) == 0 || shot == "SniperRifle")
        Hangar(shot, s, seconds);
    else if (shot.rfind("Briefing", 0) == 0)
        Briefing(shot, s);
    else
        Act3(s);
    // Lit through the game's render pipeline: its lights, fog and the camera's post effects.
    RenderContent::LightSet(s.root, s.scene->fogColor, s.scene->fogDensity, s.scene->ambientColor);
    return s.root;
}

} // namespace

void CinematicSets::Register() {
    for (const Shot& shot : kShots) {
        const std::string path = shot.name;
        const float seconds = shot.seconds;
        // The lambda keeps its own copies of path and length, since it runs after the loop is
        // done. No set is built during registration.
        Resources::RegisterPrefab("Cinematics/" + path, [path, seconds] { return Build(path, seconds); });
    }
}

// Expects the name as in the table, without the Cinematics/ prefix, and not null. Act1/TakeOff
// gives 4.3. An untimed shot and an unknown name both give 0, so the result can't tell them apart.
float CinematicSets::PathSeconds(const char* sceneName) {
    for (const Shot& shot : kShots)
        if (std::string(shot.name) == sceneName) return shot.seconds;
    return 0;
}

} // namespace Grimward
