#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <memory>

namespace engine {
class CommandBuffer;
class Material;
class Mesh;
} // namespace engine

namespace Grimward {

// Draws one quad after the camera's opaque geometry so the fog shader covers the far plane.
class DrawFarplaneQuad : public Behaviour {
public:
    Ref<Camera> m_camera;
    std::shared_ptr<Material> m_material;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<CommandBuffer> m_buf;

    static std::shared_ptr<Mesh> BuildQuad(float width, float height);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Grimward
