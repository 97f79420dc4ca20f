/*
 * Builds the object tree of a battle once, in code, and wires its parts together. The entry
 * function makes a battle object carrying the long-lived components, a world below it for hero and
 * cameras, and a separate screen tree for HUD, overlays and panels. The helpers above it each
 * build one subtree, store the pointers in the component that will drive it, and leave it inactive
 * where it must wait for its moment. Scene and screen then hold pointers to each other, so each
 * can reach what the other owns. Nothing here starts a battle: the world and the screen root are
 * both switched off at the end.
 */
#include "game/app/BattleObjects.h"

#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/MapGenerators.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/battle/TimeManager.h"
#include "game/combat/camera/CameraStates.h"
#include "game/combat/camera/PointConstrain.h"
#include "game/combat/ui/CombatFPScounter.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/content/RenderContent.h"
#include "game/app/GameState.h"
#include "game/ui/ItemsListUI.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

namespace {

using namespace UIKit;

// Keeps just the button from what MakeButton returns. Callers chain onClick on the result without
// a null test, so it must never be null.
Button* ActionButton(Transform* parent, const std::string& name, const Place& p, const std::string& text,
                     const Color& color = Palette::Button) {
    return MakeButton(name, parent, p, text, color, 30).button;
}

// A full-screen tint with a title: what the player sees while a death or time-up sequence runs.
GameObject* SequenceOverlay(Transform* parent, const std::string& name, const std::string& title,
                            const Color& tint) {
    RectTransform* rt = Rect(name, parent, Fill());
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = tint;
    // The tint covers the whole screen, so it is taken out of pointer hit tests; otherwise it
    // would swallow presses meant for whatever lies under it.
    image->raycastTarget = false;
    Label("Title", rt, At({0.5f, 0.5f}, {0, 60}, {1400, 140}), title, 96, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // Hidden only after the title is in place; switching this one object on later shows tint and
    // title together.
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The portal's pull around the hero in the last seconds of a time limit.
ParticleSystem* BuildTeleportFX(Transform* parent) {
    GameObject* go = GameObject::Create("TeleportFX", parent);
    // Local to the parent, which is normally the hero: the effect sits one unit above the hero's
    // origin and follows it.
    go->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto* fx = go->AddComponent<ParticleSystem>();
    // The effect hangs in a world that is switched on for every battle, so it must not start by
    // itself when that happens; the scene keeps the pointer to start it when needed.
    fx->main.playOnAwake = false;
    fx->main.loop = true;
    fx->main.duration = 1.0f;
    fx->main.startLifetime = 0.8f;
    fx->main.startSpeed = 1.5f;
    fx->main.startSize = 0.12f;
    fx->main.startColor = Color(0.55f, 0.35f, 1.0f, 0.9f);
    // With a lifetime of 0.8 s this settles at about 120 × 0.8 = 96 living particles, and each
    // travels 1.5 × 0.8 = 1.2 units, the same as the sphere's radius. Changing one of these values
    // shifts that balance.
    fx->emission.rateOverTime = 120.0f;
    fx->shape.shapeType = ParticleSystemShapeType::Sphere;
    fx->shape.radius = 1.2f;
    return fx;
}

// Everything hangs under the shade, so the single object stored in PauseScreen shows or hides the
// dimming and the panel together. The buttons are 90 high and placed 110 apart (-190, -300, -410),
// which leaves gaps of 20; a fourth one would need a taller panel.
void BuildPausePanel(CSRBattleScreen& screen, Transform* root) {
    RectTransform* shade = Rect("PauseScreen", root, Fill());
    shade->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    Image* panel = Panel("Panel", shade, At({0.5f, 0.5f}, {0, 0}, {640, 560}), Palette::Panel);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -70}, {560, 70}), "PAUSED", 56, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    ActionButton(panel->transform(), "Resume", At({0.5f, 1}, {0, -190}, {440, 90}), "RESUME", Palette::Amber)
        ->onClick.Add(&screen, &CSRBattleScreen::Resume);
    ActionButton(panel->transform(), "Replay", At({0.5f, 1}, {0, -300}, {440, 90}), "REPLAY")
        ->onClick.Add(&screen, &CSRBattleScreen::Replay);
    // Retreat needs a lambda because ImmediateEnd takes an argument. The lambda holds a Ref and
    // tests it, so a press does nothing once the screen is gone.
    ActionButton(panel->transform(), "Retreat", At({0.5f, 1}, {0, -410}, {440, 90}), "RETREAT")
        ->onClick.Add([s = Ref<CSRBattleScreen>(&screen)] {
            if (s) s->ImmediateEnd(false);
        });
    screen.PauseScreen = shade->gameObject();
    shade->gameObject()->SetActive(false);
}

void BuildVictoryPanel(CSRBattleScreen& screen, Transform* root) {
    RectTransform* shade = Rect("MissionSuccessful", root, Fill());
    shade->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);
    Image* panel = Panel("Panel", shade, At({0.5f, 0.5f}, {0, 0}, {1100, 720}), Palette::Panel);
    Transform* p = panel->transform();
    // The component sits on the shade, not on the inner panel, so it is switched on and off with
    // the whole result page.
    auto* victory = shade->gameObject()->AddComponent<MissionSuccessfulScreen>();
    Label("Title", p, At({0.5f, 1}, {0, -70}, {1000, 80}), "MISSION COMPLETE", 64, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    victory->levelName = Label("LevelName", p, At({0.5f, 1}, {0, -150}, {1000, 50}), "", 34, Palette::Text,
                               TextAnchor::MiddleCenter);
    // Kills and the campaign's progress share one centred row: outside the campaign the progress is
    // hidden and the kills move to the middle.
    RectTransform* counts = Rect("Counts", p, At({0.5f, 1}, {0, -220}, {840, 44}));
    auto* row = counts->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The group only places the labels and leaves their sizes alone. With both shown they fill the
    // row exactly: 400 + 40 spacing + 400 = 840. Letting it control or expand the children would
    // stretch a lone label instead of centring it.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    victory->killsCounter = Label("Kills", counts, At({0.5f, 0.5f}, {0, 0}, {400, 44}), "", 30, Palette::Dim,
                                  TextAnchor::MiddleCenter);
    victory->progress = Label("Progress", counts, At({0.5f, 0.5f}, {0, 0}, {400, 44}), "", 30, Palette::Amber,
                              TextAnchor::MiddleCenter);
    Label("RewardTitle", p, At({0.5f, 1}, {0, -300}, {1000, 40}), "REWARD", 28, Palette::Dim,
          TextAnchor::MiddleCenter);
    victory->itemsList = BuildItemsList(p, At({0.5f, 0.5f}, {0, -40}, {980, 200}));
    ActionButton(p, "Continue", At({0.5f, 0}, {0, 90}, {440, 96}), "CONTINUE", Palette::Amber)
        ->onClick.Add(&screen, &CSRBattleScreen::CloseCombatScreen);
    screen.MissionSuccessful = victory;
    shade->gameObject()->SetActive(false);
}

// One page per reason for losing, all with the same three buttons and differing only in name,
// title and line. The buttons call the failed screen rather than the battle screen. At 260 wide
// and 300 apart they have 40 between them.
GameObject* DefeatPage(MissionFailedScreen& panel, Transform* parent, const std::string& name,
                       const std::string& title, const std::string& line) {
    RectTransform* page = Rect(name, parent, Fill());
    Label("Title", page, At({0.5f, 1}, {0, -80}, {900, 90}), title, 64, Color(1, 0.35f, 0.3f, 1),
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Line", page, At({0.5f, 1}, {0, -170}, {900, 50}), line, 30, Palette::Dim,
          TextAnchor::MiddleCenter);
    ActionButton(page, "Armory", At({0.5f, 0}, {-300, 100}, {260, 96}), "ARMORY")
        ->onClick.Add(&panel, &MissionFailedScreen::OpenArmory);
    ActionButton(page, "Replay", At({0.5f, 0}, {0, 100}, {260, 96}), "REPLAY", Palette::Amber)
        ->onClick.Add(&panel, &MissionFailedScreen::Replay);
    ActionButton(page, "Close", At({0.5f, 0}, {300, 100}, {260, 96}), "LEAVE")
        ->onClick.Add(&panel, &MissionFailedScreen::CloseScreen);
    return page->gameObject();
}

void BuildDefeatPanel(CSRBattleScreen& screen, Transform* root) {
    RectTransform* shade = Rect("MissionFailed", root, Fill());
    shade->gameObject()->AddComponent<Image>()->color = Color(0.05f, 0, 0, 0.6f);
    // Opaque: the death sequence's "YOU DIED" stays behind it and must not show through the page's text.
    Image* panel = Panel("Panel", shade, At({0.5f, 0.5f}, {0, 0}, {1000, 560}),
                         Color(Palette::Panel.r, Palette::Panel.g, Palette::Panel.b, 1));
    auto* defeat = shade->gameObject()->AddComponent<MissionFailedScreen>();
    // The page buttons end up in this component, so it needs its own way back to the battle
    // screen; the pause and victory buttons are bound to that screen directly.
    defeat->battleScreen = &screen;
    Transform* p = panel->transform();
    // The three pages fill the same panel and would overlap if shown together. They are stored in
    // separate fields so that one can be picked by the reason for the defeat; only the shade
    // around them is hidden here.
    defeat->firstScreen =
        DefeatPage(*defeat, p, "Killed", "MISSION FAILED", "The hero fell. Upgrade and try again.");
    defeat->firstScreenTimeUp =
        DefeatPage(*defeat, p, "TimeUp", "TIME IS UP", "The portal closed before the hero got out.");
    defeat->firstScreenRetreat =
        DefeatPage(*defeat, p, "Retreat", "RETREAT", "The hero pulled back from the fight.");
    screen.MissionFailed = defeat;
    shade->gameObject()->SetActive(false);
}

} // namespace

// Returns the scene and hands the screen out through `ui`. Both the hero and the camera rig may
// come back null, and the steps that join them are skipped then.
BattleScene* BuildBattleObjects(Transform* screens, UI& ui) {
    RegisterMapGenerators();
    GameObject* battle = GameObject::Create("Battle");
    auto* scene = battle->AddComponent<BattleScene>();
    // Time control and pool sit on the battle object itself, not in the world below it, so
    // switching the world off between battles leaves them active.
    battle->AddComponent<TimeManager>();
    auto* pool = battle->AddComponent<CombatObjectsPool>();
    pool->Fill();

    // Hero and cameras live in the battle's world, shown only while a battle runs.
    GameObject* world = GameObject::Create("BattleWorld", battle->transform());
    Hero* hero = BuildHero(world->transform());
    scene->hero = hero;
    // The rig is built even without a hero, but linking needs both: the hero gets the rig, and the
    // camera group, if there is one, gets the hero's transform as its parent.
    if (CameraStates* rig = BuildCombatCamera(world->transform())) {
        if (hero) {
            hero->cameras = rig;
            if (rig->camerasGroup) rig->camerasGroup->parent = hero->transform();
        }
    }
    scene->autoRunner = AttachAutoRunner(hero);
    // Without a hero the effect falls back to the world, so the scene's pointer is set either way.
    scene->teleportFX = BuildTeleportFX(hero ? hero->transform() : world->transform());
    RenderContent::LightBattle(world, hero ? hero->transform() : nullptr);
    // Switched off last, after hero, cameras, effect and lights are all in it; the battle screen
    // gets this object below as battleWorld.
    world->SetActive(false);

    // The battle screen.
    RectTransform* root = Rect("CSRBattleScreen", screens, Fill());
    auto* screen = root->gameObject()->AddComponent<CSRBattleScreen>();
    screen->battleScene = scene;
    screen->battleWorld = world;
    screen->FPScounter = root->gameObject()->AddComponent<CombatFPScounter>();
    // The other half of the link: the screen already knows the scene, and from here the scene
    // knows the screen.
    scene->battleScreen = screen;
    Hud* hud = BuildHud(root);
    scene->SetHud(hud);
    // Part of the HUD, so it goes with it when the battle ends: no pause during an ending.
    ActionButton(hud->transform(), "PauseButton", At({1, 1}, {-70, -60}, {96, 80}), "II")
        ->onClick.Add(screen, &CSRBattleScreen::Pause);
    // Creation order is drawing order among these siblings: the overlays come after the HUD and so
    // cover it, and before the pause and result panels, which must appear on top of them. Moving
    // these calls changes what hides what.
    scene->deathSequence =
        SequenceOverlay(root, "DeathSequence", "YOU DIED", Color(0.35f, 0.0f, 0.02f, 0.65f));
    scene->hellSequence =
        SequenceOverlay(root, "HellSequence", "TIME IS UP", Color(0.4f, 0.08f, 0.0f, 0.65f));
    BuildPausePanel(*screen, root);
    BuildVictoryPanel(*screen, root);
    BuildDefeatPanel(*screen, root);
    // Hides the whole screen tree. The panels and overlays were also hidden one by one, so
    // switching the root on brings up the HUD without them.
    root->gameObject()->SetActive(false);

    ui.battleScreen = screen;
    return scene;
}

} // namespace Grimward
