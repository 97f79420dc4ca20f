/*
 * Builds the crate room's crates from boxes and hands their moving parts to the crate component.
 * The inner glow plates are separate templates: they are registered per kind first, then looked up
 * by the same path helpers when a crate is built, so registration has to come before building. One
 * look table drives colours, names and paths, while a switch picks the trim pattern. The base is
 * laid out symmetrically, and a single sign decides which side gets the trim, where the hinge sits
 * and which way the lid points.
 */
#include "game/content/CrateModels.h"
#include "game/content/CrateSounds.h"
#include "game/content/RoomBuilder.h"
#include "game/content/WeaponContent.h"
#include "game/meta/ui/SummonSceneLootbox.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace Grimward::CrateModels {

namespace {

// Crate measures, metres: the weapons it holds are shown at a reduced scale.
constexpr float kWidth = 0.5f, kDepth = 0.36f, kHeight = 0.2f;
constexpr float kWall = 0.025f, kLid = 0.045f;
constexpr float kWeaponScale = 0.4f;

// Alpha is forced to 1, whatever the source colour holds.
Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, 1);
}

// Registration and building both go through these two path helpers; a path spelled out by hand in
// one place could stop matching the other.
std::string CapPath(Kind kind) {
    return std::string("CrateRoom/CapInside/") + LookOf(kind).name;
}
std::string BasePath(Kind kind) {
    return std::string("CrateRoom/BaseInside/") + LookOf(kind).name;
}

GameObject* Box(const std::string& name, Transform* parent, Vector3 position, Vector3 size,
                const Color& color, bool glow = false) {
    return RoomBuilder::Decor(name, parent, position, size,
                              glow ? WeaponContent::Glow(color) : WeaponContent::Solid(color));
}

// The trim tells the kinds apart by pattern as well as by colour.
void Trim(Kind kind, Transform* base, float front, const Color& trim) {
    // The sign of front picks the side. Half of the 0.006 thickness is added to the half depth, so
    // the trim spans 0.18 to 0.186 and its back touches the wall.
    const float z = front * (kDepth / 2 + 0.003f);
    // Supplies the depth for the sizes below, which leave z at 0.
    const Vector3 thin(0, 0, 0.006f);
    switch (kind) {
    case Kind::Army:
        for (float x : {-0.16f, 0.16f})
            Box("Stripe", base, {x, kHeight / 2, z}, Vector3(0.03f, 0.15f, 0) + thin, trim, true);
        break;
    case Kind::Rare:
        Box("Band", base, {0, kHeight * 0.55f, z}, Vector3(0.42f, 0.03f, 0) + thin, trim, true);
        break;
    case Kind::Epic:
        Box("Band", base, {0, kHeight * 0.55f, z}, Vector3(0.42f, 0.025f, 0) + thin, trim, true);
        for (float x : {-0.235f, 0.235f})
            Box("Post", base, {x, kHeight / 2, z}, Vector3(0.025f, kHeight, 0) + thin, trim, true);
        break;
    case Kind::Shop:
        Box("Band", base, {0, kHeight * 0.5f, z}, Vector3(0.44f, 0.025f, 0) + thin, trim, true);
        // Crosses the band at the same centre, height 0.1, and runs from 0.02 to 0.18, inside the
        // wall's 0.2.
        Box("Bar", base, {0, kHeight * 0.5f, z}, Vector3(0.025f, 0.16f, 0) + thin, trim, true);
        break;
    case Kind::Free:
        Box("Lamp", base, {0, kHeight * 0.55f, z}, Vector3(0.09f, 0.09f, 0) + thin, trim, true);
        Box("Low", base, {0, 0.03f, z}, Vector3(0.44f, 0.015f, 0) + thin, trim, true);
        break;
    }
}

} // namespace

// The enum value is the row index, so the rows must keep the order of Kind: Shop is 3 and reads
// the fourth row. No range check is made. The table is static, so the returned reference stays
// valid.
const Look& LookOf(Kind kind) {
    static const Look looks[] = {
        {Color(0.24f, 0.27f, 0.2f, 1), Color(1.0f, 0.72f, 0.2f, 1), Color(1.0f, 0.8f, 0.45f, 1), "Army"},
        {Color(0.14f, 0.2f, 0.3f, 1), Color(0.3f, 0.6f, 1.0f, 1), Color(0.45f, 0.7f, 1.0f, 1), "Rare"},
        {Color(0.2f, 0.14f, 0.28f, 1), Color(0.7f, 0.35f, 1.0f, 1), Color(0.8f, 0.5f, 1.0f, 1), "Epic"},
        {Color(0.3f, 0.22f, 0.12f, 1), Color(1.0f, 0.55f, 0.15f, 1), Color(1.0f, 0.7f, 0.35f, 1), "Shop"},
        {Color(0.1f, 0.22f, 0.24f, 1), Color(0.3f, 0.85f, 0.95f, 1), Color(0.5f, 0.95f, 1.0f, 1), "Free"},
    };
    return looks[static_cast<int>(kind)];
}

void RegisterTemplates() {
    // A new kind must be added to this list as well as to the table, or building its crate would
    // ask for templates that were not registered.
    for (Kind kind : {Kind::Army, Kind::Rare, Kind::Epic, Kind::Shop, Kind::Free}) {
        // Copied, and captured by value below, so each builder keeps its own colour after the loop
        // has moved on.
        const Color inner = LookOf(kind).inner;
        // Under the lid: a glowing panel on the lid's underside (the lid runs along its local +x).
        Resources::RegisterPrefab(CapPath(kind), [inner] {
            GameObject* root = GameObject::Create("CapInside");
            // The 0.004 thick panel is centred at -0.002, so its top lies at the lid's underside,
            // y 0. Depth runs along x here and width along z, matching the lid's turned frame.
            Box("Glow", root->transform(), {kDepth / 2, -0.002f, 0}, {kDepth - 0.05f, 0.004f, kWidth - 0.06f},
                inner, true);
            return root;
        });
        // In the base: a lit floor plate and two light bars along the inner walls.
        Resources::RegisterPrefab(BasePath(kind), [inner] {
            GameObject* root = GameObject::Create("BaseInside");
            // Spans heights 0.026 to 0.03, leaving 0.001 above the bottom plate so the two
            // surfaces do not coincide and flicker.
            Box("Floor", root->transform(), {0, kWall + 0.003f, 0}, {kWidth - 0.07f, 0.004f, kDepth - 0.07f},
                Shade(inner, 0.3f), true);
            // The bars end at 0.154 from the centre, 0.001 short of the wall's inner face at
            // 0.155.
            for (float z : {-1.0f, 1.0f})
                Box("Bar", root->transform(), {0, kHeight - 0.03f, z * (kDepth / 2 - kWall - 0.003f)},
                    {kWidth - 0.08f, 0.012f, 0.004f}, inner, true);
            return root;
        });
    }
}

// The crate's root gets the component, and every part below is its descendant. The component
// receives the base, lid, hand and anchor transforms, plus the two inner templates as loaded.
SummonSceneLootbox* BuildCrate(Kind kind, bool ver2, Transform* parent) {
    const Look& look = LookOf(kind);
    GameObject* go = GameObject::Create(std::string("Crate_") + look.name, parent);
    auto* crate = go->AddComponent<SummonSceneLootbox>();
    crate->ver2 = ver2;
    // The side toward the room camera, in the crate's own frame.
    const float front = ver2 ? 1.0f : -1.0f;

    GameObject* baseGo = GameObject::Create("Base", go->transform());
    Transform* base = baseGo->transform();
    const Color dark = Shade(look.body, 0.7f);
    Box("Bottom", base, {0, kWall / 2, 0}, {kWidth, kWall, kDepth}, dark);
    for (float z : {-1.0f, 1.0f})
        Box("WallZ", base, {0, kHeight / 2, z * (kDepth / 2 - kWall / 2)}, {kWidth, kHeight, kWall},
            look.body);
    for (float x : {-1.0f, 1.0f})
        Box("WallX", base, {x * (kWidth / 2 - kWall / 2), kHeight / 2, 0},
            {kWall, kHeight, kDepth - 2 * kWall}, look.body);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Box("Corner", base, {x * (kWidth / 2), kHeight / 2, z * (kDepth / 2)},
                {0.03f, kHeight + 0.01f, 0.03f}, Color(0.12f, 0.13f, 0.15f, 1));
    // Lies on top of the front wall at heights 0.2 to 0.208, inside the space the closed lid's
    // panel fills, so it shows once the lid lifts.
    Box("Rim", base, {0, kHeight + 0.004f, front * (kDepth / 2 - 0.01f)}, {kWidth, 0.008f, 0.02f}, look.trim,
        true);
    Trim(kind, base, front, Shade(look.trim, 0.7f));
    crate->lootboxBase = base;
    crate->lootboxBaseInside = Resources::LoadPrefab(BasePath(kind));

    // The lid hangs on a hinge at the back top edge; turning it about its local z lifts the front.
    GameObject* hinge = GameObject::Create("CapHinge", go->transform());
    hinge->transform()->SetLocalPosition({0, kHeight, -front * kDepth / 2});
    // Points local z sideways and local x towards the front for either sign. With front at 1, z
    // becomes world -x and x becomes world +z, so the lid's parts need no mirrored layout.
    hinge->transform()->SetLocalRotation(Quaternion::LookRotation(Vector3(-front, 0, 0), Vector3::up));
    GameObject* capGo = GameObject::Create("Cap", hinge->transform());
    Transform* cap = capGo->transform();
    // In the hinge's frame x is the crate's depth and z its width, hence the swapped sizes.
    // Centring at half the depth puts the hinge line at the lid's back edge.
    Box("Panel", cap, {kDepth / 2, kLid / 2, 0}, {kDepth + 0.01f, kLid, kWidth + 0.01f},
        Shade(look.body, 1.1f));
    Box("Plate", cap, {kDepth / 2, kLid + 0.003f, 0}, {kDepth * 0.6f, 0.006f, kWidth * 0.6f}, dark);
    Box("Handle", cap, {kDepth - 0.01f, kLid * 0.5f, 0}, {0.03f, 0.02f, 0.16f}, look.trim, true);
    crate->lootboxCap = cap;
    crate->lootboxCapInside = Resources::LoadPrefab(CapPath(kind));

    // The cradle turns the weapon lengthwise and tips it toward the camera.
    GameObject* handGo = GameObject::Create("Hand", go->transform());
    handGo->transform()->SetLocalPosition({0, kWall + 0.04f, 0});
    Box("Cradle", handGo->transform(), {0, -0.012f, 0}, {0.05f, 0.008f, 0.22f}, Color(0.16f, 0.18f, 0.2f, 1));
    crate->hand = handGo->transform();
    GameObject* anchor = GameObject::Create("WeaponAnchor", handGo->transform());
    // Lifts the weapon clear of the cradle, whose top is 0.008 below the hand's origin.
    anchor->transform()->SetLocalPosition({0, 0.045f, 0});
    anchor->transform()->SetLocalScale(Vector3::one * kWeaponScale);
    crate->weaponAnchor = anchor->transform();

    // Comes last and fills just the clips that are still empty, so a clip set earlier on the
    // component is kept.
    CrateSounds::Fill(*crate);
    return crate;
}

} // namespace Grimward::CrateModels
