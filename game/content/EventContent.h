#pragma once

namespace Grimward::EventContent {

// "CombatEvents/DefaultCover" (the cover template every event without its own uses) and
// "CombatEvents/Default" (the lit hangar behind the event screen).
void Register();

} // namespace Grimward::EventContent
