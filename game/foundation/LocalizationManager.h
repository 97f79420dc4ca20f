#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"

#include <string>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Grimward {

// The built-in English texts of item names and descriptions, looked up by key without regard to case.
class LocalizationManager : public Behaviour {
public:
    // Key and text in the order filled; empty until the component is set up.
    static inline std::vector<std::pair<std::string, std::string>> languageTable;
    static inline LocalizationManager* ME = nullptr;

    std::string missingTextString = "Localized text not found";

    // Fills the table once; a second call finds it filled and leaves it.
    static void FillTable();

    // The text, or the key in upper case when the table has none.
    template <typename... Values> static std::string GetLocalization(std::string_view key, Values&&...) {
        return Lookup(key);
    }
    static std::string GetItemName(ItemType type);
    // The name a player reads: the item's name, or, for a type the table has no entry for, the
    // entry of its family (argent1 to argent5 read "Argent") or else its key without the '#'.
    static std::string GetItemDisplayName(ItemType type);
    static std::string GetItemDescription(ItemType type);

protected:
    // Filled when the component wakes, before any screen starts and shows its texts.
    void Awake() override { FillTable(); }

private:
    static std::string Lookup(std::string_view key);
    // The owned weapon's name, else its catalogue row's, else none; defined in
    // game/arsenal/FoundationArsenal.cpp.
    static std::optional<std::string> WeaponName(ItemType model);
};

} // namespace Grimward
