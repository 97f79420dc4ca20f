/*
 * Builds a playable corridor in which a hero runs past spawned enemies with beat buttons drawn
 * over them, and a toolbar switches how it plays. The build functions at the top make each button
 * from placeholder sprites and serve both as templates and as factories for RhythmEngine.
 * RhythmArena arms the hero, keeps enemies coming ahead, clears bodies and reloads the scene at
 * the end. RhythmModeBar enables one beat component and one hero driver at a time.
 * BuildRhythmScene wires these together and selects the tap kind last, when the bar holds its
 * buttons.
 */
#include "game/devtools/RhythmScene.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/input/KeyboardInput.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/MapGeneratorBase.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/input/TouchInputVertical.h"
#include "game/combat/camera/CameraStates.h"
#include "game/combat/camera/PointConstrain.h"
#include "game/content/CombatContent.h"
#include "game/content/PrototypeArt.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/content/SpriteRaster.h"
#include "game/devtools/Enemies.h"
#include "game/devtools/MovementBenches.h"
#include "game/devtools/RhythmAimSinButton.h"
#include "game/devtools/RhythmEngine.h"
#include "game/devtools/RhythmHoldButton.h"
#include "game/devtools/RhythmRunner.h"
#include "game/devtools/RhythmShooter.h"
#include "game/devtools/RhythmSimplestAiming.h"
#include "game/devtools/RhythmTapButton.h"
#include "game/devtools/RhytmShooterAiming.h"
#include "game/foundation/EventManager.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

// RhythmArena loads the scene again by this name, so it must match the name the scene is
// registered under.
constexpr const char* kSceneName = "Proto.Rhythm";
constexpr float kCorridorLength = 240;
constexpr float kCorridorWidth = 12;

const Color kRed(1, 0.2f, 0.15f, 1);
const Color kBody(0.04f, 0.06f, 0.09f, 0.72f);

// ---- placeholder art: discs, a crosshair and a ring with a notch ----

std::shared_ptr<Sprite> Disc() {
    // Drawn once on the first call and shared by later ones. It is white so that each Image can
    // tint it with its own colour.
    static const auto s = [] {
        SpriteRaster r(64);
        r.Fill(Shapes::Circle(0.5f, 0.5f, 0.48f), Color(1, 1, 1, 1));
        return r.ToSprite();
    }();
    return s;
}

std::shared_ptr<Sprite> CrosshairArt() {
    static const auto s = [] {
        SpriteRaster r(64);
        const Color c(1, 1, 1, 1);
        // Four bars stop at 0.34 and start again at 0.66, which leaves a gap around the centre
        // dot: on 64 pixels, about 22 to 42.
        r.Fill(Shapes::Box(0.46f, 0.0f, 0.54f, 0.34f), c);
        r.Fill(Shapes::Box(0.46f, 0.66f, 0.54f, 1.0f), c);
        r.Fill(Shapes::Box(0.0f, 0.46f, 0.34f, 0.54f), c);
        r.Fill(Shapes::Box(0.66f, 0.46f, 1.0f, 0.54f), c);
        r.Fill(Shapes::Circle(0.5f, 0.5f, 0.06f), c);
        return r.ToSprite();
    }();
    return s;
}

std::shared_ptr<Sprite> NotchedRing() {
    static const auto s = [] {
        SpriteRaster r(96);
        r.Fill(
            [](float x, float y) {
                // Keeps a band from 0.43 to 0.47 of the side, about 4 pixels thick on this raster
                // of 96.
                const float d = std::hypot(x - 0.5f, y - 0.5f);
                return d <= 0.47f && d >= 0.43f;
            },
            Color(1, 1, 1, 0.8f));
        // A plain ring looks the same at any angle; this notch is what makes its rotation visible.
        r.Fill(Shapes::Box(0.47f, 0.84f, 0.53f, 1.0f), Color(1, 1, 1, 1));
        return r.ToSprite();
    }();
    return s;
}

Image* Pic(const char* name, Transform* parent, float size, const std::shared_ptr<Sprite>& sprite,
           const Color& color) {
    RectTransform* rt = UIKit::Rect(name, parent, UIKit::At({0.5f, 0.5f}, {0, 0}, {size, size}));
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    // Decoration must not catch touches, or it would take them from the root disc that lies
    // beneath it.
    image->raycastTarget = false;
    return image;
}

// The button's root: a dark disc that takes the touches on the button itself.
RectTransform* ButtonRoot(const char* name, Transform* parent, float size) {
    RectTransform* rt = UIKit::Rect(name, parent, UIKit::At({0, 0}, {0, 0}, {size, size}));
    auto* body = rt->gameObject()->AddComponent<Image>();
    body->sprite = Disc();
    body->color = kBody;
    return rt;
}

Text* MissText(Transform* parent, float below) {
    Text* t = UIKit::Label("Miss", parent, UIKit::At({0.5f, 0.5f}, {0, -below}, {220, 48}), "MISS", 34, kRed,
                           TextAnchor::MiddleCenter, FontStyle::Bold);
    t->raycastTarget = false;
    // Hidden until StartMiss shows it, so a new button does not open with a miss.
    t->gameObject()->SetActive(false);
    return t;
}

Text* Caption(Transform* parent, const char* text) {
    Text* t = UIKit::Label("Caption", parent, UIKit::At({0.5f, 0.5f}, {0, 0}, {150, 40}), text, 24,
                           UIKit::Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->raycastTarget = false;
    return t;
}

} // namespace

RhythmButton* BuildRhythmTapButton(Transform* parent) {
    RectTransform* root = ButtonRoot("RhythmTapButton", parent, 110);
    // Siblings made later draw on top, so the order here puts the target ring below the ready disc
    // and the approach circle above both.
    Pic("Target", root, RhythmTapButton::kCircleBase, PrototypeArt::Ring(), UIKit::Palette::Accent);
    auto* button = root->gameObject()->AddComponent<RhythmTapButton>();
    button->tapReaction = Pic("Ready", root, 96, Disc(), kRed);
    button->approachCircleProto =
        Pic("ApproachCircle", root, 224, PrototypeArt::Ring(), UIKit::Palette::Amber);
    button->miss = MissText(root, 140);
    return button;
}

RhythmButton* BuildRhythmHoldButton(Transform* parent) {
    RectTransform* root = ButtonRoot("RhythmHoldButton", parent, RhythmHoldButton::kCircleBase);
    auto* button = root->gameObject()->AddComponent<RhythmHoldButton>();
    Image* bar = Pic("Progress", root, 140, Disc(), Color(0.3f, 0.85f, 0.95f, 0.85f));
    // A filled image shows only the share given by fillAmount, which RhythmHoldButton::SetProgress
    // sets from 0 to 1.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillOrigin = 2; // from the top, clockwise
    button->progressBar = bar;
    Pic("Target", root, RhythmHoldButton::kCircleBase, PrototypeArt::Ring(), UIKit::Palette::Accent);
    Caption(root, "HOLD");
    // 359 is the full circle of a 1 s countdown: 156 × (1 + 1.3) = 358.8. ResizeCircle then brings
    // it down to the target ring's 156.
    button->approachCircle = Pic("ApproachCircle", root, 359, PrototypeArt::Ring(), UIKit::Palette::Amber);
    button->miss = MissText(root, 200);
    return button;
}

static void AimParts(RhythmAimButton& button, Transform* root, Transform* crosshairParent) {
    // The ring's size is twice the aim radius, 68 units, so its edge marks where a press starts to
    // count: the crosshair's centre must be less than 34 from the middle.
    button.aim = Pic("Aim", root, 2 * RhythmAimButton::kAimRadius, PrototypeArt::Ring(), Color(1, 1, 1, 1));
    button.crosshair = Pic("Crosshair", crosshairParent, 64, CrosshairArt(), Color(1, 1, 1, 1));
    button.miss = MissText(root, 150);
}

RhythmButton* BuildRhythmAimButton(Transform* parent) {
    RectTransform* root = ButtonRoot("RhythmAimButton", parent, 200);
    auto* button = root->gameObject()->AddComponent<RhythmAimButton>();
    AimParts(*button, root, root);
    return button;
}

RhythmButton* BuildRhythmAimSinButton(Transform* parent) {
    RectTransform* root = ButtonRoot("RhythmAimSinButton", parent, 200);
    auto* button = root->gameObject()->AddComponent<RhythmAimSinButton>();
    button->temperatureRing = RectTransform::Of(
        Pic("TemperatureRing", root, 150, NotchedRing(), Color(1, 0.72f, 0.2f, 0.9f))->transform());
    // An empty holder at the centre acts as the pivot: RhythmAimSinButton turns it, and the line
    // and the crosshair turn with it.
    RectTransform* swing = UIKit::Rect("CrosshairParent", root, UIKit::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    // 200 units long, so its ends lie 100 either side of the centre, where the crosshair reaches
    // at full swing.
    RectTransform* line =
        UIKit::Rect("SwingLine", swing, UIKit::At({0.5f, 0.5f}, {0, 0}, {2 * RhythmAimSinButton::kSwing, 4}));
    auto* lineImage = line->gameObject()->AddComponent<Image>();
    lineImage->color = Color(1, 1, 1, 0.25f);
    lineImage->raycastTarget = false;
    button->crosshairParent = swing;
    // The crosshair hangs under the holder here, not under the root, so its local x runs along the
    // line. Made after the line, it draws over it.
    AimParts(*button, root, swing);
    return button;
}

RhythmButton* BuildRhythmSimplestAiming(Transform* parent) {
    RectTransform* root = ButtonRoot("SimplestAiming", parent, RhythmHoldButton::kCircleBase);
    auto* button = root->gameObject()->AddComponent<SimplestAiming>();
    button->approachCircle = Pic("ApproachCircle", root, 359, PrototypeArt::Ring(), kRed);
    button->miss = MissText(root, 200);
    return button;
}

namespace {

template <class T> T* Template(Transform* parent, RhythmButton* (*build)(Transform*)) {
    // The cast is unchecked: T must be the very type that the build function adds, or a base of
    // it.
    return static_cast<T*>(build(parent));
}

} // namespace

// ---- the corridor ----

// The battle's own rifle, pistol and sniper (the boss fight's special slot), read from the weapons
// table without touching the player's arsenal; a missing model leaves its slot empty.
static WeaponSet RhythmWeapons() {
    const auto catalogue = WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels");
    WeaponSet set;
    for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01})
        for (const auto& row : catalogue)
            if (row && row->shardType == type) {
                set.AddWeapon(row->CreateWeapon());
                // Takes the first row of each type, so further rows of the same type add no second
                // weapon.
                break;
            }
    // Only logs: the set is returned even so, and the hero goes on without a first weapon.
    if (!set.weaponSet[0]) Debug::LogError("Rhythm prototype: the weapons table gave the hero no weapon");
    return set;
}

void RhythmArena::Start() {
    if (!hero || !hero->weaponManager) return;
    // The hero entered combat with an empty set in BuildRhythmScene; this gives it the real
    // weapons.
    hero->weaponManager->Init(RhythmWeapons());
    hero->weaponManager->EnableInfiniteAmmo();
}

int RhythmArena::live() const {
    int count = 0;
    if (room)
        for (const auto& e : room->enemies)
            if (e && !e->isDead()) ++count;
    return count;
}

void RhythmArena::Update() {
    if (!hero || !room) return;
    const float z = hero->transform()->position().z;
    if (z > length - kEndMargin) {
        // The end of the line: start the run again.
        SceneManager::LoadScene(kSceneName);
        // Leaves at once so that nothing is cleared or spawned in a scene about to be replaced.
        return;
    }
    // Spawning follows until enough live enemies stand ahead. Each Spawn moves m_nextZ on by at
    // least kSpacing, even when it makes no enemy, so the loop ends at the corridor's end at the
    // latest.
    ClearDead();
    while (live() < kAhead && m_nextZ < length - kEndMargin) Spawn();
}

void RhythmArena::Spawn() {
    const float heroZ = hero->transform()->position().z;
    // Keeps a new enemy from appearing beside or behind a hero who has overtaken the plan: with
    // m_nextZ at 50 and the hero at 60, it stands kFirstGap beyond 60.
    const float z = std::max(m_nextZ, heroZ + kFirstGap);
    // Moved on before the early returns below; otherwise an empty pool or list of kinds would keep
    // the loop in Update running for ever.
    m_nextZ = z + kSpacing;
    CombatObjectsPool* pool = CombatObjectsPool::ME;
    if (!pool || kinds.empty()) return;
    Enemy* enemy = pool->GetEnemy(kinds[size_t(Random::Range(0, int(kinds.size())))]);
    if (!enemy) return;
    enemy->transform()->SetParent(room->transform(), false);
    // The middle of the corridor is x 0 and its half-width is 6, so 3 either side stays clear of
    // the pillars at 5. The half turn makes the enemy face the hero, who comes along positive z.
    enemy->transform()->SetPositionAndRotation(Vector3(Random::Range(-3.0f, 3.0f), 0, z),
                                               Quaternion::Euler(0, 180, 0));
    enemy->Init(hero.get(), kHealthScale, 1, nullptr);
    enemy->StartCombat();
    // Listed twice for two readers: the arena counts and clears the room's list, and RhythmEngine
    // searches the other for the nearest enemy.
    room->enemies.emplace_back(enemy);
    if (enemies) enemies->enemies.emplace_back(enemy);
}

void RhythmArena::ClearDead() {
    // Notes the time of death once for each body. Without the search through m_dead a body would
    // be entered again each frame.
    for (const auto& e : room->enemies)
        if (e && e->isDead() &&
            std::none_of(m_dead.begin(), m_dead.end(), [&](const auto& d) { return d.first == e; }))
            m_dead.emplace_back(e, Time::time);
    // Destroying the object is also what empties RhythmEngine's currentEnemy, so the next beat
    // button waits until the body is gone.
    for (auto& [body, diedAt] : m_dead)
        if (body && Time::time - diedAt >= kCorpseSeconds) Object::Destroy(body->gameObject());
    // A body just passed to Destroy may still have a valid reference, so IsDestroying is tested
    // too and it leaves the three lists in this same call.
    std::erase_if(m_dead, [](const auto& d) { return !d.first || d.first->IsDestroying(); });
    std::erase_if(room->enemies, [](const Ref<Enemy>& e) { return !e || e->IsDestroying(); });
    if (enemies) std::erase_if(enemies->enemies, [](const Ref<Enemy>& e) { return !e || e->IsDestroying(); });
}

// ---- the toolbar ----

void RhythmModeBar::SelectKind(int value) {
    m_kind = value;
    // The beat kinds run on RhythmEngine and Target runs on the aiming component. Just one of them
    // is enabled, so a touch is not answered by both. The engine takes 3, SINE, through its
    // fallback for other numbers.
    const bool beats = value != Target;
    if (engine) {
        engine->SetAimType(value);
        engine->SetEnabled(beats);
    }
    if (aiming) aiming->SetEnabled(!beats);
    Refresh();
}

void RhythmModeBar::SelectDriver(bool runnerDrives) {
    // Both components command the same hero, so one goes off as the other comes on. Bringing the
    // runner back also runs its OnEnable, which ends boss-fight mode.
    if (runner) runner->SetEnabled(runnerDrives);
    if (shooter) shooter->SetEnabled(!runnerDrives);
    Refresh();
}

void RhythmModeBar::ToggleAutoplay() {
    if (runner) runner->SetAutoplay(!runner->autoplay);
    Refresh();
}

void RhythmModeBar::BossFight() {
    // Refused while the shooter drives: the mode lives in the runner's Update, which does not run
    // when it is disabled.
    if (runner && runner->enabled()) runner->BossFightMode();
    Refresh();
}

void RhythmModeBar::Refresh() {
    // A button's place in the list is its kind number, so the list must be filled in that order.
    for (size_t i = 0; i < kindButtons.size(); ++i)
        if (kindButtons[i])
            kindButtons[i]->color = int(i) == m_kind ? UIKit::Palette::Amber : UIKit::Palette::Button;
    const bool runnerDrives = runner && runner->enabled();
    // Entry 0 is the runner and entry 1 the shooter. With the shooter driving, runnerDrives is
    // false, entry 1 gives false == false, and it lights up.
    for (size_t i = 0; i < driverButtons.size(); ++i)
        if (driverButtons[i])
            driverButtons[i]->color =
                (i == 0) == runnerDrives ? UIKit::Palette::Amber : UIKit::Palette::Button;
    if (runnerPanel) runnerPanel->SetActive(runnerDrives);
    if (!status) return;
    static const char* kKinds[] = {"TAP", "HOLD", "AIM", "SINE", "TARGET"};
    // The clamp keeps the index inside the five names. Kind 1 with the runner gives "BEAT HOLD
    // DRIVER RUNNER", followed by the autoplay state.
    std::string line = std::string("BEAT ") + kKinds[std::clamp(m_kind, 0, 4)] + "   DRIVER " +
                       (runnerDrives ? "RUNNER" : "SHOOTER");
    // runnerDrives is true only when runner is set, so it needs no further test here.
    if (runnerDrives) line += std::string("   AUTOPLAY ") + (runner->autoplay ? "ON" : "OFF");
    if (runner && runner->m_bossFightMode) line += "   BOSS FIGHT";
    status->text = line;
}

// ---- the scene ----

void BuildRhythmScene(Scene&) {
    using namespace UIKit;
    // The battle's templates: the hero, its weapons and the enemies (registered once per run).
    RegisterCombatContent();
    PrototypeStage stage = BuildPrototypeStage(
        "RHYTHM AIMING", "TAP ON THE BEAT WHEN THE CIRCLE CLOSES; TOUCH THE FLOOR TO RUN");
    // The battle's own camera rig films the run.
    stage.camera->gameObject()->SetActive(false);

    // The bus the battle counts kills on.
    GameObject::Create("Services")->AddComponent<EventManager>();
    GameObject* battleGo = GameObject::Create("Battle");
    auto* battle = battleGo->AddComponent<BattleScene>();
    battleGo->AddComponent<CombatObjectsPool>()->Fill();
    GameObject* world = GameObject::Create("BattleWorld", battleGo->transform());
    RenderContent::BuildPipeline();

    GameObject* mapGo = GameObject::Create("Map", world->transform());
    auto* map = mapGo->AddComponent<Map>();
    auto* room =
        RoomBuilder::CreateRoom<GrimwardRoom>("Corridor", RoomType::Generic, kCorridorWidth, kCorridorLength);
    room->transform()->SetParent(mapGo->transform(), false);
    RoomBuilder::Waypoints(room, 0, kCorridorLength, 10);
    // Pillars alternate: the left side at z 12, 36, 60 and the right side at 24, 48, 72, each 1
    // unit in from the wall line, at x -5 and 5.
    for (float z = 12; z < kCorridorLength; z += 24) {
        RoomBuilder::Pillar(room, Vector3(-kCorridorWidth / 2 + 1, 0, z));
        RoomBuilder::Pillar(room, Vector3(kCorridorWidth / 2 - 1, 0, z + 12));
    }
    // Lamps down the corridor as in the battle's rooms; the pipeline lights with the nearest four.
    for (float z = 3; z < kCorridorLength; z += 9) {
        // Warm lamps hang on the left at z 3, 12, 21 and cool ones on the right at 7.5, 16.5,
        // 25.5, so the two colours take turns along the way.
        RoomBuilder::PointLight(room->transform(), Vector3(-2.5f, 3.4f, z), Color(1, 0.82f, 0.6f, 1), 4.5f,
                                14);
        RoomBuilder::PointLight(room->transform(), Vector3(2.5f, 3.4f, z + 4.5f), Color(0.45f, 0.75f, 1, 1),
                                3.5f, 12);
    }
    // The room must be in the map before the path is rebuilt, and the navigation mesh is baked
    // after that, with the pillars already standing.
    map->rooms.push_back(room);
    map->RebuildPath();
    battle->map = map;
    MapGeneratorBase::BakeNavMesh(*map);

    Hero* hero = BuildHero(world->transform());
    battle->hero = hero;
    if (CameraStates* rig = BuildCombatCamera(world->transform())) {
        hero->cameras = rig;
        // Ties the camera group to the hero so that it moves along the corridor with him.
        if (rig->camerasGroup) rig->camerasGroup->parent = hero->transform();
    }
    RenderContent::LightBattle(world, hero->transform());
    // The rhythm drivers stand in for the battle's touch and key schemes.
    for (Behaviour* scheme : std::initializer_list<Behaviour*>{hero->GetComponent<TouchInput>(),
                                                               hero->GetComponent<TouchInputVertical>(),
                                                               hero->GetComponent<KeyboardInput>()})
        if (scheme) scheme->SetEnabled(false);
    // Armed by the arena once the scene is awake: the weapons come out of the battle's pool.
    hero->StartCombat(Vector3(0, 0, 1), WeaponSet(), true, 0, true);
    // RhythmRunner::Update returns at once while the controls are locked, so the hero would stand
    // still without this.
    hero->controlsLocked = false;

    // The beat buttons draw under the bars.
    RectTransform* beats = Rect("Beats", stage.canvas, Fill());
    beats->SetAsFirstSibling();

    GameObject* rhythm = GameObject::Create("Rhythm");
    // One list shared by two components: the arena adds and removes enemies, and the engine only
    // searches it.
    auto* list = rhythm->AddComponent<Enemies>();
    auto* engine = rhythm->AddComponent<RhythmEngine>();
    engine->enemies = list;
    // Templates sit under the beats layer, and RhythmEngine::Start hides them. The tap template's
    // parent is where new buttons go, so it must be in this layer.
    engine->rhythmButtonProto = Template<RhythmTapButton>(beats, BuildRhythmTapButton);
    engine->rhythmHoldButtonProto = Template<RhythmHoldButton>(beats, BuildRhythmHoldButton);
    engine->rhythmAimButtonProto = Template<RhythmAimButton>(beats, BuildRhythmAimButton);
    engine->rhythmAimSinButtonProto = Template<RhythmAimSinButton>(beats, BuildRhythmAimSinButton);
    // The function that built the template also builds the copies, so a copy is a fresh build and
    // takes over no values changed on the template.
    engine->rhythmButtonFactory = BuildRhythmTapButton;
    engine->rhythmHoldButtonFactory = BuildRhythmHoldButton;
    engine->rhythmAimButtonFactory = BuildRhythmAimButton;
    engine->rhythmAimSinButtonFactory = BuildRhythmAimSinButton;

    auto* arena = rhythm->AddComponent<RhythmArena>();
    arena->hero = hero;
    arena->room = room;
    arena->enemies = list;
    arena->length = kCorridorLength;

    // What the runner is doing, bottom left.
    Image* actionPanel = Panel("Action", stage.canvas, At({0, 0}, {190, 170}, {300, 80}), Palette::Panel);
    // Added to the hero's own object because RhythmRunner::Start looks for the Hero component
    // there.
    auto* runner = hero->gameObject()->AddComponent<RhythmRunner>();
    runner->noTarget = Label("Label", actionPanel->transform(), At({0.5f, 0.5f}, {0, 0}, {280, 60}),
                             "NO TARGET", 34, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    runner->autoplay = true;
    auto* shooter = hero->gameObject()->AddComponent<RhythmShooter>();
    // The runner drives first; two enabled drivers would give the hero conflicting commands.
    shooter->SetEnabled(false);
    auto* aiming = hero->gameObject()->AddComponent<RhytmShooterAiming>();
    aiming->rhythmButton = Template<SimplestAiming>(beats, BuildRhythmSimplestAiming);
    aiming->rhythmButtonFactory = BuildRhythmSimplestAiming;
    // RhythmEngine::Start hides only its own four templates, so this one is hidden here.
    aiming->rhythmButton->gameObject()->SetActive(false);
    aiming->SetEnabled(false);
    // The readiness probe reads this hero's target distance and weapon range.
    hero->gameObject()->AddComponent<Autoplay>();

    auto* bar = rhythm->AddComponent<RhythmModeBar>();
    bar->engine = engine;
    bar->aiming = aiming;
    bar->runner = runner;
    bar->shooter = shooter;
    bar->runnerPanel = actionPanel->gameObject();
    bar->status = Label("Status", stage.canvas, Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 110}, {-40, 40}}, "", 24,
                        Palette::Dim, TextAnchor::MiddleCenter);
    // The order must follow the kind numbers, since the index goes to SelectKind and Refresh
    // colours by it.
    const char* kinds[] = {"TAP", "HOLD", "AIM", "SINE", "TARGET"};
    for (int i = 0; i < 5; ++i) {
        ButtonParts b = MakeButton(kinds[i], stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {150, 64}), kinds[i],
                                   Palette::Button, 24);
        // The pointer and the index are captured by value; a reference to i would be dead when the
        // button is clicked.
        b.button->onClick.Add([bar, i] { bar->SelectKind(i); });
        bar->kindButtons.emplace_back(b.image);
    }
    // The runner comes first so that it becomes entry 0, which Refresh takes for the runner's
    // button.
    for (bool runnerDrives : {true, false}) {
        const char* name = runnerDrives ? "RUNNER" : "SHOOTER";
        ButtonParts b =
            MakeButton(name, stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {170, 64}), name, Palette::Button, 24);
        b.button->onClick.Add([bar, runnerDrives] { bar->SelectDriver(runnerDrives); });
        bar->driverButtons.emplace_back(b.image);
    }
    MakeButton("AUTOPLAY", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {190, 64}), "AUTOPLAY", Palette::Button,
               24)
        .button->onClick.Add([bar] { bar->ToggleAutoplay(); });
    MakeButton("BOSS FIGHT", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {200, 64}), "BOSS FIGHT",
               Palette::Button, 24)
        .button->onClick.Add([bar] { bar->BossFight(); });
    // Comes last because it sets which components are enabled and then refreshes the colours and
    // the status line, for which the bar needs its buttons and text.
    bar->SelectKind(RhythmModeBar::Tap);
}

} // namespace Grimward
