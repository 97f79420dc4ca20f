#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class Enemies;
class Enemy;
class GrimwardRoom;
class Hero;
class RhythmEngine;
class RhythmRunner;
class RhythmShooter;
class RhytmShooterAiming;
class RhythmButton;

// The scene's button templates, one builder a kind (each is also the kind's copy factory).
RhythmButton* BuildRhythmTapButton(Transform* parent);
RhythmButton* BuildRhythmHoldButton(Transform* parent);
RhythmButton* BuildRhythmAimButton(Transform* parent);
RhythmButton* BuildRhythmAimSinButton(Transform* parent);
RhythmButton* BuildRhythmSimplestAiming(Transform* parent);

// The rhythm prototype's corridor: keeps a few enemies standing ahead of the hero, clears the dead
// after a moment (the engine moves on only once an enemy's object is gone) and starts over at the
// corridor's end.
class RhythmArena : public Behaviour {
public:
    static constexpr int kAhead = 3;
    static constexpr float kFirstGap = 16;
    static constexpr float kSpacing = 9;
    static constexpr float kCorpseSeconds = 1.5f;
    static constexpr float kHealthScale = 8; // the gun only wears them down; the beat kills
    static constexpr float kEndMargin = 30;

    std::vector<std::string> kinds = {"EnemyZombie", "DobermanZombie"};
    Ref<Hero> hero;
    Ref<GrimwardRoom> room;
    Ref<Enemies> enemies;
    float length = 0;

    int live() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Spawn();
    void ClearDead();

    float m_nextZ = kFirstGap;
    std::vector<std::pair<Ref<Enemy>, float>> m_dead; // body and the time it died
};

// The toolbar: which beat kind the engine makes (or the target-following aiming), which driver moves
// the hero, autoplay and boss fight; and a line saying what is on.
class RhythmModeBar : public Behaviour {
public:
    enum Kind { Tap = 0, Hold = 1, Aim = 2, Sine = 3, Target = 4 };

    Ref<RhythmEngine> engine;
    Ref<RhytmShooterAiming> aiming;
    Ref<RhythmRunner> runner;
    Ref<RhythmShooter> shooter;
    Ref<Text> status;
    Ref<GameObject> runnerPanel;           // the runner's action label, shown while it drives
    std::vector<Ref<Image>> kindButtons;   // in Kind order
    std::vector<Ref<Image>> driverButtons; // runner, shooter

    void SelectKind(int kind);
    void SelectDriver(bool runnerDrives);
    void ToggleAutoplay();
    void BossFight();
    int kind() const { return m_kind; }

private:
    void Refresh();
    int m_kind = Tap;
};

} // namespace Grimward
