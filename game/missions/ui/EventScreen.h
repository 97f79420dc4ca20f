#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenSettings.h"

#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace Grimward {

class CombatEvent;
class InventoryItemUI;
class ItemUI;
class UI;
class WeaponCard;

class EventScreenSettings : public ScreenSettings {
public:
    std::shared_ptr<CombatEvent> combatEvent;
    int selectedTier = -1; // none chosen yet
};

// One combat event (UI.Event): three tiers with their weapons, reward, and start or paid reset.
class EventScreen : public ScreenBase {
public:
    static constexpr const char* kNoWeaponsMessage = "No valid weapons.";
    static constexpr const char* kResetMessage = "The tier has been reset.";

    Ref<Text> eventTitle;
    std::array<Ref<Toggle>, 3> tierToggles;
    std::array<Ref<WeaponCard>, 3> card;
    Ref<GameObject> requirementsMet;
    Ref<ItemUI> rewardUI;
    Ref<Button> startButton;
    Ref<Button> resetButton;
    Ref<ItemUI> resetPrice;
    Ref<InventoryItemUI> crystals;
    Ref<Text> description;
    // The class requirements have no card; this line names them.
    Ref<Text> classRequirements;

    void Show(std::shared_ptr<CombatEvent> combatEvent);
    void StartCombat();
    void ResetTier();
    void SetTier0(bool on);
    void SetTier1(bool on);
    void SetTier2(bool on);
    void UpdateVisuals();

    const std::shared_ptr<CombatEvent>& combatEvent() const { return m_combatEvent; }
    int currentTier() const { return m_currentTier; }
    GameObject* scene() const { return m_scene.get(); }

protected:
    void SaveState() override;
    void Init() override;
    void Dispose() override;

private:
    void SetTier(int tier, bool on);

    std::shared_ptr<CombatEvent> m_combatEvent;
    Ref<GameObject> m_scene;
    int m_currentTier = 0;
    bool m_togglesSubscribed = false;
};

// Builds the event screen and registers it as UI.Event.
EventScreen* BuildEventScreen(Transform* screens, UI& ui);

} // namespace Grimward
