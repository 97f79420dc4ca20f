/*
 * Assembles a playable hero in code: the body model, then animation, physics, health, sounds,
 * effects, weapons and input on a single object. BuildHero does the work and wires the components
 * to each other by hand, so its order matters: a component has to exist before another can take
 * its pointer or its values. The model supplies the hand and holster pivots that the effects and
 * the weapon manager use.
 */
#include "game/combat/hero/Hero.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/HeroAudioManager.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/input/KeyboardInput.h"
#include "game/combat/battle/SlideIndicatorTrigger.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/input/TouchInputVertical.h"
#include "game/combat/hero/HeroBehaviours.h"
#include "game/combat/hero/HeroPushedState.h"
#include "game/content/CombatContent.h"
#include "game/content/HeroModel.h"
#include "game/content/HeroSounds.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

namespace {

// Slide reach matches the hero's slide distance; the curve eases out so the slide bites hard and
// settles gently.
constexpr float kSlideDuration = 0.8f;

// Both axes run from 0 to 1, so the curve holds shares rather than seconds or metres: 88 percent
// of the way is covered at 60 percent of the time. The slopes fall from 2 through 0.7 to 0, and
// the flat end avoids a jerk at the stop.
AnimationCurve SlideCurve() {
    return AnimationCurve({Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Keyframe(0.6f, 0.88f, 0.7f, 0.7f),
                           Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

ParticleSystem* MakeBurst(Transform* parent, const char* name, Vector3 localPosition, Color color, int count,
                          float speed, float size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.loop = false;
    fx->main.duration = 0.4f;
    fx->main.startLifetime = 0.35f;
    fx->main.startSpeed = speed;
    fx->main.startSize = size;
    fx->main.startColor = color;
    // With no steady rate, the burst at time 0 is the only source, so each play gives exactly
    // count particles.
    fx->emission.rateOverTime = 0.0f;
    fx->emission.bursts = {{0.0f, count}};
    fx->shape.shapeType = ParticleSystemShapeType::Sphere;
    fx->shape.radius = 0.25f;
    return fx;
}

} // namespace

void RegisterHeroContent() {
    RegisterHeroBehaviours();
}

Hero* BuildHero(Transform* parent) {
    // Repeated here so that a hero can be built without RegisterHeroContent having run. It
    // therefore runs once per hero and has to tolerate repeats, and it comes before the controller
    // is loaded.
    RegisterHeroBehaviours();
    GameObject* go = GameObject::Create("Hero", parent);
    const HeroModel model = BuildHeroModel(go->transform());

    // The companions come first: the hero and its weapon manager look them up when they wake.
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Load("Hero"));

    auto* body = go->AddComponent<CapsuleCollider>();
    // A height of 1.8 centred at 0.9 spans y = 0 to 1.8, which puts the object's origin at the
    // feet.
    body->radius = 0.4f;
    body->height = 1.8f;
    body->center = Vector3(0.0f, 0.9f, 0.0f);
    auto* rigidbody = go->AddComponent<Rigidbody>();
    // A kinematic body is not pushed by forces or contacts, so the hero moves only where code puts
    // it.
    rigidbody->isKinematic = true;
    rigidbody->useGravity = false;
    go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Hero;

    auto* health = go->AddComponent<Damageable>();
    health->faction = Faction::Hero;
    health->collider = body;

    auto* rootMotion = go->AddComponent<HeroRootMotion>();
    rootMotion->slideCurve = SlideCurve();
    rootMotion->slideDuration = kSlideDuration;

    auto* audio = go->AddComponent<HeroAudioManager>();
    audio->audioSource = go->AddComponent<AudioSource>();
    HeroSounds::Fill(*audio);

    auto* hero = go->AddComponent<Hero>();
    // The reach belongs to Hero, so it can be read only once that component exists. Changing
    // slideDistance there is enough to keep the two in step.
    rootMotion->slideMaxDistance = hero->slideDistance;
    hero->heroAudioManager = audio;
    hero->SlideFX = MakeBurst(go->transform(), "SlideFX", Vector3(0, 0.15f, 0),
                              Color(0.75f, 0.7f, 0.6f, 0.8f), 24, 2.5f, 0.18f);
    // Parented to the hand rather than the root, so the sparks appear wherever the swing has
    // carried the fist.
    hero->MeleeFX =
        MakeBurst(model.hand, "MeleeFX", Vector3(0, 0, 0.3f), Color(1.0f, 0.85f, 0.4f, 1), 14, 4.0f, 0.1f);
    hero->HealingFX = MakeBurst(go->transform(), "HealingFX", Vector3(0, 1.0f, 0), Color(0.3f, 1.0f, 0.5f, 1),
                                30, 1.5f, 0.14f);

    auto* weapons = go->AddComponent<HeroWeaponManager>();
    const auto controller = animator->runtimeAnimatorController();
    // All three entries are the same controller, so choosing another entry brings no new clips.
    // The holsters below keep the model's order: sidearm, primary, special.
    weapons->AnimatorControllers = {controller, controller, controller};
    weapons->hand = model.hand;
    weapons->holsters = {model.holsters[0], model.holsters[1], model.holsters[2]};
    hero->weaponManager = weapons;

    go->AddComponent<TouchInput>();
    // The portrait scheme waits disabled; the orientation watcher swaps it in.
    auto* vertical = go->AddComponent<TouchInputVertical>();
    vertical->maxTouchToFireDuration = 0.3f;
    vertical->SetEnabled(false);
    // The keys drive the hero beside any touch scheme (desktop play).
    go->AddComponent<KeyboardInput>();
    auto* slideMarkers = go->AddComponent<SlideIndicatorTrigger>();
    // These state behaviours belong to the animator rather than to the object, so they are fetched
    // from it and given the marker component here. That works only after the controller has been
    // set.
    for (HeroPushedState* pushed : animator->GetBehaviours<HeroPushedState>())
        pushed->slideHelper = slideMarkers;
    return hero;
}

} // namespace Grimward
