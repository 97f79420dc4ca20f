#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemsCollection.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace Grimward {

class ItemsListUI;
class WeaponCard;
class WeaponsList;

// Lists the one-star weapons, sums what dismantling the chosen ones returns, and dismantles them;
// weapons an unfinished run carries are refused.
class DismantleScreen : public ScreenBase {
public:
    static constexpr const char* kInUse = "In use";

    Ref<WeaponsList> weaponList;
    Ref<ItemsListUI> dismantleResourcesList;
    Ref<GameObject> noWeaponLabel;

    void Show();
    void OnWeaponSlotSelected(WeaponCard* selection);
    void Dismantle();
    void Help();

    const std::vector<Ref<WeaponCard>>& selectedSlots() const { return m_selectedSlots; }
    ItemsCollection Returns() const;

protected:
    void Init() override;
    void Dispose() override;

private:
    void RefreshReturns();
    void RefreshNoWeaponLabel();

    std::vector<Ref<WeaponCard>> m_selectedSlots;
};

// The dismantle screen under `screens`: the one-star weapons and what dismantling them returns.
DismantleScreen* BuildDismantleScreen(Transform* screens);

} // namespace Grimward
