/*
 * Holds the state of one room and converts it to and from JSON, with the enum values written as
 * member names. A loaded room has neither a level nor an owner pointer, since the node carries
 * neither.
 */
#include "game/hive/HiveHex.h"

#include "game/foundation/ParseUtils.h"

namespace Grimward {

HiveHex::HiveHex(int r, int q, const TheHiveGrid* grid) : HiveHex(HexCoord(r, q), grid) {}

HiveHex::HiveHex(HexCoord position_, const TheHiveGrid* grid) : position(position_), m_hiveGrid(grid) {}

HiveHex::HiveHex(const JSONNode& node) {
    position = HexCoord(node["r"].AsInt(), node["q"].AsInt());
    tier = node["tier"].AsInt();
    // Assigned directly instead of through SetState: the cover is a saved value of its own, read
    // from hideContent below.
    state = ParseUtils::ParseEnum<HiveHexState>(node["state"].Value());
    type = ParseUtils::ParseEnum<HiveHexType>(node["type"].Value());
    finalHex = node["final"].AsBool();
    hideContent = node["hideContent"].AsBool();
}

void HiveHex::SetState(HiveHexState newState) {
    state = newState;
    if (newState == HiveHexState::Available) hideContent = false;
}

JSONNode HiveHex::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["q"] = position.q;
    node["r"] = position.r;
    node["tier"] = tier;
    node["state"] = std::string(ToString(state));
    node["type"] = std::string(ToString(type));
    node["final"] = finalHex;
    node["hideContent"] = hideContent;
    return node;
}

} // namespace Grimward
