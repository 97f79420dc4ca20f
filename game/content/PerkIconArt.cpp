// Placeholder badges for the perk cards: a dark hexagon with a bright symbol per perk.
#include "game/content/CombatContent.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "game/combat/ui/PerkUI.h"
#include "game/content/SpriteRaster.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Grimward {

namespace {

using namespace Shapes;

// Six corners at 30, 90, 150 degrees and so on, so the hexagon stands on a point with upright left
// and right sides. With r = 0.48 the top corner is at y = 0.98 and the sides at x = 0.5 ± 0.416.
SpriteRaster::Inside Hexagon(float r) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 6; ++i) {
        const float a = 3.14159265f / 3 * float(i) + 3.14159265f / 6;
        pts.emplace_back(0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
    }
    return Polygon(std::move(pts));
}

// The outer radius comes before the inner one; swapped, no point passes both tests and nothing is
// painted. The four numbers after the test are the box around the outer circle and must grow with
// it.
SpriteRaster::Inside Ring(float cx, float cy, float outer, float inner) {
    return {[=](float x, float y) {
                const float d = std::hypot(x - cx, y - cy);
                return d <= outer && d >= inner;
            },
            {cx - outer, cy - outer, cx + outer, cy + outer},
            false};
}

void Plus(SpriteRaster& r, const Color& c) {
    r.Fill(Box(0.42f, 0.24f, 0.58f, 0.76f), c);
    r.Fill(Box(0.24f, 0.42f, 0.76f, 0.58f), c);
}

enum class Symbol { Heal, MaxHealth, Medic, Speed, Ammo, FireRate, Accuracy, Damage };

// Paints one symbol over whatever the raster already holds, so Icon calls it after the plate. The
// shapes keep within 0.2 to 0.8 on both axes, clear of the rim.
void Draw(SpriteRaster& r, Symbol s, const Color& c) {
    switch (s) {
    case Symbol::Heal:
        Plus(r, c);
        break;
    case Symbol::MaxHealth:
        // Two circles make the lobes of a heart and the triangle, point down at y = 0.24, closes
        // it below.
        r.Fill(Circle(0.4f, 0.58f, 0.14f), c);
        r.Fill(Circle(0.6f, 0.58f, 0.14f), c);
        r.Fill(Polygon({{0.27f, 0.54f}, {0.73f, 0.54f}, {0.5f, 0.24f}}), c);
        break;
    case Symbol::Medic:
        r.Fill(Box(0.26f, 0.3f, 0.74f, 0.66f), c);
        r.Fill(Box(0.4f, 0.66f, 0.6f, 0.74f), c);
        // The cross is painted in the plate's own dark colour, so it looks cut out of the case. It
        // must follow the case and change together with the inner hexagon colour in Icon.
        r.Fill(Box(0.46f, 0.36f, 0.54f, 0.6f), Color(0.08f, 0.1f, 0.13f, 1));
        r.Fill(Box(0.38f, 0.44f, 0.62f, 0.52f), Color(0.08f, 0.1f, 0.13f, 1));
        break;
    case Symbol::Speed:
        // Two chevrons, the second moved right by 0.2. Each stroke is 0.1 wide along x, so a gap
        // of 0.1 stays between them at every height.
        for (float dx : {0.0f, 0.2f})
            r.Fill(Polygon({{0.26f + dx, 0.28f},
                            {0.42f + dx, 0.5f},
                            {0.26f + dx, 0.72f},
                            {0.36f + dx, 0.72f},
                            {0.52f + dx, 0.5f},
                            {0.36f + dx, 0.28f}}),
                   c);
        break;
    case Symbol::Ammo:
        // Three rounds at a pitch of 0.15 and a width of 0.1, leaving gaps of 0.05; the last one
        // ends at x = 0.7.
        for (float x : {0.3f, 0.45f, 0.6f}) {
            r.Fill(Box(x, 0.26f, x + 0.1f, 0.6f), c);
            r.Fill(Polygon({{x, 0.6f}, {x + 0.1f, 0.6f}, {x + 0.05f, 0.72f}}), c);
        }
        break;
    case Symbol::FireRate:
        r.Fill(Polygon({{0.56f, 0.78f},
                        {0.3f, 0.46f},
                        {0.48f, 0.46f},
                        {0.42f, 0.22f},
                        {0.7f, 0.56f},
                        {0.52f, 0.56f}}),
               c);
        break;
    case Symbol::Accuracy:
        r.Fill(Ring(0.5f, 0.5f, 0.24f, 0.18f), c);
        // The four ticks run from 0.30 to 0.14 from the centre, so they cross the ring (0.24 to
        // 0.18) and stick out on both sides of it.
        r.Fill(Box(0.48f, 0.2f, 0.52f, 0.36f), c);
        r.Fill(Box(0.48f, 0.64f, 0.52f, 0.8f), c);
        r.Fill(Box(0.2f, 0.48f, 0.36f, 0.52f), c);
        r.Fill(Box(0.64f, 0.48f, 0.8f, 0.52f), c);
        r.Fill(Circle(0.5f, 0.5f, 0.05f), c);
        break;
    case Symbol::Damage:
        r.Fill(Polygon({{0.5f, 0.8f},
                        {0.58f, 0.58f},
                        {0.8f, 0.5f},
                        {0.58f, 0.42f},
                        {0.5f, 0.2f},
                        {0.42f, 0.42f},
                        {0.2f, 0.5f},
                        {0.42f, 0.58f}}),
               c);
        break;
    }
}

std::shared_ptr<Sprite> Icon(Symbol symbol, const Color& tint) {
    SpriteRaster r(128);
    // The rim is what remains visible of the larger hexagon, 0.04 at the corners, once the smaller
    // dark one covers its middle. Swapping these two fills would hide the plate.
    r.Fill(Hexagon(0.48f), Color(tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, 1));
    r.Fill(Hexagon(0.44f), Color(0.08f, 0.1f, 0.13f, 1));
    Draw(r, symbol, tint);
    return r.ToSprite();
}

} // namespace

// Ties each perk's sprite path to a factory that draws the badge on its first call and returns the
// same sprite on later ones.
void RegisterPerkIcons() {
    struct Look {
        const char* name;
        Symbol symbol;
        Color tint;
    };
    const Look looks[] = {
        {"healPerk", Symbol::Heal, Color(0.4f, 0.95f, 0.5f, 1)},
        {"maxHPPerk", Symbol::MaxHealth, Color(1, 0.38f, 0.38f, 1)},
        {"healBonusPerk", Symbol::Medic, Color(0.45f, 0.95f, 0.75f, 1)},
        {"movespeedPerk", Symbol::Speed, Color(0.4f, 0.85f, 1, 1)},
        {"ammoCapacityPerk", Symbol::Ammo, Color(1, 0.8f, 0.3f, 1)},
        {"fireRatePerk", Symbol::FireRate, Color(1, 0.65f, 0.25f, 1)},
        {"accuracyPerk", Symbol::Accuracy, Color(0.55f, 0.9f, 1, 1)},
        {"damagePerk", Symbol::Damage, Color(1, 0.45f, 0.3f, 1)},
    };
    // Every battle's perk offer shows them again: they are drawn once and kept for the run, through
    // the asset unloading between screens.
    static std::map<Symbol, std::shared_ptr<Sprite>> kept;
    for (const Look& look : looks) {
        // Copied out of the row because the factory outlives this function's table; a captured
        // reference to the row would dangle.
        const Symbol symbol = look.symbol;
        const Color tint = look.tint;
        Resources::Register<Sprite>(std::string("UI/PerkIcons/") + look.name,
                                    std::function<std::shared_ptr<Sprite>()>([symbol, tint] {
                                        // A missing key gives an empty pointer, which is the sign
                                        // to draw. The symbol alone is the key, so two perks
                                        // sharing a symbol would also share the tint drawn first.
                                        std::shared_ptr<Sprite>& sprite = kept[symbol];
                                        if (!sprite) sprite = Icon(symbol, tint);
                                        return sprite;
                                    }));
    }
}

} // namespace Grimward
