/*
 * Finds the texts shown for items in one static table of keys and English texts. Item types become
 * keys by putting '#' before their enumeration name, and descriptions add a suffix. A failed
 * lookup hands back the key itself, still starting with '#', and the display name relies on that
 * mark to decide whether to try the next source. The table must be filled first; until then every
 * lookup in it fails this way.
 */
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Item.h"

#include <cctype>

namespace Grimward {

namespace {

// Both sides of a key comparison pass through here, which is what makes lookups ignore case. The
// cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void LocalizationManager::FillTable() {
    // The table is static and shared, so a further call must not rebuild it.
    if (!languageTable.empty()) return;
    // Keys may be written in any case, as "#Tickets_desc" shows, because Lookup raises them before
    // comparing. If a key were listed twice, the earlier row would win.
    languageTable = {
        {"#CREDITS", "Credits"},
        {"#CRYSTALS", "Cryptals"},
        {"#VIVADOVIORBS", "Portal orbs"},
        {"#WEAPONXP", "Weapon XP"},
        {"#METAL", "Metal"},
        {"#RARESHARDS", "CM Crate"},
        {"#ELITESHARDS", "SF Crate"},
        {"#ARMYSHARDS", "Army Crate"},
        {"#WEAPONSCRAP", "Weapon Scrap"},
        {"#ARGENT", "Argent"},
        {"#YELLOWENERGY", "Energy"},
        {"#CREDITS_DESC", "Credits are required to upgrade your weapons' parts level, star count and your "
                          "mods' levels.\n\nCredits are "
                          "also used in crafting and to purchase certain shipment items.\n\nEarn Credits "
                          "from battles and other "
                          "activities."},
        {"#CRYSTALS_DESC", "Crystals are used to purchase Data Cards, Energy refreshes, Store items, and to "
                           "reset cooldown timers.\n\nGain "
                           "more by completing Battles and collecting Achievements."},
        {"#SHARDTOKENS_DESC",
         "Shard Tokens are used to purchase weapons and rare materials from the Shard Store."},
        {"#XP_DESC",
         "Experience points used to increase your Character Level.\n\nGain more by upgrading your weapon."},
        {"#DOGTAGS_DESC", "Dog tags are used to advance the story."},
        {"#GWCREDITS_DESC", "Earn Shores Of Hell Tokens by winning Shores Of Hell battles. Use them for "
                            "items in the Shores Of Hell Store."},
        {"#PVPCREDITS_DESC",
         "Earn PVP Tokens based on your daily rank in the PVP Tokens. Use them for items in the PVP Store."},
        {"#WEAPONXP_DESC", "Required for upgrading weapon parts. Raid the Quarters to earn more."},
        {"#YELLOWENERGY_DESC", "Energy is the currency used to participate in battles."},
        {"#METAL_DESC", "A pile of various metals. Nothing special about it. However, using them would "
                        "noticeably increase your "
                        "weapons' output.\n\nGet metal from winning battles, as an Idle Reward or from the "
                        "completion of Tasks. Use it "
                        "to upgrade your weapons."},
        {"#VIVADOVIORBS_DESC", "Homogeneous glowing substance. Found in small amounts near active rifts and "
                               "portals. Reports indicate that "
                               "prolonged exposure to the substance makes test subjects hear thing. Costs a "
                               "fortune on the black market as "
                               "long as you survive getting it."},
        {"#WEAPONSCRAP_DESC", "Leftover parts from weapon disassembly.\n\nCould probably get you something "
                              "of value at the Supplies "
                              "section."},
        {"#RARESHARDS_DESC", "CM Crates are used to transport the Rirerede Redurud' common gear and "
                             "weapons.\n\nGet 60 shards to order a "
                             "three-star weapon in the Shipments section. Instant delivery."},
        {"#ELITESHARDS_DESC", "Special Forces crates have additional layers of security. They mostly contain "
                              "weapons and gear for the "
                              "Corporation's elite outfits.\n\nGet 60 shards to order a five-star weapon in "
                              "the Shipments section. Instant "
                              "delivery."},
        {"#ARMYSHARDS_DESC",
         "This basic crate type is used to move stuff around. There's all kinds of things that you can find "
         "inside.\n\nTo see what's inside head to Shipments section"},
        {"#Tickets_desc", "Redeem to instantly gain rewards from a mission you have completed with a 3-star "
                          "rating. Requires Campaign "
                          "Energy yo use."},
        {"#RIFLEBARREL_DESC", "Reduced contour barrel wrapped with high-strength, aerospace - grade carbon "
                              "fiber developed by the Corps' "
                              "advanced composites division."},
        {"#RIFLEURECEIVER_DESC", "Precision - machined from K27-680 aluminum. Low profile adjustable gas "
                                 "block allows gas flow tuning to match "
                                 "load and set-up."},
        {"#RIFLEBOLT_DESC", "The flared boss at the tail of this carrier enhances the BCG's lock position "
                            "within the upper and makes it "
                            "more consistent, resulting in an accuracy improvement."},
        {"#RIFLELRECEIVER_DESC", "Improved two-stage combat trigger with a lighter pull weight (4.1-4.5 lb "
                                 "pull for two - stage trigger). A grip "
                                 "that feels like an extention of your hand."},
        {"#RIFLEBUTTSTOCK_DESC", "Machined from heat treated aircraft aluminum. Heavy duty without adding "
                                 "much weight. Effective striking "
                                 "implement to your weapon."},
    };
}

// Scans the whole table and raises each key again on every call, so the cost grows with the table.
// The text is returned as a copy.
std::string LocalizationManager::Lookup(std::string_view key) {
    const std::string query = Upper(key);
    for (const auto& [k, text] : languageTable)
        if (Upper(k) == query) return text;
    // A miss returns the key in upper case, not an empty string: "#argent3" comes back as
    // "#ARGENT3". GetItemDisplayName depends on the leading '#' surviving here.
    return query;
}

std::string LocalizationManager::GetItemName(ItemType type) {
    // Weapons are named by WeaponName first; one without a name there falls through to the table
    // like any other item.
    if (Item::IsWeapon(type))
        if (auto name = WeaponName(type)) return *name;
    return GetLocalization(std::string("#").append(EnumName(type)));
}

// Tries three sources in turn: the item's own name, the table entry of its family, then the bare
// key. For argent3 the first lookup gives "#ARGENT3", a miss; dropping the digit gives "#argent",
// which finds "Argent".
std::string LocalizationManager::GetItemDisplayName(ItemType type) {
    const std::string name = GetItemName(type);
    // A leading '#' marks a failed lookup, so table texts and weapon names must not begin with it,
    // or they would be taken for a miss.
    if (!name.starts_with('#')) return name;
    // Only trailing digits are dropped, so digits inside a name stay. The emptiness test in the
    // loop keeps back() from being called on an empty string.
    std::string family(EnumName(type));
    while (!family.empty() && std::isdigit(static_cast<unsigned char>(family.back()))) family.pop_back();
    const std::string fromFamily = GetLocalization("#" + family);
    if (!fromFamily.starts_with('#')) return fromFamily;
    // Taken from the full name, not the family, so a numbered type with no family entry keeps its
    // number.
    return name.substr(1); // the key without its mark: "XP"
}

// Unlike the display name, this has no family fallback: argent3 asks for "#argent3_desc" and,
// without such a row, gives "#ARGENT3_DESC". The lower-case suffix matches "_DESC" because lookups
// ignore case.
std::string LocalizationManager::GetItemDescription(ItemType type) {
    return GetLocalization(std::string("#").append(EnumName(type)).append("_desc"));
}

} // namespace Grimward
