/*
 * Turns one table of looks into two resources per crate: a flat icon drawn on a raster and a 3D
 * model assembled from boxes. Registration walks the table and stores a builder for each path, so
 * a new row is enough to add a crate. Both builders take colours and band count from the same row,
 * which keeps icon and model alike. The model's moving parts hang under two separate nodes, a lid
 * hinge and an inner glow, and its animator graph is attached last.
 */
#include "game/content/CrateContent.h"
#include "game/content/RoomBuilder.h"
#include "game/content/SpriteRaster.h"
#include "game/content/WeaponContent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

#include <functional>

namespace Grimward::CrateContent {

namespace {

// One row per crate. The resource name ends both resource paths, so it must be unique; body, trim
// and glow are the base colours that the builders darken or lighten.
struct Look {
    const char* resourceName;
    Color body, trim, glow;
    int bands; // stripes across the front tell the crates apart at icon size
};

// The table needs static lifetime because the registered builders keep references to its rows.
// Some rows share a band count, such as the two with 2 bands, and those differ by colour alone.
const Look kLooks[] = {
    {"CrateBasic", Color(0.16f, 0.24f, 0.26f, 1), Color(0.3f, 0.85f, 0.95f, 1), Color(0.55f, 0.95f, 1, 1), 0},
    {"CrateArmy", Color(0.25f, 0.28f, 0.19f, 1), Color(0.85f, 0.78f, 0.45f, 1), Color(1, 0.85f, 0.5f, 1), 1},
    {"CrateTactical", Color(0.13f, 0.19f, 0.3f, 1), Color(0.3f, 0.6f, 1, 1), Color(0.5f, 0.75f, 1, 1), 2},
    {"CrateSpecial", Color(0.21f, 0.14f, 0.3f, 1), Color(0.72f, 0.38f, 1, 1), Color(0.85f, 0.6f, 1, 1), 2},
    {"CrateElite", Color(0.3f, 0.12f, 0.1f, 1), Color(1, 0.42f, 0.25f, 1), Color(1, 0.65f, 0.45f, 1), 3},
    {"CrateLegendary", Color(0.3f, 0.22f, 0.08f, 1), Color(1, 0.75f, 0.2f, 1), Color(1, 0.88f, 0.5f, 1), 3},
    {"CrateStore1", Color(0.12f, 0.15f, 0.2f, 1), Color(0.55f, 0.8f, 0.95f, 1), Color(0.7f, 0.9f, 1, 1), 1},
    {"CrateStore2", Color(0.14f, 0.22f, 0.14f, 1), Color(0.5f, 0.95f, 0.45f, 1), Color(0.7f, 1, 0.6f, 1), 2},
    {"CrateStore3", Color(0.2f, 0.2f, 0.26f, 1), Color(0.95f, 0.95f, 1, 1), Color(0.8f, 0.75f, 1, 1), 3},
};

// Metres; the lid hangs on a hinge at the back top edge and the front faces -z.
constexpr float kWidth = 0.62f, kDepth = 0.42f, kHeight = 0.3f, kWall = 0.03f, kLid = 0.06f;

// Scales brightness and keeps alpha. Factors above 1 are not clamped, so they suit dark colours:
// 0.3 at 1.6 gives 0.48.
Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// Coordinates run from 0 to 1 with y upwards, and later fills cover earlier ones, so the order of
// the calls is the layering.
std::shared_ptr<Sprite> Icon(const Look& look) {
    using namespace Shapes;
    SpriteRaster r(128);
    // Soft glow behind, the body, the lid, trim and a lock plate.
    r.Fill(Circle(0.5f, 0.5f, 0.47f), Color(look.glow.r, look.glow.g, look.glow.b, 0.16f));
    // The lighter box is 0.03 larger on each side than the body drawn over it, which leaves an
    // outline.
    r.Fill(Box(0.12f, 0.18f, 0.88f, 0.62f), Shade(look.body, 1.6f));
    r.Fill(Box(0.15f, 0.21f, 0.85f, 0.59f), look.body);
    r.Fill(Polygon({{0.08f, 0.62f}, {0.92f, 0.62f}, {0.86f, 0.8f}, {0.14f, 0.8f}}), Shade(look.body, 1.35f));
    r.Fill(Box(0.08f, 0.6f, 0.92f, 0.65f), look.trim);
    for (int i = 0; i < look.bands; ++i) {
        // Centres each band in its equal share of the 0.56 span: two bands land at 0.36 and 0.64,
        // one at 0.5. With no bands the loop is skipped, so the division by zero is never reached.
        const float x = 0.22f + 0.56f * (float(i) + 0.5f) / float(look.bands);
        r.Fill(Box(x - 0.025f, 0.21f, x + 0.025f, 0.59f), Shade(look.trim, 0.8f));
    }
    r.Fill(Box(0.42f, 0.44f, 0.58f, 0.58f), Shade(look.body, 0.5f));
    r.Fill(Circle(0.5f, 0.51f, 0.035f), look.glow);
    for (float x : {0.12f, 0.82f}) r.Fill(Box(x, 0.18f, x + 0.06f, 0.62f), Color(0.1f, 0.11f, 0.13f, 1));
    auto sprite = r.ToSprite();
    sprite->name = look.resourceName;
    return sprite;
}

// Positions are box centres in the parent's frame. Keep this helper below the icon code: declared
// earlier, it would hide the Box shape used there.
GameObject* Box(const std::string& name, Transform* parent, Vector3 position, Vector3 size,
                const Color& color, bool glow = false) {
    return RoomBuilder::Decor(name, parent, position, size,
                              glow ? WeaponContent::Glow(color) : WeaponContent::Solid(color));
}

GameObject* Model(const Look& look) {
    GameObject* root = GameObject::Create(std::string("Crate_") + look.resourceName);
    Transform* t = root->transform();
    const Color dark = Shade(look.body, 0.65f);
    Box("Bottom", t, {0, kWall / 2, 0}, {kWidth, kWall, kDepth}, dark);
    for (float z : {-1.0f, 1.0f})
        Box("WallZ", t, {0, kHeight / 2, z * (kDepth / 2 - kWall / 2)}, {kWidth, kHeight, kWall}, look.body);
    // Side walls are shortened by two wall thicknesses, to 0.36, so they fit between the front and
    // back walls without overlapping them.
    for (float x : {-1.0f, 1.0f})
        Box("WallX", t, {x * (kWidth / 2 - kWall / 2), kHeight / 2, 0}, {kWall, kHeight, kDepth - 2 * kWall},
            look.body);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Box("Corner", t, {x * kWidth / 2, kHeight / 2, z * kDepth / 2}, {0.04f, kHeight + 0.01f, 0.04f},
                Color(0.1f, 0.11f, 0.13f, 1));
    // Centre of the 0.008 thick front strips: at z -0.214 their back face meets the wall at -0.21.
    const float front = -kDepth / 2 - 0.004f;
    Box("Rim", t, {0, kHeight - 0.015f, front}, {kWidth - 0.05f, 0.02f, 0.008f}, look.trim, true);
    for (int i = 0; i < look.bands; ++i) {
        // Same spacing rule as the icon, here over 0.64 of the width: three bands land near
        // -0.132, 0 and 0.132.
        const float x = -kWidth * 0.32f + kWidth * 0.64f * (float(i) + 0.5f) / float(look.bands);
        Box("Band", t, {x, kHeight * 0.45f, front}, {0.035f, kHeight * 0.7f, 0.008f}, Shade(look.trim, 0.75f),
            true);
    }
    Box("Lock", t, {0, kHeight * 0.72f, front - 0.01f}, {0.1f, 0.08f, 0.02f}, Shade(look.body, 0.45f));
    // Reaches 0.005 in front of the lock plate, so the plate does not cover it.
    Box("LockLight", t, {0, kHeight * 0.72f, front - 0.022f}, {0.03f, 0.03f, 0.006f}, look.glow, true);

    // The light inside, grown by the animator as the lid opens.
    GameObject* glow = GameObject::Create("Glow", t);
    glow->transform()->SetLocalPosition({0, kHeight * 0.55f, 0});
    Box("Core", glow->transform(), {0, 0, 0}, {kWidth - 0.12f, kHeight * 0.6f, kDepth - 0.12f}, look.glow,
        true);
    // At full scale the beam spans heights 0.165 to 0.765, far above the rim at 0.3, so it would
    // pierce a closed lid unless the glow node is scaled down.
    Box("Beam", glow->transform(), {0, 0.3f, 0}, {0.16f, 0.6f, 0.16f}, Shade(look.glow, 0.8f), true);

    // Turning the hinge about +x lifts the front edge of the lid.
    GameObject* hinge = GameObject::Create("LidHinge", t);
    hinge->transform()->SetLocalPosition({0, kHeight, kDepth / 2});
    Transform* lid = hinge->transform();
    // Lid parts are offset by half the depth towards -z, because their origin is the hinge at the
    // back edge and not the crate's centre.
    Box("Panel", lid, {0, kLid / 2, -kDepth / 2}, {kWidth + 0.02f, kLid, kDepth + 0.02f},
        Shade(look.body, 1.15f));
    Box("Plate", lid, {0, kLid + 0.004f, -kDepth / 2}, {kWidth * 0.6f, 0.008f, kDepth * 0.55f}, dark);
    Box("Edge", lid, {0, kLid / 2, -kDepth - 0.008f}, {kWidth - 0.04f, 0.018f, 0.01f}, look.trim, true);
    Box("Handle", lid, {0, kLid + 0.02f, -kDepth * 0.5f}, {0.18f, 0.03f, 0.04f}, look.trim);

    auto* animator = root->AddComponent<Animator>();
    // Read from the current asset root each time: the shared cache would keep a graph missing
    // from another root for good.
    animator->SetRuntimeAnimatorController(
        AnimatorController::LoadFile(Resources::FindFile(std::string("Animators/") + kAnimator, {".json"})));
    return root;
}

} // namespace

// Capturing the loop reference is sound because it refers to a table row and not to a loop copy,
// so a builder may run after this returns.
void Register() {
    for (const Look& look : kLooks) {
        Resources::Register<Sprite>("UI/Lootboxes/" + std::string(look.resourceName),
                                    std::function<std::shared_ptr<Sprite>()>([&look] { return Icon(look); }));
        Resources::RegisterPrefab(kModelFolder + std::string(look.resourceName),
                                  [&look] { return Model(look); });
    }
}

} // namespace Grimward::CrateContent
