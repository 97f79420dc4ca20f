#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Grimward {

// Makes its rectangle as tall as its tallest active child.
class RectTransformFitter : public Behaviour {
public:
    void Fit();

private:
    Ref<RectTransform> m_Rect;
};

} // namespace Grimward
