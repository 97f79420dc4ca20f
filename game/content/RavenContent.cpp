/*
 * Draws the ship pictures and registers a factory for each under its resource path. ShipSprite
 * builds the path for both registration and lookup, so the two cannot drift apart. It does not
 * check the id: one outside 0 to 2 yields a path that Register does not fill.
 */
#include "game/content/RavenContent.h"
#include "game/content/SpriteRaster.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

#include <functional>

namespace Grimward::RavenContent {

namespace {

// A freighter in side view: a hull, a cargo pod per ship size, a cockpit glint and engine glow.
std::shared_ptr<Sprite> Ship(int id) {
    SpriteRaster r(256, 128);
    const Color hull(0.55f, 0.62f, 0.68f, 1), dark(0.25f, 0.3f, 0.35f, 1), glow(0.35f, 0.9f, 1, 1),
        pod(0.8f, 0.6f, 0.2f, 1);
    using namespace Shapes;
    r.Fill(Polygon({{0.08f, 0.42f}, {0.72f, 0.36f}, {0.95f, 0.5f}, {0.72f, 0.66f}, {0.08f, 0.6f}}), hull);
    r.Fill(Polygon({{0.2f, 0.6f}, {0.42f, 0.6f}, {0.32f, 0.86f}, {0.24f, 0.86f}}), dark);
    r.Fill(Polygon({{0.2f, 0.42f}, {0.42f, 0.42f}, {0.32f, 0.16f}, {0.24f, 0.16f}}), dark);
    // The pod grows with the id: lengths 0.14, 0.24 and 0.34. The longest ends at 0.70, just short
    // of the hull's shoulder at 0.72.
    const float podLength = 0.14f + 0.1f * float(id);
    r.Fill(Box(0.36f, 0.4f - 0.04f * float(id), 0.36f + podLength, 0.42f), pod);
    r.Fill(Polygon({{0.74f, 0.52f}, {0.86f, 0.52f}, {0.8f, 0.58f}}), glow);
    r.Fill(Box(0.02f, 0.45f, 0.09f, 0.57f), glow);
    return r.ToSprite();
}

} // namespace

std::string ShipSprite(int id) {
    return "UI/Raven/Ship" + std::to_string(id);
}

void Register() {
    // Each lambda copies its id, so a factory that runs after the loop still draws its own ship.
    for (int id = 0; id < 3; ++id)
        Resources::Register<Sprite>(ShipSprite(id),
                                    std::function<std::shared_ptr<Sprite>()>([id] { return Ship(id); }));
}

} // namespace Grimward::RavenContent
