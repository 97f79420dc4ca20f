#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Grimward {

class WeaponBundlePanel;

// The covers of the active weapon bundles; fills itself whenever it is enabled.
class WeaponBundlesPopup : public Behaviour {
public:
    Ref<Transform> bundlesParent;
    // Shown while no bundle is active, when set.
    Ref<GameObject> emptyLabel;

    const std::vector<Ref<WeaponBundlePanel>>& content() const { return m_content; }
    void Dispose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<WeaponBundlePanel>> m_content;
};

} // namespace Grimward
