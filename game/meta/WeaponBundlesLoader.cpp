/*
 * Turns a fixed table into weapon bundles that differ in name, asset and weapon but share event,
 * duration and currency amounts. They come back undated; WeaponBundleStore sets the dates
 * afterwards.
 */
#include "game/meta/WeaponBundlesLoader.h"
#include "game/foundation/BasicReward.h"
#include "game/arsenal/WeaponReward.h"
#include "game/meta/WeaponBundle.h"

namespace Grimward {

std::vector<std::shared_ptr<WeaponBundle>> WeaponBundlesLoader::LoadBundles() {
    struct Row {
        const char* name;
        // Used to form template paths, so it must match the prefab names for the bundle to show
        // its own art and not the default.
        const char* assetName;
        ItemType weapon;
    };
    static const Row rows[] = {
        {"IWI JERICO 941", "JerichoBundle", ItemType::w_pistol02},
        {"KRISS VECTOR", "KrissVectorBundle", ItemType::w_smg01},
        {"REMINGTON 870", "RemingtonBundle", ItemType::w_shotgun03},
        {"RUGER", "RugerBundle", ItemType::w_pistol05},
        {"AKM", "AkmBundle", ItemType::w_assault03},
        {"KEL-TEC KSG", "KelTecBundle", ItemType::w_shotgun04},
        {"CONVERSION KIT", "ConversionBundle", ItemType::w_pistol06},
        {"MILKOR MGL", "MilkorBundle", ItemType::w_heavy01},
        {"BENELLI M4", "BenelliBundle", ItemType::w_shotgun02},
    };
    std::vector<std::shared_ptr<WeaponBundle>> bundles;
    bundles.reserve(std::size(rows));
    for (const Row& row : rows) {
        // A new container and new rewards for each row, so no two bundles share a reward object.
        RewardContainer content;
        content.AddReward(std::make_shared<WeaponReward>(row.weapon, kWeaponStars));
        content.AddReward(std::make_shared<BasicReward>(ItemType::crystals, 1350));
        content.AddReward(std::make_shared<BasicReward>(ItemType::credits, 21000));
        content.AddReward(std::make_shared<BasicReward>(ItemType::weaponXP, 5000));
        content.AddReward(std::make_shared<BasicReward>(ItemType::metal, 80));
        // With one event and one duration for all nine, a single calendar entry gives them the
        // same start and end.
        bundles.push_back(std::make_shared<WeaponBundle>(SEID::SignOfEvil, kDurationDays, row.name,
                                                         row.assetName, std::move(content)));
    }
    return bundles;
}

} // namespace Grimward
