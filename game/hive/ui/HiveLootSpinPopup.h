#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
class Image;
class Slider;
class Sprite;
class Text;
} // namespace engine

namespace Grimward {

class HiveLootSpinPopup;
class ItemUI;
class TheHiveGrid;
class WeaponCard;

enum class HiveLootType { lootbox = 0, energy = 1, crystals = 2, ammo = 3, health = 4 };

// One face-down card of a Loot room. Its spin flips the card by its SpinIndex: decoy faces first,
// the dealt outcome on the last flip; opening shows the face it holds.
class HiveLootSpinUI : public Behaviour {
public:
    static constexpr float kFlipSeconds = 0.22f;
    Ref<HiveLootSpinPopup> popup;
    Ref<Image> image;
    Ref<Image> nextImage;
    int index = 0;
    bool locked = true;

    void Init(HiveLootType lootType);
    void SetLoot(HiveLootType lootType);
    void SwitchImage();
    void SwitchFinalImage();
    void RotationComplete();
    void ReadyToOpen() {}
    void OnTap();

    HiveLootType lootType() const { return m_lootType; }
    int spinIndex() const { return m_spinIndex; }
    bool opened() const { return m_opened; }

protected:
    void OnEnable() override;

private:
    void StartSpin();
    Routine Spin();
    Routine Open();
    // Half a flip: the card narrows to an edge or widens back, in real time.
    Routine Turn(float from, float to);

    HiveLootType m_lootType = HiveLootType::ammo;
    int m_spinIndex = 0;
    bool m_opened = false;
    bool m_spinPending = false;
};

// The card pick of a Loot room: different outcomes under the cards, shuffled while they slide
// together, one card opened and its outcome granted.
class HiveLootSpinPopup : public Behaviour {
public:
    // The health card's line: what it gives, or that a full run has nothing to take.
    static constexpr const char* kMedkitHeals = "MEDKIT: +20 HEALTH";
    static constexpr const char* kMedkitFull = "MEDKIT: HEALTH ALREADY FULL";
    static constexpr float kSpacingApart = 60;
    static constexpr float kSpacingTogether = -230;

    std::vector<Ref<HiveLootSpinUI>> spins;
    Ref<HorizontalLayoutGroup> hlg;
    Ref<GameObject> continueButton;
    Ref<GameObject> lootPanel;
    Ref<ItemUI> lootItem;
    Ref<WeaponCard> lootAmmoWeapon;
    Ref<Text> lootAmmoInfo;
    Ref<GameObject> lootMedkit;
    Ref<Text> lootMedkitCaption;
    Ref<Slider> lootHealthSlider;
    std::shared_ptr<Sprite> ammo, crystals, energy, health, lootbox;
    std::shared_ptr<Sprite> cardBack;
    int counter = 0;
    std::vector<HiveLootType> lootTypes{HiveLootType::ammo, HiveLootType::crystals, HiveLootType::energy,
                                        HiveLootType::health, HiveLootType::lootbox};

    void Init(std::shared_ptr<TheHiveGrid> grid);
    void OnSpinCompleted();
    void SpinOpened(HiveLootType lootType);
    std::shared_ptr<Sprite> GetSprite(HiveLootType lootType) const;

    const std::vector<HiveLootType>& loot() const { return m_loot; }
    bool swapped() const { return m_swapped; }

protected:
    void OnEnable() override;

private:
    void SetSpacing(float spacing);
    Routine Swap();
    Routine Outcome(HiveLootType lootType);
    Routine AnimateHealth(float from, float to);

    std::vector<HiveLootType> m_loot;
    std::shared_ptr<TheHiveGrid> m_grid;
    bool m_swapped = false;
};

} // namespace Grimward
