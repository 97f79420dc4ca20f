#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Text;
}

namespace Grimward {

class ArmoryScreen;

// One class filter of the armory's side menu; the marked one is drawn in its selected colour.
class ArmoryScreenFilterToggle : public Behaviour {
public:
    static inline std::vector<Ref<ArmoryScreenFilterToggle>> All;

    int id = 0;
    Ref<Text> label;
    Color defaultColor{1, 1, 1, 1};
    Color selectedColor{1, 1, 1, 1};
    Ref<ArmoryScreen> armoryScreen;

    void OnTap();
    void Select();
    void Deselect();
    bool selected() const { return m_selected; }

protected:
    void Awake() override;

private:
    bool m_selected = false;
};

} // namespace Grimward
