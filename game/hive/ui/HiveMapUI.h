#pragma once
#include "game/Prelude.h"
#include "game/hive/ui/HiveHexUI.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

class TheHiveGrid;

// The map of a run: one tile per hex, following the run's events. Tiles are made like the hidden
// template under the template's parent.
class HiveMapUI : public Behaviour {
public:
    Ref<HiveHexUI> hexTemplate;
    // Builds a tile like the template under the given parent (objects are built, not cloned).
    std::function<HiveHexUI*(Transform*)> tileFactory;
    // Where the tiles' help arrows are drawn: a canvas of their own, so their bobbing re-batches a
    // few arrows a frame instead of the whole map. None keeps each arrow on its tile.
    Ref<Transform> arrowLayer;

    void Init(std::shared_ptr<TheHiveGrid> grid, HexEnterCallback onHexEnter);
    void ShowHelpArrows();
    void ForceHideActive();
    Vector3 GetAvailableHexesAveragePosition() const;
    Bounds GetBounds() const;
    void CleanUp();
    void RecreateGrid() {}

    const std::vector<Ref<HiveHexUI>>& content() const { return m_content; }
    const std::shared_ptr<TheHiveGrid>& grid() const { return m_grid; }

protected:
    void OnDestroy() override;

private:
    void CreateHex(std::shared_ptr<HiveHex> hex);
    void RefreshAll();

    std::vector<Ref<HiveHexUI>> m_content;
    std::shared_ptr<TheHiveGrid> m_grid;
    HexEnterCallback m_onHexEnter;
    EventToken m_createdToken = 0;
    EventToken m_updatedToken = 0;
};

} // namespace Grimward
