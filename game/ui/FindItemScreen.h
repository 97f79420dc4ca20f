#pragma once
#include "game/foundation/ItemType.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

class Level;

// Shows where an item can be earned: one level panel per level whose reward holds it.
class FindItemScreen : public ScreenBase {
public:
    // Builds one filled level panel under the parent (the copy of the scene's inactive template).
    using PanelFactory = std::function<GameObject*(Transform* parent, const std::shared_ptr<Level>& level)>;

    Ref<GameObject> nothingFound;
    Ref<GameObject> levelPanel;
    PanelFactory levelPanelFactory;
    std::vector<Ref<GameObject>> content;

    void Show(ItemType itemType);

protected:
    void Init() override;
    void Dispose() override;
};

} // namespace Grimward
