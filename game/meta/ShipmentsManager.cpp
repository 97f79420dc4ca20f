/*
 * Hands out weapons for a price or from two timed free chests. Each purchase charges first and
 * returns empty-handed if that fails; then the weapon is added and the profile saved. The free
 * chests skip the charge and set a claimed flag instead, and both flags are saved along with their
 * timers.
 */
#include "game/meta/ShipmentsManager.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ZVTimer.h"
#include "game/missions/activities/LevelManager.h"

namespace Grimward {

namespace {

bool Act1Completed() {
    return GameState::Activities && GameState::Activities->act1completed();
}

void TrackCrystals(int price, int count) {
    if (GameState::Analytics)
        GameState::Analytics->TrackHardCurrencySpend(ShipmentsManager::kAnalyticsName, price, count);
}

} // namespace

// The callbacks capture this, so the timers must not fire after the manager is gone, and a copied
// manager would share timers that still act on the first one.
ShipmentsManager::ShipmentsManager()
    : freeChestTimer(std::make_shared<HourlyTimer>(6, [this] { ResetFreeChest(); })),
      freeShopChestTimer(std::make_shared<HourlyTimer>(12, [this] { ResetFreeShopChest(); })) {}

bool ShipmentsManager::freeAvailable() const {
    return !m_freeChestClaimed && Act1Completed();
}

bool ShipmentsManager::freeShopChestAvailable() const {
    return !m_freeShopChestClaimed && Act1Completed();
}

// The free shop chest is left out, so it has to be asked about separately.
bool ShipmentsManager::shipmentAvailable() const {
    if (armyAvailable() || rareAvailable() || epicAvailable()) return true;
    return freeAvailable();
}

// Army currency goes first. If it is available but the charge fails, the result is null; there is
// no fallback to onePrice. Analytics hears of the onePrice branch alone.
std::shared_ptr<Weapon> ShipmentsManager::AddOne() {
    if (armyAvailable()) {
        if (!armyPrice.Charge()) return nullptr;
    } else {
        if (!onePrice.Charge()) return nullptr;
        TrackCrystals(onePrice.item().amount, 1);
    }
    return AddRandom();
}

// One charge covers the batch. Null draws are skipped, so fewer than kTenCount weapons may come
// back, and an empty list can also mean that the charge failed. The weapons are added directly
// rather than through AddRandom, which would save the profile after each one.
std::vector<std::shared_ptr<Weapon>> ShipmentsManager::AddTen() {
    if (!tenPrice.Charge()) return {};
    TrackCrystals(tenPrice.item().amount, kTenCount);
    std::vector<std::shared_ptr<Weapon>> weapons;
    weapons.reserve(kTenCount);
    for (int i = 0; i < kTenCount; ++i)
        if (auto weapon = WeaponManager::AddRandomWeapon()) weapons.push_back(std::move(weapon));
    GameState::SaveProfile();
    return weapons;
}

std::shared_ptr<Weapon> ShipmentsManager::BuyRare() {
    if (!rarePrice.Charge()) return nullptr;
    auto weapon = WeaponManager::AddWeapon(WeaponTag::Rare);
    GameState::SaveProfile();
    return weapon;
}

std::shared_ptr<Weapon> ShipmentsManager::BuyEpic() {
    if (!epicPrice.Charge()) return nullptr;
    auto weapon = WeaponManager::AddFiveStarWeapon();
    GameState::SaveProfile();
    return weapon;
}

// Unlike AddOne, this never spends onePrice.
std::shared_ptr<Weapon> ShipmentsManager::AddOneArmy() {
    if (!armyPrice.Charge()) return nullptr;
    return AddRandom();
}

// The shared last step of the single draws. Its save also stores the charge or claimed flag set
// just before, so callers make those changes first.
std::shared_ptr<Weapon> ShipmentsManager::AddRandom() {
    auto weapon = WeaponManager::AddRandomWeapon();
    GameState::SaveProfile();
    return weapon;
}

// Does not test availability itself; callers ask freeAvailable() beforehand. The flag is set
// before AddRandom, whose save would otherwise record the chest as unclaimed.
std::shared_ptr<Weapon> ShipmentsManager::GetFree() {
    m_freeChestClaimed = true;
    return AddRandom();
}

std::shared_ptr<Weapon> ShipmentsManager::GetFreeShopChest() {
    m_freeShopChestClaimed = true;
    return AddRandom();
}

JSONNode ShipmentsManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["freeChestTimer"] = freeChestTimer->GetObjectJSON();
    node["freeShopChestTimer"] = freeShopChestTimer->GetObjectJSON();
    node["freeChestClaimed"] = m_freeChestClaimed;
    node["freeShopChestClaimed"] = m_freeShopChestClaimed;
    return node;
}

// The flags are restored before the timers, so a chest reset triggered while a timer loads is not
// overwritten by the older saved flag.
void ShipmentsManager::LoadFromJSON(const JSONNode& node) {
    m_freeChestClaimed = node["freeChestClaimed"].AsBool();
    m_freeShopChestClaimed = node["freeShopChestClaimed"].AsBool();
    freeChestTimer->LoadObjectFromJSON(node["freeChestTimer"]);
    freeShopChestTimer->LoadObjectFromJSON(node["freeShopChestTimer"]);
}

} // namespace Grimward
