#pragma once
// Every game file includes this: the game speaks the engine's names unqualified.
namespace engine {}
namespace Grimward {
using namespace engine;
}
