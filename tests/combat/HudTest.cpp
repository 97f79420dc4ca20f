/*
 * Drives the combat interface directly, without a battle: ammo, timer and room labels, the blood
 * overlay, banners, health bars, perk choices and the looting popup. Plain text helpers are called
 * as static functions, while the widgets are built into a fresh scene by a fixture and then
 * stepped frame by frame. Durations are therefore checked as frame counts at 30 fps, or as seconds
 * stepped just short of and just past a limit. The time scale is shared by the whole process and
 * the weapon popup changes it, so the HUD fixture puts it back after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/Perk.h"
#include "game/combat/ui/CombatTimer.h"
#include "game/combat/ui/HealthBar.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/LootingPopup.h"
#include "game/combat/ui/PerkUI.h"
#include "game/combat/ui/PowerUpMessage.h"
#include "game/content/CombatContent.h"
#include "tests/support/TestEnv.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

using namespace Grimward;
using namespace engine;

// The empty and low flags are passed beside the clip count, and the expected colour follows them:
// red for empty, yellow for low, no tag for neither. The reserve is text, not a number, so an
// endless supply can be written as the infinity sign.
TEST(HudText, AmmoReadout) {
    struct Case {
        int clip;
        const char* reserve;
        bool empty, low;
        const char* text;
    };
    const Case cases[] = {
        {0, "40", true, false, "<color=red>0</color>/<size=32>40</size>"},
        {3, "20", false, true, "<color=yellow>3</color>/<size=32>20</size>"},
        {12, "90", false, false, "12/<size=32>90</size>"},
        {30, "\u221E", false, false, "30/<size=32>\u221E</size>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hud::AmmoText(c.clip, c.reserve, c.empty, c.low), c.text) << c.clip;
}

TEST(HudText, TimerLabels) {
    struct Case {
        float time;
        const char* seconds;
        const char* milliseconds;
    };
    // The fraction keeps its leading zeros, and a value a hair under a second rounds up whole.
    const Case cases[] = {{4.25f, "4.", "250"}, {12.5f, "12.", "500"}, {3.05f, "3.", "050"},
                          {60, "60.", "000"},   {3.9996f, "4.", "000"}, {0.004f, "0.", "004"}};
    // The two labels stand side by side, so both must split the same rounded count of
    // milliseconds. 3.9996 s rounds to 4000 ms and gives "4." and "000"; cutting the seconds off
    // before rounding would leave "3." beside "000".
    for (const auto& c : cases) {
        EXPECT_EQ(CombatTimer::SecondsText(c.time), c.seconds) << c.time;
        EXPECT_EQ(CombatTimer::MillisecondsText(c.time), c.milliseconds) << c.time;
    }
}

namespace {

class HudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::CreateScene("HudTest");
        hud = BuildHud(nullptr);
        hud->Init(nullptr, nullptr, false);
    }
    void TearDown() override {
        // Restored even when a test ends in slow motion, and before the base fixture cleans up;
        // otherwise the next test would start with a slowed clock.
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
    float blood() const { return hud->bloodSplash->alpha; }
    Hud* hud = nullptr;
};

} // namespace

// A hive room is one room of a run: the label carries its depth for the whole fight, not the count of
// rooms walked through (the start room would make every hive fight "2").
TEST_F(HudTest, RoomLabelOfAHiveRoomIsItsDepthInTheRun) {
    struct Case {
        const char* uid;
        int completed;
        const char* label;
    };
    // The digits at the end count for hive rooms only. "TheHiveLevel12" gives both digits, "CA1L2"
    // ignores its own and shows the rooms completed, and a hive name without a number falls back
    // to the completed count too.
    const Case cases[] = {{"TheHiveLevel4", 1, "4"}, {"TheHiveLevel4", 2, "4"}, {"TheHiveLevel12", 3, "12"},
                          {"CA1L2", 1, "1"},         {"CA1L2", 3, "3"},        {"BaseViravLevel", 2, "2"},
                          {"TheHiveLevel", 2, "2"}};
    for (const Case& c : cases)
        EXPECT_EQ(Hud::RoomLabel(c.uid, c.completed), c.label) << c.uid << " after " << c.completed;
}

TEST_F(HudTest, InitShowsTheFirstRoomAndHidesTimerAndControls) {
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_EQ(hud->progress->text, "1");
    hud->UpdateProgress();
    EXPECT_EQ(hud->progress->text, "2");
    EXPECT_FALSE(hud->timer->gameObject()->activeSelf());
    EXPECT_FALSE(hud->Controls->activeSelf());
    hud->ShowControls();
    EXPECT_TRUE(hud->Controls->activeSelf());
}

TEST_F(HudTest, TimerTurnsRedUnderTheAlarm) {
    hud->timer->Init(30);
    EXPECT_TRUE(hud->timer->gameObject()->activeSelf());
    hud->timer->SetTimer(4.25f);
    EXPECT_EQ(hud->timer->seconds->color, Color::red);
    EXPECT_EQ(hud->timer->milliseconds->color, Color::red);
    // Going back above the alarm has to undo the red, so the colour follows the value given and is
    // not a one-way switch. The limit lies somewhere between 4.25 and 12.5 seconds.
    hud->timer->SetTimer(12.5f);
    EXPECT_EQ(hud->timer->seconds->color, Color::white);
}

TEST_F(HudTest, DamageFlashesAboveFifteenPercentAndBeatsBelow) {
    struct Case {
        float health;
        bool beats;
    };
    // 0.151 and 0.15 stand on either side of the limit, and the limit itself counts as low.
    const Case cases[] = {{0.2f, false}, {0.151f, false}, {0.15f, true}, {0.05f, true}};
    for (const auto& c : cases) {
        // Back to full health before each case. The rise stops a heartbeat left by the case
        // before, but a heal leaves the overlay's opacity as it was, so alpha is cleared by hand.
        // The next update is then a plain drop from 1.
        hud->UpdateHealth(1);
        hud->healthBar->SetValueWithoutNotify(1);
        hud->bloodSplash->alpha = 0;
        hud->UpdateHealth(c.health);
        EXPECT_FLOAT_EQ(hud->healthBar->value(), c.health);
        EXPECT_FLOAT_EQ(blood(), 1) << c.health;
        StepFrames(10);
        if (c.beats) {
            // The curve is first read at time zero, so after ten frames it has been read at nine
            // frame lengths, not ten.
            EXPECT_FLOAT_EQ(blood(), hud->heartBeat.Evaluate(9 * float(kFrameDelta))) << c.health;
        } else {
            // The flash loses a fiftieth of its opacity a frame: ten frames take it from 1 to 0.8.
            // The 45 frames that follow make 55 in all, past the fifty it needs to clear.
            EXPECT_NEAR(blood(), 0.8f, 1e-4f) << c.health;
            StepFrames(45);
            EXPECT_FLOAT_EQ(blood(), 0) << "fifty frames to clear";
        }
    }
}

TEST_F(HudTest, HealStartsNothingAndStopsTheHeartbeat) {
    hud->UpdateHealth(0.1f);
    StepFrames(5);
    hud->UpdateHealth(0.5f);
    // Taken right after the heal, with the heartbeat stopped partway through. If it were still
    // running, the opacity would drift from this value over the next twenty frames.
    const float kept = blood();
    StepFrames(20);
    EXPECT_FLOAT_EQ(blood(), kept) << "the overlay keeps its opacity and nothing animates it";
    EXPECT_FLOAT_EQ(hud->healthBar->value(), 0.5f);
}

TEST_F(HudTest, DisposeEndsHeartbeatAndBanners) {
    hud->UpdateHealth(0.1f);
    hud->ShowCombatMessage("BOSS FIGHT");
    hud->powerUpMessage->AddMessage("+50 CREDITS");
    // A few frames let the heartbeat and the banners get going, so that Dispose has running work
    // to stop and not just queued messages.
    StepFrames(3);
    hud->Dispose();
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(blood(), 0);
    EXPECT_EQ(hud->runningCoroutineCount(), 0);
    EXPECT_EQ(hud->combatMessages->runningCoroutineCount(), 0);
    EXPECT_TRUE(hud->combatMessages->messages.empty());
    // A coroutine stopped midway never reaches its own last steps, so Dispose has to release the
    // locks itself. Emptying the queue alone would leave a banner that still looks busy.
    EXPECT_FALSE(hud->combatMessages->locked);
    EXPECT_FALSE(hud->powerUpMessage->locked);
    // A battle that ends with the weapon popup open leaves normal time behind.
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(HudTest, WeaponPopupSlowsTimeAndChoosingRestoresIt) {
    hud->ShowWeaponSelectionPopup();
    EXPECT_TRUE(hud->WeaponSelectionPopup->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    // Choosing a weapon is also what closes the popup, so hiding it and restoring the time scale
    // have to happen in the same call.
    hud->SetWeapon(1);
    EXPECT_FALSE(hud->WeaponSelectionPopup->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(HudTest, PickupBannersQueueAndHurryWhileOthersWait) {
    PowerUpMessage* banner = hud->powerUpMessage.get();
    banner->AddMessage("A");
    banner->AddMessage("B");
    banner->AddMessage("C");
    std::vector<std::pair<std::string, int>> shown; // text, frame it appeared
    std::string last;
    // Even three banners at an unhurried two seconds would take 180 frames, so 200 are enough to
    // see the queue run dry and the lock released.
    for (int frame = 0; frame < 200; ++frame) {
        const bool visible = banner->messageGO->activeSelf();
        const std::string text = visible ? banner->messageLabel->text : "";
        // An entry is added when a visible text differs from that of the frame before. A hidden
        // banner reads as an empty string, so the gaps between banners add nothing.
        if (visible && text != last) shown.emplace_back(text, frame);
        last = text;
        StepFrames(1);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "A");
    EXPECT_EQ(shown[1].first, "B");
    EXPECT_EQ(shown[2].first, "C");
    // Two seconds at speed 3 is 20 frames at 30 fps.
    EXPECT_NEAR(shown[1].second - shown[0].second, 20, 1);
    EXPECT_NEAR(shown[2].second - shown[1].second, 20, 1);
    EXPECT_FALSE(banner->locked);
}

TEST_F(HudTest, BannersKeepTheirPaceInSlowMotion) {
    Time::timeScale = 0.05f;
    hud->combatMessages->AddMessage("BOSS FIGHT");
    // At a scale of 0.05, 2.1 seconds of frames move scaled time by only about 0.1 seconds. A
    // banner timed by the scaled clock would still be on screen here.
    StepSeconds(2.1);
    EXPECT_FALSE(hud->combatMessages->messageGO->activeSelf());
}

namespace {

// Sets up one body with its bar, ten units in front of a camera that stays at the origin; the fog
// test depends on that distance. `bandMin` and `bandMax` are the two ends of the strip that marks
// recent damage, as fractions of the bar's width.
class HealthBarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::CreateScene("HealthBarTest");
        GameObject* camGo = GameObject::Create("Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<Camera>();
        GameObject* bodyGo = GameObject::Create("Body");
        bodyGo->transform()->SetPosition(Vector3(0, 0, 10));
        body = bodyGo->AddComponent<Damageable>();
        // Base health is set before Init, which starts the body from it. With a maximum of 100, a
        // health of 70 reads as 0.7 on the bar.
        body->baseHealth = 100;
        body->Init(1);
        bar = AttachHealthBar(body, bodyGo->transform());
    }
    bool shown() const { return bar->slider->gameObject()->activeSelf(); }
    float bandMin() const { return bar->damageDealtRect->anchorMin().x; }
    float bandMax() const { return bar->damageDealtRect->anchorMax().x; }
    Damageable* body = nullptr;
    HealthBar* bar = nullptr;
};

} // namespace

TEST_F(HealthBarTest, HiddenAtFullHealthAndShownWithABandOnTheFirstHit) {
    EXPECT_FALSE(shown());
    body->SetHealth(70);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.7f);
    // The band covers the health just lost: from the new value, 0.7, up to the old one, 1.
    EXPECT_FLOAT_EQ(bandMin(), 0.7f);
    EXPECT_FLOAT_EQ(bandMax(), 1);
    body->SetHealth(90); // a heal leaves the band alone
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.9f);
    EXPECT_FLOAT_EQ(bandMin(), 0.7f);
}

// The frame and back of the bar hide with it, and a shown bar sits above the point it follows, so it
// never covers the head under it.
TEST_F(HealthBarTest, AHiddenBarDrawsNothingAndAShownOneSitsAboveItsPoint) {
    auto drawn = [&] {
        int count = 0;
        // Inactive children are asked for as well and then filtered by their state in the
        // hierarchy, so a graphic under a hidden parent counts as not drawn even if it is switched
        // on itself.
        for (Graphic* g : bar->gameObject()->GetComponentsInChildren<Graphic>(true))
            if (g->gameObject()->activeInHierarchy()) ++count;
        return count;
    };
    EXPECT_EQ(drawn(), 0);
    body->SetHealth(60);
    EXPECT_GE(drawn(), 3) << "frame, back and fill";
    auto* root = RectTransform::Of(bar->transform());
    auto* frame = RectTransform::Of(bar->slider->transform());
    EXPECT_GT(frame->GetWorldCorners()[0].y, root->GetWorldCorners()[0].y + 5) << "lifted off the point";
    body->SetHealth(0);
    bar->OnDeath();
    EXPECT_EQ(drawn(), 0);
}

TEST_F(HealthBarTest, RepeatedHitsHoldTheBandUntilTwoSecondsAfterTheLast) {
    body->SetHealth(80);
    StepSeconds(1);
    body->SetHealth(60);
    StepSeconds(1);
    body->SetHealth(40);
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(bandMax(), 1) << "the whole loss since the last quiet moment";
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(bandMax(), 0.4f) << "shrunk over half a second";
}

TEST_F(HealthBarTest, DeathHidesTheBarAndStopsListening) {
    body->SetHealth(50);
    bar->OnDeath();
    EXPECT_FALSE(shown());
    body->SetHealth(20);
    // The slider keeps the 0.5 it had at death; had the bar still been listening, it would show
    // 0.2.
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.5f);
}

TEST_F(HealthBarTest, FadesWithDistanceAndFollowsItsBodyOut) {
    struct Case {
        float distance, alpha;
    };
    // The expected opacity falls by 0.25 for every ten units and stops at 0.5, so a distant bar
    // stays readable: 20 and 30 give the same value.
    const Case cases[] = {{0, 1}, {10, 0.75f}, {20, 0.5f}, {30, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(HealthBar::FogAlpha(c.distance), c.alpha) << c.distance;
    body->SetHealth(50);
    StepFrames(1);
    EXPECT_FLOAT_EQ(bar->cg->alpha, 0.75f);
    // The handle turns null when the bar is destroyed, where the plain pointer `bar` would be left
    // dangling. Only the body is destroyed here, so the bar has to notice and go by itself.
    Ref<HealthBar> gone(bar);
    Object::Destroy(body->gameObject());
    StepFrames(3);
    EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(HealthBarTest, PercentLabel) {
    // A label is put in by hand so that UpdateVisuals has something to write to. 0.374 must come
    // out as a whole number, without decimals or a percent sign.
    bar->healthValue = bar->slider->gameObject()->AddComponent<Text>();
    bar->UpdateVisuals(0.374f);
    EXPECT_EQ(bar->healthValue->text, "37");
}

namespace {

class PerkScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::CreateScene("PerkScreenTest");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        parent = canvas->transform();
        // The order matters: the tests pick perks by index, and the card test expects a picture on
        // the first and none on the second.
        perks = {std::make_shared<HealPerk>(), std::make_shared<BetterCriticalsPerk>(),
                 std::make_shared<DamageBonusPerk>()};
    }
    Transform* parent = nullptr;
    std::vector<std::shared_ptr<Perk>> perks;
};

} // namespace

TEST_F(PerkScreenTest, BonusMarkerOnlyForThreePerks) {
    auto* popup = BuildPerkSelectionPopupAlt(parent);
    popup->Init({perks[0], perks[1]}, {});
    EXPECT_FALSE(popup->bonusPerk->activeSelf());
    EXPECT_EQ(popup->perkList->content.size(), 2u);
    // The list is emptied between the two Init calls, so the second one starts without the first
    // two cards.
    popup->perkList->Dispose();
    popup->Init(perks, {});
    EXPECT_TRUE(popup->bonusPerk->activeSelf());
}

TEST_F(PerkScreenTest, BasicPopupTakesTheLastTappedCard) {
    auto* popup = BuildPerkSelectionPopupBasic(parent);
    std::shared_ptr<Perk> taken;
    popup->Init(perks, [&](std::shared_ptr<Perk> p) { taken = std::move(p); });
    EXPECT_FALSE(popup->PickPerkButton->gameObject()->activeSelf());
    // A tap only selects here. The second tap replaces the first choice, and the callback waits
    // for PickAndClose, so `taken` ends up as the third perk and never the first.
    popup->perkList->content[0]->OnTap();
    popup->perkList->content[2]->OnTap();
    EXPECT_TRUE(popup->PickPerkButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->perkName->text, perks[2]->name);
    popup->PickAndClose();
    EXPECT_EQ(taken, perks[2]);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->perkList->content.empty());
}

TEST_F(PerkScreenTest, AltPopupTakesOnTheFirstTap) {
    auto* popup = BuildPerkSelectionPopupAlt(parent);
    std::shared_ptr<Perk> taken;
    popup->Init(perks, [&](std::shared_ptr<Perk> p) { taken = std::move(p); });
    // In this variant the tap is the whole choice: the callback runs and the popup closes without
    // a confirming button.
    popup->perkList->content[1]->OnTap();
    EXPECT_EQ(taken, perks[1]);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PerkScreenTest, CardWithoutIconShowsNoPictureAndSelectionOutlivesDispose) {
    RegisterPerkIcons();
    PerkListUI* list = BuildPerkList(parent, "List");
    list->Init(perks, {});
    for (size_t i = 0; i < perks.size(); ++i) {
        SCOPED_TRACE(perks[i]->name);
        // An icon path with shipped art shows it; an empty path or missing art shows no picture.
        const bool hasArt =
            !perks[i]->imagePath.empty() && Resources::Load<Sprite>("UI/PerkIcons/" + perks[i]->imagePath);
        const Image& picture = *list->content[i]->image;
        EXPECT_EQ(picture.gameObject()->activeSelf(), hasArt);
        EXPECT_EQ(picture.sprite != nullptr, hasArt);
    }
    // The three cards cover both kinds.
    EXPECT_TRUE(list->content[0]->image->gameObject()->activeSelf());
    EXPECT_FALSE(list->content[1]->image->gameObject()->activeSelf());
    list->content[1]->OnTap();
    EXPECT_TRUE(list->selection->gameObject()->activeSelf());
    // Dispose and a new Init take the selection marker off the screen, but the list still
    // remembers which perk was chosen, so a caller can ask for it after the cards are gone.
    list->Dispose();
    list->Init(perks, {});
    EXPECT_FALSE(list->selection->gameObject()->activeSelf());
    EXPECT_EQ(list->GetSelectedPerk(), perks[1]);
}

TEST_F(PerkScreenTest, LootingShowsTwoOrThreeItemsAndFillsEachInHalfASecond) {
    Hud* hud = BuildHud(parent);
    // This HUD is built without Init, so it is switched on by hand before its popup is used.
    hud->gameObject()->SetActive(true);
    LootingPopup* loot = hud->lootPopup.get();
    int three = 0, two = 0;
    for (int run = 0; run < 40; ++run) {
        // The number of items is drawn anew when the popup is activated, so switching it off and
        // on gives a fresh roll.
        loot->gameObject()->SetActive(false);
        loot->gameObject()->SetActive(true);
        int items = 0;
        for (const auto& item : loot->item) items += item->activeSelf() ? 1 : 0;
        (items == 3 ? three : two) += 1;
        ASSERT_TRUE(items == 2 || items == 3);
    }
    // If two and three items were equally likely, the chance of either turning up five times or
    // fewer in forty runs would be about one in seven hundred thousand, so the limit leaves room
    // for luck.
    EXPECT_GT(three, 5);
    EXPECT_GT(two, 5);
    const int first = loot->index();
    // Slightly more than the half second one item takes to fill, so the index must have moved on
    // by at least one.
    StepSeconds(0.55);
    EXPECT_GT(loot->index(), first);
    loot->Next();
    StepFrames(1);
}
