// The tutorial overlay through the real root: every object the quests switch on is built under it, and a
// reload of the bootstrap scene (a prototype's BACK) builds it whole again rather than leaving it empty.
#include "game/ui/MainScreen.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"
#include "tests/support/RootTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <string>
#include <vector>

namespace Grimward {
namespace {

class TutorialOverlayTest : public RootTest {
protected:
    static void BootToHub() {
        SceneManager::LoadScene("Bootstrap");
        for (int i = 0; i < 150 && !(UI::Main && UI::Main->isCurrent()); ++i) StepFrames(1);
        ASSERT_TRUE(UI::Main && UI::Main->isCurrent());
    }
    // The objects the quests and the run screen switch on, by name.
    static std::vector<std::pair<const char*, Component*>> Used(Tutorial& t) {
        auto go = [](const Ref<GameObject>& o) -> Component* { return o ? o->transform() : nullptr; };
        return {{"BasicPopup", t.BasicPopup.get()},
                {"FirstRewardScreen", go(t.FirstRewardScreen)},
                {"OpenPrimaryButton", go(t.OpenPrimaryButton)},
                {"WeaponUpgrade", go(t.WeaponUpgrade)},
                {"WeaponCloseAll", go(t.WeaponCloseAll)},
                {"EnterTheGrid", t.EnterTheGrid.get()},
                {"HiveCompleted", t.HiveCompleted.get()},
                {"CombatPlanningEnemy", t.CombatPlanningEnemy.get()},
                {"CombatPlanningGear", t.CombatPlanningGear.get()},
                {"StartMainCampaign", t.StartMainCampaign.get()},
                {"ShipmentsPurchase", go(t.ShipmentsPurchase)},
                {"RavenSend", go(t.RavenSend)},
                {"Level21Tutorial", t.Level21Tutorial.get()}};
    }
    static void ExpectWhole(int expectedChildren) {
        ASSERT_TRUE(UI::Tutorial);
        Tutorial& t = *UI::Tutorial;
        EXPECT_EQ(int(t.transform()->childCount()), expectedChildren);
        for (const auto& [name, object] : Used(t)) {
            SCOPED_TRACE(name);
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(object->transform()->IsChildOf(t.transform()));
        }
    }
};

TEST_F(TutorialOverlayTest, BuiltWholeAndRebuiltWholeOnAReload) {
    BootToHub();
    ASSERT_TRUE(UI::Tutorial);
    const int children = int(UI::Tutorial->transform()->childCount());
    EXPECT_GT(children, 0);
    ExpectWhole(children);
    BootToHub();
    ASSERT_TRUE(UI::Tutorial);
    EXPECT_TRUE(UI::Tutorial->gameObject()->activeInHierarchy());
    EXPECT_EQ(Object::FindObjectsOfType<Tutorial>(true).size(), 1u) << "the old overlay went with its scene";
    ExpectWhole(children);
}

} // namespace
} // namespace Grimward
