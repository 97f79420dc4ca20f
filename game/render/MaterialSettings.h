#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Grimward {

enum class MaterialSpotMode : int;

// Beside a lit renderer: a private copy of its material, so shadow keywords and a hit flash can be
// set per object.
class MaterialSettings : public Behaviour {
public:
    bool BlurShadows = true;
    int uvID = -1;
    Ref<Renderer> m_renderer;
    std::shared_ptr<Material> m_sharedMaterial;
    std::shared_ptr<Material> m_material;

    Bounds bounds() const;
    void SetupRenderer(const std::string& layerName, MaterialSpotMode shadowMode, const Vector4& bakedUV);
    void Flash(const Color& color);
    // The "_BakedUV" the last classification left on the copy.
    const Vector4& bakedUV() const { return m_bakedUV; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine FlashRoutine(Color color);
    Coroutine m_flash;
    int m_layerDefault = -1, m_layerBlurred = -1;
    // What the copy holds now: most frames classify an object as the frame before.
    int m_mode = -1;
    Vector4 m_bakedUV{0, 0, 0, 0};
};

} // namespace Grimward
