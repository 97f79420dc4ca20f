/*
 * Builds the fixed list of events, each with three tiers that differ in weapon demands and pay.
 * MakeEvent puts a tier together from its requirements and its reward, then hands all three to the
 * event, which labels them. Events leave here without dates; their window has to be set
 * afterwards. Every call creates new objects, so progress kept in an earlier list doesn't carry
 * over.
 */
#include "game/missions/activities/CombatEventsCreator.h"

#include "game/arsenal/WeaponRequirement.h"
#include "game/foundation/BasicReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/WeaponReward.h"

namespace Grimward {

namespace {
// Shared by all events in the table; the end date is counted from it once a start is known.
constexpr int kEventDays = 2;
constexpr const char* kDescription =
    "After two hours of searching for your squad, you find yourself in a dark "
    "hangar. Growling around does not bode well.";

// Tier t (1..3) asks for the three story weapons at t stars, any SMG and any shotgun.
WeaponSetRequirements TierRequirements(int stars) {
    return WeaponSetRequirements({
        WeaponRequirement(ItemType::w_assault01, stars, 0),
        WeaponRequirement(ItemType::w_pistol01, stars, 0),
        WeaponRequirement(ItemType::w_sniper01, stars, 0),
        WeaponRequirement(WeaponTag::SMG),
        WeaponRequirement(WeaponTag::Shotgun),
    });
}

// Each tier pays two things: the event's weapon at a given star count and one amount of currency.
std::shared_ptr<RewardContainer> TierReward(ItemType weapon, int stars, ItemType currency, int amount) {
    auto container = std::make_shared<RewardContainer>();
    container->AddReward(std::make_shared<WeaponReward>(weapon, stars));
    container->AddReward(std::make_shared<BasicReward>(currency, amount));
    return container;
}

// The weapon gains one star per tier, counted from firstStars: 2 gives 2, 3 and 4, while 4 gives
// 4, 5 and 6. The demands don't follow it; they ask for 1, 2 and 3 stars in every event.
std::shared_ptr<CombatEvent> MakeEvent(SEID id, const char* name, ItemType weapon, int firstStars) {
    std::array<std::shared_ptr<CombatEventTierSettings>, CombatEvent::tiersCount> tiers = {
        std::make_shared<CombatEventTierSettings>(TierRequirements(1),
                                                  TierReward(weapon, firstStars, ItemType::credits, 50000)),
        std::make_shared<CombatEventTierSettings>(
            TierRequirements(2), TierReward(weapon, firstStars + 1, ItemType::weaponXP, 5000)),
        std::make_shared<CombatEventTierSettings>(
            TierRequirements(3), TierReward(weapon, firstStars + 2, ItemType::crystals, 100)),
    };
    return std::make_shared<CombatEvent>(id, name, kDescription, kEventDays, std::move(tiers));
}
} // namespace

// Each SEID should appear once, because a lookup by id stops at the first match. The id's text
// also serves as save key and artwork path, so changing it loses both.
std::vector<std::shared_ptr<CombatEvent>> CombatEventsCreator::LoadEvents() {
    return {
        MakeEvent(SEID::InTheDark, "In The Dark", ItemType::w_smg01, 2),
        MakeEvent(SEID::AtDoomsGate, "At Dooms Gate", ItemType::w_shotgun02, 4),
        MakeEvent(SEID::SignOfEvil, "Sign Of Evil", ItemType::w_shotgun02, 4),
        MakeEvent(SEID::TheLastStand, "The Last Stand", ItemType::w_shotgun02, 4),
    };
}

} // namespace Grimward
