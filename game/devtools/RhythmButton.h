#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

#include <functional>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Enemy;

// A beat button drawn over one enemy: presses on the beat count, and a completed button hits the
// enemy once. A touch going down on the button itself presses it; a touch lifting from it releases.
class RhythmButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kHitDamage = 10000;
    static constexpr float kFollowHeight = 1.3f;
    static constexpr float kMissSeconds = 0.4f;
    static constexpr float kRemoveDelay = 0.2f;
    static constexpr float kTapTimingTolerance = 0.1f;
    static constexpr float kEarlierTapPenalty = -0.4f;

    // Binds the button to an enemy: `tapCount` counted presses (or hold steps), `fireRate` s a beat.
    virtual void Init(Enemy* enemy, int tapCount, float fireRate) = 0;
    // One press; true when it counted.
    virtual bool OnTap() = 0;
    virtual void OnRelease() = 0;
    // 1 when the button counts as aimed, else 0.
    virtual float GetAimingAccuracy() = 0;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // Side of a square approach circle with `seconds` left: base at 0, base × (1 + grow) at 1 s or more.
    static float ApproachSide(float seconds, float base, float grow);

protected:
    // Puts the button at the enemy's screen point, raised over its head.
    void Follow(Enemy* enemy);
    // The completed button's hit; nothing when the enemy is gone.
    static void Hit(Enemy* enemy);
    // The miss text shows for 0.4 s of real time; a new start stops the running one first.
    void StartMiss(Text* miss);
    void StopMiss();

private:
    Routine ShowMiss(Ref<Text> miss);

    Coroutine m_missDisplay;
};

// Makes a fresh copy of a button template under `parent`; the builder keeps one with each template.
using RhythmButtonFactory = std::function<RhythmButton*(Transform* parent)>;

} // namespace Grimward
