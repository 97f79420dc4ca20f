/*
 * Keeps one tile on screen for each room of a run's grid. Init subscribes to the grid and builds
 * tiles for the rooms already there; later grid events add tiles or redraw them all. The handlers
 * point back at this object, so CleanUp and OnDestroy must both take them off a grid that may live
 * longer than the map.
 */
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/TheHiveGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Grimward {

void HiveMapUI::Init(std::shared_ptr<TheHiveGrid> grid, HexEnterCallback onHexEnter) {
    // Every opening runs Init: the previous opening's tiles and handlers go first.
    CleanUp();
    m_grid = std::move(grid);
    m_onHexEnter = std::move(onHexEnter);
    if (!m_grid) return;
    m_createdToken =
        m_grid->onHexCreated.Add([this](std::shared_ptr<HiveHex> hex) { CreateHex(std::move(hex)); });
    m_updatedToken = m_grid->onHexUpdated.Add([this] { RefreshAll(); });
    m_content.clear();
    if (hexTemplate) hexTemplate->gameObject()->SetActive(false);
    for (const auto& hex : *m_grid) CreateHex(hex);
    // Arrows are for a run with no room completed yet.
    if (m_grid->completedHexCount() == 0) ShowHelpArrows();
}

// The map must be enabled before Init is called: while it is inactive, rooms are skipped and get
// no tile.
void HiveMapUI::CreateHex(std::shared_ptr<HiveHex> hex) {
    if (!isActiveAndEnabled() || !hex || !hexTemplate || !tileFactory) return;
    HiveHexUI* tile = tileFactory(hexTemplate->transform()->parent());
    if (!tile) return;
    tile->gameObject()->SetActive(true);
    tile->Init(std::move(hex), m_onHexEnter);
    // From here the arrow is no longer a child of its tile, so CleanUp has to destroy it
    // separately.
    if (arrowLayer && tile->arrow) tile->arrow->transform()->SetParent(arrowLayer.get(), true);
    m_content.emplace_back(tile);
}

void HiveMapUI::RefreshAll() {
    for (auto& tile : m_content)
        if (tile) tile->UpdateVisuals();
}

void HiveMapUI::ShowHelpArrows() {
    // Rooms of the next row up flank a tile's top point: an arrow there would seem to name them.
    auto occupied = [this](int r, int q) {
        for (const auto& t : m_content)
            if (t && t->hex() && t->hex()->position.r == r && t->hex()->position.q == q) return true;
        return false;
    };
    for (auto& tile : m_content) {
        if (!tile) continue;
        if (const auto& hex = tile->hex()) {
            const int r = hex->position.r, q = hex->position.q;
            // For a tile at (0, 0) the upper neighbours are (-1, 1) and (1, 1), the lower ones
            // (-1, -1) and (1, -1). The arrow goes below only if a room lies above and none below;
            // with rooms on both sides it stays above.
            const bool above = occupied(r - 1, q + 1) || occupied(r + 1, q + 1);
            const bool below = occupied(r - 1, q - 1) || occupied(r + 1, q - 1);
            tile->PlaceArrow(above && !below);
        }
        // Called for every tile, but ShowHelp ignores those that aren't Available.
        tile->ShowHelp(true);
    }
}

// Lasts until the next RefreshAll, as the rooms themselves are not changed.
void HiveMapUI::ForceHideActive() {
    for (auto& tile : m_content)
        if (tile) tile->ForceHideActiveState();
}

Vector3 HiveMapUI::GetAvailableHexesAveragePosition() const {
    Vector3 sum(0, 0, 0);
    int n = 0;
    for (const auto& tile : m_content) {
        if (!tile || !tile->hex() || tile->hex()->state != HiveHexState::Available) continue;
        sum += tile->transform()->position();
        ++n;
    }
    // With no Available room the result is the origin, which also avoids dividing by zero.
    return n ? sum / float(n) : Vector3(0, 0, 0);
}

Bounds HiveMapUI::GetBounds() const {
    Bounds bounds;
    bool first = true;
    for (const auto& tile : m_content) {
        if (!tile) continue;
        const Vector3 p = tile->transform()->position();
        if (first) {
            // The first tile seeds the box; growing a default one could pull the origin in. Only
            // tile centres count, not their size.
            bounds = Bounds(p, Vector3(0, 0, 0));
            first = false;
        } else {
            bounds.Encapsulate(p);
        }
    }
    return bounds;
}

// Can be called repeatedly: without a grid or tiles it does nothing. Handlers go first, while the
// grid they belong to is still held.
void HiveMapUI::CleanUp() {
    if (m_grid) {
        m_grid->onHexCreated.Remove(m_createdToken);
        m_grid->onHexUpdated.Remove(m_updatedToken);
    }
    m_createdToken = m_updatedToken = 0;
    for (auto& tile : m_content)
        if (tile) {
            // An arrow moved to the arrow layer goes with its tile.
            if (tile->arrow && !tile->arrow->transform()->IsChildOf(tile->transform()))
                Object::Destroy(tile->arrow->gameObject());
            tile->gameObject()->SetActive(false);
            Object::Destroy(tile->gameObject());
        }
    m_content.clear();
    m_grid.reset();
}

void HiveMapUI::OnDestroy() {
    if (m_grid) {
        m_grid->onHexCreated.Remove(m_createdToken);
        m_grid->onHexUpdated.Remove(m_updatedToken);
    }
    m_grid.reset();
}

} // namespace Grimward
