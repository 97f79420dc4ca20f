/*
 * Lowers a part from where it stood when StartElevator was called, one step per frame, with the
 * curve giving the share of distance covered. With loop set, the ride resumes from loopStart each
 * time it ends.
 */
#include "game/combat/battle/Elevator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Grimward {

void Elevator::StartElevator() {
    m_initPosition = part()->position();
    StartCoroutine(Move());
}

Routine Elevator::Move() {
    m_moving = true;
    if (elevatorLoop) elevatorLoop->Play();
    float t = 0;
    for (;;) {
        part()->SetPosition(m_initPosition - Vector3::up * (animationCurve.Evaluate(t) * distance));
        // t is the share of the ride done: a frame of 0.5 s in a 2 s ride adds 0.25.
        t += Time::deltaTime / duration;
        if (t >= 1) {
            if (loop) {
                t = loopStart;
            } else {
                if (elevatorLoop) {
                    elevatorLoop->Stop();
                    if (elevatorStop) elevatorLoop->PlayOneShot(elevatorStop);
                }
                // t can jump past 1 from, say, 0.97, so the part is put at the full distance here.
                part()->SetPosition(m_initPosition - Vector3::up * distance);
                break;
            }
        }
        co_await Wait::Frame();
    }
    m_moving = false;
}

} // namespace Grimward
