#pragma once
// The real root booted headless into the hub with the shipments in place; the campaign can be
// moved past act 1 and the root relaunched from its save.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/foundation/GrimwardIO.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/ui/SummonScene.h"
#include "game/meta/ui/SummonSceneLootbox.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"

#include "engine/platform/File.h"

#include <algorithm>
#include <string>

namespace Grimward::Testing {

// Without a picture to take, no GL device is opened: the crate room's post effect would draw
// every frame in software.
class ShipmentsTest : public RootTest {
protected:
    void SetUp() override {
        if (wantsPicture()) {
            RootTest::SetUp();
            return;
        }
        EngineTest::SetUp();
        Reset();
        Screen::SetResolution(1920, 1080);
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        Canvas::Install();
        RegisterScenes();
        Boot();
    }
    virtual bool wantsPicture() const { return false; }

    static ShipmentsManager& Shipments() { return *GameState::Shipments; }
    static SummonScreen& Summon() { return *dynamic_cast<SummonScreen*>(UI::Summon.get()); }
    static SummonScene& Scene() { return *Summon().summonScene; }

    // The weapon popup the screen shows after each crate: the weapon information popup, or the
    // screen's own card without it.
    static bool PopupShown() {
        if (UI::WeaponInfo) return UI::WeaponInfo->gameObject()->activeSelf();
        return Summon().weaponCard->activeSelf();
    }
    static std::string PopupName() {
        if (UI::WeaponInfo) return UI::WeaponInfo->weaponName ? UI::WeaponInfo->weaponName->text : "";
        return Summon().weaponCardName->text;
    }
    static void ClosePopup() {
        if (UI::WeaponInfo)
            UI::WeaponInfo->OnTap();
        else
            Summon().OnWeaponCardTap();
    }

    static void CompleteAct1() {
        GameState::Activities->campaign->actIndex = 2;
        GameState::Activities->campaign->levelIndex = 1;
    }
    static void SetAmount(ItemType type, int amount) {
        Inventory().Remove(type, Inventory().AmountOf(type));
        Inventory().Add(type, amount);
    }
    // The product client's crystal-spend events holding `needle` (the engine client logs a twin).
    int HardCurrencyEvents(const std::string& needle) const {
        auto text = File::ReadAllText(dataDir() / "analytics.jsonl");
        if (!text) return 0;
        int count = 0;
        size_t begin = 0;
        while (begin < text->size()) {
            size_t end = text->find('\n', begin);
            if (end == std::string::npos) end = text->size();
            const std::string line = text->substr(begin, end - begin);
            if (line.find("HARD_CURRENCY_SPEND") != std::string::npos &&
                line.find("\"product\"") != std::string::npos && line.find(needle) != std::string::npos)
                ++count;
            begin = end + 1;
        }
        return count;
    }
    // Unloads every scene and starts the main scene again from the save.
    void Relaunch() {
        StepFrames(1); // the last requested save is written
        SceneManager::UnloadAll();
        Reset();
        SceneManager::LoadSceneNow("Grimward");
        for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
        ASSERT_TRUE(HubReady());
    }
};

} // namespace Grimward::Testing
