/*
 * Shows a level collection as a column of rows. Show stores the collection in fresh settings, Init
 * turns each level into a panel through makePanel, and Dispose takes those panels down again.
 */
#include "game/missions/ui/LevelCollectionScreen.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/ui/LevelPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Grimward {

void LevelCollectionScreen::Show(std::shared_ptr<LevelCollection> collection) {
    // The settings must hold the collection before the screen is shown, because Init reads it from
    // there and builds nothing without it.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->levelCollection = std::move(collection);
    ShowThisScreen();
}

void LevelCollectionScreen::Init() {
    if (!m_settings || !m_settings->levelCollection || !makePanel) return;
    Transform* parent = levelPanel ? levelPanel->transform()->parent() : transform();
    for (const auto& level : *m_settings->levelCollection) {
        LevelPanel* panel = makePanel(parent);
        if (!panel) continue;
        panel->gameObject()->SetActive(true);
        panel->Init(level);
        content.emplace_back(panel);
    }
    // The template is hidden last; its parent has already served as the rows' parent.
    if (levelPanel) levelPanel->gameObject()->SetActive(false);
}

void LevelCollectionScreen::Dispose() {
    while (!content.empty()) {
        Ref<LevelPanel> panel = content.back();
        content.pop_back();
        if (!panel) continue;
        panel->Dispose();
        Object::Destroy(panel->gameObject());
    }
}

} // namespace Grimward
