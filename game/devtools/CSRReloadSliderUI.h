#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Image;
class Slider;
} // namespace engine

namespace Grimward {

class CSRweapon;

// The reload bar: its own object shows while a reload of any of its weapons runs.
class CSRReloadSliderUI : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Image> fastReload;   // marks a perfect reload
    Ref<Image> reloadFailed; // marks a missed press
    std::vector<Ref<CSRweapon>> weapons;

    void Init(const std::vector<CSRweapon*>& weapons);
    void Dispose();

    void ReloadStart();
    void UpdateSlider(float value);
    void FastReload();
    void ReloadFailed();
    void ReloadEnd();
};

} // namespace Grimward
