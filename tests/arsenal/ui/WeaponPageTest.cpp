// The weapon page through the real root: openings, the level, parts and rank tabs, the stats panel
// and the small popups.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponPartButtonUI.h"
#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponRankManagerUI.h"
#include "game/arsenal/ui/WeaponRarityButtonUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeCompletePopup.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/foundation/EnumNames.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/ZVCanvasScaler.h"

#include "engine/math/Bounds.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

// Runs against the shared UI objects of the root. The accessors fetch the page and its tab
// managers anew on each call, so no test holds a pointer from an earlier opening.
class WeaponPage : public RootTest {
protected:
    // Stocks the inventory well above the prices met here, so a refusal in a test comes from a
    // rule and not from lack of means. The test of an unaffordable part removes its credits
    // itself.
    void SetUp() override {
        RootTest::SetUp();
        Inventory().Add(ItemType::credits, 10000000);
        Inventory().Add(ItemType::weaponXP, 1000000);
        Inventory().Add(ItemType::metal, 10000);
        Inventory().Add(ItemType::argent1, 10000);
    }

    static WeaponUpgradeScreen& Page() { return *UI::WeaponUpgrade; }
    static WeaponPartManagerUI& Parts() { return *Page().weaponPartsManager; }
    static WeaponLevelManagerUI& Level() { return *Page().weaponLevelManager; }
    static WeaponStatsPanelUI& Stats() { return *Page().statsInfoPanel; }
    static std::string Message() { return UI::ShortMessage->label->text; }
    // Call this before an action whose message is checked; otherwise a text left by an earlier
    // action could satisfy the check.
    static void ClearMessage() { UI::ShortMessage->label->text.clear(); }
    // Waits half a second for the page to become current. A failed assertion here leaves only this
    // helper, and the calling test carries on after it.
    static void Open(const std::shared_ptr<Weapon>& weapon) {
        Page().Show(weapon);
        StepSeconds(0.5);
        ASSERT_TRUE(Page().isCurrent());
    }
    // An unset reference counts as inactive, so callers need no null check. It also means that a
    // false result does not prove the element exists.
    static bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T> static bool Active(const Ref<T>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }
};

// The part passed to Show picks the tab: one of the weapon's own parts opens the parts tab with
// that part selected, while no part, or one of another weapon, opens the level tab.
TEST_F(WeaponPage, OpeningsChooseTheTabAndBuildTheModel) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    const auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    struct Case {
        const char* name;
        std::shared_ptr<WeaponPartUpgradeable> part;
        bool partsTab;
    };
    const Case cases[] = {
        {"no part", nullptr, false},
        {"own part", rifle->weaponParts[2], true},
        {"foreign part", pistol->weaponParts[2], false},
    };
    for (const Case& c : cases) {
        Page().Show(rifle, c.part);
        StepSeconds(0.5);
        ASSERT_TRUE(Page().isCurrent()) << c.name;
        EXPECT_NE(Page().weaponScene(), nullptr) << c.name;
        EXPECT_EQ(Page().levelToggle->isOn(), !c.partsTab) << c.name;
        EXPECT_EQ(Page().partPageToggle->isOn(), c.partsTab) << c.name;
        EXPECT_EQ(Active(Parts().UpgradePartPanel), c.partsTab) << c.name;
        // Selection and title are read only for the case that opens the parts tab, where index 2
        // of the rifle's parts is titled "BOLT".
        if (c.partsTab) {
            EXPECT_EQ(Parts().selectedPart(), c.part) << c.name;
            EXPECT_EQ(Parts().popupTitle->text, "BOLT") << c.name;
        }
        EXPECT_TRUE(Active(Stats().PowerValue)) << c.name;
        EXPECT_EQ(Page().weaponInfo->weapon(), rifle) << c.name;
        Page().Back();
        StepSeconds(0.5);
        EXPECT_FALSE(Page().isCurrent()) << c.name;
        // Going back must drop the model and the part buttons. That also lets the next case start
        // from an empty page.
        EXPECT_EQ(Page().weaponScene(), nullptr) << c.name;
        EXPECT_TRUE(Parts().content.empty()) << c.name;
    }
}

// The model at rest stands in the screen's middle, clear of the side columns, at every screen shape:
// every corner of its parts' boxes, seen through its camera, lies inside the middle.
TEST_F(WeaponPage, TheModelIsFramedInItsOwnArea) {
    constexpr struct { int w, h; } kSizes[] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {2520, 1080}};
    // Each link of this chain may be null. Without a scaler the sizes are still tested, only
    // without forcing a canvas update.
    CanvasScaler* scaler = UI::MainMenu && UI::MainMenu->zvCanvasScaler
                               ? UI::MainMenu->zvCanvasScaler->GetComponent<CanvasScaler>()
                               : nullptr;
    // Read before any resolution change, so each size starts from the same value and the end of
    // the test can put it back.
    const float match = scaler ? scaler->matchWidthOrHeight() : 0;
    for (ItemType type : {ItemType::w_sniper01, ItemType::w_assault01, ItemType::w_pistol01}) {
        const auto weapon = WeaponManager::AddWeapon(type);
        for (const auto& size : kSizes) {
            SCOPED_TRACE(std::string(EnumName(type)) + " at " + std::to_string(size.w) + "x" +
                         std::to_string(size.h));
            Screen::SetResolution(size.w, size.h);
            if (scaler) {
                // The match value is set again before ForceUpdate, so a value left from the
                // previous size cannot influence this one.
                scaler->SetMatchWidthOrHeight(match);
                UI::MainMenu->zvCanvasScaler->ForceUpdate();
            }
            Open(weapon);
            StepFrames(2);
            WeaponInArmory* model = Page().weaponScene();
            ASSERT_TRUE(model && model->camera);
            Transform* area = Page().transform()->Find("Stage");
            ASSERT_TRUE(area);
            // The limits start far outside any screen and the wrong way round, so the first corner
            // replaces both. Each later corner only widens the box, and the order of the corners
            // does not matter.
            Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
            for (const Vector3& p : static_cast<RectTransform*>(area)->GetWorldCorners()) {
                lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
                hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
            }
            const auto corners = ModelCornersOnScreen(*model);
            // With no corners the loop below would check nothing and the test would pass.
            ASSERT_FALSE(corners.empty());
            // A point must have positive depth as well as lie inside the box, since a point behind
            // the camera can still project to coordinates within it.
            for (const auto& [part, s] : corners)
                EXPECT_TRUE(s.z > 0 && s.x >= lo.x && s.x <= hi.x && s.y >= lo.y && s.y <= hi.y)
                    << part << " at (" << s.x << "," << s.y << "), the middle (" << lo.x << "," << lo.y << ")-("
                    << hi.x << "," << hi.y << ")";
            Page().Back();
            StepSeconds(0.5);
        }
    }
    // Resolution and scaling belong to the shared root and not to the page, so they are put back
    // once the sizes are done.
    Screen::SetResolution(1920, 1080);
    if (scaler) {
        scaler->SetMatchWidthOrHeight(match);
        UI::MainMenu->zvCanvasScaler->ForceUpdate();
    }
}

// Returning to the page repeats how it was opened and ignores the tab shown when it was left.
// Opened on a part, it comes back with that part selected; opened plainly, it comes back on the
// level tab.
TEST_F(WeaponPage, BackFromTheFindItemScreenRebuildsModelAndTab) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    for (bool onPart : {false, true}) {
        Page().Show(rifle, onPart ? rifle->weaponParts[0] : nullptr);
        StepSeconds(0.5);
        Page().partPageToggle->SetIsOn(!onPart); // wander to the other tab first
        Page().FindShards();
        StepSeconds(0.5);
        ASSERT_TRUE(UI::FindItem->isCurrent());
        // The model is removed while another screen is on top, so it has to be built again on
        // return and not merely shown.
        EXPECT_EQ(Page().weaponScene(), nullptr);
        UI::FindItem->Back();
        StepSeconds(0.5);
        ASSERT_TRUE(Page().isCurrent());
        EXPECT_NE(Page().weaponScene(), nullptr);
        EXPECT_EQ(Page().partPageToggle->isOn(), onPart) << onPart;
        EXPECT_EQ(Page().levelToggle->isOn(), !onPart) << onPart;
        if (onPart) {
            EXPECT_EQ(Parts().selectedPart(), rifle->weaponParts[0]);
        }
        Page().Back();
        StepSeconds(0.5);
    }
}

// The model is only decoration for the page: when none can be built, the level tab and its upgrade
// button must still come up.
TEST_F(WeaponPage, AMissingTemplateLeavesThePageWithoutAModel) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    rifle->shardsType = ItemType::credits; // no "Armory/credits_armory"
    Open(rifle);
    EXPECT_EQ(Page().weaponScene(), nullptr);
    EXPECT_TRUE(Page().levelToggle->isOn());
    EXPECT_TRUE(Active(Level().upgradeButton));
}

// The first level-up swaps the two hints. Only ShowTutorial ties them to the page; after a plain
// opening, a hint that is already active stays as it is.
TEST_F(WeaponPage, TutorialHintFollowsTheFirstLevelUp) {
    GameObject& hint = *GameObject::Create("WeaponUpgradeHint");
    GameObject& closeAll = *GameObject::Create("WeaponCloseAllHint");
    // The test supplies its own hint objects and sets both fields back to null at the end, so the
    // tutorial keeps no reference to them.
    UI::Tutorial->WeaponUpgrade = &hint;
    UI::Tutorial->WeaponCloseAll = &closeAll;
    hint.SetActive(false);
    closeAll.SetActive(false);
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    Page().ShowTutorial(rifle, 1);
    StepSeconds(0.5);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FALSE(closeAll.activeSelf());
    // The tap really buys the level, from 1 to 2, and the hints change within the same call, with
    // no frame stepped in between.
    Level().upgradeButton->OnTap();
    EXPECT_EQ(rifle->level.level(), 2);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(closeAll.activeSelf());
    // A plain opening leaves the hints alone.
    hint.SetActive(true);
    Page().Back();
    StepSeconds(0.5);
    Open(rifle);
    EXPECT_TRUE(hint.activeSelf());
    UI::Tutorial->WeaponUpgrade = nullptr;
    UI::Tutorial->WeaponCloseAll = nullptr;
}

TEST_F(WeaponPage, PresentationShowsEachWeaponThenGoesBack) {
    // An empty presentation has nothing to show, so the page must give way to the main screen
    // instead of staying open without a weapon.
    Page().Show(std::vector<std::shared_ptr<Weapon>>{});
    StepSeconds(0.5);
    EXPECT_FALSE(Page().isCurrent());
    EXPECT_TRUE(UI::Main->isCurrent());

    const auto a = WeaponManager::AddWeapon(ItemType::w_assault01);
    const auto b = WeaponManager::AddWeapon(ItemType::w_pistol01);
    Page().Show({a, b});
    // Samples one presentation at about 0.3, 2.8 and 5.0 seconds: the locked scene first, then the
    // unlocked scene with the next button still hidden, and finally the button. Changing the
    // timings of the page means moving these steps too.
    StepSeconds(0.3);
    ASSERT_TRUE(Page().isCurrent());
    ASSERT_NE(Page().weaponScene(), nullptr);
    EXPECT_EQ(Page().weaponScene()->gameObject()->name, "w_assault01_armory");
    EXPECT_TRUE(Page().LockedScene->activeSelf());
    EXPECT_FALSE(Page().unlockNext->gameObject()->activeSelf());
    StepSeconds(2.5);
    EXPECT_TRUE(Page().UnlockedScene->activeSelf());
    EXPECT_FALSE(Page().unlockNext->gameObject()->activeSelf());
    StepSeconds(2.2);
    ASSERT_TRUE(Page().unlockNext->gameObject()->activeSelf());
    // The button moves on to the next weapon, whose model replaces the first one within a frame.
    // After the last weapon the same button leaves the page.
    Tap(*Page().unlockNext);
    StepFrames(1);
    ASSERT_NE(Page().weaponScene(), nullptr);
    EXPECT_EQ(Page().weaponScene()->gameObject()->name, "w_pistol01_armory");
    // The second weapon runs through the whole sequence again, so its button also needs nearly
    // five seconds before it can be tapped.
    StepSeconds(4.8);
    Tap(*Page().unlockNext);
    StepSeconds(0.5);
    EXPECT_FALSE(Page().isCurrent());
}

// Two kinds of refusal come first, then a price that needs confirming. At level 100 the two-star
// pistol can still gain stars, so it is told to rank up; the rifle already stands at its own star
// limit, so its level is final.
TEST_F(WeaponPage, LevelTabRefusesAtTheCapsAndAsksBeforeMetal) {
    struct Case {
        ItemType type;
        int stars;
        int level;
        const char* message;
    };
    // A common rifle's own limit is one star; a rare pistol's is seven.
    const Case caps[] = {
        {ItemType::w_pistol02, 2, 100, "Rank up weapon to increase level cap"},
        {ItemType::w_assault01, 1, 100, "Max level reached"},
    };
    for (const Case& c : caps) {
        const auto weapon = WeaponManager::AddWeapon(c.type, c.stars);
        // The level is written directly, without paying for the steps in between, so the stats are
        // refreshed by hand before the page reads them.
        weapon->level.ForceSetLevel(c.level);
        weapon->UpdateStats();
        Open(weapon);
        EXPECT_TRUE(Active(Level().maxLevelText)) << c.message;
        EXPECT_EQ(Level().upgradeButton->label->text, "UPGRADE\nLEVEL");
        EXPECT_FALSE(Active(Level().upgradeButton->price)) << c.message;
        EXPECT_EQ(Stats().Title->text, "STATS");
        // At a cap there is no next level to compare with, so the delta texts are empty and the
        // title is the plain one.
        EXPECT_EQ(Stats().PowerDelta->text, "");
        EXPECT_EQ(Stats().Stats1newValues->text, "");
        ClearMessage();
        Level().upgradeButton->OnTap();
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(weapon->level.level(), c.level);
        Page().Back();
        StepSeconds(0.5);
    }

    // Level 20 steps to 21, whose price lists metal: nothing is charged until confirmed.
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    rifle->level.ForceSetLevel(20);
    ASSERT_TRUE(rifle->level.upgradeCost().Contains(ItemType::metal));
    Open(rifle);
    EXPECT_EQ(Stats().Title->text, WeaponStatsPanelUI::kTitleNextLevel);
    EXPECT_EQ(Stats().deltaDescription->text, "LEVEL UPGRADE DELTA");
    // Taken before the tap, so the checks can show that opening the popup costs nothing and that
    // confirming takes exactly one metal.
    const int metal = Inventory().AmountOf(ItemType::metal);
    const int credits = Inventory().AmountOf(ItemType::credits);
    Level().upgradeButton->OnTap();
    EXPECT_TRUE(Active(Level().levelSpecialUpgradePopup));
    EXPECT_EQ(rifle->level.level(), 20);
    EXPECT_EQ(Inventory().AmountOf(ItemType::metal), metal);
    EXPECT_EQ(Inventory().AmountOf(ItemType::credits), credits);
    // Confirms the purchase: only this call raises the level to 21 and takes the metal.
    Level().ActualUpgrade();
    EXPECT_EQ(rifle->level.level(), 21);
    EXPECT_EQ(Inventory().AmountOf(ItemType::metal), metal - 1);
    EXPECT_EQ(Message(), "Weapon Upgraded");
    // A step without metal is bought at once.
    Level().CloseSpecialUpgrade();
    Level().upgradeButton->OnTap();
    EXPECT_EQ(rifle->level.level(), 22);
    EXPECT_FALSE(Active(Level().levelSpecialUpgradePopup));
}

// A part has five levels in each tier. The pips, the progress text and the maximum marker are
// derived separately from tier and level, so each row of the table states all three.
TEST_F(WeaponPage, PartPipsTierPanelAndTheLastTier) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    const auto& barrel = rifle->weaponParts[0];
    struct Case {
        int tier, level;
        int complete;
        const char* progress;
        bool maxMarker;
    };
    // At tier 2 the pips count past the tier's first level, so a capped part lights none.
    const Case cases[] = {
        {0, 3, 3, "<color=white>3</color>/5", false},
        {0, 5, 5, "<color=white>5</color>/5", true},
        {1, 7, 2, "<color=white>2</color>/5", false},
        {2, 10, 0, "<color=white>5</color>/5", true},
    };
    // The same weapon and part serve all rows: tier and level are forced first and the page is
    // opened afterwards, so it draws from the new values.
    for (const Case& c : cases) {
        rifle->weaponPartsTier.ForceSetLevel(c.tier);
        barrel->levelCounter.ForceSetLevel(c.level);
        Page().Show(rifle, barrel);
        StepSeconds(0.5);
        ASSERT_EQ(Parts().content.size(), rifle->weaponParts.size());
        // Buttons follow the order of the weapon's parts, so button 0 belongs to the barrel at
        // index 0. The size check above guards that access.
        WeaponPartButtonUI& button = *Parts().content[0];
        for (int i = 0; i < WeaponPartButtonUI::kPips; ++i) {
            // Completed pips come first, then one available pip, then the empty ones. At tier 1
            // and level 7, 7 - 5 = 2 pips are complete, pip 2 is available, and pips 3 and 4 are
            // empty. A part at its maximum has no available pip.
            const Color expected = i < c.complete                    ? button.completeColor
                                   : i == c.complete && !c.maxMarker ? button.availableColor
                                                                     : button.noUpgradeColor;
            EXPECT_EQ(button.upgradeLevelImgs[size_t(i)]->color, expected) << c.level << " pip " << i;
        }
        EXPECT_EQ(button.upgradeAvailableGlow->activeSelf(), !c.maxMarker) << c.level;
        EXPECT_EQ(Parts().upgradeLevel->text, c.progress) << c.level;
        EXPECT_EQ(Active(Parts().partMaxLevel), c.maxMarker) << c.level;
        EXPECT_EQ(Active(Parts().upgradeButton), !c.maxMarker) << c.level;
        // This label counts tiers from one, so tier 0 reads "TIER 1 UPGRADES". The tier panel
        // further down prints the stored number instead, as "TIER 0" going to "TIER 1".
        EXPECT_EQ(Parts().tierCounter->text, "TIER " + std::to_string(c.tier + 1) + " UPGRADES");
        ASSERT_NE(Parts().partImage->sprite, nullptr);
        EXPECT_EQ(Parts().partImage->sprite->name, barrel->spriteName);
        Page().Back();
        StepSeconds(0.5);
    }

    // Every part at the end of tier 0 and none selected: the tier panel; after the tier upgrade
    // the parts read 0 of 5 again. At tier 2 with everything at 10 only the explanation remains.
    for (const auto& part : rifle->weaponParts) part->levelCounter.ForceSetLevel(5);
    rifle->weaponPartsTier.ForceSetLevel(0);
    Open(rifle);
    Page().partPageToggle->SetIsOn(true);
    EXPECT_TRUE(Active(Parts().UpgradeTierPanel));
    EXPECT_EQ(Parts().tier->text, "TIER 0");
    EXPECT_EQ(Parts().tierPost->text, "TIER 1");
    // The tier rises while the parts keep level 5. The new tier starts counting at 5, which is why
    // a part then reads 5 - 5 = 0 of 5.
    Parts().UpgradeTier();
    EXPECT_EQ(rifle->weaponPartsTier.level(), 1);
    EXPECT_TRUE(Active(Page().upgradeComplete));
    // The tier upgrade brings up the completion popup, which is closed before the parts tab behind
    // it is checked.
    Page().upgradeComplete->Close();
    EXPECT_TRUE(Active(Parts().UpgradeInfoPanel));
    Parts().content[0]->Select();
    EXPECT_EQ(Parts().upgradeLevel->text, "<color=white>0</color>/5");
    // Deselecting the part returns to the explanation.
    Parts().content[0]->toggle->SetIsOn(false);
    // Switching the toggle off must clear the selection as well, or the tab would go on showing
    // the panel of that part.
    EXPECT_EQ(Parts().selectedPart(), nullptr);
    EXPECT_TRUE(Active(Parts().UpgradeInfoPanel));
    Page().Back();
    StepSeconds(0.5);

    for (const auto& part : rifle->weaponParts) part->levelCounter.ForceSetLevel(10);
    rifle->weaponPartsTier.ForceSetLevel(2);
    Open(rifle);
    Page().partPageToggle->SetIsOn(true);
    EXPECT_TRUE(Active(Parts().UpgradeInfoPanel));
    EXPECT_FALSE(Active(Parts().UpgradeTierPanel));
    Parts().content[3]->Select();
    // With the part at level 10 the text reads a full five, although the pips at this tier and
    // level light none.
    EXPECT_EQ(Parts().upgradeLevel->text, "<color=white>5</color>/5");
}

// One upgrade has to reach the weapon's power, the progress text, the pip of that part and the
// completion popup. Parts are addressed by the same index in the weapon and in the button list.
TEST_F(WeaponPage, PartUpgradeRaisesThePipAndShowsTheCompletePopup) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    Page().Show(rifle, rifle->weaponParts[1]);
    StepSeconds(0.5);
    EXPECT_EQ(Stats().deltaDescription->text, "PART UPGRADE DELTA");
    // Remembered before the tap, because the test asks only that power rises and not by how much.
    const float power = rifle->stats.power();
    Parts().upgradeButton->OnTap();
    EXPECT_EQ(rifle->weaponParts[1]->level(), 1);
    EXPECT_GT(rifle->stats.power(), power);
    EXPECT_EQ(Parts().upgradeLevel->text, "<color=white>1</color>/5");
    EXPECT_EQ(Parts().content[1]->upgradeLevelImgs[0]->color, Parts().content[1]->completeColor);
    ASSERT_TRUE(Active(Page().upgradeComplete));
    // Nothing fills the upgrade reward: no reward view, no items popup.
    EXPECT_FALSE(Active(Page().upgradeComplete->rewardUI));
    Page().upgradeComplete->Close();
    EXPECT_FALSE(Active(Ref<ItemsPopup>(UI::ItemsPopup)));

    // A part that cannot be paid for.
    Inventory().Remove(ItemType::credits, Inventory().AmountOf(ItemType::credits));
    ClearMessage();
    Parts().upgradeButton->OnTap();
    EXPECT_EQ(Message(), "Not enough materials");
    EXPECT_EQ(rifle->weaponParts[1]->level(), 1);
}

// The first half decides whether a rank-up is offered at all; the second walks one merge from
// empty slots to the confirmed result.
TEST_F(WeaponPage, RankTabRulesAndMaterialSlots) {
    struct Case {
        ItemType type;
        int stars;
        const char* refusal; // null: a rank-up is offered
    };
    const Case cases[] = {
        {ItemType::w_assault01, 1, WeaponRankManagerUI::kTwoStar},
        {ItemType::w_pistol02, 7, WeaponRankManagerUI::kMaxRank}, // its own limit
        {ItemType::w_pistol02, 3, nullptr},
    };
    for (const Case& c : cases) {
        const auto weapon = WeaponManager::AddWeapon(c.type, c.stars);
        Open(weapon);
        // Toggle 2 opens the rank tab. The page opens on the level tab, so each case has to
        // switch.
        Page().tabToggles[2]->SetIsOn(true);
        WeaponRankManagerUI& rank = *Page().weaponRankManager;
        EXPECT_EQ(Active(rank.notCraftable), c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_EQ(rank.notCraftable->text, c.refusal);
        }
        EXPECT_EQ(Active(rank.upgradeButton), c.refusal == nullptr);
        // Refusal and offer exclude each other: either the text stands alone, or the button and
        // the material card are both there.
        EXPECT_EQ(Active(rank.secondWeaponCard), c.refusal == nullptr);
        Page().Back();
        StepSeconds(0.5);
    }

    // Three stars need two three-star weapons of the same damage type.
    const auto target = WeaponManager::AddWeapon(ItemType::w_pistol02, 3);
    const auto first = WeaponManager::AddWeapon(ItemType::w_smg01, 3);
    const auto second = WeaponManager::AddWeapon(ItemType::w_heavy02, 3);
    const auto wrongStars = WeaponManager::AddWeapon(ItemType::w_sniper01, 2);
    Open(target);
    Page().tabToggles[2]->SetIsOn(true);
    WeaponRankManagerUI& rank = *Page().weaponRankManager;
    // The steps below fill two slots, so a different count would make them meaningless.
    ASSERT_EQ(rank.requirements().count, 2);
    ClearMessage();
    rank.upgradeButton->OnTap();
    EXPECT_EQ(Message(), "Select a second weapon as the rank up material");
    // Hands the weapon over directly, past the picker's own filtering, to show that the tab checks
    // it again: two stars do not serve a three-star target.
    rank.OnMaterialPicked(0, wrongStars);
    EXPECT_EQ(Message(), "Can't use this weapon as upgrade material.");
    rank.OnMaterialPicked(0, first);
    // The target counts as the first weapon, so slot 0 is drawn on secondWeaponCard and slot 1 on
    // thirdWeaponCard.
    EXPECT_EQ(rank.secondWeaponCard->weapon(), first);
    // The message names the first slot still empty: with slot 0 filled, the same button now asks
    // for the third weapon.
    rank.upgradeButton->OnTap();
    EXPECT_EQ(Message(), "Select a third weapon as the rank up material");
    // The second slot's picker offers neither the target nor the first material.
    Tap(*rank.thirdWeaponCard);
    StepFrames(1);
    ASSERT_TRUE(Active(rank.weaponPicker));
    for (WeaponCard* card : rank.weaponPicker->weaponList->displayed()) {
        EXPECT_NE(card->weapon(), target);
        EXPECT_NE(card->weapon(), first);
    }
    rank.weaponPicker->Close();
    // The picker hands over its outcome some frames after closing, so that has to be finished
    // before the slot is filled by hand.
    StepFrames(5);
    rank.OnMaterialPicked(1, second);
    rank.upgradeButton->OnTap();
    ASSERT_TRUE(Active(rank.mergeConfirmPopup));
    // Counted just before the merge: both materials are consumed, so two weapons fewer remain, and
    // the target goes from three stars to four.
    const int owned = WeaponManager::count();
    rank.mergeConfirmPopup->OnTap();
    EXPECT_EQ(target->stars.level(), 4);
    EXPECT_EQ(WeaponManager::count(), owned - 2);
    // The slot must be emptied along with the merge, since the weapon it held has been consumed.
    EXPECT_EQ(rank.firstMaterial(), nullptr);
    EXPECT_EQ(UI::BigMessage->text1->text, "CRAFT COMPLETE");
}

// DeltaEntry is a plain function of two figures, so no page is needed. It subtracts the rounded
// figures instead of rounding the difference: 10.06 and 12.34 are written 10.1 and 12.3, which
// gives +2.2, where the raw difference would round to +2.3.
TEST(WeaponStatsPanel, ComparisonEntries) {
    struct Case {
        // Here a is the present figure and b the new one, so a lime entry means that b is higher.
        float a, b;
        int decimals;
        const char* suffix;
        const char* text;
    };
    const Case cases[] = {
        {10, 10.005f, 1, "", "\n"},
        {10, 12.34f, 1, "", "<color=lime>+2.3</color>\n"},
        {10, 7.5f, 1, "", "<color=red>-2.5</color>\n"},
        {5, 8, 0, "%", "<color=lime>+3%</color>\n"},
        {120, 80, 0, "", "<color=red>-40</color>\n"},
        // The entry is the move of the figure as written: blank while it reads the same, the written
        // step once it does (the rifle's first level-up: 4.04 to 4.08 reads 4.0 to 4.1).
        {2.5f, 2.525f, 1, "", "\n"},
        {7.3f, 7.27f, 1, "", "\n"},
        {40, 40.3f, 0, "", "\n"},
        {4.04f, 4.0804f, 1, "", "<color=lime>+0.1</color>\n"},
        {10.06f, 12.34f, 1, "", "<color=lime>+2.2</color>\n"},
        {40, 39.4f, 0, "", "<color=red>-1</color>\n"},
        {2.449f, 2.451f, 1, "", "\n"}, // under 0.01: blank, though the written figure steps
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeaponStatsPanelUI::DeltaEntry(c.a, c.b, c.decimals, c.suffix), c.text)
            << c.a << " " << c.b;
    WeaponStats s;
    s.critChance = 5;
    s.critDamage = 150;
    // Each figure ends with a line break, including the last. A blank delta is likewise a bare
    // line break, which keeps later entries level with their own figures.
    EXPECT_EQ(WeaponStatsPanelUI::Stats2(s), "5%\n150%\n");
}

// Progress has two decimals and at least two digits before the point, so 7.5 becomes "07.50%". A
// tag of the wrong kind never fails: the range keeps its frame around an empty value, the popup's
// damage text is empty, and the page's help falls back to a general sentence.
TEST(WeaponPagePopups, Texts) {
    EXPECT_EQ(WeaponUpgradeCompletePopup::ProgressText(0), "00.00%");
    EXPECT_EQ(WeaponUpgradeCompletePopup::ProgressText(7.5f), "07.50%");
    EXPECT_EQ(WeaponUpgradeCompletePopup::ProgressText(100), "100.00%");
    EXPECT_EQ(WeaponInfoPopup::RangeText(WeaponTag::Long_Range), "RANGE <color=white>LONG</color>");
    EXPECT_EQ(WeaponInfoPopup::RangeText(WeaponTag::Pistol), "RANGE <color=white></color>");
    EXPECT_EQ(WeaponInfoPopup::DamageTypeText(WeaponTag::Puncture), "<color=white>PUNCTURE</color> DAMAGE");
    EXPECT_EQ(WeaponInfoPopup::DamageTypeText(WeaponTag::Pistol), "");
    // A four-star weapon: level cap 100 at x1.2 before, 120 at x1.3 after.
    EXPECT_EQ(MergeConfirmPopup::StatsText(99.6f, 4), "100\n100\nx1.2");
    // The three lines are the given figure rounded to a whole number, the level cap for the stars,
    // and their multiplier. In the case above, 99.6 is therefore written as 100.
    EXPECT_EQ(MergeConfirmPopup::StatsText(120, 5), "120\n120\nx1.3");
    EXPECT_EQ(WeaponUpgradeScreen::DamageTypeHelp(WeaponTag::Slash),
              "Slash damage. This weapon deals 50% more damage against Void enemies");
    EXPECT_EQ(WeaponUpgradeScreen::DamageTypeHelp(WeaponTag::Rare), "Weapon damage type.");
}

// Having exactly the needed number counts as enough, so 10 of 10 is lime and 3 of 10 is red.
TEST(WeaponRarityButton, ShardTexts) {
    EXPECT_EQ(WeaponRarityButtonUI::ShardsText(3, 10), "<color=red>3</color>/10");
    EXPECT_EQ(WeaponRarityButtonUI::ShardsText(10, 10), "<color=lime>10</color>/10");
}

// The button gets only its count label, so Init has to manage with the other elements unset. At
// ten stars there is no further price, and MAX takes the place of the owned and needed numbers.
TEST_F(WeaponPage, RarityButtonAtTheTenthStarReadsMax) {
    const auto epic = WeaponManager::AddWeapon(ItemType::w_assault05, 10);
    GameObject* go = GameObject::Create("RarityButton");
    auto* button = go->AddComponent<WeaponRarityButtonUI>();
    GameObject* label = GameObject::Create("Count", go->transform());
    button->shardsCount = label->AddComponent<Text>();
    button->Init(epic);
    EXPECT_EQ(button->shardsCount->text, "MAX");
}

TEST_F(WeaponPage, InfoPopupShowsTheSummaryAndHandsBack) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    // The rate is per second and the popup shows it per minute: 2.5 * 60 = 150.
    rifle->stats.fireRate = 2.5f;
    int closed = 0;
    UI::WeaponInfo->Show(rifle, [&] { ++closed; });
    WeaponInfoPopup& info = *UI::WeaponInfo;
    EXPECT_EQ(info.weaponType->text, "ASSAULT RIFLE");
    EXPECT_EQ(info.statsRpm->text, "150");
    EXPECT_EQ(info.slot->text, "SLOT <color=white>PRIMARY</color>");
    // Compared with the helper's own output, so the test does not depend on the rifle's damage
    // type. The next check rules out that both are merely empty.
    EXPECT_EQ(info.damageTypeLabel->text, WeaponInfoPopup::DamageTypeText(rifle->damageType));
    EXPECT_FALSE(info.damageTypeLabel->text.empty()) << "the damage-type icon has its name beside it";
    Shot("weapon_info_popup");
    // A tap on the name inside the popup closes it too, and the callback runs exactly once.
    Tap(*info.weaponName);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(info.gameObject()->activeSelf());
}

// The story's rifle at level 1: its next level adds 0.04 damage, which the page writes as 4.0 going to 4.1.
// A merge consumes its materials: a weapon an unfinished run carries is refused as the workshop does.
TEST_F(WeaponPage, RankTabRefusesAWeaponTheRunCarries) {
    const auto target = WeaponManager::AddWeapon(ItemType::w_pistol02, 3);
    const auto carried = WeaponManager::AddWeapon(ItemType::w_smg01, 3);
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    campaign.levelIndex = 4;
    // The grid must be created before the weapon can be put among those its combat manager holds
    // as equipped.
    campaign.CreateNewGrid();
    campaign.grid()->combatManager->equippedWeapons = std::vector<std::shared_ptr<Weapon>>{carried};
    const int owned = WeaponManager::count();
    Open(target);
    Page().tabToggles[2]->SetIsOn(true);
    WeaponRankManagerUI& rank = *Page().weaponRankManager;
    ASSERT_EQ(rank.requirements().count, 2);
    StepFrames(2);
    // Goes through the picker, because this refusal happens at the tap: the carried weapon is
    // listed like the others and is turned down only when chosen.
    Tap(*rank.thirdWeaponCard);
    StepFrames(1);
    ASSERT_TRUE(Active(rank.weaponPicker));
    WeaponCard* card = rank.weaponPicker->weaponList->CardOf(carried.get());
    ASSERT_NE(card, nullptr);
    ClearMessage();
    Tap(*card);
    StepFrames(5);
    EXPECT_EQ(Message(), "Weapon is currently deployed in combat. Can not dismantle.");
    // The slot stays empty after the refusal, so the upgrade button cannot open the confirmation
    // and no weapon is lost.
    EXPECT_EQ(rank.secondMaterial(), nullptr);
    rank.upgradeButton->OnTap();
    EXPECT_FALSE(Active(rank.mergeConfirmPopup));
    EXPECT_EQ(WeaponManager::count(), owned);
}

TEST_F(WeaponPage, TheFirstRifleLevelPreviewShowsTheDamageStep) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    Open(rifle);
    ASSERT_TRUE(Stats().Stats1newValues);
    const std::string& delta = Stats().Stats1newValues->text;
    // Damage is the first line of the delta column, so the text is cut at the first line break.
    // The search that follows covers the whole column: no entry may read as a change of zero.
    EXPECT_EQ(delta.substr(0, delta.find('\n')), "<color=lime>+0.1</color>") << delta;
    EXPECT_EQ(delta.find("+0.0"), std::string::npos) << delta;
    Shot("weapon_page_level_first_rifle");
}

// Visits the tabs in turn on one opening and takes a picture of each. The checks before the
// pictures make sure that the intended tab is on show and, for parts and mods, that the tab before
// it has gone.
TEST_F(WeaponPage, ScreenshotsOfEveryTab) {
    const auto rifle = WeaponManager::AddWeapon(ItemType::w_assault05);
    WeaponManager::AddWeapon(ItemType::w_assault05);
    rifle->weaponParts[0]->levelCounter.ForceSetLevel(3);
    rifle->UpdateStats();
    Open(rifle);
    EXPECT_TRUE(Active(Page().weaponLevelManager));
    Shot("weapon_page_level");
    // Moves to a part on the page already open, without a new Show.
    Page().ShowPart(rifle->weaponParts[0]);
    StepFrames(2);
    EXPECT_TRUE(Active(Page().weaponPartsManager));
    EXPECT_FALSE(Active(Page().weaponLevelManager));
    Shot("weapon_page_parts");
    Page().tabToggles[2]->SetIsOn(true);
    EXPECT_TRUE(Active(Page().weaponRankManager));
    EXPECT_TRUE(Active(Page().weaponRankManager->secondWeaponCard)) << "a two-star rifle can rank up";
    Shot("weapon_page_rank");
    Page().tabToggles[3]->SetIsOn(true);
    EXPECT_TRUE(Active(Page().modManager));
    EXPECT_FALSE(Active(Page().weaponRankManager));
    Shot("weapon_page_mods");
    // The details popup belongs to the stats panel and not to a tab, so it can be opened from the
    // mods tab.
    Stats().ShowDetailsPopup();
    EXPECT_TRUE(Active(Stats().detailedStatsPopup));
    Shot("weapon_page_details");
}

} // namespace
} // namespace Grimward::Testing
