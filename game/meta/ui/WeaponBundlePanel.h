#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Grimward {

class WeaponBundle;

// The cover of one weapon bundle with its live countdown; a tap opens the bundle screen.
class WeaponBundlePanel : public Behaviour {
public:
    static constexpr const char* kTimeLeftPrefix = "TIME LEFT <color=white>";

    Ref<Text> timer;
    // Filled from the bundle when the cover has them, so one default cover serves every bundle.
    Ref<Text> title;
    Ref<Image> weaponImage;

    // A new copy of the bundle's cover template, initialised with the bundle; null without one.
    static WeaponBundlePanel* Instantiate(WeaponBundle& bundle);

    void Init(std::shared_ptr<WeaponBundle> bundle);
    void OnTap();
    const std::shared_ptr<WeaponBundle>& bundle() const { return m_bundle; }

protected:
    void OnEnable() override;

private:
    Routine Countdown();
    // False once the bundle is over: the cover hides itself.
    bool UpdateTimer();

    std::shared_ptr<WeaponBundle> m_bundle;
};

} // namespace Grimward
