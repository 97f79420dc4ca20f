#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Mod;

// The figures of one mod (primary, secondaries, set bonus), or why there is none.
class ModInfoPanelUI : public Behaviour {
public:
    static constexpr const char* kNoSecondaries = "Upgrade mod to get\nsecondаries stats.";

    Ref<GameObject> modInfo;
    Ref<Text> primaryStat, secondaryStat, secondaryValues, setBonus;
    Ref<Button> ButtonA, ButtonB;
    Ref<GameObject> NoSelectionText, NoModText;

    void ShowModInfo(const std::shared_ptr<Mod>& mod);
    void ShowNoSelection();

    static std::string PrimaryLine(const Mod& mod);
    static std::string SecondaryLabels(const Mod& mod);
    static std::string SecondaryValues(const Mod& mod);
};

namespace UIKit {
struct Place;
} // namespace UIKit

// A mod's stats with two buttons, or the line for no selection or no mod.
ModInfoPanelUI* BuildModInfoPanelUI(const std::string& name, Transform* parent, const UIKit::Place& p,
                                    const char* buttonA, const char* buttonB);

} // namespace Grimward
