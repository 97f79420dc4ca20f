#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Image;
}

namespace Grimward {

// The act progress bar: one segment per level, coloured completed, current or not yet played; every
// fourth segment (the hard levels) stands full height.
class CampaignProgressSlider : public Behaviour {
public:
    Ref<Image> level; // the segment template, a child of the bar; hidden after each rebuild
    float spacing = 4;
    Color completedColor{0.30f, 0.85f, 0.95f, 1};
    Color currentColor{1.0f, 0.78f, 0.25f, 1};
    Color notCompletedColor{0.22f, 0.26f, 0.32f, 1};

    // Segment i (from 1) is completed below `current`, current at it, not completed above.
    void Init(int totalCount, int current);
    void CleanUp();
    int segmentCount() const { return static_cast<int>(m_content.size()); }
    const std::vector<Ref<Image>>& content() const { return m_content; }

protected:
    void OnDisable() override { CleanUp(); }

private:
    std::vector<Ref<Image>> m_content;
};

} // namespace Grimward
