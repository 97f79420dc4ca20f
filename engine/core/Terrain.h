#pragma once
#include "engine/core/Behaviour.h"

#include <algorithm>
#include <vector>

namespace engine {

// A terrain placed in a scene. The engine keeps the list of enabled ones for queries by position;
// heights are not modelled.
class Terrain : public Behaviour {
public:
    // Enabled terrains in the order they were enabled.
    static const std::vector<Terrain*>& activeTerrains() { return s_active; }

protected:
    void OnEnable() override { s_active.push_back(this); }
    void OnDisable() override { std::erase(s_active, this); }

private:
    static inline std::vector<Terrain*> s_active;
};

} // namespace engine
