#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

namespace Grimward {

// The act progress bar: one segment per level, coloured completed, current or not yet played.
class CampaignProgressSlider : public Behaviour {
public:
    Color completedColor{0.30f, 0.85f, 0.95f, 1};
    Color currentColor{1.0f, 0.78f, 0.25f, 1};
    Color notCompletedColor{0.22f, 0.26f, 0.32f, 1};
    float spacing = 4;

    void Init(int totalCount, int current);
    int segmentCount() const { return static_cast<int>(m_segments.size()); }

private:
    std::vector<Ref<GameObject>> m_segments;
};

} // namespace Grimward
