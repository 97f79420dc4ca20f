/*
 * Maps section names to slots and walks the slots to write or restore a save. Owners have to bind
 * before Build() or Restore() runs, because an unbound slot is passed over without a message.
 * Slots follow kSectionOrder, so a reader can rely on the sections before it having had their
 * turn.
 */
#include "game/foundation/SaveDocument.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <exception>
#include <stdexcept>

namespace Grimward {

size_t SaveDocument::IndexOf(std::string_view key) {
    for (size_t i = 0; i < kSectionOrder.size(); ++i)
        if (kSectionOrder[i] == key) return i;
    throw std::invalid_argument("\"" + std::string(key) + "\" is not a save section");
}

void SaveDocument::Bind(std::string_view key, Writer writer, Reader reader, ReadWhen when) {
    // Binding a key again replaces its writer, reader and read rule together.
    m_sections[IndexOf(key)] = Section{std::move(writer), std::move(reader), when};
}

bool SaveDocument::IsBound(std::string_view key) const {
    return static_cast<bool>(m_sections[IndexOf(key)].writer);
}

void SaveDocument::Clear() {
    m_sections = {};
}

JSONNode SaveDocument::Build() const {
    JSONNode document = JSONNode::Object();
    for (size_t i = 0; i < kSectionOrder.size(); ++i)
        if (m_sections[i].writer) document[std::string(kSectionOrder[i])] = m_sections[i].writer();
    // Passing through a double rounds tick counts above 2^53 to the nearest value it can hold.
    document["saveTimeTicks"] = static_cast<double>(Clock::UtcNow().Ticks());
    document["version"] = 0;
    return document;
}

void SaveDocument::Restore(const JSONNode& document) const {
    for (size_t i = 0; i < kSectionOrder.size(); ++i) {
        const Section& section = m_sections[i];
        if (!section.reader) continue;
        const std::string key(kSectionOrder[i]);
        const auto& node = document[key];
        // Readers bound with Always get no such filter and must cope with a null node.
        if (section.when == ReadWhen::Present && node.IsNull()) continue;
        try {
            section.reader(node);
        } catch (const std::exception& e) {
            Debug::LogError("Save section \"" + key +
                            "\" could not be read, keeping its defaults: " + e.what());
        }
    }
}

} // namespace Grimward
