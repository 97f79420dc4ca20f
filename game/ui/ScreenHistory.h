#pragma once
namespace Grimward {

class ScreenBase;

// Marks every screen opened above `screen` in the history as not to be restored, so Back from the
// top leads straight down to it; false when `screen` is not in the history.
bool PassOverScreensAbove(const ScreenBase* screen);

} // namespace Grimward
