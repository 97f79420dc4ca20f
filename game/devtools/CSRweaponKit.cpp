/*
 * Runs a small shooting range and builds the scene it lives in. BuildWeaponKitScene creates the
 * shooter, guns, grenades, targets and UI and stores them in the kit's fields; the kit's Start
 * then initialises the weapons, subscribes to their events and draws the first gun. Each frame
 * Update aims at the pointer, fires or reloads the gun in hand, and refreshes the grenade
 * cooldown, target marker and toast. The zombies move on their own and report back through their
 * death event. Selection, firing, aiming and reloading share the index of the current gun.
 */
#include "game/devtools/CSRweaponKit.h"

#include "game/arsenal/WeaponTag.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/input/InputHelper.h"
#include "game/content/ArmoryModels.h"
#include "game/content/EnemyModels.h"
#include "game/content/HeroModel.h"
#include "game/content/PrototypeArt.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/content/WeaponContent.h"
#include "game/devtools/CSRReloadSliderUI.h"
#include "game/devtools/CSRcurrentWeaponUI.h"
#include "game/devtools/CSRgrenadeButton.h"
#include "game/devtools/CSRweapon.h"
#include "game/devtools/CSRweaponAmmo.h"
#include "game/devtools/CSRweaponDamager.h"
#include "game/devtools/CSRweaponReloader.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Grimward {

// ---- the owner ----

void CSRweaponKit::Start() {
    std::vector<CSRweapon*> all;
    for (const Ref<CSRweapon>& w : weapons)
        if (w) w->Init(), all.push_back(w.get());
    // Must come before grenadeButton->Init: the button counts its pips through the ammunition
    // component that this call looks up.
    if (grenades) grenades->Init();
    if (reloadBar) {
        reloadBar->Init(all);
        reloadBar->gameObject()->SetActive(false);
    }
    if (grenadeButton) grenadeButton->Init(grenades.get());
    for (const Ref<CSRweapon>& w : weapons)
        if (auto* r = w ? w->GetComponent<CSRweaponReloader>() : nullptr)
            r->onPerfectReload.Add(this, &CSRweaponKit::OnPerfectReload);
    if (perfectToast) perfectToast->gameObject()->SetActive(false);
    for (const Ref<Damageable>& t : targets)
        if (t) t->onDeath.Add(this, &CSRweaponKit::OnTargetDown);
    for (const Ref<CSRweapon>& w : weapons)
        if (w) w->PutDown();
    Select(0);
}

void CSRweaponKit::OnPerfectReload() {
    m_toastLeft = kToastTime;
    if (perfectToast) perfectToast->gameObject()->SetActive(true);
}

void CSRweaponKit::OnTargetDown() {
    ++m_kills;
    if (killsLabel) killsLabel->text = "KILLS " + std::to_string(m_kills);
}

void CSRweaponKit::Select(int index) {
    // Asking for the gun in hand does nothing. Without that test it would be put down and drawn
    // again, and deactivating it cancels a reload under way.
    if (index < 0 || index >= int(weapons.size()) || index == m_current || !weapons[size_t(index)]) return;
    if (m_current >= 0 && weapons[size_t(m_current)]) weapons[size_t(m_current)]->PutDown();
    m_current = index;
    CSRweapon* w = weapons[size_t(index)].get();
    w->Draw();
    // overallAmmo() includes the magazine, so taking ammo() away leaves the reserve: 270 overall
    // with 30 loaded passes 30 and 240.
    if (ammoLabel) {
        ammoLabel->SetWeapon(w);
        // The label only hears shots and refills; show the new weapon's rounds at once.
        ammoLabel->UpdateVisuals(w->ammo(), w->overallAmmo() - w->ammo());
    }
    if (weaponName && index < int(weaponNames.size())) weaponName->text = weaponNames[size_t(index)];
    // The marker changes its look at the range of the gun in hand, 30 for the rifle and 18 for the
    // pistol; range() is 0 until the gun's Init has found its damager.
    if (marker) marker->SetRange(float(w->range()));
}

void CSRweaponKit::ReloadCurrent() {
    if (m_current >= 0 && weapons[size_t(m_current)]) weapons[size_t(m_current)]->Reload();
}

// Goes through the button, not straight to the weapon, so a throw by key redraws the pips as a
// click does.
void CSRweaponKit::ThrowGrenade() {
    if (grenadeButton) grenadeButton->Attack();
}

void CSRweaponKit::Update() {
    const Vector3 pointer = Input::mousePosition();
    // Aiming comes before firing, so a shot in this frame leaves along the line to the current
    // pointer.
    Aim(pointer);
    // A press on the range fires until it lifts; a press on a button is the button's.
    if (Input::GetMouseButtonDown(0))
        m_firing = !InputHelper::IsPointerOverUIObject(Vector2(pointer.x, pointer.y));
    if (!Input::GetMouseButton(0)) m_firing = false;
    // Called each frame while held; the weapon's own cooldown and magazine decide which calls
    // become shots. The rifle, at 0.11 s, fires about nine times a second.
    if (m_firing && m_current >= 0 && weapons[size_t(m_current)]) weapons[size_t(m_current)]->Attack();

    if (Input::GetKeyDown(KeyCode::R)) ReloadCurrent();
    if (Input::GetKeyDown(KeyCode::G)) ThrowGrenade();
    if (Input::GetKeyDown(KeyCode::Alpha1)) Select(0);
    if (Input::GetKeyDown(KeyCode::Alpha2)) Select(1);

    if (grenadeCooldown && grenades) {
        // Counts down from rateOfFire after a throw: 0.3 s left of 1.2 covers a quarter of the
        // button. Once the time has passed, left is negative and clamps to 0.
        const float left = grenades->nextAttackTime - Time::time;
        grenadeCooldown->fillAmount =
            grenades->rateOfFire > 0 ? Mathf::Clamp01(left / grenades->rateOfFire) : 0;
    }
    MarkTarget();
    // Solid for the first half of its time, then fading: with a quarter of kToastTime left the
    // alpha is 0.5. OnPerfectReload switches the label on again after this has hidden it.
    if (perfectToast && m_toastLeft > 0) {
        m_toastLeft -= Time::deltaTime;
        Color c = perfectToast->color;
        c.a = Mathf::Clamp01(m_toastLeft / (kToastTime * 0.5f));
        perfectToast->color = c;
        if (m_toastLeft <= 0) perfectToast->gameObject()->SetActive(false);
    }
}

// Finds a world point under the pointer, turns the pivot and the body to it, then corrects the gun
// in hand. Heights are dropped before LookRotation, so the turns are about the vertical axis and
// shots leave level at the gun's height. When no usable point is found, the earlier facing stays.
void CSRweaponKit::Aim(const Vector3& screen) {
    if (sight) sight->SetPosition(Vector3(screen.x, screen.y, 0));
    Camera* cam = Camera::main();
    if (!cam || !aim) return;
    const Ray ray = cam->ScreenPointToRay(screen);
    // Height of the level plane used when the ray hits nothing useful. From a camera at 4.2 with
    // the pivot at 1.3, a ray falling 0.1 per unit meets it after (1.3 - 4.2) / -0.1 = 29 units.
    // The ray has to point down by more than 1e-4, which keeps that division off zero.
    const float height = aim->position().y;
    Vector3 point;
    RaycastHit hit;
    // A hit has to lie more than one unit in front of the pivot; nearer ones are beside or behind
    // the shooter, so the level plane is tried instead.
    if (Physics::Raycast(ray, hit) && hit.point.z > aim->position().z + 1)
        point = hit.point;
    else if (ray.direction.y < -1e-4f)
        point = ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
    else
        return;
    Vector3 flat = point - aim->position();
    flat.y = 0;
    if (flat.magnitude() < 0.5f || flat.z <= 0) return; // never turn to face the camera
    const Quaternion facing = Quaternion::LookRotation(flat.normalized(), Vector3::up);
    aim->SetRotation(facing);
    if (body) body->SetRotation(facing);
    // The gun sits beside the pivot: turn it onto the point itself so the shot lands under the sight.
    if (m_current >= 0 && weapons[size_t(m_current)]) {
        // Read after the pivot has turned: the gun is its child, so its position moved with it.
        // Setting the gun's rotation first would let the pivot's turn carry it off the point
        // again.
        Transform* gun = weapons[size_t(m_current)]->transform();
        Vector3 line = point - gun->position();
        line.y = 0;
        if (line.magnitude() > 0.5f)
            gun->SetRotation(Quaternion::LookRotation(line.normalized(), Vector3::up));
    }
}

// Picks the living target with the smallest flat angle from the aim, whatever its distance: one
// far off but straight ahead beats a near one to the side. With none left standing, SetTarget is
// not called and the marker keeps its last target.
void CSRweaponKit::MarkTarget() {
    if (!marker || !aim) return;
    const Vector3 from = aim->position();
    const Vector3 forward = aim->forward();
    Transform* best = nullptr;
    float bestAngle = INFINITY;
    for (const Ref<Damageable>& t : targets) {
        if (!t || t->dead) continue;
        Vector3 to = t->transform()->position() - from;
        to.y = 0;
        const float angle = Vector3::Angle(forward, to);
        if (angle < bestAngle) bestAngle = angle, best = t->transform();
    }
    if (best) marker->SetTarget(best);
}

// ---- the range ----

namespace {

constexpr float kWeaponHeight = 1.3f;
// Positions along z: zombies start again at 24, short of the wall at 28, and are sent back at 1.5,
// which leaves 5.5 units to the shooter at -4.
constexpr float kBackOfRange = 24, kFrontOfRange = 1.5f;

// A zombie target: shuffles down its lane towards the shooter, falls when killed and comes back at
// the far end of the range.
class KitZombie : public Behaviour {
public:
    static constexpr float kRespawn = 1.6f, kFallTime = 0.35f;
    Ref<Damageable> health;
    Ref<Transform> barAnchor;
    Ref<Slider> bar;
    float lane = 0;
    float speed = 0.8f;

protected:
    void Start() override { m_phase = Random::Range(0.0f, 6.28f); }

    void Update() override {
        Transform* t = transform();
        // As long as dead is set the walk is skipped: the body tips over in 0.35 s, lies still,
        // and after 1.6 s is sent to the back. At 0.175 s the tilt is half of 85, or 42.5 degrees.
        if (health && health->dead) {
            m_deadFor += Time::deltaTime;
            const float fall = Mathf::Clamp01(m_deadFor / kFallTime);
            t->SetRotation(Quaternion::Euler(-85 * fall, 180, 0));
            if (bar) bar->gameObject()->SetActive(false);
            if (m_deadFor >= kRespawn) Respawn(kBackOfRange);
            return;
        }
        m_phase += Time::deltaTime * 2.2f;
        Vector3 p = t->position();
        p.z -= speed * Time::deltaTime;
        // Worked out from the lane each time, not added up, so the sway cannot drift. It stays
        // within 0.6 of the lane: the one at 1.8, with a box half-width of 0.45, reaches 2.85,
        // clear of the cover that begins at 3.4.
        p.x = lane + 0.6f * std::sin(m_phase * 0.5f);
        p.y = 0;
        t->SetPosition(p);
        t->SetRotation(Quaternion::Euler(0, 180 + 8 * std::sin(m_phase), 4 * std::sin(m_phase * 2)));
        if (p.z < kFrontOfRange) Respawn(kBackOfRange);
        ShowBar();
    }

private:
    void Respawn(float z) {
        m_deadFor = 0;
        transform()->SetPosition(Vector3(lane, 0, z));
        transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        if (health) health->Init(1);
    }
    void ShowBar() {
        if (!bar || !health || !barAnchor) return;
        Camera* cam = Camera::main();
        if (!cam) return;
        const Vector3 s = cam->WorldToScreenPoint(barAnchor->position() + Vector3(0, 0.35f, 0));
        // A point behind the camera would still project onto the screen, so the bar is hidden
        // unless the depth is positive. This also brings the bar back after a death hid it.
        bar->gameObject()->SetActive(s.z > 0);
        bar->transform()->SetPosition(Vector3(s.x, s.y, 0));
        bar->SetValue(health->normalizedHealth());
    }

    float m_phase = 0;
    float m_deadFor = 0; // while down
};

// A plain shape that casts no shadow: small moving things smear the blurred shadow pass.
GameObject* Shape(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  const std::shared_ptr<Material>& material, const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->shadowCastingMode = ShadowCastingMode::Off;
    go->transform()->SetLocalScale(scale);
    return go;
}

// The flash sits on a mount that gives its shape; the flash itself takes the random poses.
CSRmuzzleFlash* MuzzleFlash(Transform* muzzle) {
    GameObject* mount = GameObject::Create("FlashMount", muzzle);
    mount->transform()->SetLocalPosition(Vector3(0, 0, 0.12f));
    // A stretch set on the flash itself would be lost, because each pose overwrites its local
    // scale with 0.7 to 1.3. On this mount a pose of 1.3 becomes 0.208 wide and 0.39 long.
    mount->transform()->SetLocalScale(Vector3(0.16f, 0.16f, 0.3f));
    GameObject* flash = Shape("MuzzleFlash", mount->transform(), Mesh::CreateSphere(10, 6),
                              WeaponContent::Glow(Color(1, 0.78f, 0.35f, 1)), Vector3::one);
    auto* fx = flash->AddComponent<CSRmuzzleFlash>();
    flash->SetActive(false);
    return fx;
}

// A streak down the barrel's line and a few sparks: the rays themselves cannot be seen.
ParticleSystem* ShotStreak(Transform* muzzle) {
    GameObject* go = GameObject::Create("ShotFX", muzzle);
    auto* ps = go->AddComponent<ParticleSystem>();
    const Color color(1, 0.85f, 0.5f, 1);
    ps->main.loop = false;
    ps->main.duration = 0.05f;
    ps->main.startLifetime = ParticleRange(0.12f, 0.2f);
    ps->main.startSpeed = ParticleRange(40, 70);
    ps->main.startSize = ParticleRange(0.06f, 0.12f);
    ps->main.startColor = color;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst{0, 4, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 2;
    ps->shape.radius = 0.01f;
    Color end = color;
    end.a = 0;
    ps->colorOverLifetime = Gradient::Linear(color, end);
    ps->SetSharedMaterial(WeaponContent::Glow(color));
    ps->shadowCastingMode = ShadowCastingMode::Off;
    return ps;
}

// One gun under the aim: its model, flash, damager, magazine and reloader.
CSRweapon* MakeGun(Transform* aim, const std::string& name, WeaponTag type, float rateOfFire, float damage,
                   int range, int magazine, int maximum, float reloadTime, RectTransform* sight) {
    // The parts go on one object because CSRweapon::Init looks its partners up with GetComponent.
    // Without a launcher, Attack takes the damager path, and damageType is left at its default of
    // Raycast.
    GameObject* go = GameObject::Create(name, aim);
    go->transform()->SetLocalPosition(Vector3(0.32f, 0, 0.45f));
    GameObject* model = ArmoryModels::BuildWeaponModel(type, WeaponTag::Rare, go->transform());
    auto* weapon = go->AddComponent<CSRweapon>();
    weapon->rateOfFire = rateOfFire;
    weapon->crosshairSize = 1;
    // Both guns share one sight. A gun that is put down is inactive and gets no Update, so the one
    // in hand sets its size.
    if (sight) weapon->crosshair = sight->GetComponent<CSRweaponCrosshairUI>();
    if (Transform* muzzle = model ? model->transform()->Find("Muzzle") : nullptr)
        weapon->muzzleFlash = MuzzleFlash(muzzle), weapon->shotFX = ShotStreak(muzzle);
    auto* damager = go->AddComponent<CSRweaponDamager>();
    damager->damage = Damage(damage);
    damager->damageFalloff = true;
    // Two fifths of the range at full strength: the rifle's 30 gives 12, after which damage falls
    // over another 30 units, so at 27 the factor is 1 - 15 / 30 = 0.5.
    damager->fullDamageDistance = float(range) * 0.4f;
    damager->range = range;
    auto* ammo = go->AddComponent<CSRweaponAmmo>();
    ammo->magazineSize = magazine;
    ammo->maximumAmmo = maximum;
    go->AddComponent<CSRweaponReloader>()->reloadTime = reloadTime;
    return weapon;
}

// The sight: four ticks on the edges of a rectangle that the weapon widens as it spreads.
RectTransform* BuildSight(RectTransform* canvas) {
    using namespace UIKit;
    RectTransform* rt = Rect("Sight", canvas, At({0, 0}, {0, 0}, {135, 135}));
    auto* sight = rt->gameObject()->AddComponent<CSRweaponCrosshairUI>();
    sight->rt = rt;
    const Color tick(0.85f, 1, 1, 0.95f);
    struct Tick {
        Vector2 anchor, size;
    };
    // Anchored to the edges with fixed sizes, the ticks move apart as the rectangle grows but do
    // not stretch. The fifth entry is a dot in the centre.
    for (const Tick& k : {Tick{{0.5f, 1}, {6, 30}}, Tick{{0.5f, 0}, {6, 30}}, Tick{{0, 0.5f}, {30, 6}},
                          Tick{{1, 0.5f}, {30, 6}}, Tick{{0.5f, 0.5f}, {8, 8}}}) {
        Image* img = Panel("Tick", rt, At(k.anchor, {0, 0}, k.size), tick, false);
        // The sight sits under the pointer. If it took raycasts, a press would count as one on the
        // UI and the gun would not fire.
        img->raycastTarget = false;
    }
    return rt;
}

} // namespace

// Builds in an order that later steps rely on: the sight before the guns, which fetch its
// crosshair component, and the pivot before what hangs on it. Weapon and target events are not
// hooked up here; that is left to CSRweaponKit::Start.
void BuildWeaponKitScene(Scene&) {
    using namespace UIKit;
    PrototypeStage stage = BuildPrototypeStage(
        "WEAPON KIT", "HOLD TO FIRE  ·  R RELOAD, AGAIN IN THE BRIGHT BAND  ·  G GRENADE  ·  1 / 2 SWITCH");
    stage.camera->transform()->SetPosition(Vector3(1.6f, 4.2f, -8.5f));
    stage.camera->transform()->SetRotation(Quaternion::Euler(16, -4, 0));
    stage.camera->fieldOfView = 55;
    GameObject* world = GameObject::Create("World");
    RenderContent::BuildPipeline();
    RenderContent::Look look;
    look.intensity = 2.2f;
    RenderContent::AddEnvironment(world, look);
    RenderContent::AddSpotLight(world->transform(), Vector3(0, 12, -4), Vector3(0, 0, 12),
                                Color(1, 0.92f, 0.8f, 1), 4.5f, 90, 55);
    const auto& palette = RoomBuilder::Palette::Get();
    RoomBuilder::Solid("Floor", nullptr, Vector3(0, -0.5f, 10), Vector3(18, 1, 36), palette.floor,
                       ColliderType::Wall, "Untagged");
    for (float z = -2; z < 28; z += 4)
        RoomBuilder::Decor("Seam", nullptr, Vector3(0, 0.005f, z), Vector3(18, 0.01f, 0.06f),
                           palette.floorTrim);
    for (float side : {-1.0f, 1.0f}) {
        RoomBuilder::Solid("Wall", nullptr, Vector3(side * 9.25f, 3.5f, 10), Vector3(0.5f, 7, 36),
                           palette.wall, ColliderType::Wall, "Untagged");
        RoomBuilder::Decor("Strip", nullptr, Vector3(side * 8.95f, 2.6f, 10), Vector3(0.05f, 0.08f, 34),
                           palette.glow);
    }
    RoomBuilder::Solid("BackWall", nullptr, Vector3(0, 3.5f, 28), Vector3(18, 7, 0.5f), palette.wall,
                       ColliderType::Wall, "Untagged");
    // Cover the rays stop at; the zombie lanes pass between them.
    RoomBuilder::Solid("Cover", nullptr, Vector3(-3.6f, 0.8f, 8), Vector3(1.6f, 1.6f, 1.2f), palette.crate,
                       ColliderType::Wall, "Untagged");
    RoomBuilder::Solid("Cover", nullptr, Vector3(4.2f, 0.8f, 13), Vector3(1.6f, 1.6f, 1.2f), palette.crate,
                       ColliderType::Wall, "Untagged");

    // The shooter, with the aim pivot the weapons hang on.
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform()->SetPosition(Vector3(0, 0, -4));
    BuildHeroModel(shooter->transform());
    GameObject* aimGo = GameObject::Create("Aim");
    aimGo->transform()->SetPosition(Vector3(0, kWeaponHeight, -4));

    RectTransform* sight = BuildSight(stage.canvas);

    GameObject* kitGo = GameObject::Create("WeaponKit");
    auto* kit = kitGo->AddComponent<CSRweaponKit>();
    kit->aim = aimGo->transform();
    kit->body = shooter->transform();
    kit->sight = sight;
    // The order fixes the indices: 0 and 1 are what the number keys, the toolbar buttons and
    // weaponNames go by.
    kit->weapons.emplace_back(
        MakeGun(aimGo->transform(), "Rifle", WeaponTag::Assault_Rifle, 0.11f, 14, 30, 30, 270, 2.0f, sight));
    kit->weapons.emplace_back(
        MakeGun(aimGo->transform(), "Pistol", WeaponTag::Pistol, 0.3f, 30, 18, 12, 96, 1.2f, sight));
    kit->weaponNames = {"ASSAULT RIFLE", "PISTOL"};

    // Grenades: lobbed from above the shooter, an area blast where they go off.
    GameObject* grenadeGo = GameObject::Create("Grenades", aimGo->transform());
    // Kept out of kit->weapons, so Select does not put it away and a throw works with either gun
    // in hand, on its own cooldown.
    auto* grenades = grenadeGo->AddComponent<CSRweapon>();
    grenades->rateOfFire = 1.2f;
    auto* blast = grenadeGo->AddComponent<CSRweaponDamager>();
    blast->damage = Damage(120);
    blast->damageType = CSRweaponDamager::DamageType::Area;
    blast->damageFalloff = true;
    // A target 3 units from the blast gets a factor of 1 - (3 - 1) / 4 = 0.5.
    blast->fullDamageDistance = 1;
    blast->range = 4;
    auto* launcher = grenadeGo->AddComponent<CSRprojectileLauncher>();
    // With drag of 1.1 over the 1.6 s life, a grenade travels about 9 * 1.6 - 0.55 * 1.6 * 1.6 =
    // 13 units along the throw.
    launcher->projectileSpeed = 9;
    // Static, so one prefab serves later builds of the scene too; the lambda captures nothing, so
    // it holds no object of an old scene.
    static const auto grenade = std::make_shared<Prefab>("Prototype/KitGrenade", [] {
        GameObject* go = GameObject::Create("Grenade");
        Shape("Shell", go->transform(), Mesh::CreateSphere(12, 8),
              WeaponContent::Solid(Color(0.22f, 0.26f, 0.2f, 1)), Vector3::one * 0.28f);
        Shape("Fuse", go->transform(), Mesh::CreateSphere(8, 6),
              WeaponContent::Glow(Color(1, 0.25f, 0.1f, 1)), Vector3::one * 0.1f)
            ->transform()
            ->SetLocalPosition(Vector3(0, 0.14f, 0));
        auto* p = go->AddComponent<CSRprojectile>();
        p->lifeSpan = 1.6f;
        if (Resources::HasPrefab(WeaponContent::kExplosion))
            p->OnHitFX = Resources::LoadPrefab(WeaponContent::kExplosion);
        return go;
    });
    launcher->projectile = grenade;
    auto* pouch = grenadeGo->AddComponent<CSRweaponAmmo>();
    // Showing one pip per round needs the two sizes to agree. There is no reloader here, so an
    // emptied pouch refills from the reserve at once.
    pouch->magazineSize = CSRgrenadeButton::kSlots;
    pouch->maximumAmmo = 9;
    kit->grenades = grenades;

    // Targets.
    kit->killsLabel = Label("Kills", stage.canvas, At({1, 1}, {-170, -160}, {300, 50}), "KILLS 0", 32,
                            Palette::Amber, TextAnchor::MiddleRight, FontStyle::Bold);
    const float lanes[] = {-6.2f, -1.2f, 1.8f, 6.4f};
    const float starts[] = {14, 9, 20, 17};
    for (int i = 0; i < 4; ++i) {
        GameObject* z = GameObject::Create("Zombie" + std::to_string(i + 1));
        z->transform()->SetPosition(Vector3(lanes[i], 0, starts[i]));
        z->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        const EnemyModel model = BuildHumanoidModel(z->transform(), HumanoidKind::Zombie);
        // Box and Damageable share one object because HealthOf looks on the collider's own object,
        // not its parents. The box spans y 0 to 2, so level shots at 1.3 meet it.
        auto* box = z->AddComponent<BoxCollider>();
        box->center = Vector3(0, 1, 0);
        box->size = Vector3(0.9f, 2, 0.7f);
        z->AddComponent<ColliderInfo>()->colliderType = ColliderType::Enemy;
        auto* health = z->AddComponent<Damageable>();
        health->collider = box;
        health->faction = Faction::Enemy;
        health->baseHealth = 100;
        auto* walker = z->AddComponent<KitZombie>();
        walker->health = health;
        walker->barAnchor = model.barAnchor ? model.barAnchor : z->transform();
        walker->bar =
            Bar("HealthBar", stage.canvas, At({0, 0}, {0, 0}, {90, 10}), Color(0.9f, 0.2f, 0.15f, 1));
        walker->lane = lanes[i];
        walker->speed = 0.6f + 0.15f * float(i);
        kit->targets.emplace_back(health);
    }

    GameObject* markerGo = GameObject::Create("Marker", stage.canvas);
    markerGo->AddComponent<RectTransform>();
    auto* marker = markerGo->AddComponent<CSRTargetingUI>();
    marker->image = markerGo->AddComponent<Image>();
    marker->image->sprite = PrototypeArt::Ring();
    // The marker lies over a zombie, where presses should fire, so it must not catch the pointer.
    marker->image->raycastTarget = false;
    marker->player = aimGo->transform();
    kit->marker = marker;

    // Ammunition and the weapon's name.
    Image* ammo = Panel("Ammo", stage.canvas, At({1, 0}, {-190, 175}, {320, 130}), Palette::Panel);
    kit->weaponName = Label("Weapon", ammo->transform(), At({0.5f, 1}, {0, -28}, {290, 34}), "", 22,
                            Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    auto* ammoUI = ammo->gameObject()->AddComponent<CSRcurrentWeaponUI>();
    ammoUI->ammoCount = Label("Count", ammo->transform(), At({0.5f, 0}, {0, 45}, {290, 64}), "", 52,
                              Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    kit->ammoLabel = ammoUI;

    // The grenade button: one pip per grenade in the pouch, dimmed while the next one is not ready.
    ButtonParts throwButton = MakeButton("Grenade", stage.canvas, At({1, 0}, {-120, 340}, {180, 150}),
                                         "GRENADE", Palette::Button, 24);
    throwButton.label->transform()->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0, 18));
    auto* throwUI = throwButton.button->gameObject()->AddComponent<CSRgrenadeButton>();
    for (int i = 0; i < CSRgrenadeButton::kSlots; ++i) {
        Image* pip = Panel("Slot" + std::to_string(i + 1), throwButton.button->transform(),
                           At({0.5f, 0}, {-40.0f + 40 * float(i), 36}, {28, 28}), Palette::Amber, false);
        pip->raycastTarget = false;
        throwUI->slots[size_t(i)] = pip->gameObject();
    }
    Image* cooldown =
        Panel("Cooldown", throwButton.button->transform(), Fill(4), Color(0, 0, 0, 0.6f), false);
    cooldown->raycastTarget = false;
    cooldown->type = Image::Type::Filled;
    cooldown->fillAmount = 0;
    kit->grenadeCooldown = cooldown;
    kit->grenadeButton = throwUI;

    // The reload bar with its windows: finish at once in the bright band, half a second sooner in the dim
    // one.
    Image* reload = Panel("ReloadBar", stage.canvas, At({0.5f, 0}, {0, 250}, {600, 96}), Palette::Panel);
    auto* reloadUI = reload->gameObject()->AddComponent<CSRReloadSliderUI>();
    Label("Title", reload->transform(), At({0, 1}, {120, -24}, {220, 30}), "RELOADING", 22, Palette::Text,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    Slider* slider = Bar("Progress", reload->transform(), At({0.5f, 0}, {0, 30}, {540, 22}), Palette::Text);
    // Has to equal the Progress bar's width above, because the bands turn fractions into offsets
    // with it: one from 0.5 to 0.6 would begin at 270 and be 54 wide.
    const float barWidth = 540;
    auto band = [&](const char* name, float from, float to, const Color& color) {
        Image* b = Panel(name, slider->transform(),
                         Place{{0, 0}, {0, 1}, {0, 0.5f}, {barWidth * from, 0}, {barWidth * (to - from), 8}},
                         color, false);
        b->raycastTarget = false;
    };
    // The edges come from the reloader's constants, so the drawn windows follow a change there.
    // The two bands meet at kFastFrom.
    band("Perfect", CSRweaponReloader::kPerfectFrom, CSRweaponReloader::kFastFrom,
         Color(0.3f, 0.95f, 1, 0.9f));
    band("Fast", CSRweaponReloader::kFastFrom, CSRweaponReloader::kFastUntil, Color(0.3f, 0.95f, 1, 0.35f));
    reloadUI->slider = slider;
    Image* perfect = Panel("PerfectMark", reload->transform(), At({1, 1}, {-110, -24}, {190, 34}),
                           Color(0.1f, 0.45f, 0.5f, 1), false);
    Label("Text", perfect->transform(), Fill(), "PERFECT!", 22, Palette::Accent, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    Image* missed = Panel("FailedMark", reload->transform(), At({1, 1}, {-110, -24}, {190, 34}),
                          Color(0.45f, 0.1f, 0.08f, 1), false);
    Label("Text", missed->transform(), Fill(), "MISSED", 22, Color(1, 0.45f, 0.4f, 1),
          TextAnchor::MiddleCenter, FontStyle::Bold);
    reloadUI->fastReload = perfect;
    // Sits on the canvas, not in the reload panel, so hiding the panel does not take it along.
    kit->perfectToast =
        Label("PerfectReload", stage.canvas, At({0.5f, 0}, {0, 250}, {600, 60}), "PERFECT RELOAD!", 40,
              Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    reloadUI->reloadFailed = missed;
    kit->reloadBar = reloadUI;

    // The handlers keep a plain pointer to the kit, so it has to live as long as the buttons.
    MakeButton("Rifle", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {220, 70}), "1  RIFLE", Palette::Button, 26)
        .button->onClick.Add([kit] { kit->Select(0); });
    MakeButton("Pistol", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {220, 70}), "2  PISTOL", Palette::Button, 26)
        .button->onClick.Add([kit] { kit->Select(1); });
    MakeButton("Reload", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {220, 70}), "R  RELOAD", Palette::Button, 26)
        .button->onClick.Add([kit] { kit->ReloadCurrent(); });
}

} // namespace Grimward
