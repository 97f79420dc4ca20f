/*
 * Runs the weapons of a shooting range and builds its scene. Both weapon presentations share one
 * cycle: Attack clears m_ready and shows the flash, and OnAnimationEnd, called by a clip event or
 * a timed coroutine, hides the flash and sets m_ready again. A shot at the pointer goes from
 * RangeTrigger to a WeaponController, which spends a round, starts the presentation and casts the
 * ray for damage. The screen's FIRE button takes a separate path through WeaponPolygonScene,
 * straight to the presentation. Showing the screen activates the range set, and with it the
 * behaviours that read the mouse.
 */
#include "game/devtools/WeaponController.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponProto.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damage.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/input/InputHelper.h"
#include "game/combat/camera/CameraExt.h"
#include "game/content/ArmoryModels.h"
#include "game/content/PrototypeArt.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

void ShakeMain() {
    if (Camera* cam = Camera::main()) CameraExt::Shake(cam, 2, 2, 1);
}

// A ray from the main camera through a screen point; the hit or none.
bool CastFromCamera(const Vector2& screen, RaycastHit& hit) {
    // Without a main camera this is false and hit keeps its old content.
    Camera* cam = Camera::main();
    return cam && Physics::Raycast(cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0)), hit);
}

Vector2 ViewCentre() {
    return Vector2(Screen::width * 0.5f, Screen::height * 0.5f);
}

void Push(const RaycastHit& hit, const Vector3& force) {
    // A hit without a collider or without a rigid body is left alone.
    if (Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr) body->AddForce(force);
}

} // namespace

// ---- presentations ----

namespace {

// The first clip named "Fire" among the clips the graph's states play, then among its other clips.
AnimationClip* FindFireClip(const AnimatorController& controller) {
    // States come first because the end-of-shot event has to sit on the clip that plays; on an
    // unused clip of the same name it would not be raised.
    for (const auto& layer : controller.layers)
        for (const auto& state : layer.states)
            if (state.motion && state.motion->name == "Fire") return state.motion.get();
    auto it = controller.clips.find("Fire");
    return it != controller.clips.end() ? it->second.get() : nullptr;
}

} // namespace

void WeaponVisualBehaviour::Start() {
    m_ready = true;
    // The local static registers the handler once for the whole program, however many weapons
    // start. The name must match the functionName written into the clip event below.
    static const bool registered = [] {
        AnimationEvents::Register("OnAnimationEnd", &WeaponVisualBehaviour::OnAnimationEnd);
        return true;
    }();
    (void)registered;
    const auto& controller = animator ? animator->runtimeAnimatorController() : nullptr;
    AnimationClip* clip = controller ? FindFireClip(*controller) : nullptr;
    if (!clip) {
        // The weapon can still fire once, but with no event to call OnAnimationEnd it then stays
        // not ready.
        Debug::LogError("Cant find Fire animation clip!");
        return;
    }
    AnimationEvent end;
    // A clip of 0.5 seconds gets its event at 0.45. The same clip gives the same result each time,
    // which is why the check below can compare the times exactly.
    end.time = clip->length - kEndBeforeClip;
    end.functionName = "OnAnimationEnd";
    // A graph shared by several models (or loaded again) already carries the event: one is enough.
    for (const AnimationEvent& e : clip->events())
        if (e.functionName == end.functionName && e.time == end.time) return;
    clip->AddEvent(end);
}

void WeaponVisualBehaviour::Attack() {
    if (!m_ready) return;
    // Cleared before the shot starts, so calls made while it plays are dropped and do not queue.
    m_ready = false;
    if (animator) animator->SetTrigger("Fire");
    if (fx) fx->SetActive(true);
    ShakeMain();
}

void WeaponVisualBehaviour::OnAnimationEnd() {
    if (fx) fx->SetActive(false);
    m_ready = true;
}

void AutomaticRifle::Start() {
    m_ready = true;
}

void AutomaticRifle::Attack() {
    if (!m_ready) return;
    m_ready = false;
    if (fx) fx->SetActive(true);
    ShakeMain();
    // The timer takes the place of the clip event: after kShotTime it makes the same
    // OnAnimationEnd call.
    StartCoroutine(EndShot());
}

Routine AutomaticRifle::EndShot() {
    co_await Wait::Seconds(kShotTime);
    OnAnimationEnd();
}

void AutomaticRifle::OnAnimationEnd() {
    if (fx) fx->SetActive(false);
    m_ready = true;
}

// ---- controller ----

bool WeaponController::ready() const {
    // The magazine counts only when needAmmo is set; the reserve does not, so an empty magazine
    // blocks firing until Reload.
    return weaponVisual && weaponVisual->ready() && (!needAmmo || magazineAmmo > 0);
}

void WeaponController::Attack() {
    if (!ready()) return;
    weaponVisual->Attack();
    if (needAmmo) {
        // Cannot go below zero, since ready() has just required at least one round.
        --magazineAmmo;
        onAmmoChange.Invoke();
    }
    // Comes after the round is spent, so there is room to fill: 30 with 90 in reserve goes to 29,
    // then back to 30 with 89. Listeners of onAmmoChange hear both changes.
    if (autoreload) Reload();
    if (!aoe) RayHit();
}

void WeaponController::RayHit() {
    const Vector3 m = Input::mousePosition();
    RaycastHit hit;
    // Aims through the pointer, not through the sight in the middle of the view.
    if (!CastFromCamera(Vector2(m.x, m.y), hit) || !hit.collider) return;
    GameObject* go = hit.collider->gameObject();
    Debug::Log("This hit at " + go->name);
    // Damageable is looked up on the collider's own object, not on its parents. Anything without
    // one, such as a crate, is still pushed.
    if (auto* health = go->GetComponent<Damageable>()) health->TakeDamage(Damage(float(damage)));
    // The push follows the camera's forward direction, even when the pointer's ray leaves at an
    // angle.
    if (Camera* cam = Camera::main()) Push(hit, cam->transform()->forward() * kPushForce);
}

void WeaponController::Reload() {
    // Moves what fits or what is left, whichever is less: 12 of 30 loaded with 90 in reserve moves
    // 18, with 5 in reserve moves 5. The lower bound of 0 keeps an overfull magazine from flowing
    // back into the reserve.
    const int moved = std::max(0, std::min(magazineSize - magazineAmmo, ammo));
    magazineAmmo += moved;
    ammo -= moved;
    onAmmoChange.Invoke();
}

void WeaponController::Draw() {
    // The active state is also the record of which weapon is in hand: RangeTrigger::drawn looks
    // for it.
    gameObject()->SetActive(true);
}

void WeaponController::PutDown() {
    gameObject()->SetActive(false);
}

std::string WeaponController::GetAmmoString() const {
    // With automatic reload the split means little to the player, so 30 and 89 read as "119";
    // otherwise they read as "30/89".
    if (autoreload) return std::to_string(magazineAmmo + ammo);
    return std::to_string(magazineAmmo) + "/" + std::to_string(ammo);
}

// ---- range ----

void WeaponPolygonScene::Init() {
    gameObject()->SetActive(true);
}

void WeaponPolygonScene::Dispose() {
    gameObject()->SetActive(false);
}

void WeaponPolygonScene::Fire() {
    // Works on the presentation, not on its controller, so this shot spends no rounds and deals no
    // damage.
    if (!weapon || !weapon->ready()) return;
    weapon->Attack();
    RaycastHit hit;
    // The force points along world z, down the range, whatever way the camera faces.
    if (CastFromCamera(ViewCentre(), hit)) Push(hit, Vector3(0, 0, kPushForce));
}

void WeaponPolygonScreen::Show(std::shared_ptr<Weapon> opened) {
    auto settings = std::make_shared<ScreenSettings>();
    settings->weapon = std::move(opened);
    // Stored before the screen is shown, because Init takes the weapon from these settings.
    m_settings = settings;
    ShowThisScreen();
}

void WeaponPolygonScreen::Init() {
    weapon = m_settings ? m_settings->weapon : nullptr;
    if (scene) scene->Init();
}

void WeaponPolygonScreen::Fire() {
    if (scene) scene->Fire();
}

void WeaponPolygonScreen::Dispose() {
    if (scene) scene->Dispose();
}

void PolygonProjectile::Update() {
    // True just in the frame the button goes down, so a held button gives one push. It does not
    // depend on a weapon being ready.
    if (!Input::GetMouseButtonDown(0)) return;
    RaycastHit hit;
    if (CastFromCamera(ViewCentre(), hit)) Push(hit, Vector3(0, 0, kPushForce));
}

// ---- the range scene ----

namespace {

// Fires the drawn weapon while a finger or the mouse is down off the interface, and keeps the
// ammunition label current.
class RangeTrigger : public Behaviour {
public:
    std::vector<Ref<WeaponController>> controllers;
    Ref<Text> ammoLabel;

    WeaponController* drawn() const {
        // Active in the hierarchy also takes in the range set: while that is hidden no weapon
        // counts as drawn.
        for (const auto& c : controllers)
            if (c && c->gameObject()->activeInHierarchy()) return c.get();
        return nullptr;
    }

protected:
    void Update() override {
        WeaponController* controller = drawn();
        if (!controller) return;
        const Vector3 m = Input::mousePosition();
        // Attack is called every frame the button is held; the controller's ready() sets the
        // actual rate of fire.
        if (Input::GetMouseButton(0) && !InputHelper::IsPointerOverUIObject(Vector2(m.x, m.y)))
            controller->Attack();
        // Read every frame, so the label follows a rifle swap as well as shots and reloads.
        if (ammoLabel) ammoLabel->text = controller->GetAmmoString();
    }
};

// Where a held weapon sits in front of the range camera.
void HoldInView(Transform* weapon, const Camera* camera) {
    const Transform* view = camera->transform();
    // The offset is in the camera's space: to the right, below the centre and 0.8 ahead. The
    // weapon is placed once and does not follow, so the camera must have its final pose first.
    weapon->SetPosition(view->TransformPoint(Vector3(0.26f, -0.24f, 0.8f)));
    weapon->SetRotation(view->rotation() * Quaternion::Euler(-2, -4, 0));
}

WeaponController* MakeController(GameObject* go, WeaponVisualBase* visual, int damage, int magazine,
                                 int reserve) {
    auto* controller = go->AddComponent<WeaponController>();
    controller->damage = damage;
    controller->magazineSize = magazine;
    // The magazine starts full and the reserve comes on top: 30 and 90 make 120 rounds.
    controller->magazineAmmo = magazine;
    controller->ammo = reserve;
    controller->weaponVisual = visual;
    return controller;
}

std::shared_ptr<Weapon> RangeWeapon() {
    WeaponProto row;
    row.name = "Range Rifle";
    row.weaponType = WeaponTag::Assault_Rifle;
    row.slotType = WeaponTag::Primary;
    row.rarity = WeaponTag::Epic;
    row.damageType = WeaponTag::Puncture;
    row.range = WeaponTag::Medium_Range;
    // Repeats the five values set in the fields above; change both together.
    row.tags = {row.weaponType, row.slotType, row.rarity, WeaponTag::Puncture, WeaponTag::Medium_Range};
    return row.CreateWeapon();
}

} // namespace

void BuildWeaponRangeScene(Scene&) {
    using namespace UIKit;
    PrototypeStage stage = BuildPrototypeStage(
        "WEAPON RANGE", "HOLD TO SHOOT WHERE YOU POINT; FIRE PUSHES WHAT THE SIGHT COVERS; SWAP THE RIFLES");
    Camera* camera = stage.camera;
    camera->transform()->SetPosition(Vector3(0, 2.2f, -8));
    // Tilted down 8 degrees, the line of sight falls about 1.9 over the 13.5 units to the crates'
    // front faces, from 2.2 to about 0.3, which is inside the middle crate.
    camera->transform()->SetRotation(Quaternion::Euler(8, 0, 0));
    GameObject* world = GameObject::Create("World");
    RenderContent::BuildPipeline();
    RenderContent::Look look;
    look.intensity = 2.4f;
    RenderContent::AddEnvironment(world, look);
    RenderContent::AddSpotLight(world->transform(), Vector3(0, 10, -6), Vector3(0, 0, 8),
                                Color(1, 0.92f, 0.8f, 1), 4.0f, 70, 40);

    // The range set, shown while its screen is open.
    GameObject* set = GameObject::Create("Range");
    set->SetActive(false);
    auto* range = set->AddComponent<WeaponPolygonScene>();
    const auto& palette = RoomBuilder::Palette::Get();
    // One unit thick and centred at -0.5, so its top is at height 0; crates centred at 0.5 rest on
    // it and those at 1.5 rest on them.
    RoomBuilder::Solid("Floor", set->transform(), Vector3(0, -0.5f, 8), Vector3(20, 1, 30), palette.floor,
                       ColliderType::Wall, "Untagged");
    RoomBuilder::Solid("Backstop", set->transform(), Vector3(0, 2, 22), Vector3(20, 5, 1), palette.wall,
                       ColliderType::Wall, "Untagged");
    for (float z = 0; z < 20; z += 4)
        RoomBuilder::Decor("Lane", set->transform(), Vector3(0, 0.005f, z), Vector3(8, 0.01f, 0.06f),
                           palette.floorTrim);
    // A row of crates with two on top; the middle one sits under the sight.
    const Vector3 crates[] = {{-4, 0.5f, 6}, {-2, 0.5f, 6}, {0, 0.5f, 6}, {2, 0.5f, 6},
                              {4, 0.5f, 6},  {-2, 1.5f, 6}, {2, 1.5f, 6}};
    for (const Vector3& at : crates) {
        GameObject* crate =
            RoomBuilder::Solid(at.x == 0 ? "MiddleCrate" : "Crate", set->transform(), at, Vector3(1, 1, 1),
                               palette.crate, ColliderType::Wall, "Untagged");
        // Push acts on rigid bodies, so without one a crate would not move.
        crate->AddComponent<Rigidbody>()->mass = 20;
    }

    // The animated rifle: its "Fire" clip ends the shot.
    PrototypeArt::RangeWeaponModel model =
        PrototypeArt::BuildRangeWeaponModel("AnimatedRifle", set->transform());
    HoldInView(model.root->transform(), camera);
    auto* animated = model.root->AddComponent<WeaponVisualBehaviour>();
    animated->animator = model.animator;
    animated->fx = model.flash;
    // The FIRE button shoots this presentation; the swap buttons do not change it.
    range->weapon = animated;
    WeaponController* animatedController = MakeController(model.root, animated, 25, 30, 90);

    // The fixed-time rifle, put down at first.
    GameObject* rifleGo = GameObject::Create("Rifle", set->transform());
    HoldInView(rifleGo->transform(), camera);
    GameObject* smg = ArmoryModels::BuildWeaponModel(WeaponTag::SMG, WeaponTag::Rare, rifleGo->transform());
    auto* rifle = rifleGo->AddComponent<AutomaticRifle>();
    // A model without a "Muzzle" child gets its flash at the rifle's own origin.
    Transform* muzzle = smg->transform()->Find("Muzzle");
    rifle->fx = RoomBuilder::Decor("Flash", muzzle ? muzzle : rifleGo->transform(), Vector3(0, 0, 0.06f),
                                   Vector3(0.1f, 0.1f, 0.16f), palette.glow);
    rifle->fx->SetActive(false);
    WeaponController* rifleController = MakeController(rifleGo, rifle, 15, 40, 120);
    // Leaves one rifle active, so drawn() starts with the animated one.
    rifleController->PutDown();
    set->AddComponent<PolygonProjectile>();

    // The screen: a sight in the middle, the rounds, FIRE, RELOAD and the rifle swap.
    RectTransform* screenRt =
        Rect("WeaponPolygonScreen", stage.canvas, Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    screenRt->gameObject()->SetActive(false);
    auto* screen = screenRt->gameObject()->AddComponent<WeaponPolygonScreen>();
    screen->scene = range;
    Image* sight = Panel("Sight", screenRt, At({0.5f, 0.5f}, {0, 0}, {44, 44}), Palette::Amber, false);
    sight->sprite = PrototypeArt::Ring();
    // The sight must not count as interface under the pointer, or RangeTrigger would refuse to
    // shoot through it.
    sight->raycastTarget = false;
    auto* trigger = set->AddComponent<RangeTrigger>();
    trigger->controllers = {animatedController, rifleController};
    Image* panel = Panel("Ammo", screenRt, At({1, 0}, {-200, 170}, {320, 120}), Palette::Panel);
    trigger->ammoLabel = Label("Count", panel->transform(), At({0.5f, 0.5f}, {0, 0}, {300, 60}), "", 40,
                               Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* row = Rect("Controls", screenRt, Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 80}});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::MiddleCenter;
    MakeButton("Fire", row, At({0.5f, 0.5f}, {0, 0}, {220, 70}), "FIRE", Palette::Amber, 26)
        .button->onClick.Add([screen] { screen->Fire(); });
    MakeButton("Reload", row, At({0.5f, 0.5f}, {0, 0}, {220, 70}), "RELOAD", Palette::Button, 26)
        .button->onClick.Add([trigger] {
            // Asked at the click, not when the scene is built, because the swap buttons change the
            // answer.
            if (WeaponController* c = trigger->drawn()) c->Reload();
        });
    auto swapTo = [](WeaponController* drawn, WeaponController* putDown) {
        // Captures copies of both pointers, as the parameters are gone by the time of a click.
        // Putting down before drawing means the two rifles are not active together.
        return [drawn, putDown] {
            putDown->PutDown();
            drawn->Draw();
        };
    };
    MakeButton("Animated", row, At({0.5f, 0.5f}, {0, 0}, {260, 70}), "ANIMATED RIFLE", Palette::Button, 24)
        .button->onClick.Add(swapTo(animatedController, rifleController));
    MakeButton("Fixed", row, At({0.5f, 0.5f}, {0, 0}, {260, 70}), "FIXED-TIME RIFLE", Palette::Button, 24)
        .button->onClick.Add(swapTo(rifleController, animatedController));

    // Reached through the registry, as the hub's screens are.
    auto* registry = GameObject::Create("UI")->AddComponent<UI>();
    // The screen is handed over before the registry's Init, and opened through UI::WeaponPolygon
    // after it.
    registry->weaponPolygonScreen = screen;
    registry->Init();
    UI::WeaponPolygon->Show(RangeWeapon());
}

} // namespace Grimward
