#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Hero;
class HeroRootMotion;

// Vestigial: kept from the design; nothing in the game reaches it.
// A second hero-like character that keeps its place beside the battle's hero, ahead and to the right.
class HeroFollower : public Behaviour {
public:
    Ref<Animator> m_animator;
    Ref<HeroRootMotion> rootMotion;
    Ref<Hero> hero;

    static constexpr float kAhead = 1.47f;
    static constexpr float kRight = 1.29f;
    static constexpr float kRunDistance = 1.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace Grimward
