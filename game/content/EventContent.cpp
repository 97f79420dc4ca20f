/*
 * Supplies the stock look of a combat event: a painted picture, the cover card that shows it, and
 * a small 3D set with its own lights and camera. Register passes the builder functions themselves
 * to Resources, each under a key. DefaultCover loads the picture by key while it builds the card,
 * so Register must have run before a card is made. The card and the set share no state, and each
 * builder returns the root object that holds everything it made.
 */
#include "game/content/EventContent.h"
#include "game/content/SpriteRaster.h"
#include "game/missions/activities/CombatEvent.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/missions/ui/CombatEventCoverUI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

namespace Grimward::EventContent {

namespace {

using namespace UIKit;
using namespace ActivityScreenFrame;

constexpr const char* kCoverArt = "CombatEvents/CoverArt";

// A dark hangar door with a red glow spilling out under it and claw marks across: the cover's picture.
std::shared_ptr<Sprite> CoverArt() {
    // Shapes are given in shares of the canvas, from 0 to 1, with y growing upward. At 190 by 180
    // the raster is exactly half the 380 by 360 box that the card gives it, so the picture is
    // enlarged without being stretched.
    SpriteRaster r(190, 180);
    using namespace Shapes;
    // Painting runs from back to front. The full-canvas backdrop has to come first, or it would
    // cover the door.
    r.Fill(Box(0, 0, 1, 1), Color(0.05f, 0.05f, 0.07f, 1));
    r.Fill(Box(0.1f, 0.08f, 0.9f, 0.72f), Color(0.14f, 0.15f, 0.18f, 1));
    // Six grooves from y = 0.16 to 0.61 in steps of 0.09, all within the door's span of 0.08 to
    // 0.72.
    for (int i = 0; i < 6; ++i) {
        const float y = 0.16f + 0.09f * float(i);
        r.Fill(Box(0.12f, y, 0.88f, y + 0.012f), Color(0.08f, 0.09f, 0.1f, 1));
    }
    // The glow spans 0.05 to 0.1 and so overlaps the door's lower edge at 0.08; it is painted
    // after the door to hide that edge.
    r.Fill(Box(0.1f, 0.05f, 0.9f, 0.1f), Color(0.9f, 0.15f, 0.08f, 1));
    r.Fill(Box(0, 0, 1, 0.05f), Color(0.45f, 0.06f, 0.04f, 1));
    // Each claw mark leans right by 0.09 on its way down. The last starts at x = 0.6 and ends at
    // 0.72, still on the door, and the alpha of 0.85 lets the grooves show faintly through.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.32f + 0.14f * float(i);
        r.Fill(Polygon({{x, 0.66f}, {x + 0.03f, 0.66f}, {x + 0.12f, 0.26f}, {x + 0.09f, 0.26f}}),
               Color(0.75f, 0.1f, 0.06f, 0.85f));
    }
    r.Fill(Circle(0.5f, 0.85f, 0.06f), Color(1, 0.3f, 0.15f, 1));
    return r.ToSprite();
}

// Builds the card and fills in the references that CombatEventCoverUI needs: name, badge, upcoming
// group and timer texts. The name and both timer texts start empty, since nothing here knows the
// event.
GameObject* DefaultCover() {
    BuildScope scope;
    Image* plate = Panel("DefaultCover", nullptr, At({0.5f, 0.5f}, {0, 0}, {420, 560}), Palette::Panel);
    auto* cover = plate->gameObject()->AddComponent<CombatEventCoverUI>();
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    Transform* t = plate->transform();
    // The picture is taken out of pointer hits, as are the labels, badges and dimmer below, which
    // leaves the plate with the button to receive the tap. A new decoration on the card needs the
    // same setting.
    Icon(t, At({0.5f, 1}, {0, -200}, {380, 360}), Resources::Load<Sprite>(kCoverArt))->raycastTarget = false;
    cover->eventName = Label("Name", t, At({0.5f, 1}, {0, -410}, {400, 50}), "", 32, Palette::Text,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    cover->eventName->raycastTarget = false;
    Image* active =
        Panel("Active", t, At({0.5f, 1}, {0, -44}, {200, 44}), Color(0.2f, 0.65f, 0.3f, 1), false);
    active->raycastTarget = false;
    Label("Text", active->transform(), Fill(), "ACTIVE", 26, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    cover->active = active->gameObject();
    // The dimmer and the badge share one parent, so a single SetActive switches the whole upcoming
    // look. The dimmer repeats the picture's anchor, offset and size and must change with them.
    // The badge sits at the same offset as the ACTIVE one, so the two would overlap if shown
    // together.
    RectTransform* upcoming = Rect("Upcoming", t, Fill());
    Image* dim = Panel("Dim", upcoming, At({0.5f, 1}, {0, -200}, {380, 360}), Color(0, 0, 0, 0.55f), false);
    dim->raycastTarget = false;
    Image* soon = Panel("Badge", upcoming, At({0.5f, 1}, {0, -44}, {220, 44}), Palette::Locked, false);
    soon->raycastTarget = false;
    Label("Text", soon->transform(), Fill(), "UPCOMING", 26, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    cover->upcoming = upcoming->gameObject();
    cover->timerLabel = Label("TimerLabel", t, At({0.5f, 0}, {0, 84}, {400, 36}), "", 24, Palette::Amber,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    cover->timerLabel->raycastTarget = false;
    cover->timer = Label("Timer", t, At({0.5f, 0}, {0, 44}, {400, 44}), "", 34, Palette::Text,
                         TextAnchor::MiddleCenter, FontStyle::Bold);
    cover->timer->raycastTarget = false;
    button->onClick.Add(cover, &CombatEventCoverUI::OnTap);
    // The card leaves here in its active look, with the upcoming group hidden and the ACTIVE badge
    // left as built.
    upcoming->gameObject()->SetActive(false);
    return plate->gameObject();
}

// The set lies far below the hub so that only its own camera sees it.
constexpr float kSetY = -900.0f;

// Builds the set under one root, so it can be moved, hidden or destroyed whole. Heights are
// written as kSetY plus the height above the set's floor; a new piece must follow this or it will
// land up at the hub.
GameObject* DefaultScene() {
    BuildScope scope;
    GameObject* root = GameObject::Create("DefaultEventScene");
    Transform* t = root->transform();
    const auto floor = Lit(Color(0.1f, 0.1f, 0.11f, 1));
    const auto wall = Lit(Color(0.16f, 0.17f, 0.19f, 1));
    const auto crate = Lit(Color(0.34f, 0.3f, 0.2f, 1));
    const auto red = Glow(Color(1, 0.15f, 0.08f, 1));
    const auto cyan = Glow(Color(0.3f, 0.85f, 0.95f, 1));
    Solid("Floor", t, Mesh::CreatePlane(), Vector3(0, kSetY, 10), Vector3(6, 1, 6), floor);
    Solid("BackWall", t, Mesh::CreateCube(), Vector3(0, kSetY + 6, 22), Vector3(50, 12, 0.5f), wall);
    Solid("Door", t, Mesh::CreateCube(), Vector3(3, kSetY + 3.5f, 21.6f), Vector3(10, 7, 0.3f), floor);
    // The strip's front face is at z = 21.4 - 0.15 = 21.25, nearer the camera than the door's at
    // 21.6 - 0.15 = 21.45, so the door does not swallow it.
    Solid("DoorGlow", t, Mesh::CreateCube(), Vector3(3, kSetY + 0.15f, 21.4f), Vector3(10, 0.3f, 0.3f), red);
    // Beams stand at x = -9, -4.5, 0, 4.5 and 9. Each light strip reaches z = 20.45, just ahead of
    // its beam's face at 20.6, so it stays visible.
    for (int i = 0; i < 5; ++i) {
        const float x = -9 + 4.5f * float(i);
        Solid("Beam", t, Mesh::CreateCube(), Vector3(x, kSetY + 6, 21), Vector3(0.5f, 12, 0.8f), wall);
        Solid("Strip", t, Mesh::CreateCube(), Vector3(x, kSetY + 9, 20.5f), Vector3(0.15f, 2, 0.1f), cyan);
    }
    // Heights are crate centres. A crate is 1.8 high, so 0.9 stands on the floor and 2.7 rests on
    // top of the first two.
    const Vector3 crates[] = {{-6, 0.9f, 12}, {-4.3f, 0.9f, 13}, {-5.2f, 2.7f, 12.5f}, {8, 0.9f, 14}};
    for (const Vector3& c : crates)
        Solid("Crate", t, Mesh::CreateCube(), Vector3(c.x, kSetY + c.y, c.z), Vector3(1.8f, 1.8f, 1.8f),
              crate);
    // This lamp shares x = 3 with the door strip, so the red light on the floor seems to come from
    // under the door.
    Lamp(t, Vector3(3, kSetY + 1.2f, 19.5f), Color(1, 0.2f, 0.1f, 1), 16, 4.5f);
    Lamp(t, Vector3(-6, kSetY + 5, 9), Color(0.5f, 0.7f, 0.9f, 1), 16, 2.4f);
    Lamp(t, Vector3(7, kSetY + 4, 11), Color(0.9f, 0.7f, 0.5f, 1), 14, 1.8f);
    GameObject* key = GameObject::Create("KeyLight", t);
    auto* sun = key->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = Color(0.45f, 0.45f, 0.55f, 1);
    sun->intensity = 0.45f;
    // A directional light is set by its rotation alone, so it needs no place down at kSetY.
    key->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    GameObject* camGo = GameObject::Create("EventCamera", t);
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.02f, 0.02f, 0.03f, 1);
    cam->fieldOfView = 50;
    cam->depth = 5;
    // The camera stands 26 units from the back wall. Tilted down by 6 degrees, its centre line
    // drops about 2.7 over that distance and meets the door near its glowing foot.
    camGo->transform()->SetPosition(Vector3(0, kSetY + 3.2f, -4));
    camGo->transform()->SetRotation(Quaternion::Euler(6, 0, 0));
    return root;
}

} // namespace

void Register() {
    // DefaultCover loads by this same constant, so the two cannot drift apart.
    Resources::Register<Sprite>(kCoverArt, std::function<std::shared_ptr<Sprite>()>(CoverArt));
    Resources::RegisterPrefab(CombatEvent::defaultCover, DefaultCover);
    Resources::RegisterPrefab(CombatEvent::defaultScene, DefaultScene);
}

} // namespace Grimward::EventContent
