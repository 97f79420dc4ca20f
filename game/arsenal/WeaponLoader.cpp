/*
 * Converts the weapon table and the level price table into WeaponProto objects and a price list.
 * The Load functions read the files and pass the rows to the Parse functions, which fetch cells
 * through small typed helpers. Those helpers log a missing or mistyped cell and return an empty or
 * fallback value, so a bad cell leaves a gap in its model but does not drop the row. The price
 * list is built first because each model keeps a pointer to it.
 */
#include "game/arsenal/WeaponLoader.h"
#include "game/foundation/ParseUtils.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

#include <cstdlib>
#include <string>

namespace Grimward {

namespace {

// A broken shipped table is reported once per cell and read as empty, so one bad row cannot stop start-up.
const CSVValue* Cell(const CSVRow& row, const char* column, size_t rowIndex, std::string_view table) {
    auto it = row.find(column);
    if (it != row.end()) return &it->second;
    // rowIndex counts from 0 and the message from 1, so index 0 is reported as row 1.
    Debug::LogError(std::string(table) + ": row " + std::to_string(rowIndex + 1) + " has no \"" + column +
                    "\" cell");
    return nullptr;
}

float FloatCell(const CSVRow& row, const char* column, size_t rowIndex) {
    const CSVValue* cell = Cell(row, column, rowIndex, "Configs/weapons");
    if (!cell) return 0.0f;
    if (cell->IsInt() || cell->IsFloat()) return cell->AsFloat();
    // A text cell is read with the fixed "." number format.
    const std::string& text = cell->AsText();
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof leaves end at the start when it finds no number, which is how "abc" is told from a
    // real 0. Text after a number is ignored: "2.5x" gives 2.5 with no message.
    if (end == text.c_str()) {
        Debug::LogError("Configs/weapons: \"" + text + "\" in \"" + column + "\" is not a number");
        return 0.0f;
    }
    return value;
}

int IntCell(const CSVRow& row, const char* column, size_t rowIndex, std::string_view table) {
    const CSVValue* cell = Cell(row, column, rowIndex, table);
    if (!cell) return 0;
    if (cell->IsInt()) return cell->AsInt();
    Debug::LogError(std::string(table) + ": \"" + column + "\" of row " + std::to_string(rowIndex + 1) +
                    " is not an integer");
    if (!cell->IsFloat()) return 0;
    // A whole number beyond int is typed as a float: saturate it as the table's other ints are held.
    const float value = cell->AsFloat();
    // Both branches cut toward zero: 3.9 gives 3 and -3.9 gives -3. The error above has been
    // logged by then, so a fraction is reported even though its whole part is used.
    return value < 0 ? Mathf::CeilToInt(value) : Mathf::FloorToInt(value);
}

std::string TextCell(const CSVRow& row, const char* column, size_t rowIndex) {
    const CSVValue* cell = Cell(row, column, rowIndex, "Configs/weapons");
    if (!cell) return {};
    if (cell->IsText()) return cell->AsText();
    // A name or key that looks like a number is typed as one by the reader, so it is turned back
    // into text here. The float form has six decimals: 1.5 becomes "1.500000".
    return cell->IsInt() ? std::to_string(cell->AsInt()) : std::to_string(cell->AsFloat());
}

} // namespace

std::vector<Price> WeaponLoader::LoadWeaponUpgradePrice(std::string_view weaponLevelsPath) {
    return ParseWeaponUpgradePrice(CSVReader::Read(weaponLevelsPath));
}

std::vector<Price> WeaponLoader::ParseWeaponUpgradePrice(const std::vector<CSVRow>& rows) {
    std::vector<Price> prices;
    prices.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const CSVRow& row = rows[i];
        // Credits and WeaponXP are required: a missing cell is logged and costs 0. The list keeps
        // row order, so moving rows in the table moves the prices to other levels.
        Price price(ItemType::credits, IntCell(row, "Credits", i, "Configs/weaponLevels"));
        price.Add(ItemType::weaponXP, IntCell(row, "WeaponXP", i, "Configs/weaponLevels"));
        // Metal is optional, so it is looked up directly instead of through IntCell: a row without
        // it, or with a cell that is not an integer, adds no metal and logs nothing.
        auto metal = row.find("Metal");
        if (metal != row.end() && metal->second.IsInt()) price.Add(ItemType::metal, metal->second.AsInt());
        prices.push_back(std::move(price));
    }
    if (prices.empty()) {
        // Every weapon counter needs a price table; an empty one would make each level unbuyable.
        Debug::LogError("Configs/weaponLevels has no rows");
        prices.emplace_back(ItemType::credits, 0);
    }
    return prices;
}

std::vector<std::shared_ptr<WeaponProto>> WeaponLoader::Load(std::string_view path,
                                                             std::string_view weaponLevelsPath) {
    // The list is made once and shared as const by every model of this load, so the prices are not
    // duplicated for each weapon.
    auto levelPrices = std::make_shared<const std::vector<Price>>(LoadWeaponUpgradePrice(weaponLevelsPath));
    return ParseWeapons(CSVReader::Read(path), std::move(levelPrices));
}

std::vector<std::shared_ptr<WeaponProto>>
WeaponLoader::ParseWeapons(const std::vector<CSVRow>& rows,
                           std::shared_ptr<const std::vector<Price>> levelPrices) {
    std::vector<std::shared_ptr<WeaponProto>> protos;
    protos.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const CSVRow& row = rows[i];
        auto proto = std::make_shared<WeaponProto>();
        proto->shardType = ParseUtils::ParseEnum<ItemType>(TextCell(row, "ShardsType", i));
        proto->name = TextCell(row, "Name", i);
        proto->description = TextCell(row, "Description", i);
        proto->weaponType = ParseUtils::ParseEnum<WeaponTag>(TextCell(row, "WeaponType", i));
        proto->slotType = ParseUtils::ParseEnum<WeaponTag>(TextCell(row, "SlotType", i));
        proto->rarity = ParseUtils::ParseEnum<WeaponTag>(TextCell(row, "Rarity", i));
        proto->damageType = ParseUtils::ParseEnum<WeaponTag>(TextCell(row, "DamageType", i));
        proto->range = ParseUtils::ParseEnum<WeaponTag>(TextCell(row, "Range", i));
        // Built after the five fields are parsed, since it copies their values. WeaponManager's
        // random grants match rarity and damage type through HasTag, while other code reads the
        // single fields.
        proto->tags = {proto->weaponType, proto->slotType, proto->rarity, proto->damageType, proto->range};

        WeaponStats& s = proto->baseStats;
        // The column names are lookup keys and must match the table letter for letter,
        // "preceision" included; a changed spelling would log an error for each row and leave the
        // stat at 0.
        s.impact = FloatCell(row, "damage", i);
        s.melee = FloatCell(row, "melee", i);
        s.minrange = FloatCell(row, "minrange", i);
        s.range = FloatCell(row, "range", i);
        s.preceision = FloatCell(row, "preceision", i);
        s.fireRate = FloatCell(row, "fireRate", i);
        s.critChance = FloatCell(row, "critChance", i);
        s.critDamage = FloatCell(row, "critDamage", i);
        // Ammo must be an integer in the table although the stat is a float, so it goes through
        // IntCell and is converted afterwards.
        s.ammo = static_cast<float>(IntCell(row, "ammo", i, "Configs/weapons"));
        s.projectilesCount = IntCell(row, "projectilesCount", i, "Configs/weapons");
        s.mobility = FloatCell(row, "mobility", i);
        // Fixed for every model: the table's damage always lands in impact.
        s.puncture = 0;
        s.slash = 0;
        s.armorPierce = 2;
        s.stability = 4;
        s.stoppingPower = 1;

        proto->unlockStars = 1;
        proto->starsDamage.fill(0.0f);
        proto->levelUpgradeCost = levelPrices;
        protos.push_back(std::move(proto));
    }
    return protos;
}

} // namespace Grimward
