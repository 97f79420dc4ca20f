#include "game/arsenal/ModInventory.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

bool ModInventory::Add(const std::shared_ptr<Mod>& mod) {
    if (full() || !mod) return false;
    // One object is held once: adding it again would let a fitted swap duplicate it.
    if (std::find(mods.begin(), mods.end(), mod) != mods.end()) return false;
    mods.push_back(mod);
    OnModAdded(mod);
    return true;
}

void ModInventory::Remove(const std::shared_ptr<Mod>& mod) {
    auto it = std::find(mods.begin(), mods.end(), mod);
    if (it == mods.end()) {
        Debug::LogError("trying to remove non existing mod");
        return;
    }
    mods.erase(it);
    OnModRemoved(mod);
}

bool ModInventory::Contains(ModShape shape) const {
    return std::any_of(mods.begin(), mods.end(), [shape](const auto& mod) { return mod->shape == shape; });
}

} // namespace Grimward
