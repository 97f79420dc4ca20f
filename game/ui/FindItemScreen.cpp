/*
 * Lists the levels that reward an item. Show stores the item type in the settings, Init reads it
 * back and builds one panel per level, and Dispose destroys those panels.
 */
#include "game/ui/FindItemScreen.h"
#include "game/missions/Level.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Grimward {

void FindItemScreen::Show(ItemType itemType) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->itemType = itemType;
    ShowThisScreen();
}

void FindItemScreen::Init() {
    const auto levels = Level::GetLevelsByItem(m_settings ? m_settings->itemType : ItemType::none);
    if (levelPanel) levelPanel->SetActive(false);
    if (levels.empty()) {
        if (nothingFound) nothingFound->SetActive(true);
        return;
    }
    if (nothingFound) nothingFound->SetActive(false);
    // New panels become siblings of the template, which itself stays hidden.
    Transform* parent = levelPanel ? levelPanel->transform()->parent() : transform();
    for (const auto& level : levels) {
        if (!levelPanelFactory) break;
        GameObject* panel = levelPanelFactory(parent, level);
        if (!panel) continue;
        panel->SetActive(true);
        content.emplace_back(panel);
    }
}

void FindItemScreen::Dispose() {
    // A panel may already be gone, so each reference is tested before it is destroyed.
    for (auto& panel : content)
        if (panel) Object::Destroy(panel.get());
    content.clear();
}

} // namespace Grimward
