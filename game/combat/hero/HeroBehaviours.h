#pragma once

namespace Grimward {

// Makes the hero's state behaviours known to animator files by class name, and the hero's clip
// events (DoMeleeDamage, MeleeAttackFX, SetSlideFxActive, ResetPosition, Slide, Footstep) callable.
void RegisterHeroBehaviours();

} // namespace Grimward
