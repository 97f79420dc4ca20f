#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Keeps a scroll view's content on whole interface units so text and pixel art stay sharp.
class DescreetScroll : public Behaviour {
public:
    Ref<RectTransform> rt;

    void PositionToInt(Vector2 position);

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Grimward
