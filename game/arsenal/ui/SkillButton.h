#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class EnabledFlash;
class SkillTreeScreen;

// One skill of the tree: coloured by its selection and its locked or unlocked state.
class SkillButton : public Behaviour {
public:
    int skillID = 0;
    Ref<Image> bg, skillImage, border, glow, unlockCostPlate;
    Ref<Text> unlockCostText;
    Ref<SkillTreeScreen> skillTreeScreen;
    Ref<EnabledFlash> flash;
    bool unlocked = false;

    void OnSelectionChanged(bool state);
    void Selected();
    void Deselected();
    void UpdateVisuals() {}

protected:
    void Start() override;
};

} // namespace Grimward
