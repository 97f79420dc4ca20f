#pragma once
#include <string>

namespace Grimward::RavenContent {

// The three cargo ship pictures, "UI/Raven/Ship0" to "UI/Raven/Ship2".
void Register();
std::string ShipSprite(int id);

} // namespace Grimward::RavenContent
