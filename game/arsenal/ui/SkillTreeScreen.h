#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Material;
class Text;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class EnabledFlash;
class SkillButton;

// The weapon skill tree: a title and locked skills; no points, costs or unlocking exist.
class SkillTreeScreen : public ScreenBase {
public:
    Ref<Text> pointsAvailableText, descriptionText, unlockButtonText;
    Ref<GameObject> descriptionPlate;
    Ref<EnabledFlash> descriptionFlash;
    Ref<Button> unlockButton;
    Ref<ToggleGroup> skillToggleGroup;
    std::vector<Ref<SkillButton>> skillButtons;
    int selectedSkillId = 0;
    std::shared_ptr<Material> skillUnavailable;
    Color bgColor{0.08f, 0.1f, 0.13f, 1}, unlockedColor{0.3f, 0.85f, 0.95f, 1},
        lockedColor{0.36f, 0.4f, 0.46f, 1}, selectedColor{1, 0.72f, 0.2f, 1};

    void Show();

protected:
    void Init() override {}
};

class UI;

// The skill tree under `screens`: six skills.
SkillTreeScreen* BuildSkillTreeScreen(Transform* screens, UI& ui);

} // namespace Grimward
