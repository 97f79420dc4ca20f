#pragma once
// The game's root leaves statics behind a scene unload: the screen history, the screen registry,
// the bottom menu's current and tutorial buttons, and its random generators' state. A test that boots
// the real root forgets them before and after.
namespace Grimward {
void ForgetRootStatics();

// The hub is on screen and takes taps.
bool HubReady();
// Boots the real root to the bare hub, without the opening story, within `frames` frames; true when
// the hub is ready.
bool BootToHub(int frames = 150);
} // namespace Grimward
