/*
 * Slides the halves of a door apart once its collider reports a collision. Start subscribes
 * OpenDoor to that event, OnDestroy removes it, and OpenDoor starts the coroutine that moves
 * whichever halves are set.
 */
#include "game/combat/Door.h"

#include "game/combat/ColliderInfo.h"
#include "game/render/AudioManager.h"

#include "engine/core/Time.h"

namespace Grimward {

// Subscribed at Start: the builder sets `collider` after the component is added.
void Door::Start() {
    if (!collider) return;
    collider->onCollision.Add(this, &Door::OpenDoor);
    collider->destroyOnCollide = true;
}

void Door::OnDestroy() {
    if (collider) collider->onCollision.Remove(this, &Door::OpenDoor);
}

void Door::OpenDoor() {
    StartCoroutine(Open());
}

Routine Door::Open() {
    AudioManager::PlayCombatSound(CombatSound::DoorOpen, transform()->position());
    // Steps scale with frame time, so each half travels about its speed in units, at 60 frames a
    // second or at 20.
    for (float elapsed = 0; elapsed < kOpenDuration; elapsed += Time::deltaTime) {
        if (upperPart) upperPart->Translate(upperPart->up() * (Time::deltaTime * upperSpeed), Space::World);
        if (lowerPart) lowerPart->Translate(-lowerPart->up() * (Time::deltaTime * lowerSpeed), Space::World);
        co_await Wait::Frame();
    }
}

} // namespace Grimward
