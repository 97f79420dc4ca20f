#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace Grimward {

enum class RenderTier : int {
    Lowest = 0,
    Low = 1,
    BelowMedium = 2,
    Medium = 3,
    AboveMedium = 4,
    High = 5,
    Ultra = 6,
    Nightmare = 7,
};

// The chosen render tier and resolution scale of the 3D view; beside the render pipeline.
class RenderTierManager : public Behaviour {
public:
    static constexpr int kWideScreen = 2100;

    float resolutionScale = 1;
    RenderTier renderTier = RenderTier::Ultra;
    FilterMode filterMode = FilterMode::Bilinear;

    static float ScaleOf(RenderTier tier);
    void SetTier(RenderTier tier);
    void IncreaseResolution();
    void DecreaseResolution();
    float GetResolutionScale() const { return resolutionScale; }

protected:
    void Awake() override;
};

} // namespace Grimward
