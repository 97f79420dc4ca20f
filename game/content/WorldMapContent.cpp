/*
 * Builds two 3D sets out of primitive meshes and flat-coloured materials, and registers drawn
 * species icons. The map set hangs under one root: ground, craters and roads come first, then a
 * structure, a light and a marker anchor for each entry of the site table. That table drives the
 * whole map: its names choose the structures, its first entry is the hub of the roads, and its
 * order is the order of the returned anchors. The codex stage is a separate root with its own
 * camera and lights.
 */
#include "game/content/WorldMapContent.h"

#include "game/content/SpriteRaster.h"
#include "game/missions/Species.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <memory>

namespace Grimward::WorldMapContent {

namespace {

std::shared_ptr<Material> Paint(const Color& c) {
    auto m = std::make_shared<Material>(Shader::Find("Standard"));
    m->SetColor(c);
    return m;
}

// Creating a Palette makes ten new materials, so a builder creates one and passes it by reference
// to the helpers; parts of the same colour then share a material.
struct Palette {
    std::shared_ptr<Material> ground = Paint(Color(0.11f, 0.115f, 0.13f, 1));
    std::shared_ptr<Material> crater = Paint(Color(0.075f, 0.08f, 0.095f, 1));
    std::shared_ptr<Material> road = Paint(Color(0.2f, 0.21f, 0.23f, 1));
    std::shared_ptr<Material> metal = Paint(Color(0.3f, 0.33f, 0.38f, 1));
    std::shared_ptr<Material> dark = Paint(Color(0.16f, 0.17f, 0.2f, 1));
    std::shared_ptr<Material> cyan = Paint(Color(0.3f, 0.9f, 1.0f, 1));
    std::shared_ptr<Material> amber = Paint(Color(1.0f, 0.7f, 0.2f, 1));
    std::shared_ptr<Material> red = Paint(Color(1.0f, 0.25f, 0.2f, 1));
    std::shared_ptr<Material> crate = Paint(Color(0.34f, 0.27f, 0.15f, 1));
    std::shared_ptr<Material> violet = Paint(Color(0.65f, 0.4f, 1.0f, 1));
};

GameObject* Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, Vector3 pos,
                 Vector3 scale, const std::shared_ptr<Material>& m, Vector3 euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    // The angles are in degrees, and position, rotation and scale are all relative to the parent.
    go->transform()->SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    return go;
}

void Glow(Transform* parent, Vector3 pos, const Color& c, float range, float intensity) {
    GameObject* go = GameObject::Create("SiteLight", parent);
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = c;
    l->range = range;
    l->intensity = intensity;
    go->transform()->SetLocalPosition(pos);
}

// A straight road between two ground points, with a glowing centre line.
void Road(Transform* parent, const Palette& p, Vector3 a, Vector3 b) {
    // Only x and z count: the heights of both end points are ignored and the road lies flat near y
    // 0. The slab is long in z, so the yaw is measured from +z towards +x. From Home (0, -17) to
    // Tower (-36, 4) the difference is (-36, 21), which gives a length of about 41.7, a yaw of
    // about -59.7 degrees and a middle at (-18, -6.5).
    const Vector3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    const Vector3 mid = (a + b) * 0.5f;
    const auto cube = Mesh::CreateCube();
    Part("Road", parent, cube, Vector3(mid.x, 0.02f, mid.z), Vector3(2.2f, 0.04f, length), p.road,
         {0, yaw, 0});
    // The slab reaches up to y 0.04 and the line fills 0.04 to 0.06, so the line lies on the road
    // instead of flickering inside it.
    Part("RoadLine", parent, cube, Vector3(mid.x, 0.05f, mid.z), Vector3(0.12f, 0.02f, length), p.cyan,
         {0, yaw, 0});
}

// Adds the structure for one site, in coordinates relative to the site's ground point. The name
// must match an entry of Sites() exactly; an unknown name adds nothing, so a new or renamed site
// needs its branch here too.
void BuildSite(const std::string& name, Transform* site, const Palette& p) {
    const auto cube = Mesh::CreateCube();
    const auto cyl = Mesh::CreateCylinder();
    const auto sphere = Mesh::CreateSphere();
    if (name == "Home") {
        Part("Hangar", site, cube, {0, 2, 0}, {12, 4, 7}, p.metal);
        Part("Roof", site, cube, {0, 4.3f, 0}, {12.6f, 0.6f, 7.6f}, p.dark);
        // The hangar is 7 deep, so its front face is at z -3.5; a door 0.1 thick centred at -3.55
        // sits flush against it.
        Part("Door", site, cube, {0, 1.5f, -3.55f}, {5, 3, 0.1f}, p.amber);
        Part("Pad", site, cyl, {9, 0.1f, 1}, {6, 0.1f, 6}, p.dark);
        // Wider than the pad by 0.6 but lower, so it shows only as a rim around it.
        Part("PadRing", site, cyl, {9, 0.05f, 1}, {6.6f, 0.08f, 6.6f}, p.cyan);
        Glow(site, {0, 6, -5}, Color(1, 0.75f, 0.4f, 1), 16, 2.5f);
    } else if (name == "Tower") {
        for (int i = 0; i < 5; ++i) {
            // The widths shrink from 3.2 to 1.2 while the centres rise from 1.5 to 13.5 in steps
            // of 3. That step is twice the y scale of 1.5, which stacks the segments without gaps.
            const float w = 3.2f - 0.5f * float(i);
            Part("Segment", site, cyl, {0, 1.5f + 3 * float(i), 0}, {w, 1.5f, w}, i % 2 ? p.dark : p.metal);
        }
        Part("Beacon", site, sphere, {0, 16, 0}, {1.4f, 1.4f, 1.4f}, p.cyan);
        Glow(site, {0, 15, 0}, Color(0.4f, 0.9f, 1, 1), 20, 3);
    } else if (name == "Vivadovi") {
        for (int i = 0; i < 6; ++i) {
            // 1.0472 radians is 60 degrees, so six pylons close an even circle of radius 4.
            const float a = float(i) * 1.0472f;
            Part("Pylon", site, cube, {4 * std::cos(a), 2.5f, 4 * std::sin(a)}, {0.8f, 5, 0.8f}, p.dark);
            Part("PylonTip", site, cube, {4 * std::cos(a), 5.2f, 4 * std::sin(a)}, {0.9f, 0.4f, 0.9f}, p.red);
        }
        Part("Pit", site, cyl, {0, 0.05f, 0}, {6, 0.05f, 6}, p.crater);
        Glow(site, {0, 3, 0}, Color(1, 0.3f, 0.25f, 1), 14, 3);
    } else if (name == "Challenges") {
        Part("ArenaWall", site, cyl, {0, 1.2f, 0}, {11, 1.2f, 11}, p.metal);
        // Narrower than the wall but 0.1 higher at the same y scale, so the floor's top is not
        // hidden inside the wall's solid cylinder.
        Part("ArenaFloor", site, cyl, {0, 1.3f, 0}, {9.6f, 1.2f, 9.6f}, p.dark);
        Part("ArenaMark", site, cyl, {0, 2.55f, 0}, {3, 0.02f, 3}, p.amber);
        Glow(site, {0, 6, 0}, Color(1, 0.75f, 0.3f, 1), 14, 2.5f);
    } else if (name == "BaseVirav") {
        Part("Bunker", site, cube, {0, 1.2f, 0}, {10, 2.4f, 6}, p.dark);
        Part("BunkerRoof", site, cube, {0, 2.6f, 0.8f}, {10.4f, 0.5f, 4.2f}, p.metal, {-12, 0, 0});
        // Flush with the bunker's front face at z -3, like the hangar door.
        Part("BunkerSlit", site, cube, {0, 1.5f, -3.05f}, {7, 0.35f, 0.1f}, p.red);
        Part("Antenna", site, cyl, {3.5f, 4, 1}, {0.2f, 2.5f, 0.2f}, p.metal);
        Glow(site, {0, 4, -4}, Color(1, 0.35f, 0.3f, 1), 12, 2);
    } else if (name == "Warehouse") {
        Part("Shed", site, cube, {0, 1.8f, 1.5f}, {8, 3.6f, 5}, p.metal);
        // The crates stand at x -3.5, -1.3, 0.9 and 3.1, each turned 17 degrees further than the
        // last so the row looks hand-placed.
        for (int i = 0; i < 4; ++i)
            Part("Crate", site, cube, {-3.5f + 2.2f * float(i), 0.7f, -3}, {1.5f, 1.4f, 1.5f}, p.crate,
                 {0, float(i) * 17.0f, 0});
        Glow(site, {0, 5, -3}, Color(1, 0.8f, 0.5f, 1), 12, 2);
    } else if (name == "Intel") {
        Part("DishBase", site, cyl, {0, 1.5f, 0}, {1.2f, 1.5f, 1.2f}, p.metal);
        Part("Dish", site, cyl, {0, 4, 0}, {6, 0.25f, 6}, p.metal, {35, 20, 0});
        Part("Feed", site, sphere, {0.7f, 5.4f, -1.2f}, {0.7f, 0.7f, 0.7f}, p.violet);
        Glow(site, {0, 6, 0}, Color(0.7f, 0.5f, 1, 1), 14, 2.5f);
    } else if (name == "Codex") {
        // Centred on the ground, so only the upper half of the sphere shows as a dome.
        Part("Dome", site, sphere, {0, 0, 0}, {8, 6, 8}, p.metal);
        Part("DomeBand", site, cyl, {0, 0.5f, 0}, {8.2f, 0.3f, 8.2f}, p.cyan);
        Glow(site, {0, 5, -3}, Color(0.4f, 0.9f, 1, 1), 14, 2.5f);
    }
}

} // namespace

const std::vector<Site>& Sites() {
    // The near sites keep in from the sides: the view at rest shows every label, the camera being
    // close to them.
    static const std::vector<Site> sites = {
        {"Home", {0, 0, -17}, 7},        {"Tower", {-36, 0, 4}, 12},    {"Vivadovi", {34, 0, 6}, 8},
        {"Challenges", {-12, 0, 20}, 6}, {"BaseVirav", {30, 0, -8}, 6}, {"Warehouse", {-32, 0, -9}, 6},
        {"Intel", {18, 0, 23}, 9},       {"Codex", {0, 0, 3}, 6},
    };
    return sites;
}

std::vector<Transform*> Build(Transform* parent) {
    const Palette p;
    GameObject* world = GameObject::Create("WorldMapSet", parent);
    Transform* root = world->transform();
    // Everything below is placed relative to this root, so the set moves as one with kOrigin.
    root->SetLocalPosition(kOrigin);
    // CreatePlane spans 10 units per unit of scale. The plain beyond the set runs far past anything
    // the dragged camera can see, so the view never ends in the void.
    Part("Ground", root, Mesh::CreatePlane(), {0, 0, 0}, {kHalfWidth / 5, 1, kHalfDepth / 5}, p.ground);
    // 400 units square against the set's 150 by 104, and 0.05 lower so the two planes do not fight
    // for the same depth.
    Part("Plain", root, Mesh::CreatePlane(), {0, -0.05f, 0}, {40, 1, 40}, p.crater);
    const auto cyl = Mesh::CreateCylinder();
    const Vector3 craters[] = {{-14, 0, -4}, {40, 0, 24},   {-42, 0, 26},
                               {18, 0, -28}, {-24, 0, -32}, {44, 0, -4}};
    // Paired with craters by index; a new crater needs an entry in both arrays and a higher loop
    // count.
    const float sizes[] = {9, 7, 10, 6, 5, 6};
    for (int i = 0; i < 6; ++i) {
        Part("CraterRim", root, cyl, craters[i] + Vector3(0, 0.15f, 0),
             {sizes[i] + 1.2f, 0.15f, sizes[i] + 1.2f}, p.road);
        // Slightly higher than the rim and 1.2 narrower, so the dark disc covers the rim's middle
        // and leaves a lighter ring.
        Part("Crater", root, cyl, craters[i] + Vector3(0, 0.17f, 0), {sizes[i], 0.16f, sizes[i]}, p.crater);
    }
    // Home must stay first in Sites(): the roads fan out from the front entry, and the loop starts
    // at 1 to skip a zero-length road to itself.
    const Vector3 home = Sites().front().position;
    for (size_t i = 1; i < Sites().size(); ++i) Road(root, p, home, Sites()[i].position);

    GameObject* moon = GameObject::Create("Moonlight", root);
    auto* l = moon->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = Color(0.55f, 0.65f, 0.85f, 1);
    l->intensity = 0.9f;
    moon->transform()->SetRotation(Quaternion::Euler(55, -35, 0));

    std::vector<Transform*> anchors;
    for (const Site& s : Sites()) {
        GameObject* site = GameObject::Create(s.name + "Site", root);
        site->transform()->SetLocalPosition(s.position);
        BuildSite(s.name, site->transform(), p);
        // A child of the site, so markerHeight counts from the site's own ground point.
        GameObject* anchor = GameObject::Create(s.name + "Anchor", site->transform());
        anchor->transform()->SetLocalPosition(Vector3(0, s.markerHeight, 0));
        anchors.push_back(anchor->transform());
    }
    return anchors;
}

Transform* BuildCodexStage(GameObject*& root) {
    const Palette p;
    // Created without a parent, so the caller's root pointer is the handle to the whole stage.
    root = GameObject::Create("CodexStage");
    Transform* t = root->transform();
    // 1200 units from kOrigin along x, which keeps the stage and the map set out of each other's
    // view.
    t->SetPosition(Vector3(-600, -400, 0));
    Part("Floor", t, Mesh::CreatePlane(), {0, 0, 0}, {3, 1, 3}, p.crater);
    Part("Plinth", t, Mesh::CreateCylinder(), {0, 0.1f, 0}, {2.0f, 0.1f, 2.0f}, p.metal);
    Part("PlinthRing", t, Mesh::CreateCylinder(), {0, 0.05f, 0}, {2.2f, 0.06f, 2.2f}, p.cyan);
    GameObject* camGo = GameObject::Create("CodexCamera", t);
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.02f, 0.03f, 0.05f, 1);
    cam->fieldOfView = 38;
    cam->depth = 5;
    // The model stands left of centre, beside the info panel on the right.
    camGo->transform()->SetLocalPosition(Vector3(1.9f, 1.8f, -6.4f));
    // Tilted down 9 degrees, the view drops about 1 unit over the 6.4 to the plinth and meets its
    // axis near y 0.8.
    camGo->transform()->SetLocalRotation(Quaternion::Euler(9, 0, 0));
    GameObject* key = GameObject::Create("KeyLight", t);
    auto* kl = key->AddComponent<Light>();
    kl->type = LightType::Directional;
    kl->color = Color(0.75f, 0.85f, 1, 1);
    kl->intensity = 1.1f;
    key->transform()->SetRotation(Quaternion::Euler(35, -30, 0));
    Glow(t, {-1.5f, 2.5f, -1.5f}, Color(0.4f, 0.9f, 1, 1), 8, 2);
    Glow(t, {1.5f, 0.8f, 1.5f}, Color(1, 0.4f, 0.3f, 1), 6, 1.5f);
    GameObject* anchor = GameObject::Create("ModelAnchor", t);
    // The height of the plinth's top, so a model with its origin at its feet stands on it.
    anchor->transform()->SetLocalPosition(Vector3(0, 0.2f, 0));
    // Half a turn plus 20 degrees: a model that looks along +z faces the camera slightly from the
    // side.
    anchor->transform()->SetLocalRotation(Quaternion::Euler(0, 200, 0));
    return anchor->transform();
}

void RegisterSpeciesIcons() {
    using namespace Shapes;
    struct Look {
        SpeciesType type;
        Color disc, body;
    };
    const Look looks[] = {
        {SpeciesType::Dog, Color(0.45f, 0.12f, 0.1f, 1), Color(0.85f, 0.35f, 0.25f, 1)},
        {SpeciesType::Zombie, Color(0.2f, 0.3f, 0.15f, 1), Color(0.55f, 0.75f, 0.4f, 1)},
        {SpeciesType::Fire_Imp, Color(0.5f, 0.22f, 0.05f, 1), Color(1, 0.6f, 0.2f, 1)},
        {SpeciesType::Minigunner, Color(0.15f, 0.2f, 0.3f, 1), Color(0.55f, 0.65f, 0.8f, 1)},
        {SpeciesType::Rhino, Color(0.3f, 0.12f, 0.35f, 1), Color(0.75f, 0.45f, 0.85f, 1)},
    };
    for (const Look& look : looks) {
        // Copied for the lambda to capture by value, since the looks array is gone once this
        // function returns.
        const SpeciesType type = look.type;
        const Color disc = look.disc, body = look.body;
        Resources::Register<Sprite>(
            "UI/Enemies/EnemyIcon" + ToString(type),
            std::function<std::shared_ptr<Sprite>()>([type, disc, body] {
                SpriteRaster r(96);
                r.Fill(Circle(0.5f, 0.5f, 0.48f), disc);
                // Shoulders and a head; beasts get a long snout, imps horns.
                r.Fill(Box(0.22f, 0.1f, 0.78f, 0.36f), body);
                // Its lowest point, 0.56 - 0.2 = 0.36, just touches the top of the shoulders.
                r.Fill(Circle(0.5f, 0.56f, 0.2f), body);
                if (type == SpeciesType::Dog || type == SpeciesType::Rhino)
                    r.Fill(Box(0.5f, 0.46f, 0.84f, 0.6f), body);
                // Rhino passes both tests and gets the snout as well as the horn.
                if (type == SpeciesType::Fire_Imp || type == SpeciesType::Rhino)
                    r.Fill(Polygon({{0.32f, 0.66f}, {0.4f, 0.7f}, {0.28f, 0.88f}}), body);
                // The eyes come last because the snout, filled from x 0.5 and up to y 0.6, would
                // cover part of the right one.
                r.Fill(Circle(0.44f, 0.58f, 0.035f), Color(1, 0.2f, 0.15f, 1));
                r.Fill(Circle(0.58f, 0.58f, 0.035f), Color(1, 0.2f, 0.15f, 1));
                return r.ToSprite();
            }));
    }
}

} // namespace Grimward::WorldMapContent
