/*
 * Lets a battle be started straight from the developer screen, with its own controls laid over the
 * battle screen. The builder adds a control layer, an options panel, camera rigs and an end panel,
 * leaves them hidden and publishes the finished object through ME. Open then makes a level from
 * the chosen enemies, shows the battle screen with this object as its activity, and applies the
 * first camera and the requested control scheme. The battle reports back through OnLevelCompleted,
 * which puts the sandbox's end panel in place of the battle's own result panels. Leave ends it all
 * by loading the bootstrap scene.
 */
#include "game/devtools/SandboxBattle.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/battle/TimeManager.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/ui/VirtualJoystick.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/content/PlaceholderSprites.h"
#include "game/devtools/CombatSandboxOptions.h"
#include "game/devtools/DebugScreen.h"
#include "game/devtools/SandboxCameraRig.h"
#include "game/devtools/VaingloryInput.h"
#include "game/app/GameState.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <array>

namespace Grimward {

using namespace UIKit;

namespace {

constexpr ItemType kSandboxWeapons[] = {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01};
constexpr int kSandboxRoomEnemies = 2; // for a template no species names

// Templates without a species of their own (none of the species' prefabs) fight as this record.
std::shared_ptr<Species> SpeciesFor(const std::string& prefab) {
    // A real species wins, so a template that has one fights with its own record.
    for (const auto& species : SpeciesDB::speciesDB)
        if (species && species->prefabName == prefab) return species;
    // Kept for the whole run and outside SpeciesDB. Asking again for the same prefab returns the
    // same record, so two rooms of one unknown template share it.
    static std::vector<std::shared_ptr<Species>> extra;
    for (const auto& species : extra)
        if (species->prefabName == prefab) return species;
    auto species = std::make_shared<Species>(
        SpeciesType::Zombie, prefab, DebugScreen::DisplayName(prefab), SpeciesAttackRange::Medium, "Sandbox",
        "Medium", "Medium", WeaponTag::Impact, 0, SpeciesSpawnRules(kSandboxRoomEnemies, RoomType::Generic));
    extra.push_back(species);
    return species;
}

// Goes through the screen's own scene and not BattleScene::ME, and gives null when a link on the
// way is missing.
Hero* BattleHero(UI& ui) {
    BattleScene* scene = ui.battleScreen ? ui.battleScreen->battleScene.get() : nullptr;
    return scene ? scene->hero.get() : nullptr;
}

} // namespace

// Each name makes a room holding just that species, in the order given. A name listed twice makes
// two rooms, and an empty list makes a level without rooms.
std::shared_ptr<Level> SandboxBattle::MakeLevel(const std::vector<std::string>& enemies) {
    RoomSpeciesList rooms;
    for (const auto& name : enemies) rooms.push_back({SpeciesFor(name)});
    auto level = std::make_shared<Level>(kLevelUid, 0.0f, 1.0f, std::move(rooms));
    level->name = kLevelName;
    level->speciesCountScale = 1.0f;
    level->infiniteAmmo = true;
    return level;
}

// A type without a prototype is left out, so the set may be built from fewer weapons than the list
// names. The weapons are created anew on each call.
WeaponSet SandboxBattle::MakeWeapons() {
    std::vector<std::shared_ptr<Weapon>> weapons;
    for (ItemType type : kSandboxWeapons)
        if (auto proto = WeaponManager::GetWeaponProto(type)) weapons.push_back(proto->CreateWeapon());
    return WeaponSet(std::span<const std::shared_ptr<Weapon>>(weapons));
}

// A null screen changes nothing. Otherwise the order matters: the layer and rigs are switched on,
// the battle is shown, and only then are the camera and controls chosen.
void SandboxBattle::Open(CSRBattleScreen* screen, const std::vector<std::string>& enemies, int scheme) {
    if (!screen) return;
    // The developer screen covers every screen; the battle takes its place until Leave starts over.
    if (GameState::ME && GameState::ME->debugScreen) GameState::ME->debugScreen->SetActive(false);
    m_level = MakeLevel(enemies);
    m_screen = screen;
    m_open = true;
    if (endPanel) endPanel->SetActive(false);
    if (controls) controls->SetActive(true);
    // Must come before SetCamera. A rig takes the camera in its OnEnable, which cannot run while
    // the rigs' parent is inactive.
    if (rigs) rigs->SetActive(true);
    // Passing this object as the activity is what brings the result back to OnLevelCompleted.
    screen->Show(m_level, MakeWeapons(), this);
    if (options) {
        // Index 0 is the hero's own rig, the first entry of kRigs.
        options->SetCamera(0);
        options->SetControls(scheme);
    }
    // Stands outside the check for options, so the hints follow the scheme even without a panel.
    // It comes after Show because it looks for the HUD of the running battle.
    ControlsChosen(scheme);
}

// The ids are the positions in kSchemes, so a scheme that is moved or added there must be changed
// here too. An unknown id gives an empty line, as the touch scheme does.
const char* SandboxBattle::SchemeHint(int id) {
    switch (id) {
    case 1:
        return "DRAG THE STICK TO MOVE  \u00b7  TAP IT TO FIRE";
    case 2:
        return "DRAG THE STICK TO MOVE  \u00b7  LET GO TO FIRE";
    case 3:
        return "TAP THE FLOOR TO WALK  \u00b7  TAP AN ENEMY TO FIRE  \u00b7  SWIPE TO SLIDE";
    case 4:
        return "TAP THE FLOOR TO WALK  \u00b7  SWIPE TO SLIDE  \u00b7  FIRES WHILE NO FINGER IS DOWN";
    default:
        return "";
    }
}

// The hint line is set first, so it changes even when there is no battle or HUD yet.
void SandboxBattle::ControlsChosen(int id) {
    if (schemeHint) schemeHint->text = SchemeHint(id);
    Hud* hud = BattleScene::ME ? BattleScene::ME->hud.get() : nullptr;
    if (!hud || !hud->Controls) return;
    // The hints are found by name among the children of the HUD's controls; one that is not found
    // is skipped.
    for (const char* hint : {"RunHint", "FireHint"})
        if (Transform* t = hud->Controls->transform()->Find(hint))
            t->gameObject()->SetActive(id == kTouchScheme);
}

void SandboxBattle::Leave() {
    // Time is set running before the scene is replaced, so a slowed or stopped clock is not
    // carried into the next one.
    TimeManager::Play();
    SceneManager::LoadScene(kBootstrapScene);
}

void SandboxBattle::NextWeapon() {
    Hero* hero = BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
    if (!hero || !hero->weaponManager) return;
    // The next slot that holds a weapon.
    const int current = hero->weaponManager->currentWeaponId();
    // Steps forward and wraps round without ever trying the current slot. With three slots and
    // slot 2 in hand it tries (2 + 1) % 3 = 0 and then 1. If no other slot holds a weapon, nothing
    // changes.
    for (int step = 1; step < HeroWeaponManager::kSlots; ++step) {
        const int slot = (current + step) % HeroWeaponManager::kSlots;
        if (hero->weaponManager->weapon(slot)) {
            SetWeapon(slot);
            return;
        }
    }
}

// NextWeapon and the slot buttons both end here. The change is asked of the HUD and not of the
// weapon manager, so without a HUD nothing happens.
void SandboxBattle::SetWeapon(int slot) {
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->SetWeapon(slot);
}

void SandboxBattle::OnLevelCompleted(MissionResults results) {
    // The battle's own result panels lead back through screens this early start never opened.
    if (!endPanel) return;
    // Any status other than Win reads as the battle being over.
    if (endTitle) endTitle->text = results.status == MissionStatus::Win ? "SANDBOX CLEARED" : "BATTLE OVER";
    endPanel->SetActive(true);
    endPanel->transform()->SetAsLastSibling();
    // A coroutine needs an active object to run on, and this component sits on the layer that may
    // be switched off.
    if (gameObject()->activeInHierarchy()) StartCoroutine(HideBattlePanels());
}

Routine SandboxBattle::HideBattlePanels() {
    // They open right after this activity hears the result.
    co_await Wait::Frame();
    // Checked after the wait, because the screen may have been destroyed during that frame. Both
    // panels are then hidden without asking which result it was.
    if (!m_screen) co_return;
    if (m_screen->MissionSuccessful) m_screen->MissionSuccessful->gameObject()->SetActive(false);
    if (m_screen->MissionFailed) m_screen->MissionFailed->gameObject()->SetActive(false);
}

// ---- layout ----

namespace {

// For the hero's own rig the position and the look-at point are not read, since it gets no anchor.
struct RigPlacement {
    const char* name;
    const char* title;
    bool own; // the hero's own rig
    Vector3 position;
    Vector3 lookAt;
};

// Relative to the hero, at a fixed world heading (the map runs along +z). 0 the hero's rig; 1 and 2 from
// behind; 3 and 4 from the +x side looking across and down (the way ahead runs to the right), inside the
// corridor's walls; 5 high over the room.
const RigPlacement kRigs[] = {
    {"HeroRig", "HERO", true, {}, {}},
    {"ChaseRig", "CHASE", false, {0, 7.5f, -8.5f}, {0, 1, 2.5f}},
    {"TopDownRig", "TOP DOWN", false, {0, 15, -4.5f}, {0, 0, 1}},
    {"SideRig", "SIDE", false, {3.5f, 10, -0.5f}, {-0.8f, 0, 1}},
    {"SideLowRig", "SIDE LOW", false, {4, 5.5f, -2}, {-1, 0.8f, 2}},
    {"OverviewRig", "OVERVIEW", false, {0, 14, -9}, {0, 0, 5}},
};

// The index is the scheme id handed to SetControls and ControlsChosen. kTouchScheme,
// kJoystickScheme and the cases in SchemeHint all rely on this order.
const char* const kSchemes[] = {
    {"TOUCH"},       {"JOYSTICK: FIRE ON TAP"},  {"JOYSTICK: FIRE ON RELEASE"},
    {"TAP TO MOVE"}, {"TAP TO MOVE + AUTOFIRE"},
};

const Color kStickBack{0.62f, 0.72f, 0.82f, 0.3f};
const Color kStickKnob{0.86f, 0.91f, 0.95f, 0.85f};
const Color kMarkColor{0.3f, 0.9f, 1.0f, 0.8f};

Image* Disc(const std::string& name, Transform* parent, const Place& p, const Color& color) {
    RectTransform* rect = Rect(name, parent, p);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>(PlaceholderSprites::kCircle);
    image->color = color;
    // The discs lie over the stick's touch area and must not take the finger away from it.
    image->raycastTarget = false;
    return image;
}

// The floating stick: it lands wherever a finger goes down on the lower left of the screen.
VirtualJoystick* BuildStick(Transform* parent) {
    // The anchors cover the left half and the lower 62 percent of the layer: on 1920 by 1080 that
    // is 960 by about 670.
    RectTransform* area = Rect("Joystick", parent, Place{{0, 0}, {0.5f, 0.62f}, {0, 0}, {0, 0}, {0, 0}});
    // Invisible, but it gives the whole area a surface that catches the finger.
    area->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    Image* bg = Disc("Background", area, At({0, 0}, {330, 300}, {300, 300}), kStickBack);
    // A child of the background, so it moves along when the background is placed under the finger.
    Image* knob = Disc("Knob", bg->transform(), At({0.5f, 0.5f}, {0, 0}, {120, 120}), kStickKnob);
    auto* stick = area->gameObject()->AddComponent<VirtualJoystick>();
    stick->ImgBg = bg;
    stick->ImgJoystick = knob;
    return stick;
}

ParticleSystem* BuildMark(Transform* parent) {
    GameObject* go = GameObject::Create("TargetPositionMark", parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.duration = 1;
    // The mark stays quiet until something plays it, and then loops until it is stopped.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = ParticleRange(0.5f, 0.8f);
    ps->main.startSpeed = ParticleRange(0.4f, 0.9f);
    ps->main.startSize = ParticleRange(0.25f, 0.4f);
    ps->main.startColor = kMarkColor;
    // In world space, particles already in the air stay where they are when the mark moves to a
    // new target.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 30;
    ps->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    ps->shape.radius = 0.45f;
    return ps;
}

void BuildRigs(SandboxBattle& sandbox, CombatSandboxOptions& options, Transform* world) {
    GameObject* rigs = GameObject::Create("SandboxCameraRigs", world);
    for (const RigPlacement& placement : kRigs) {
        GameObject* rigGo = GameObject::Create(placement.name, rigs->transform());
        auto* rig = rigGo->AddComponent<SandboxCameraRig>();
        // A rig without an anchor is how SandboxCameraRig knows to hand the camera back to the
        // hero.
        if (!placement.own) {
            GameObject* anchor = GameObject::Create("Anchor", rigGo->transform());
            // The anchor is turned along the line from its position to the look-at point. For
            // TopDownRig that is (0, 0, 1) - (0, 15, -4.5) = (0, -15, 5.5), steeply down and a
            // little ahead.
            anchor->transform()->SetLocalPositionAndRotation(
                placement.position, Quaternion::LookRotation(placement.lookAt - placement.position));
            rig->anchor = anchor->transform();
        }
        rigGo->SetActive(false);
        // Added in the order of kRigs, so the panel's button i and SetCamera(i) mean the same rig.
        options.cameras.emplace_back(rigGo);
    }
    sandbox.rigs = rigs;
    rigs->SetActive(false);
}

void BuildPanel(CombatSandboxOptions& options, SandboxBattle& sandbox, Image* panel) {
    Transform* p = panel->transform();
    Label("Title", p, At({0.5f, 1}, {0, -55}, {1000, 60}), "COMBAT SANDBOX", 44, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Hint", p, At({0.5f, 1}, {0, -105}, {1000, 36}), "THE BATTLE RUNS AT A TWENTIETH OF ITS SPEED", 22,
          Palette::Dim, TextAnchor::MiddleCenter);
    Label("CameraTitle", p, At({0.5f, 1}, {0, -170}, {1000, 40}), "CAMERA", 28, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // The click handlers hold a Ref, so a click after the options are gone does nothing.
    Ref<CombatSandboxOptions> self(&options);
    for (int i = 0; i < int(std::size(kRigs)); ++i) {
        // Six buttons 230 apart run from -575 to 575, which centres the row; at 210 wide they
        // leave gaps of 20.
        const float x = -575.0f + 230.0f * float(i);
        MakeButton(kRigs[i].name, p, At({0.5f, 1}, {x, -240}, {210, 80}), kRigs[i].title, Palette::Button, 24)
            .button->onClick.Add([self, i] {
                if (self) self->SetCamera(i);
            });
    }
    Label("ControlsTitle", p, At({0.5f, 1}, {0, -330}, {1000, 40}), "CONTROLS", 28, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int i = 0; i < int(std::size(kSchemes)); ++i) {
        // The first three go at -420, 0 and 420, and the other two on a second row at -210 and
        // 210, so both rows are centred.
        const float x = i < 3 ? -420.0f + 420.0f * float(i) : -210.0f + 420.0f * float(i - 3);
        const float y = i < 3 ? -400.0f : -500.0f;
        MakeButton("Scheme" + std::to_string(i), p, At({0.5f, 1}, {x, y}, {400, 80}), kSchemes[i],
                   Palette::Button, 24)
            .button->onClick.Add([self, owner = Ref<SandboxBattle>(&sandbox), i] {
                // Two steps on two objects: the options switch the input, then the sandbox updates
                // the hints to match.
                if (self) self->SetControls(i);
                if (owner) owner->ControlsChosen(i);
            });
    }
    MakeButton("Close", p, At({0.5f, 0}, {0, 70}, {360, 86}), "RESUME", Palette::Amber, 30)
        .button->onClick.Add(&options, &CombatSandboxOptions::Close);
}

} // namespace

// Needs the battle screen and its hero to be built already. Both are checked before anything is
// created, so a null result leaves the scene and ME as they were.
SandboxBattle* BuildCombatSandbox(UI& ui) {
    CSRBattleScreen* screen = ui.battleScreen.get();
    Hero* hero = BattleHero(ui);
    if (!screen || !hero) return nullptr;
    Transform* root = screen->transform();
    GameObject* heroGo = hero->gameObject();

    // The two alternative schemes sit on the hero, off until the panel picks one.
    auto* archero = heroGo->AddComponent<ArcheroInput>();
    archero->SetEnabled(false);
    auto* vainglory = heroGo->AddComponent<VaingloryInput>();
    vainglory->SetEnabled(false);
    // The mark and the rigs go into the hero's surroundings: the battle world if there is one,
    // else the hero's parent.
    Transform* world = screen->battleWorld ? screen->battleWorld->transform() : heroGo->transform()->parent();
    vainglory->targetPositionMark = BuildMark(world);

    // The layer over the battle view, under the pause, death and result panels.
    RectTransform* layer = Rect("SandboxControls", root, Fill());
    // Taking the index just after the HUD keeps the layer below the siblings that follow. Without
    // a child named Hud it stays where it was added.
    if (Transform* hud = root->Find("Hud")) layer->SetSiblingIndex(hud->GetSiblingIndex() + 1);
    auto* sandbox = layer->gameObject()->AddComponent<SandboxBattle>();
    sandbox->controls = layer->gameObject();

    VirtualJoystick* stick = BuildStick(layer);
    archero->joystick = stick;

    Button* change = MakeButton("ChangeWeapon", layer, At({1, 0.5f}, {-150, 140}, {240, 96}), "WEAPON",
                                Palette::Button, 30)
                         .button;
    change->onClick.Add(sandbox, &SandboxBattle::NextWeapon);
    // The group takes the same place on the right edge as the single button above, which is why it
    // starts hidden.
    RectTransform* group = Rect("ChangeWeaponGroup", layer, At({1, 0.5f}, {-150, 110}, {240, 330}));
    // The loop runs to kSlots, so this needs a label for each slot.
    const char* slots[] = {"SIDEARM", "PRIMARY", "SPECIAL"};
    for (int i = 0; i < HeroWeaponManager::kSlots; ++i)
        MakeButton(slots[i], group, At({0.5f, 1}, {0, -50.0f - 115.0f * float(i)}, {240, 96}), slots[i],
                   Palette::Button, 26)
            .button->onClick.Add([sandbox, i] { sandbox->SetWeapon(i); });

    // Between the room counter and the autoplay switch.
    ButtonParts open = MakeButton("SandboxOptions", layer, At({1, 1}, {-555, -60}, {190, 80}), "SANDBOX",
                                  Palette::Amber, 26);
    MakeButton("Leave", layer, At({1, 1}, {-755, -60}, {170, 80}), "LEAVE", Palette::Button, 26)
        .button->onClick.Add(sandbox, &SandboxBattle::Leave);
    sandbox->schemeHint =
        Label("SchemeHint", layer, Place{{0, 0}, {0.62f, 0}, {0.5f, 0}, {40, 44}, {-80, 40}}, "", 24,
              Color(0.86f, 0.91f, 0.95f, 0.75f), TextAnchor::MiddleCenter, FontStyle::Bold);
    // The line runs across the stick's area, so it must let touches through.
    sandbox->schemeHint->raycastTarget = false;

    // The panel, over everything on the battle screen.
    GameObject* panelRoot = nullptr;
    // Modal also hands back its root through the last argument. The options sit on that root, so
    // switching it off hides the whole panel.
    Image* panel = Modal("CombatSandboxOptions", root, {1450, 700}, panelRoot);
    auto* options = panelRoot->AddComponent<CombatSandboxOptions>();
    // The touch scheme is the input the hero may already have; the other two were added above.
    options->touchInput = heroGo->GetComponent<TouchInput>();
    options->joyscticInput = archero;
    options->vgInput = vainglory;
    options->joystick = stick->gameObject();
    options->changeWeaponButton = change->gameObject();
    options->changeWeaponGroup = group->gameObject();
    BuildPanel(*options, *sandbox, panel);
    open.button->onClick.Add(options, &CombatSandboxOptions::Init);
    sandbox->options = options;
    // This fills the options' camera list, so it has to happen before SetCamera is first called.
    BuildRigs(*sandbox, *options, world);
    panelRoot->SetActive(false);

    GameObject* endRoot = nullptr;
    Image* end = Modal("SandboxEnd", root, {900, 420}, endRoot);
    sandbox->endTitle = Label("Title", end->transform(), At({0.5f, 1}, {0, -90}, {800, 80}), "", 52,
                              Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Line", end->transform(), At({0.5f, 1}, {0, -165}, {800, 40}),
          "LEAVE STARTS OVER AT THE DEVELOPER SCREEN", 24, Palette::Dim, TextAnchor::MiddleCenter);
    MakeButton("Leave", end->transform(), At({0.5f, 0}, {0, 90}, {360, 96}), "LEAVE", Palette::Amber, 32)
        .button->onClick.Add(sandbox, &SandboxBattle::Leave);
    sandbox->endPanel = endRoot;
    endRoot->SetActive(false);

    // Hidden on their own as well as with the layer, so that Open does not bring them up merely by
    // switching the layer on.
    stick->gameObject()->SetActive(false);
    group->gameObject()->SetActive(false);
    layer->gameObject()->SetActive(false);
    // One battle screen serves under both names.
    ui.CSRBattleSandboxScreen = screen;
    ui.CSRBattleArcheroScreen = screen;
    // Set last, so whoever finds ME gets a sandbox that is fully wired.
    SandboxBattle::ME = sandbox;
    return sandbox;
}

} // namespace Grimward
