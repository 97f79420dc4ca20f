#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/meta/Store.h"

#include <vector>

namespace Grimward {

// The twelve daily supplies: a free crystal gift, then resources, shards and weapons for credits,
// weapon scrap and orbs, each once a day; drawn anew at every restock and saved.
class DailyDealsStore : public Store {
public:
    static constexpr const char* kGeneratedName = "generated";

    explicit DailyDealsStore(std::string name);

    void GenerateContent();
    static std::vector<ItemType> GetWeaponTypes(WeaponTag rarity, int amount);

    void RestockContent() override;
    JSONNode GetObjectJSON() const override;
    void LoadFromJSON(const JSONNode& node) override;
};

} // namespace Grimward
