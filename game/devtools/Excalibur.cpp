/*
 * Runs a touch-driven character as a four-state machine and builds the scene that exercises it.
 * SetState prepares a state and runs its first Tick at once; after that Update ticks once per
 * frame, and Tick itself calls SetState when a state ends. Trigger contacts can also switch the
 * state, from outside Tick. All states share m_speed, which each one sets or decays before moving
 * the character along its forward axis. The scene builder places the cover and the enemy ahead of
 * the character and wires in its animator and weapon.
 */
#include "game/devtools/Excalibur.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/input/InputHelper.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/content/ArmoryModels.h"
#include "game/content/EnemyModels.h"
#include "game/content/PrototypeArt.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/devtools/MovementBenches.h"
#include "game/devtools/PrototypeScenes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace Grimward {

bool Excalibur::InLeftHalf(float x) {
    return x < float(Screen::width / 2);
}

bool Excalibur::InRightHalf(float x) {
    return x > float(Screen::width / 2);
}

void Excalibur::Start() {
    // The weapon is initialised before SetState, because entering Normal ticks immediately and a
    // finger already on the right half would fire in that same call.
    if (weapon) weapon->Init(1.0f);
    SetState(Normal);
}

void Excalibur::SetState(int id) {
    // Clearing the flag on every entry means it is true only while Slide runs, which is what
    // OnTriggerEnter relies on to tell a slide into cover from a walk into it.
    slide = false;
    m_state = id;
    // Re-arms the one-frame wait, so each entry into Cover gets it and not just the first.
    m_coverWaited = false;
    switch (id) {
    case Slide:
        m_speed = slideSpeed;
        SetFloat("SlideTime", slideSpeed);
        SetBool("Run", false);
        slide = true;
        break;
    case Cover:
        Trigger("Cover");
        break;
    case Pushed:
        Trigger("Pushed");
        SetBool("Run", false);
        SetFloat("SlideTime", 0);
        m_speed = kPushSpeed;
        break;
    default:
        break;
    }
    // A state's first frame runs as it starts, as a routine's body would.
    if (id >= Normal && id <= Pushed) {
        // The frame is stamped before the tick, so an Update later in the same frame does nothing.
        // Without it a state entered from a trigger contact could move the character twice in one
        // frame. The tick may call SetState again, so callers inside Tick return straight after
        // SetState.
        m_tickedFrame = Time::frameCount;
        Tick();
    }
}

void Excalibur::Update() {
    if (m_tickedFrame == Time::frameCount) return;
    m_tickedFrame = Time::frameCount;
    Tick();
}

void Excalibur::ReadHolds() {
    // Both flags are rebuilt from the current touches on each call, so a lifted finger releases
    // its side without any end-of-touch handling.
    leftSideHold = rightSideHold = false;
    for (const Touch& t : InputHelper::GetTouches()) {
        if (InLeftHalf(t.position.x)) leftSideHold = true;
        if (InRightHalf(t.position.x)) rightSideHold = true;
    }
}

void Excalibur::Shoot(bool held) {
    // The animator gets the value even when it is false, which ends the shooting pose on release.
    // Fire is called on each tick while held, so the rate of fire is left to the weapon.
    SetBool("Shoot", held);
    if (held && weapon) weapon->Fire(1.0f);
}

void Excalibur::Move(float speed) {
    transform()->Translate(transform()->forward() * speed * Time::deltaTime);
}

void Excalibur::Tick() {
    switch (m_state) {
    case Normal: {
        ReadHolds();
        for (const Touch& t : InputHelper::GetTouches())
            if (InLeftHalf(t.position.x) && t.phase == TouchPhase::Moved) {
                // Any dragging finger on the left wins over running and shooting. The return
                // matters: SetState has already run the slide's first tick, and going on would
                // overwrite m_speed with the run speed.
                SetState(Slide);
                return;
            }
        SetBool("Run", leftSideHold);
        // With the defaults, the left side alone gives 6, both sides give 1, and no left touch
        // gives 0, so the character can stand and shoot.
        m_speed = leftSideHold ? (rightSideHold ? walkSpeed : runSpeed) : 0;
        Shoot(rightSideHold);
        Move(m_speed);
        break;
    }
    case Slide: {
        // With the defaults the speed falls from 20 by 15 per second, reaching the 0.1 limit after
        // about 1.33 seconds and 13.3 units of travel.
        if (m_speed <= kSlideEnd) {
            SetFloat("SlideTime", 0);
            SetState(Normal);
            return;
        }
        // Only the right side is read here. The left finger that began the slide is ignored until
        // Normal takes over, so it cannot start a second slide midway.
        rightSideHold = false;
        for (const Touch& t : InputHelper::GetTouches())
            if (InRightHalf(t.position.x)) rightSideHold = true;
        Shoot(rightSideHold);
        SetFloat("SlideTime", m_speed);
        m_speed -= slideSpeedDecay * Time::deltaTime;
        Move(m_speed);
        break;
    }
    case Cover: {
        // The trigger gets one frame before the holds count.
        if (!m_coverWaited) {
            m_coverWaited = true;
            return;
        }
        SetFloat("SlideTime", 0);
        ReadHolds();
        if (leftSideHold) {
            // Holding the left side is the way out of cover by touch. Normal reads the touches
            // again in its first tick and takes its speed from them.
            SetBool("Run", true);
            SetState(Normal);
            return;
        }
        Shoot(rightSideHold);
        break;
    }
    case Pushed: {
        // The push starts at 35 and loses 40 per second, so it lasts about 0.88 seconds and
        // carries the character back roughly 15 units. Touches are not read meanwhile, so the
        // player cannot run or shoot out of it.
        if (m_speed <= 0) {
            SetState(Normal);
            return;
        }
        Move(-m_speed);
        m_speed -= kPushDecay * Time::deltaTime;
        break;
    }
    default:
        break;
    }
}

void Excalibur::OnTriggerEnter(Collider* other) {
    Debug::Log("collider");
    if (!other) return;
    auto* info = other->GetComponent<ColliderInfo>();
    // Cover counts only during a slide; running into it changes nothing. An enemy contact is
    // accepted in any state, and another one during a push restarts it at full speed.
    if (info && info->colliderType == ColliderType::Cover && slide) SetState(Cover);
    if (other->GetComponent<Enemy>()) SetState(Pushed);
}

void Excalibur::SetBool(std::string_view name, bool value) {
    // The three animator helpers skip a missing animator, so movement and state changes work
    // without a model.
    if (animator) animator->SetBool(name, value);
}

void Excalibur::SetFloat(std::string_view name, float value) {
    if (animator) animator->SetFloat(name, value);
}

void Excalibur::Trigger(std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

// ---- the bench scene ----

namespace {
constexpr const char* kBenchWeapon = "Combat/Weapons/Primary";
} // namespace

void BuildMovementBenchScene(Scene&) {
    PrototypeStage stage = BuildPrototypeStage(
        "MOVEMENT BENCHES", "LEFT HALF RUNS, LEFT DRAG SLIDES, RIGHT HALF SHOOTS, SPACE SLIDES THE CUBE");
    stage.camera->transform()->SetPosition(Vector3(-1, 6, -13));
    stage.camera->transform()->SetRotation(Quaternion::Euler(24, 0, 0));
    const auto& palette = RoomBuilder::Palette::Get();
    // The game's own lighting, so the benches read as the battle does.
    GameObject* world = GameObject::Create("World");
    RenderContent::BuildPipeline();
    RenderContent::Look look;
    look.intensity = 2.4f;
    RenderContent::AddEnvironment(world, look);
    RenderContent::AddSpotLight(world->transform(), Vector3(0, 14, -8), Vector3(0, 0, 8),
                                Color(1, 0.92f, 0.8f, 1), 4.0f, 80, 50);

    // The box is one unit thick and centred at -0.5, so its top lies at height 0, where the
    // character and the enemy stand.
    RoomBuilder::Solid("Floor", nullptr, Vector3(0, -0.5f, 10), Vector3(24, 1, 44), palette.floor,
                       ColliderType::Wall, "Untagged");

    // The character: the hero's rig on its graph, with a kinematic body so its trigger meets the
    // cover and the enemy.
    GameObject* hero = GameObject::Create("Excalibur");
    hero->transform()->SetPosition(Vector3(-4, 0, -4));
    auto* trigger = hero->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = Vector3(0, 1, 0);
    trigger->size = Vector3(1, 2, 1);
    hero->AddComponent<Rigidbody>()->isKinematic = true;
    // Tagged, so its own shots pass through it.
    hero->AddComponent<ColliderInfo>()->colliderType = ColliderType::Hero;
    const PrototypeArt::ExcaliburModel model = PrototypeArt::BuildExcaliburModel(hero);
    auto* excalibur = hero->AddComponent<Excalibur>();
    // The animator and the weapon are assigned by the builder; Start initialises only a weapon
    // that is already set by then.
    excalibur->animator = model.animator;
    // The battle's rifle in hand, so the right half fires real tracers; a plain model without it.
    if (Resources::HasPrefab(kBenchWeapon)) {
        GameObject* gun = Object::Instantiate(Resources::LoadPrefab(kBenchWeapon), model.hand);
        // If the prefab has no RangedWeapon, the weapon reference stays empty and Shoot drives the
        // animation alone.
        if (auto* ranged = gun ? gun->GetComponent<RangedWeapon>() : nullptr) {
            ranged->infiniteAmmo = true;
            excalibur->weapon = ranged;
        }
    } else {
        ArmoryModels::BuildWeaponModel(WeaponTag::Assault_Rifle, WeaponTag::Rare, model.hand);
    }

    // The gap from the character's box to the cover's near face is about 11.1 units, shorter than
    // the 13.3 of a full slide, so a slide from the starting place can reach it.
    RoomBuilder::Solid("Cover", nullptr, Vector3(-4, 0.6f, 8), Vector3(3, 1.2f, 0.8f), palette.crate,
                       ColliderType::Cover, "Untagged");
    // The enemy ahead, facing the character; walking into it pushes the character back.
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition(Vector3(-4, 0, 22));
    enemy->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    BuildHumanoidModel(enemy->transform(), HumanoidKind::Zombie);
    auto* body = enemy->AddComponent<BoxCollider>();
    body->center = Vector3(0, 1, 0);
    body->size = Vector3(1.2f, 2, 1.2f);
    enemy->AddComponent<ColliderInfo>()->colliderType = ColliderType::Enemy;
    // A minimal Enemy with no attacks or actions of its own. It is there because OnTriggerEnter
    // looks for an Enemy component on the touched object, not for the collider type.
    struct Dummy : Enemy {
        bool BasicAttack() override { return false; }
        void CancelAttack() override {}
        ActionMap GetActions() override { return {}; }
    };
    enemy->AddComponent<Dummy>();

    // A mover ramping up and down, a curve slide, and the prop movers.
    GameObject* mover =
        RoomBuilder::Decor("CharacterMover", nullptr, Vector3(2, 0.5f, -6), Vector3(1, 1, 1), palette.glow);
    mover->AddComponent<CharacterMover>()->SetSpeed(2, 3);
    GameObject* target = RoomBuilder::Decor("SlideTarget", nullptr, Vector3(6, 0.05f, 4),
                                            Vector3(1.5f, 0.1f, 1.5f), palette.warning);
    GameObject* slider =
        RoomBuilder::Decor("SlideTest", nullptr, Vector3(6, 0.5f, -4), Vector3(1, 1, 1), palette.crate);
    auto* slide = slider->AddComponent<SlideTest>();
    // The target lies about 8 units from the slider, farther than the slideMaxDistance of 6 set
    // below.
    slide->target = target->transform();
    slide->slideMaxDistance = 6;
    slide->slideDuration = 0.8f;
    GameObject* flyer =
        RoomBuilder::Decor("FlyForward", nullptr, Vector3(9, 3, -6), Vector3(0.6f, 0.6f, 0.6f), palette.glow);
    flyer->AddComponent<FlyForward>()->speed = 2;
    auto* loop = flyer->AddComponent<MovementLoop>();
    loop->loopPoint = Vector3(9, 3, 20);
    GameObject* follower = RoomBuilder::Decor("MoveToTarget", nullptr, Vector3(-9, 3, -6),
                                              Vector3(0.6f, 0.6f, 0.6f), palette.metal);
    auto* follow = follower->AddComponent<MoveToTarget>();
    follow->target = hero->transform();
    follow->speed = 0.2f;
}

} // namespace Grimward
