// The early shell prototype in its own scene: counters, levels, weapon cards and the button skin.
#include "game/combat/weapons/RangedWeapon.h"
#include "game/devtools/GrimwardButton.h"
#include "game/devtools/GrimwardGame.h"
#include "game/devtools/PrototypeScenes.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Grimward;

// Plays the early shell prototype in a freshly loaded "Proto.EarlyShell" scene, so each test
// starts from the same counters and the first card selected. The tests reach the game through
// GrimwardGame::ME, change its fields to set up a situation, call the method a button would call,
// and read back labels, screens and counters. Only the weapon cards are driven by a pointer click,
// since their selection depends on the toggle.
class EarlyShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene is loaded by name, so it has to be registered first.
        RegisterPrototypeScenes();
        SceneManager::UnloadAll();
        SceneManager::LoadSceneNow("Proto.EarlyShell");
        StepFrames(2);
        // A fatal failure in SetUp skips the test body, which is why game() can dereference the
        // pointer without a check.
        ASSERT_NE(GrimwardGame::ME, nullptr);
    }
    static GrimwardGame& game() { return *GrimwardGame::ME; }
    // Looks at the object's own flag, not at its parents. An empty reference counts as hidden.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    static void Tap(WeaponCardProto* card) { card->GetComponent<Toggle>()->OnPointerClick(*Click()); }
    // One static event serves all taps, so the pointer stays valid after the return. The button is
    // set again on each call.
    static PointerEventData* Click() {
        static PointerEventData e;
        e.button = PointerButton::Left;
        return &e;
    }
};

TEST_F(EarlyShellTest, CountersStartTheSameAndReadAsRichText) {
    EXPECT_EQ(game().energy, 10);
    EXPECT_EQ(game().credits(), 1000);
    EXPECT_EQ(game().crystals, 200);
    // The labels hold raw markup, so the colour tag is part of the expected text.
    EXPECT_EQ(game().energyLabel->text, "ENERGY <color=white>10</color>");
    EXPECT_EQ(game().creditsLabel->text, "CREDITS <color=white>1000</color>");
    EXPECT_EQ(game().crystalsLabel->text, "CRYSTALS <color=white>200</color>");
}

TEST_F(EarlyShellTest, LevelsSpendEnergyAndUnlockInOrder) {
    // Starting takes one energy at once, 10 to 9, but the label keeps the old number until
    // GoToMenu.
    game().StartLevel(0);
    EXPECT_EQ(game().energy, 9);
    EXPECT_EQ(game().energyLabel->text, "ENERGY <color=white>10</color>") << "refreshed at the next menu";
    EXPECT_FALSE(Shown(game().menu));
    for (auto& w : game().weapons) EXPECT_FALSE(w->gameObject()->activeSelf());
    // The reward is added to the total, 1000 + 250 = 1250, while the label on the completed screen
    // shows only the gain.
    game().LevelCompleted(250);
    EXPECT_TRUE(Shown(game().MissionCompletedScreen));
    EXPECT_EQ(game().credits(), 1250);
    EXPECT_EQ(game().creditsCollectedLabel->text, "CREDITS COLLECTED: 250");

    struct Case {
        int level;
        bool win;
        int unlocked; // the button that becomes pressable, -1 none
    };
    // A lost level unlocks nothing and a won level 0 unlocks button 1. A won level 4 unlocks no
    // button, so the step to index 5 must not be taken.
    const Case cases[] = {{0, false, -1}, {0, true, 1}, {4, true, -1}};
    for (const auto& c : cases) {
        // Locked again for each row, or a button unlocked by an earlier row would still be
        // pressable. Button 0 is left out here and in the check.
        for (size_t i = 1; i < game().buttons.size(); ++i) game().buttons[i]->SetInteractable(false);
        // Set directly, without StartLevel, so the rows spend no energy and the label at the end
        // still reads 9.
        game().currentLevelId = c.level;
        game().GoToMenu(c.win);
        EXPECT_TRUE(Shown(game().menu));
        for (size_t i = 1; i < game().buttons.size(); ++i)
            EXPECT_EQ(game().buttons[i]->interactable(), int(i) == c.unlocked)
                << c.level << c.win << " button " << i;
    }
    EXPECT_EQ(game().energyLabel->text, "ENERGY <color=white>9</color>");
}

TEST_F(EarlyShellTest, WithoutEnergyOnlyThePurchaseShows) {
    game().energy = 0;
    // A level other than the requested 1, so a refused start that had already stored its level
    // would be noticed.
    game().currentLevelId = 3;
    game().StartLevel(1);
    EXPECT_TRUE(Shown(game().BuyEnergyScreen));
    EXPECT_EQ(game().energy, 0);
    EXPECT_EQ(game().currentLevelId, 3);
    EXPECT_TRUE(Shown(game().menu));
    for (auto& w : game().weapons) EXPECT_TRUE(w->gameObject()->activeSelf());

    struct Case {
        int crystals, crystalsAfter, energyAfter;
    };
    // The purchase costs 50 crystals and brings the energy from 0 to 10. With 49 nothing changes,
    // 50 is just enough, and 120 leaves 70.
    for (const Case c : {Case{49, 49, 0}, Case{50, 0, 10}, Case{120, 70, 10}}) {
        game().crystals = c.crystals;
        game().energy = 0;
        game().BuyEnergy();
        EXPECT_EQ(game().crystals, c.crystalsAfter) << c.crystals;
        EXPECT_EQ(game().energy, c.energyAfter) << c.crystals;
    }
    // No menu is opened in between, so the purchase itself must refresh the label.
    EXPECT_EQ(game().crystalsLabel->text, "CRYSTALS <color=white>70</color>");
}

TEST_F(EarlyShellTest, ASecondTapOnTheSelectedCardOpensTheUpgradeWindow) {
    ASSERT_EQ(game().weaponCards.size(), 3u);
    WeaponCardProto* first = game().weaponCards[0].get();
    WeaponCardProto* rifle = game().weaponCards[1].get();
    // Taken from the first card but later opened by the second, so the cards share one window.
    WeaponUpgradeWindow* window = first->UpgradeWindow.get();
    EXPECT_TRUE(first->selected());
    EXPECT_FALSE(window->gameObject()->activeSelf());

    Tap(rifle);
    EXPECT_TRUE(rifle->selected());
    EXPECT_FALSE(first->selected());
    EXPECT_EQ(game().equippedWeapons[0].get(), game().weapons[1].get());
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "a first tap only equips";

    // Equips weapon 2 without touching the cards, so the rifle's card is still selected while its
    // weapon is not in the slot. The next tap must then both open the window and equip.
    game().EquipWeapon(0, 2);
    Tap(rifle);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->weapon(), game().weapons[1].get());
    EXPECT_EQ(game().equippedWeapons[0].get(), game().weapons[1].get()) << "and equips again";
    const auto& sprite = rifle->image->sprite;
    ASSERT_NE(sprite, nullptr);
    // The window shows the card's own sprite at twice its size: one of 64 by 32 would need a
    // rectangle of 128 by 64.
    EXPECT_EQ(window->image->sprite, sprite);
    EXPECT_EQ(window->image->GetComponent<RectTransform>()->sizeDelta(),
              Vector2(sprite->rect.width * 2, sprite->rect.height * 2));

    const int credits = game().credits();
    window->Upgrade();
    EXPECT_EQ(game().credits(), credits) << "nothing is charged";
}

TEST_F(EarlyShellTest, ButtonSkinStates) {
    GrimwardButton* skin = game().buttons[0]->GetComponent<GrimwardButton>();
    ASSERT_NE(skin, nullptr);
    struct Case {
        GrimwardButtonState state;
        bool active;
        const char* face; // nullptr: unchanged
        const char* label;
    };
    // The active state hides the simple face and so leaves its colour alone. Dimmed and disabled
    // share a face colour and differ only in the label.
    const Case cases[] = {
        {GrimwardButtonState::Normal, false, "#93622aff", "#feba5aff"},
        {GrimwardButtonState::Active, true, nullptr, "#310000ff"},
        {GrimwardButtonState::Dimmed, false, "#4e3015ff", "#855d2bff"},
        {GrimwardButtonState::Disabled, false, "#4e3015ff", "#36200cff"},
    };
    for (const auto& c : cases) {
        // Read before the change, as the expected colour for a row without a face of its own.
        const Color before = skin->simpleButton->color;
        skin->SetState(c.state);
        EXPECT_EQ(skin->glow->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(skin->activeButton->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(skin->simpleButton->gameObject()->activeSelf(), !c.active);
        Color face, label;
        if (c.face) ColorUtility::TryParseHtmlString(c.face, face);
        ColorUtility::TryParseHtmlString(c.label, label);
        EXPECT_EQ(skin->simpleButton->color, c.face ? face : before) << int(c.state);
        EXPECT_EQ(skin->buttonLabel->color, label) << int(c.state);
    }
    const Color face = skin->simpleButton->color;
    // A value outside the four states must leave the face as the disabled state painted it.
    skin->SetState(GrimwardButtonState(7));
    EXPECT_EQ(skin->simpleButton->color, face);
    skin->SetText("GO");
    EXPECT_EQ(skin->text(), "GO");
}
