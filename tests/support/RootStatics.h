#pragma once
// The game's root leaves statics behind a scene unload: the screen history, the screen registry and
// the bottom menu's current and tutorial buttons. A test that boots the real root forgets them after.
namespace Grimward {
void ForgetRootStatics();
}
