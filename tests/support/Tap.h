#pragma once
// A player's finger for tests on real screens: a tap lands at the centre of a control through the
// event system, so whatever is drawn on top there takes it.
#include "engine/math/Vector2.h"

#include <functional>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace Grimward {
void Tap(const engine::Component& control);
void Tap(engine::GameObject& control);
// A finger held from one point to another over a few frames, as a card is dragged, then lifted.
void Drag(const engine::Vector2& from, const engine::Vector2& to, int steps = 6);
// Steps frames until `done` holds or `seconds` of frames have passed; whether it holds.
bool StepUntil(const std::function<bool()>& done, double seconds);
} // namespace Grimward
