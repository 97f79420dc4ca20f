/*
 * Supplies the store's artwork and weapon bundle fallbacks without any asset files. Register ties
 * each entry of the cover table to a function that draws its banner from tint, motif and count,
 * using SpriteRaster fills in back-to-front order. It also registers two prefab builders: a
 * tappable card with the weapon's picture and timer, and a small lit stage with two cameras. Both
 * builders leave the weapon itself open and pass the places for it to their components.
 */
#include "game/content/StoreContent.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/content/SpriteRaster.h"
#include "game/content/WeaponContent.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/ui/WeaponBundlePanel.h"
#include "game/meta/ui/WeaponBundleScene.h"
#include "game/render/SpotLight.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <functional>

namespace Grimward::StoreContent {

namespace {

using namespace Shapes;
using namespace UIKit;

enum class Motif { Crate, Coin, Chevrons, Ingots, Crystal };

// One row of the cover table. The name becomes the last part of the resource path, and the tint
// colours the whole banner, not just the motif.
struct Cover {
    const char* name;
    Color tint;
    Motif motif;
    int count; // how many of the motif: a bigger pack shows more
};

// Register keeps references to these entries for later drawing, so the table has to outlive the
// registration; as a constant at namespace scope it does.
const Cover kCovers[] = {
    {"Recruit", Color(0.3f, 0.85f, 0.95f, 1), Motif::Crate, 1},
    {"Veteran", Color(0.85f, 0.78f, 0.45f, 1), Motif::Ingots, 2},
    {"Elite", Color(1, 0.45f, 0.3f, 1), Motif::Crate, 2},
    {"Credits", Color(1, 0.78f, 0.25f, 1), Motif::Coin, 2},
    {"WeaponXP", Color(0.45f, 0.95f, 0.5f, 1), Motif::Chevrons, 3},
    {"Metal", Color(0.7f, 0.76f, 0.85f, 1), Motif::Ingots, 3},
    {"CrystalsSmall", Color(0.35f, 0.85f, 1, 1), Motif::Crystal, 1},
    {"CrystalsMedium", Color(0.45f, 0.7f, 1, 1), Motif::Crystal, 2},
    {"CrystalsLarge", Color(0.7f, 0.55f, 1, 1), Motif::Crystal, 3},
};

// Scales the colour channels only. The alpha is replaced by the argument, not multiplied, so the
// source's own transparency is lost.
Color Scaled(const Color& c, float k, float a = 1) {
    return Color(c.r * k, c.g * k, c.b * k, a);
}

// Draws a single motif around a centre, with s as roughly half its width in unit space. Every size
// is a multiple of s, so motifs scale as a whole, and shades are derived from the one colour
// passed in. The order of fills matters because each covers the ones before it.
void DrawMotif(SpriteRaster& r, Motif motif, float cx, float cy, float s, const Color& c) {
    switch (motif) {
    case Motif::Crate:
        // Body first, then a slightly wider and lighter lid, then the latch in full colour on top
        // of the body.
        r.Fill(Box(cx - s, cy - 0.7f * s, cx + s, cy + 0.35f * s), Scaled(c, 0.55f));
        r.Fill(Box(cx - 1.08f * s, cy + 0.35f * s, cx + 1.08f * s, cy + 0.7f * s), Scaled(c, 0.8f));
        r.Fill(Box(cx - 0.12f * s, cy - 0.3f * s, cx + 0.12f * s, cy + 0.2f * s), c);
        break;
    case Motif::Coin:
        r.Fill(Circle(cx, cy, s), Scaled(c, 0.7f));
        // The smaller disc leaves the darker one visible as a rim, 0.22 of the radius wide.
        r.Fill(Circle(cx, cy, 0.78f * s), c);
        r.Fill(Box(cx - 0.12f * s, cy - 0.45f * s, cx + 0.12f * s, cy + 0.45f * s), Scaled(c, 0.6f));
        break;
    case Motif::Chevrons:
        // These three stripes are one motif, so the WeaponXP cover with its count of 3 shows nine.
        // They climb by 0.55 s and brighten from 0.7 through 0.85 to full colour.
        for (int i = 0; i < 3; ++i) {
            const float y = cy - 0.6f * s + 0.55f * s * float(i);
            r.Fill(Polygon({{cx - s, y},
                            {cx, y + 0.5f * s},
                            {cx + s, y},
                            {cx + s, y + 0.28f * s},
                            {cx, y + 0.78f * s},
                            {cx - s, y + 0.28f * s}}),
                   Scaled(c, 0.7f + 0.15f * float(i)));
        }
        break;
    case Motif::Ingots:
        for (int i = 0; i < 2; ++i) {
            // The lower bar starts at -0.5 s and the upper at 0.1 s; at a height of 0.45 s that
            // leaves a gap of 0.15 s between them.
            const float y = cy - 0.5f * s + 0.6f * s * float(i);
            r.Fill(Polygon({{cx - s, y},
                            {cx + s, y},
                            {cx + 0.8f * s, y + 0.45f * s},
                            {cx - 0.8f * s, y + 0.45f * s}}),
                   Scaled(c, 0.75f + 0.25f * float(i)));
        }
        break;
    case Motif::Crystal:
        // The y axis points up, so the single point at cy - s is the gem's lower tip.
        r.Fill(Polygon({{cx, cy - s},
                        {cx + 0.6f * s, cy + 0.2f * s},
                        {cx + 0.35f * s, cy + 0.6f * s},
                        {cx - 0.35f * s, cy + 0.6f * s},
                        {cx - 0.6f * s, cy + 0.2f * s}}),
               c);
        // A darker facet over the lower right half, which must follow the full outline or it would
        // be painted over.
        r.Fill(Polygon({{cx, cy - s}, {cx + 0.6f * s, cy + 0.2f * s}, {cx, cy + 0.2f * s}}), Scaled(c, 0.7f));
        break;
    }
}

// A wide banner: a dark plate washed with the cover's colour, light streaks and the motif.
std::shared_ptr<Sprite> CoverSprite(const Cover& cover) {
    SpriteRaster r(240, 150);
    // Covers the full canvas with alpha 1, so the banner has no transparent areas whatever is
    // blended on top.
    r.Fill(Box(0, 0, 1, 1), Scaled(cover.tint, 0.16f));
    r.Fill(Circle(0.5f, 0.45f, 0.55f), Color(cover.tint.r, cover.tint.g, cover.tint.b, 0.18f));
    for (int i = 0; i < 4; ++i) {
        // The slanted streaks start at 0.1, 0.36, 0.62 and 0.88. The last one leans past the right
        // edge, where the rasteriser simply cuts it off.
        const float x = 0.1f + 0.26f * float(i);
        r.Fill(Polygon({{x, 0}, {x + 0.05f, 0}, {x + 0.25f, 1}, {x + 0.2f, 1}}),
               Color(cover.tint.r, cover.tint.g, cover.tint.b, 0.07f));
    }
    const float step = 0.24f;
    // Centres the row of motifs: a count of 3 gives 0.26, 0.5 and 0.74, a count of 2 gives 0.38
    // and 0.62. At size 0.11 a crate's lid, the widest part of any motif, is 0.2376 across and
    // just fits the step of 0.24. Odd positions sit a little lower than even ones.
    const float first = 0.5f - step * float(cover.count - 1) / 2;
    for (int i = 0; i < cover.count; ++i)
        DrawMotif(r, cover.motif, first + step * float(i), 0.5f + (i % 2 ? -0.04f : 0.04f), 0.11f,
                  cover.tint);
    // A solid strip along the bottom edge, drawn last so that streaks and motifs do not show
    // through. It is 4.5 pixels high, so its top row is half covered.
    r.Fill(Box(0, 0, 1, 0.03f), cover.tint);
    return r.ToSprite();
}

// The cover of a bundle without its own: the weapon's thumbnail, its name and the countdown.
GameObject* DefaultCover() {
    BuildScope scope;
    // The card has no parent and is itself the tap target; the button sits on it and forwards taps
    // to the bundle panel's OnTap.
    Image* card = Panel("WeaponBundleCover", nullptr, At({0.5f, 1}, {0, 0}, {400, 132}), Palette::PanelLight);
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(card);
    auto* panel = card->gameObject()->AddComponent<WeaponBundlePanel>();
    button->onClick.Add(panel, &WeaponBundlePanel::OnTap);
    // The plate and the weapon image share a centre, leaving a border of 8 at the sides and 6
    // above and below. The plate ends at 142, and the text column, centred on 268 and 250 wide,
    // begins at 143.
    Image* plate = Panel("ThumbPlate", card->transform(), At({0, 0.5f}, {78, 0}, {128, 108}),
                         Color(0.16f, 0.12f, 0.06f, 1), false);
    plate->raycastTarget = false;
    // No sprite here, as with the empty title and timer texts: the panel component gets the
    // references and supplies the content.
    panel->weaponImage = Icon(card->transform(), At({0, 0.5f}, {78, 0}, {112, 96}), nullptr);
    panel->weaponImage->raycastTarget = false;
    Label("Kind", card->transform(), At({0, 1}, {268, -24}, {250, 28}), "EVENT BUNDLE", 20, Palette::Amber,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    panel->title = Fit(Label("Title", card->transform(), At({0, 1}, {268, -60}, {250, 40}), "", 28, Palette::Text,
                             TextAnchor::MiddleLeft, FontStyle::Bold),
                       18, false);
    panel->timer = Label("Timer", card->transform(), At({0, 0}, {268, 30}, {250, 32}), "", 20, Palette::Dim);
    // Text that took raycasts would catch taps meant for the card's button.
    for (Text* text : {panel->title.get(), panel->timer.get()}) text->raycastTarget = false;
    return card->gameObject();
}

// A stand under a spot light: the weapon floats over a lit plinth, two cameras take turns.
GameObject* DefaultShowcase() {
    BuildScope scope;
    GameObject* root = GameObject::Create("WeaponBundleShowcase");
    // Only the root is placed in the world. The set, lights and cameras are its children with
    // local coordinates, so the whole stage moves with this one position.
    root->transform()->SetPosition(kShowcasePosition);
    Transform* t = root->transform();
    auto* showcase = root->AddComponent<WeaponBundleScene>();
    // Heights build on the floor's upper face at 0: the plinth reaches 0.7 and its slab 0.725,
    // sinking in slightly so that no gap shows. The two glow strips lie directly against the front
    // faces of the plinth and the wall, so moving either body means moving its strip too.
    RoomBuilder::Decor("Floor", t, {0, -0.05f, 0}, {10, 0.1f, 10},
                       WeaponContent::Solid(Color(0.05f, 0.055f, 0.07f, 1)));
    RoomBuilder::Decor("BackWall", t, {0, 1.6f, 2}, {8, 3.2f, 0.1f},
                       WeaponContent::Solid(Color(0.07f, 0.08f, 0.1f, 1)));
    RoomBuilder::Decor("Plinth", t, {0, 0.35f, 0}, {0.9f, 0.7f, 0.9f},
                       WeaponContent::Solid(Color(0.13f, 0.15f, 0.19f, 1)));
    RoomBuilder::Decor("PlinthTop", t, {0, 0.71f, 0}, {1, 0.03f, 1},
                       WeaponContent::Solid(Color(0.2f, 0.23f, 0.28f, 1)));
    RoomBuilder::Decor("PlinthGlow", t, {0, 0.6f, -0.455f}, {0.8f, 0.02f, 0.01f},
                       WeaponContent::Glow(Color(1, 0.72f, 0.2f, 1)));
    RoomBuilder::Decor("WallGlow", t, {0, 0.25f, 1.94f}, {6, 0.04f, 0.02f},
                       WeaponContent::Glow(Color(1, 0.6f, 0.2f, 1)));
    GameObject* anchor = GameObject::Create("WeaponAnchor", t);
    // The quarter turn lays the weapon's own z axis along the stand's x axis, across the view of
    // the cameras. At a height of 1 the anchor hovers 0.275 above the slab.
    anchor->transform()->SetLocalPositionAndRotation({0, 1.0f, 0}, Quaternion::Euler(0, -90, 0));
    anchor->transform()->SetLocalScale(Vector3::one * 2.1f);
    showcase->weaponAnchor = anchor->transform();

    showcase->light =
        RenderContent::AddSpotLight(t, {0.4f, 3.2f, -1.2f}, {0, 0.9f, 0}, Color(1, 0.9f, 0.75f, 1), 200, 40);
    GameObject* lampGo = GameObject::Create("StandLamp", t);
    lampGo->transform()->SetLocalPosition({0.5f, 2.0f, -1.0f});
    auto* lamp = lampGo->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->color = Color(1, 0.85f, 0.65f, 1);
    lamp->intensity = 6;
    lamp->range = 6;
    // The showcase gets the spot light and this warm lamp. The weaker, cooler fill light below is
    // not handed over and keeps the settings given here.
    showcase->lamp = lamp;
    GameObject* fillGo = GameObject::Create("FillLight", t);
    fillGo->transform()->SetLocalPosition({-1.6f, 1.4f, -0.8f});
    auto* fill = fillGo->AddComponent<Light>();
    fill->type = LightType::Point;
    fill->color = Color(0.45f, 0.7f, 1, 1);
    fill->intensity = 1.2f;
    fill->range = 4;

    // Front three-quarter, then a low view from the other side; both keep the weapon right of centre,
    // clear of the bundle's panel.
    const Vector3 eyes[] = {{1.3f, 1.55f, -2.8f}, {-1.7f, 1.3f, -2.1f}};
    // Both aim points lie to the left of the anchor at x = 0, which is what pushes the weapon to
    // the right in the picture.
    const Vector3 aims[] = {{-0.64f, 1.0f, -0.29f}, {-0.55f, 1.0f, 0.44f}};
    for (int i = 0; i < 2; ++i) {
        GameObject* camGo = GameObject::Create("ShowcaseCamera" + std::to_string(i), t);
        camGo->transform()->SetLocalPosition(eyes[i]);
        // Eye and aim are both in the stand's local space, so their difference can be used as a
        // local rotation directly.
        camGo->transform()->SetLocalRotation(Quaternion::LookRotation(aims[i] - eyes[i]));
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.015f, 0.018f, 0.025f, 1);
        cam->fieldOfView = 38;
        cam->nearClipPlane = 0.1f;
        cam->farClipPlane = 20;
        // Order matters to whoever indexes the list: the front three-quarter view is first, the
        // low one second.
        showcase->cameras.emplace_back(cam);
    }
    return root;
}

} // namespace

// Registers drawing functions, so a banner is identified by a path such as "StoreCovers/Recruit".
// The bundle prefabs take their names from WeaponBundle's constants, which keeps both sides in
// step.
void Register() {
    for (const Cover& cover : kCovers)
        Resources::Register<Sprite>(
            "StoreCovers/" + std::string(cover.name),
            std::function<std::shared_ptr<Sprite>()>([&cover] { return CoverSprite(cover); }));
    Resources::RegisterPrefab(WeaponBundle::kDefaultCover, DefaultCover);
    Resources::RegisterPrefab(WeaponBundle::kDefaultScene, DefaultShowcase);
}

} // namespace Grimward::StoreContent
