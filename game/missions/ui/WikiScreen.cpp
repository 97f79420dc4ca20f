#include "game/missions/ui/WikiScreen.h"
#include "game/combat/battle/CodexEntry.h"
#include "game/app/GameState.h"
#include "game/missions/Species.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/ui/SpeciesInfo.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace Grimward {

std::string WikiScreen::Subtitle(int index) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", index + 1);
    return std::string("Decoded Entry <color=white>") + number + "</color>/" + kTotalEntries;
}

void WikiScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void WikiScreen::Show(const std::shared_ptr<Species>& /*species*/) {
    Show();
}

bool WikiScreen::notify() const {
    return GameState::Species && GameState::Species->IsRewardAvailable();
}

void WikiScreen::Init() {
    const auto& db = GameState::Species;
    unlockedSpecies = db ? db->GetUnlockedSpecies() : std::vector<std::shared_ptr<Species>>{};
    m_index = 0;
    if (db && db->IsRewardAvailable()) {
        const auto waiting = db->unclaimedRewardSpecies();
        const auto it = std::find(unlockedSpecies.begin(), unlockedSpecies.end(), waiting);
        if (it != unlockedSpecies.end()) m_index = int(it - unlockedSpecies.begin());
    }
    ShowCodexEntry();
}

void WikiScreen::ShowCodexEntry() {
    if (unlockedSpecies.empty()) return;
    m_index = std::clamp(m_index, 0, int(unlockedSpecies.size()) - 1);
    if (infoPanel) {
        infoPanel->gameObject()->SetActive(false);
        infoPanel->gameObject()->SetActive(true);
    }
    if (subtitle) subtitle->text = Subtitle(m_index);
    const auto& species = unlockedSpecies[size_t(m_index)];
    if (PrevButton) PrevButton->gameObject()->SetActive(m_index != 0);
    const bool last = m_index == int(unlockedSpecies.size()) - 1;
    if (nextArrow) nextArrow->SetActive(!last);
    if (nextLocked) nextLocked->SetActive(last);
    Dispose();
    m_codexEntry = species->InstantiateCodexPrefab();
    if (m_codexEntry && modelAnchor) {
        Transform* t = m_codexEntry->transform();
        t->SetParent(modelAnchor.get(), false);
        t->SetLocalPositionAndRotation(Vector3(0, 0, 0), Quaternion::identity);
    }
    RenderPipeline::ForceFogRender = true;
    if (infoPanel) infoPanel->Init(species);
    const bool claimed = GameState::Species && GameState::Species->IsRewardClaimed(species);
    if (claimButton) claimButton->gameObject()->SetActive(!claimed);
    if (reward) {
        reward->gameObject()->SetActive(!claimed);
        if (!claimed && GameState::Species) reward->Init(GameState::Species->unlockReward(), nullptr);
    }
}

void WikiScreen::Next() {
    if (m_index >= int(unlockedSpecies.size()) - 1) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kNextLocked, ZVMessageType::Normal);
        return;
    }
    ++m_index;
    ShowCodexEntry();
}

void WikiScreen::Prev() {
    if (m_index <= 0) return;
    --m_index;
    ShowCodexEntry();
}

void WikiScreen::Claim() {
    if (unlockedSpecies.empty() || !GameState::Species) return;
    const auto& species = unlockedSpecies[size_t(m_index)];
    // A second tap before the button hides must not pay twice.
    if (GameState::Species->IsRewardClaimed(species)) return;
    GameState::Species->ClaimReward(species);
    if (UI::ItemsPopup) UI::ItemsPopup->Show(GameState::Species->unlockReward());
    if (claimButton) claimButton->gameObject()->SetActive(false);
    if (reward) reward->gameObject()->SetActive(false);
}

void WikiScreen::Dispose() {
    if (m_codexEntry) Object::Destroy(m_codexEntry->gameObject());
    m_codexEntry = nullptr;
    Resources::UnloadUnusedAssets();
}

} // namespace Grimward
