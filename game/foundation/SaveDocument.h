#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Grimward {

// The sections of the save document in their fixed order. Each owner binds its writer and reader at
// its key; the document is written and restored in this order whatever the order of binding.
class SaveDocument {
public:
    using Writer = std::function<JSONNode()>;
    using Reader = std::function<void(const JSONNode&)>;

    // Weapons come before the profile (its loadout refers to them) and the profile before the timers
    // (energy is topped up in its inventory).
    static constexpr std::array<std::string_view, 16> kSectionOrder = {
        "mail",   "stats",      "tasks", "species",   "weapons", "combatevents", "profile",  "timers",
        "levels", "battlepass", "story", "lootboxes", "store",   "shipments",    "specials", "combat",
    };

    // The section is read only when present and not JSON null (a fresh one is kept otherwise).
    enum class ReadWhen { Always, Present };

    // An unknown key is a programming fault and throws.
    void Bind(std::string_view key, Writer writer, Reader reader, ReadWhen when = ReadWhen::Always);
    bool IsBound(std::string_view key) const;
    void Clear();

    // Every bound section, then "saveTimeTicks" (UTC ticks) and "version" 0.
    JSONNode Build() const;
    // Each reader in order; a reader that throws logs and leaves the others to run.
    void Restore(const JSONNode& document) const;

private:
    struct Section {
        Writer writer;
        Reader reader;
        ReadWhen when = ReadWhen::Always;
    };
    static size_t IndexOf(std::string_view key);

    std::array<Section, kSectionOrder.size()> m_sections;
};

} // namespace Grimward
