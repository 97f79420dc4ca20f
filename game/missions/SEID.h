/*
 * Lists the timed event identifiers and gives each one a text form. The enum holds the values, the
 * EnumNames specialization pairs them with strings, and ToString turns a value into its string
 * through EnumName.
 */
#pragma once
#include "game/Prelude.h"

#include "game/foundation/EnumNames.h"

#include <string>

namespace Grimward {

// Timed event identifiers; stored by name.
enum class SEID {
    InTheDark = 0,
    AtDoomsGate = 1,
    ISawedTheDemons = 2,
    KneeDeepInTheDead = 3,
    ShoresOfHell = 4,
    SignOfEvil = 5,
    NoRestForTheLiving = 6,
    TooAngryToDie = 7,
    ToTheHellAndBeyond = 8,
    TheIconOfSin = 9,
    TheFinalCut = 10,
    TheAncientGods = 11,
    TheLastStand = 12,
};

// Every enumerator above has one row here, spelled as in the enum. Since events are stored by
// name, changing a string would stop already stored names from matching.
template <> struct EnumNames<SEID> {
    static constexpr EnumMember<SEID> members[] = {
        {SEID::InTheDark, "InTheDark"},
        {SEID::AtDoomsGate, "AtDoomsGate"},
        {SEID::ISawedTheDemons, "ISawedTheDemons"},
        {SEID::KneeDeepInTheDead, "KneeDeepInTheDead"},
        {SEID::ShoresOfHell, "ShoresOfHell"},
        {SEID::SignOfEvil, "SignOfEvil"},
        {SEID::NoRestForTheLiving, "NoRestForTheLiving"},
        {SEID::TooAngryToDie, "TooAngryToDie"},
        {SEID::ToTheHellAndBeyond, "ToTheHellAndBeyond"},
        {SEID::TheIconOfSin, "TheIconOfSin"},
        {SEID::TheFinalCut, "TheFinalCut"},
        {SEID::TheAncientGods, "TheAncientGods"},
        {SEID::TheLastStand, "TheLastStand"},
    };
};
inline std::string ToString(SEID value) {
    return std::string(EnumName(value));
}

} // namespace Grimward
