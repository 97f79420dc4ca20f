#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class SpecialPanel;
class SpecialToggle;
class UI;

// The running special offers as tabs, each with its panel, loaded by name from "Specials/".
class SpecialsScreen : public ScreenBase, public INotifier {
public:
    static constexpr const char* kFolder = "Specials/";

    Ref<GameObject> noSpecialsBG;
    Ref<ToggleGroup> toggleGroup;
    Ref<Transform> togglesParent;
    Ref<Transform> panelsParent;
    std::vector<Ref<SpecialToggle>> m_toggles;
    std::vector<Ref<SpecialPanel>> m_screens;

    void Show();
    bool notify() const override;

protected:
    void Init() override;
    void Dispose() override;
};

// Builds the specials screen under `screens` and registers it.
SpecialsScreen* BuildSpecialsScreen(Transform* screens, UI& ui);

} // namespace Grimward
