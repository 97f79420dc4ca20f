/*
 * Gives the arsenal screen tests a small scene to run in. SetUp() clears the navigation and UI
 * statics, builds the palette, canvas, event system, screens and popup, and calls Init() on the UI
 * component last, when its members are filled. The helpers add a weapon, give it a known power and
 * read the short message. TearDown() clears the same statics again, so one test's screens do not
 * reach the next.
 */
#pragma once
// The arsenal fixture plus a headless canvas holding the arsenal screens as the main scene builds
// them, a short-message popup and the rarity palette.
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/ui/ActivitySwitcher.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {

class ArsenalUiTest : public ArsenalTest {
protected:
    void SetUp() override {
        ArsenalTest::SetUp();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        SceneManager::CreateScene("ArsenalUi");
        GameObject* colors = GameObject::Create("UIColors");
        palette = colors->AddComponent<UIColors>();
        // Two plainly different colours, so a test can tell the rare tint from the epic one.
        palette->rare = Color(0, 0, 1, 1);
        palette->epic = Color(1, 0, 1, 1);
        canvas = GameObject::Create("Canvas");
        auto* rt = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        ui = canvas->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildArsenalScreens(screens->transform(), *ui);
        GameObject* toast = GameObject::Create("ShortMessage", rt);
        toast->AddComponent<RectTransform>();
        auto* popup = toast->AddComponent<ShortMessagePopup>();
        popup->group = toast->AddComponent<CanvasGroup>();
        GameObject* label = GameObject::Create("Label", toast->transform());
        label->AddComponent<RectTransform>();
        popup->label = label->AddComponent<Text>();
        // Starts hidden, so ToastShows() is false until a message brings the popup up.
        toast->SetActive(false);
        ui->shortMessagePopup = popup;
        ui->Init();
    }

    void TearDown() override {
        ArsenalTest::TearDown();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
    }

    std::shared_ptr<Weapon> Add(ItemType type) { return WeaponManager::AddWeapon(type); }

    // A weapon whose power is exactly `power`.
    static void SetPower(Weapon& weapon, float power) {
        // The stats are replaced, not edited, so nothing of the weapon's model or level remains in
        // them; the two factors of 1 leave the impact as the power.
        weapon.stats = WeaponStats{};
        weapon.stats.impact = power;
        weapon.stats.fireRate = 1;
        weapon.stats.projectilesCount = 1;
    }

    // The active flag counts as well as the text, since a hidden popup may still hold its last
    // message.
    static bool ToastShows(const std::string& text) {
        return UI::ShortMessage && UI::ShortMessage->gameObject()->activeSelf() &&
               UI::ShortMessage->label->text == text;
    }

    // Plain pointers into the scene that SetUp() makes; nothing here deletes them.
    GameObject* canvas = nullptr;
    UI* ui = nullptr;
    UIColors* palette = nullptr;
};

} // namespace Grimward::Testing
