// The species codex on its built layout: paging, the opening entry, the one-time claim and the badge;
// and the info panel with and without its optional widgets.
#include "tests/missions/MissionsFixture.h"

#include "game/content/PlaceholderSprites.h"
#include "game/missions/Species.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/ui/SpeciesInfo.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// Builds the codex screen under a canvas together with the two popups it talks to, a toast for
// refusals and an item list for claimed rewards.
class CodexTest : public MissionsFixture {
protected:
    void SetUp() override {
        MissionsFixture::SetUp();
        PlaceholderSprites::Register();
        // Navigation state is static and outlives a test, so it is reset on the way in and on the
        // way out.
        ScreenBase::ResetNavigation();
        GameObject* canvas = GameObject::Create("Canvas");
        m_root = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        RectTransform* toast = UIKit::Rect("Toast", m_root, UIKit::Fill());
        auto* popup = toast->gameObject()->AddComponent<ShortMessagePopup>();
        popup->label = UIKit::Label("Label", toast, UIKit::Fill(), "", 20);
        popup->group = toast->gameObject()->AddComponent<CanvasGroup>();
        UI::ShortMessage = popup;
        GameObject* itemsRoot = nullptr;
        UIKit::Modal("Items", m_root, {800, 400}, itemsRoot);
        auto* items = itemsRoot->AddComponent<ItemsPopup>();
        items->itemsList = UIKit::BuildItemsList(itemsRoot->transform(), UIKit::Fill());
        // Starts hidden, so finding it active after a claim proves that the claim opened it.
        itemsRoot->SetActive(false);
        UI::ItemsPopup = items;
        m_ui = GameObject::Create("UI")->AddComponent<UI>();
        m_wiki = BuildCodexScreen(m_root, *m_ui);
    }
    void TearDown() override {
        ScreenBase::ResetNavigation();
        // The UI statics point at objects of this test and must not be left for the next one.
        UI::ResetStatics();
        MissionsFixture::TearDown();
    }
    WikiScreen& Wiki() { return *m_wiki; }
    // A missing component counts as hidden. The check reads the object's own flag, so a hidden
    // parent goes unnoticed.
    bool Shown(const Component* c) const { return c && c->gameObject()->activeSelf(); }

    RectTransform* m_root = nullptr;
    UI* m_ui = nullptr;
    WikiScreen* m_wiki = nullptr;
};

// At progress 0 a single entry is open. The next button stays visible but swaps its arrow for a
// lock, and pressing it answers with a message while the index stays at 0.
TEST_F(CodexTest, OnlyTheZombieUnlocked) {
    SetProfileProgress(0);
    Wiki().Show();
    ASSERT_EQ(Wiki().unlockedSpecies.size(), 1u);
    EXPECT_EQ(Wiki().unlockedSpecies[0], SpeciesDB::Zombie);
    EXPECT_EQ(Wiki().subtitle->text, "Decoded Entry <color=white>001</color>/032");
    EXPECT_FALSE(Shown(Wiki().PrevButton.get()));
    EXPECT_TRUE(Shown(Wiki().NextButton.get()));
    EXPECT_FALSE(Wiki().nextArrow->activeSelf());
    EXPECT_TRUE(Wiki().nextLocked->activeSelf());
    EXPECT_EQ(Wiki().infoPanel->speciesName->text, "DEZAVIVEZU ZOMBIE");
    Wiki().Next();
    EXPECT_EQ(UI::ShortMessage->label->text, WikiScreen::kNextLocked);
    EXPECT_EQ(Wiki().index(), 0);
}

// The hellhound is entry 0 and the zombie entry 1. With the first claimed, the screen opens on 1
// and the badge is lit; with both claimed, it falls back to 0 and the badge goes out.
TEST_F(CodexTest, OpensOnTheFirstUnclaimedSpeciesInCatalogueOrder) {
    SetProfileProgress(1); // the hellhound and the zombie
    GameState::Species->ClaimReward(SpeciesDB::Dog);
    Wiki().Show();
    EXPECT_EQ(Wiki().index(), 1);
    EXPECT_TRUE(Wiki().notify());

    GameState::Species->ClaimReward(SpeciesDB::Zombie);
    Wiki().Show();
    EXPECT_EQ(Wiki().index(), 0);
    EXPECT_FALSE(Wiki().notify());
    EXPECT_FALSE(Shown(Wiki().claimButton.get()));
    EXPECT_FALSE(Shown(Wiki().reward.get()));
}

TEST_F(CodexTest, AClaimPaysOnceAndStaysHidden) {
    SetProfileProgress(1);
    Wiki().Show();
    ASSERT_EQ(Wiki().index(), 0);
    ASSERT_TRUE(Shown(Wiki().claimButton.get()));
    ASSERT_TRUE(Shown(Wiki().reward.get()));
    Wiki().Claim();
    EXPECT_EQ(Crystals(), 100);
    EXPECT_FALSE(Shown(Wiki().claimButton.get()));
    EXPECT_TRUE(UI::ItemsPopup->gameObject()->activeSelf());
    // Claim is called directly, past the hidden button, so the refusal has to come from Claim
    // itself: crystals stay at 100.
    Wiki().Claim();
    EXPECT_EQ(Crystals(), 100);

    // Claims are kept per species. The second entry still offers its reward, and paging back
    // redraws the first without bringing its button back or paying again.
    Wiki().Next();
    EXPECT_EQ(Wiki().index(), 1);
    EXPECT_TRUE(Shown(Wiki().PrevButton.get()));
    EXPECT_TRUE(Shown(Wiki().claimButton.get()));
    Wiki().Prev();
    EXPECT_FALSE(Shown(Wiki().claimButton.get()));
    EXPECT_EQ(Crystals(), 100);
    EXPECT_TRUE(SaveRequested());
}

TEST_F(CodexTest, InfoPanelFillsWhatItHas) {
    GameObject* go = GameObject::Create("Info", m_root);
    go->AddComponent<RectTransform>();
    // Just the name, the description and the range icon are assigned. Init has to skip the
    // remaining widgets, such as origin and damageType, which stay null.
    auto* bare = go->AddComponent<SpeciesInfo>();
    bare->speciesName = UIKit::Label("Name", go->transform(), UIKit::Fill(), "", 20);
    bare->description = UIKit::Label("Words", go->transform(), UIKit::Fill(), "", 20);
    bare->rangeIcon = UIKit::Icon(go->transform(), UIKit::Fill(), nullptr);
    bare->Init(SpeciesDB::FireImp);
    EXPECT_EQ(bare->species(), SpeciesDB::FireImp);
    EXPECT_EQ(bare->speciesName->text, "FIRE IMP");
    // The text opens with a line break, so its first line is blank.
    EXPECT_EQ(bare->description->text, "\nLow\nLow");
    ASSERT_NE(bare->rangeIcon->sprite, nullptr);

    // The screen's own panel does have the optional labels. The comparison is exact, including the
    // rich-text tags and the spaces before the second line.
    SpeciesInfo& full = *Wiki().infoPanel;
    full.Init(SpeciesDB::Rhino);
    EXPECT_EQ(full.origin->text, "Origin\n<color=white><size=46>VOID</size></color>");
    EXPECT_EQ(full.damageType->text, "Vulnerability\n       <color=white><size=46>SLASH</size></color>");
}

} // namespace
} // namespace Grimward
