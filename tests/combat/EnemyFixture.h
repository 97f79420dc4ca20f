#pragma once
// A small battle for enemy tests: a hero (health, an animator reporting glory kills) and enemies
// built from the game's own templates, placed along the z axis.
#include <memory>
#include <string>

#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/enemies/Imp.h"
#include "game/content/CombatContent.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "tests/support/TestEnv.h"

namespace Grimward {

class EnemyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyContent();
        Imp::hiveMind.reset();
        GameObject* go = GameObject::Create("Hero");
        heroHealth = go->AddComponent<Damageable>();
        heroHealth->faction = Faction::Hero;
        heroAnimator = go->AddComponent<Animator>();
        heroAnimator->SetRuntimeAnimatorController(AnimatorController::Parse(
            R"({"name":"HeroStub","parameters":[{"name":"IsGloryKill","type":"Bool"}],"layers":[]})",
            "HeroStub"));
        hero = go->AddComponent<Hero>();
    }
    void TearDown() override {
        director.reset();
        Imp::hiveMind.reset();
        EngineTest::TearDown();
        NavMesh::Clear();
    }

    // An enemy of a template, `distance` in front of the hero (on -z, facing +z towards it).
    template <class T = Enemy> T* Spawn(const std::string& prefabName, float distance, bool init = true) {
        GameObject* go = Object::Instantiate(Resources::LoadPrefab("Combat/Enemies/" + prefabName));
        if (!go) return nullptr;
        go->transform()->SetPosition(Vector3(0, 0, -distance));
        T* enemy = go->template GetComponent<T>();
        if (enemy && init) enemy->Init(hero, 1.0f, 1.0f, director);
        return enemy;
    }

    void Place(Enemy* enemy, float distance) { enemy->transform()->SetPosition(Vector3(0, 0, -distance)); }
    void KillHero() { heroHealth->TakeDamage(Damage(1e6f)); }
    void SetGloryKill(bool on) { heroAnimator->SetBool("IsGloryKill", on); }
    // A director with no loadout whose budget is `budget` health points (10 more than asked).
    void MakeDirector(float requiredDamage = 1.0f) {
        director = std::make_shared<DamageDirector>(heroHealth, hero->transform(), WeaponSet{}, 10.0f,
                                                    requiredDamage, nullptr);
    }
    static Damage Melee(float amount, const Vector3& force = Vector3(0, 0, 1)) {
        Damage d;
        d.melee = amount;
        d.force = force;
        return d;
    }
    // The action trigger Think set (and clears it for the next question), or "" when none.
    static std::string Decide(Enemy* enemy, const std::vector<std::string>& options) {
        static const char* actions[] = {"Walk", "MeleeAttack", "RangedAttack", "Idle", "Teleport", "Eat"};
        const bool decided = enemy->Think(options);
        std::string chosen;
        for (const char* a : actions)
            if (enemy->animator->HasParameter(a) && enemy->animator->GetBool(a)) {
                chosen = a;
                enemy->animator->ResetTrigger(a);
            }
        EXPECT_EQ(decided, !chosen.empty());
        return chosen;
    }

    Hero* hero = nullptr;
    Damageable* heroHealth = nullptr;
    Animator* heroAnimator = nullptr;
    std::shared_ptr<DamageDirector> director;
};

} // namespace Grimward
