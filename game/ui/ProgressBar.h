#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A bar of equal segments; the first `value` of them are filled.
class ProgressBar : public Behaviour {
public:
    Color fillColor{1, 1, 1, 1};
    Color bgColor{0, 0, 0, 1};
    int segmentsCount = 0;
    Ref<Image> segment; // template, hidden once the bar is built
    std::vector<Ref<Image>> segments;

    // Builds `count` copies of the template beside it.
    void Init(int count);
    int value() const { return m_value; }
    // Clamped to 0..segmentsCount.
    void SetValue(int v);

private:
    Image* CopyOfTemplate();
    int m_value = 0;
};

} // namespace Grimward
