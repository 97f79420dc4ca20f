#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Grimward {

// Dresses an enemy model in one of its skins, picked when it starts.
class ZombieGenerator : public Behaviour {
public:
    Ref<Renderer> meshRenderer;
    std::vector<std::shared_ptr<Material>> materials;

protected:
    void Start() override;
};

} // namespace Grimward
