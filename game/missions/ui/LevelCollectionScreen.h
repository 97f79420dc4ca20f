#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

class LevelCollection;
class LevelPanel;

// Vestigial: kept from the design; nothing in the game reaches it.
// One row per level of a collection; nothing in the game opens it.
class LevelCollectionScreen : public ScreenBase {
public:
    Ref<LevelPanel> levelPanel;
    std::function<LevelPanel*(Transform* parent)> makePanel;
    std::vector<Ref<LevelPanel>> content;

    void Show(std::shared_ptr<LevelCollection> collection);

protected:
    void Init() override;
    void Dispose() override;
};

} // namespace Grimward
