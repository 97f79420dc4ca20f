#pragma once
#include "game/Prelude.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Shears the graphic on its object sideways: x grows by tan(tiltAngle) times y.
class TiltedImage : public UIBehaviour, public IMeshModifier {
public:
    float tiltAngle = 0; // degrees

    void ModifyMesh(VertexHelper& vh) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasPoll() override;

private:
    void Refresh();
    float m_appliedAngle = 0;
};

} // namespace Grimward
