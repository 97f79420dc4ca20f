#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Grimward {

class CSRweaponReloader;

// A magazine with a reserve. Refills at once, or through the reloader on the same object when there
// is one and the reserve holds rounds.
class CSRweaponAmmo : public Behaviour {
public:
    int maximumAmmo = 40; // all rounds, magazine included
    int magazineSize = 10;
    Event<int, int> onAmmoUpdate; // magazine, reserve
    bool reloading = false;       // shots are refused meanwhile
    Ref<CSRweaponReloader> reloader;

    int ammo() const { return m_ammo; }
    int inventoryAmmo() const { return m_inventoryAmmo; }
    void SetAmmo(int value) { m_ammo = value; }
    void SetInventoryAmmo(int value) { m_inventoryAmmo = value; }
    bool reloadable() const { return bool(reloader); }

    bool TryConsumeAmmo();
    void Reload();
    void ActualReaload();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReloadCancelled();

    int m_ammo = 0;
    int m_inventoryAmmo = 0;
};

} // namespace Grimward
