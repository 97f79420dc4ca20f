#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Grimward {

class TutorialPopup;
class TutorialLoadoutPopup;

// The tutorial objects of the scene, one per step; switched on and off by the tutorials.
class Tutorial : public Behaviour {
public:
    Ref<TutorialPopup> BasicPopup;
    Ref<GameObject> BackButton;
    Ref<GameObject> FirstRewardScreen;
    // The reward's picture, set as the screen opens: the weapon catalogue is not read yet when the
    // screen is built, and its art would be the placeholder.
    Ref<engine::Image> FirstRewardIcon;
    Ref<TutorialPopup> RavenOpen;
    Ref<GameObject> RavenOne, RavenItem, RavenSend;
    Ref<GameObject> OpenWeaponsButton, OpenPrimaryButton, OpenBarrelButton;
    Ref<GameObject> WeaponUpgrade, WeaponCloseAll;
    Ref<TutorialPopup> EnterTheGrid;
    Ref<TutorialPopup> HiveCompleted;
    Ref<GameObject> PressTaskButton, StartTheTask;
    Ref<GameObject> WeaponUnlock, WeaponUnlock2, WeaponEquip;
    Ref<GameObject> ShipmentsOpen, ShipmentsPurchase;
    Ref<TutorialPopup> OpenMap;
    Ref<GameObject> ArgentTowerStart, VivadoviStart, ChallengesStart;
    Ref<TutorialLoadoutPopup> CombatPlanningEnemy, CombatPlanningGear;
    Ref<GameObject> BlinkingPower;
    Ref<TutorialPopup> ChooseWeaponButton;
    Ref<GameObject> CombatPlanningSwapA, CombatPlanningSwapB;
    Ref<TutorialPopup> StartMainCampaign;
    Ref<TutorialLoadoutPopup> Level21Tutorial;
    Ref<GameObject> CombatTimer;
};

} // namespace Grimward
