#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Toggle;
}

namespace Grimward {

class ModEquipmentUI;
class ModUI;

// One shape slot of the weapon: the fitted mod, or a marker while the inventory holds one to fit.
class ModSlotUI : public Behaviour {
public:
    ModShape SlotShape = ModShape::Square;
    Ref<Grimward::ModUI> ModUI;
    Ref<GameObject> EquipAvailable;
    Ref<ModEquipmentUI> modManager;

    void Init(const std::shared_ptr<Mod>& mod);
    Toggle* toggle() const { return m_toggle.get(); }

protected:
    void Awake() override;

private:
    void OnToggle(bool state);

    Ref<Toggle> m_toggle;
};

} // namespace Grimward
