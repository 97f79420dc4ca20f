/*
 * Maps render tiers to resolution scales and picks a starting pair from the screen width. After
 * Awake the scale moves either with SetTier or in clamped steps of 0.1; those steps leave
 * renderTier as it was, so the two can drift apart. Awake also hands the analytics a callback that
 * reads the current scale.
 */
#include "game/render/RenderTierManager.h"

#include "game/foundation/AnalyticsManager.h"
#include "game/render/RenderPipeline.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Grimward {

float RenderTierManager::ScaleOf(RenderTier tier) {
    // Indexed by the tier's integer value, so the order must follow the enum: Medium (3) gives
    // 0.6, High (5) gives 0.8.
    static constexpr float kScales[8] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    const int i = int(tier);
    // -1 marks a value outside 0 to 7; SetTier then stores the tier but keeps the scale.
    return i >= 0 && i < 8 ? kScales[i] : -1;
}

void RenderTierManager::Awake() {
    resolutionScale = 0.8f;
    renderTier = RenderTier::High;
    if (Screen::width > kWideScreen) {
        resolutionScale = 0.6f;
        renderTier = RenderTier::Medium;
    }
    // A finished combat reports the scale of the pipeline's tier ("GraphicsTier" = scale × 10).
    AnalyticsManager::renderTierScale = [] {
        const bool present = RenderPipeline::renderPipeline || Object::FindObjectOfType<RenderPipeline>();
        RenderTierManager* tier = present ? RenderPipeline::renderTier() : nullptr;
        return tier ? tier->resolutionScale : 1.0f;
    };
}

void RenderTierManager::SetTier(RenderTier tier) {
    renderTier = tier;
    if (const float s = ScaleOf(tier); s > 0) resolutionScale = s;
}

void RenderTierManager::IncreaseResolution() {
    resolutionScale = std::clamp(resolutionScale + 0.1f, 0.0f, 1.0f);
}

void RenderTierManager::DecreaseResolution() {
    resolutionScale = std::clamp(resolutionScale - 0.1f, 0.0f, 1.0f);
}

} // namespace Grimward
