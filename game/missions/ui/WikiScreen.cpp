/*
 * Browses the unlocked species one at a time, with a model on a stage, an info panel and a reward
 * to claim. Init takes a snapshot of the unlocked list and picks the first entry to show; Next and
 * Prev move m_index, and ShowCodexEntry then rebuilds the view for it. Claim pays through the same
 * species database that notify reads. BuildCodexScreen creates the widgets and the stage and wires
 * the buttons.
 */
#include "game/missions/ui/WikiScreen.h"
#include "game/combat/battle/CodexEntry.h"
#include "game/app/GameState.h"
#include "game/content/WorldMapContent.h"
#include "game/missions/Species.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/ui/MissionsWidgets.h"
#include "game/missions/ui/SpeciesInfo.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace Grimward {

// Turns a zero-based index into a one-based number of at least three digits: index 4 gives 005,
// shown as 005/032. Sixteen bytes hold any 32-bit int with its sign and terminator.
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
        // The distance from begin() is the index: a waiting species in third place gives 2.
        if (it != unlockedSpecies.end()) m_index = int(it - unlockedSpecies.begin());
    }
    ShowCodexEntry();
}

void WikiScreen::ShowCodexEntry() {
    // Must precede the clamp: an empty list would give it the bounds 0 and -1, and std::clamp
    // needs the low bound not to exceed the high one.
    if (unlockedSpecies.empty()) return;
    m_index = std::clamp(m_index, 0, int(unlockedSpecies.size()) - 1);
    if (infoPanel) {
        infoPanel->gameObject()->SetActive(false);
        infoPanel->gameObject()->SetActive(true);
    }
    if (subtitle) subtitle->text = Subtitle(m_index);
    const auto& species = unlockedSpecies[size_t(m_index)];
    if (PrevButton) PrevButton->gameObject()->SetActive(m_index != 0);
    // Last means last unlocked, not last in the codex. With five unlocked, index 4 swaps the arrow
    // for the lock, while the button itself is left alone so that a tap can still reach Next and
    // its message.
    const bool last = m_index == int(unlockedSpecies.size()) - 1;
    if (nextArrow) nextArrow->SetActive(!last);
    if (nextLocked) nextLocked->SetActive(last);
    // The old model has to go before m_codexEntry is overwritten, or it would stay on the stage
    // with no handle left to destroy it. Dispose leaves unlockedSpecies alone, so the species
    // reference stays valid.
    Dispose();
    m_codexEntry = species->InstantiateCodexPrefab();
    if (m_codexEntry && modelAnchor) {
        Transform* t = m_codexEntry->transform();
        // Passing false keeps the model's local transform instead of its world placement; position
        // and rotation are then zeroed to sit on the anchor, and scale is not set here.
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
    // The int cast matters: with an empty list the size minus one is -1, while unsigned arithmetic
    // would wrap to a huge value.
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
    // Hidden directly instead of through ShowCodexEntry, which would also recreate the model.
    if (claimButton) claimButton->gameObject()->SetActive(false);
    if (reward) reward->gameObject()->SetActive(false);
}

void WikiScreen::Dispose() {
    if (m_codexEntry) Object::Destroy(m_codexEntry->gameObject());
    // The handle is cleared before unused assets are unloaded, so this screen no longer refers to
    // the old model.
    m_codexEntry = nullptr;
    Resources::UnloadUnusedAssets();
}

WikiScreen* BuildCodexScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    WorldMapContent::RegisterSpeciesIcons();
    GameObject* stage = nullptr;
    Transform* modelAnchor = WorldMapContent::BuildCodexStage(stage);
    RectTransform* rt = Rect("CodexScreen", screens, Fill());
    auto* wiki = rt->gameObject()->AddComponent<WikiScreen>();
    wiki->modelAnchor = modelAnchor;
    // The stage is not built under the screen's rect, so this component ties its visibility to the
    // screen's.
    rt->gameObject()->AddComponent<MissionsWidgets::ShowWhileEnabled>()->target = stage;
    MissionsWidgets::Bar(rt, "CODEX", wiki);
    wiki->subtitle = Label("Subtitle", rt, At({0, 1}, {420, -150}, {700, 44}), "", 30, Palette::Dim,
                           TextAnchor::MiddleLeft);

    Image* panel = Panel("InfoPanel", rt, At({1, 0.5f}, {-420, 20}, {700, 640}), Palette::Panel);
    auto* info = panel->gameObject()->AddComponent<SpeciesInfo>();
    info->avatar = Icon(panel->transform(), At({0, 1}, {110, -100}, {140, 140}), nullptr);
    // "DEZAVIVEZU ZOMBIE" and the like are set smaller rather than past the panel's edge.
    info->speciesName = Fit(Label("Name", panel->transform(), At({0, 1}, {430, -80}, {460, 60}), "", 44,
                                  Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold),
                            26, false);
    info->description = Label("Words", panel->transform(), At({0, 1}, {430, -150}, {460, 120}), "", 30,
                              Palette::Text, TextAnchor::UpperLeft);
    info->rangeIcon = Icon(panel->transform(), At({1, 1}, {-70, -150}, {80, 80}), nullptr);
    info->origin = Label("Origin", panel->transform(), At({0, 0.5f}, {190, -60}, {320, 140}), "", 28,
                         Palette::Dim, TextAnchor::MiddleLeft);
    info->damageType = Label("Vulnerability", panel->transform(), At({0, 0.5f}, {520, -60}, {320, 140}), "",
                             28, Palette::Dim, TextAnchor::MiddleLeft);
    // The vulnerability's second line leaves room for its icon at the start.
    info->damageTypeIcon = Icon(panel->transform(), At({0, 0.5f}, {384, -80}, {44, 44}), nullptr);
    wiki->infoPanel = info;

    wiki->reward = BuildItemView(panel->transform(), "Reward");
    // BuildItemView takes no position, so the view is moved after it is built.
    if (auto* rewardRt = dynamic_cast<RectTransform*>(wiki->reward->transform()))
        rewardRt->SetAnchoredPosition(Vector2(-180, -230));
    ButtonParts claim = MakeButton("Claim", panel->transform(), At({0.5f, 0}, {120, 80}, {300, 84}), "CLAIM",
                                   Palette::Amber, 34);
    claim.label->color = Palette::Ink;
    claim.button->onClick.Add(wiki, &WikiScreen::Claim);
    wiki->claimButton = claim.button;

    ButtonParts prev = MakeButton("Prev", rt, At({0, 0.5f}, {90, 0}, {110, 150}), "<", Palette::Button, 60);
    prev.button->onClick.Add(wiki, &WikiScreen::Prev);
    wiki->PrevButton = prev.button;
    // The caption is empty because the arrow and lock children below form the button's face, and
    // ShowCodexEntry shows one of them at a time.
    ButtonParts next = MakeButton("Next", rt, At({0.5f, 0.5f}, {20, 0}, {110, 150}), "", Palette::Button, 60);
    next.button->onClick.Add(wiki, &WikiScreen::Next);
    wiki->NextButton = next.button;
    wiki->nextArrow = Label("Arrow", next.button->transform(), Fill(), ">", 60, Palette::Text,
                            TextAnchor::MiddleCenter, FontStyle::Bold)
                          ->gameObject();
    wiki->nextLocked = LockIcon(next.button->transform(), At({0.5f, 0.5f}, {0, 0}, {100, 36}));

    ui.wikiScreen = wiki;
    rt->gameObject()->SetActive(false);
    stage->SetActive(false);
    return wiki;
}

} // namespace Grimward
