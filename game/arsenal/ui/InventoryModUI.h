#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Toggle;
class Transform;
}

namespace Grimward {

class Mod;
class ModInventoryUI;
class ModUI;

// One entry of the mod inventory list: a toggle over a mod view.
class InventoryModUI : public Behaviour {
public:
    Ref<Grimward::ModUI> ModUI;
    Ref<ModInventoryUI> modInventory;

    void Init(std::shared_ptr<Mod> mod);
    const std::shared_ptr<Mod>& mod() const { return m_mod; }
    Toggle* toggle() const;

protected:
    void Awake() override;

private:
    void OnToggle(bool state);

    std::shared_ptr<Mod> m_mod;
    mutable Ref<Toggle> m_toggle;
};

// One entry of the mod inventory: a toggle around the mod's face.
InventoryModUI* BuildInventoryModUI(Transform* parent);

} // namespace Grimward
