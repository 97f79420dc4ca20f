/*
 * Lists the developer prototypes and builds the stage they share. Registration walks the list and
 * hands each scene name and builder function to the SceneManager. BuildPrototypeStage creates the
 * camera, light, input and canvas objects, then returns pointers to the parts a prototype adds to.
 */
#include "game/devtools/PrototypeScenes.h"

#include "game/devtools/CSRweaponDamager.h"
#include "game/devtools/CSRweaponKit.h"
#include "game/devtools/Cooldown.h"
#include "game/devtools/DamageModel.h"
#include "game/devtools/Excalibur.h"
#include "game/devtools/GrimwardGame.h"
#include "game/devtools/RhythmEngine.h"
#include "game/devtools/RoomGrid.h"
#include "game/devtools/WeaponController.h"
#include "game/content/InterfaceSounds.h"
#include "game/render/AudioManager.h"
#include "game/ui/UIKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

using namespace UIKit;

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<PrototypeEntry>& Prototypes() {
    static const std::vector<PrototypeEntry> list = {
        {"Proto.EarlyShell", "EARLY SHELL", BuildEarlyShellScene},
        {"Proto.Movement", "MOVEMENT BENCHES", BuildMovementBenchScene},
        {"Proto.WeaponRange", "WEAPON RANGE", BuildWeaponRangeScene},
        {"Proto.WeaponKit", "WEAPON KIT: FIRE, ACTIVE RELOAD, GRENADES", BuildWeaponKitScene},
        {"Proto.RoomGrid", "ROOM GRID", BuildRoomGridScene},
        {"Proto.Cooldowns", "COOLDOWN TIMERS", BuildCooldownTestScene},
        {"Proto.DamageModel", "DAMAGE MODEL AND ITEMS", BuildDamageModelScene},
        {"Proto.Rhythm", "RHYTHM AIMING", BuildRhythmScene},
    };
    return list;
}

// Registration reads the same list, so a new prototype needs only one new row there.
void RegisterPrototypeScenes() {
    for (const auto& p : Prototypes()) SceneManager::RegisterScene(p.scene, p.build);
}

PrototypeStage BuildPrototypeStage(const std::string& title, const std::string& hint,
                                   const Color& background) {
    PrototypeStage stage;
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->tag = "MainCamera";
    stage.camera = cameraGo->AddComponent<Camera>();
    stage.camera->clearFlags = CameraClearFlags::SolidColor;
    stage.camera->backgroundColor = background;
    stage.camera->fieldOfView = 50;
    // From 9 up and tilted 38 degrees down, the view meets the ground about 11.5 units ahead,
    // close to the world origin. Props placed around the origin are therefore in the middle of the
    // picture.
    cameraGo->transform()->SetPosition(Vector3(0, 9, -11));
    cameraGo->transform()->SetRotation(Quaternion::Euler(38, 0, 0));

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    // A directional light is aimed by rotation alone, so no position is set.
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The stage's buttons click through the interface sounds, as the game's own do.
    InterfaceSounds::Create();
    GameObject* canvasGo = GameObject::Create("Canvas");
    stage.canvas = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Sizes below are in units of a 1920 by 1080 screen; at 3840 by 2160 they are drawn twice as
    // large. The match value of 0.5 weighs width and height equally on other shapes.
    scaler->referenceResolution = Vector2(1920, 1080);
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasGo->AddComponent<GraphicRaycaster>();

    // Created before the title, hint and button so that it is drawn behind them. The title ends 68
    // units down and the hint 100, both within its height of 110.
    Panel("TopBar", stage.canvas, Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 110}}, Palette::Panel, false);
    Label("Title", stage.canvas, Place{{0, 1}, {1, 1}, {0, 1}, {190, -12}, {-400, 56}}, title, 40,
          Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    Label("Hint", stage.canvas, Place{{0, 1}, {1, 1}, {0, 1}, {190, -64}, {-400, 36}}, hint, 22,
          Palette::Dim);
    // Spans 15 to 165 units from the left edge, which is why the title and hint start at 190.
    Button* back =
        MakeButton("Back", stage.canvas, At({0, 1}, {90, -55}, {150, 74}), "BACK", Palette::Button, 28)
            .button;
    // Captures nothing, so the handler does not depend on the local stage value after this
    // function returns.
    back->onClick.Add([] { SceneManager::LoadScene(kBootstrapScene); });

    // Anchored to the bottom edge of the canvas, 20 units up and 20 in from either side.
    stage.toolbar = Rect("Toolbar", stage.canvas, Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 80}});
    auto* row = stage.toolbar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 16;
    // Controls keep the sizes they were created with, and without forced expansion they stay
    // together in the centre, 16 units apart, instead of spreading over the strip.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    return stage;
}

} // namespace Grimward
