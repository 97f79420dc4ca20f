#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Base of the interface components. While enabled they are polled once per canvas update, so
// public fields (text, colour, spacing …) can be assigned directly and still take effect.
class UIBehaviour : public Behaviour {
public:
    RectTransform* rectTransform() const {
        // Cached: the transform only changes when a RectTransform replaces a plain one.
        Transform* t = transform();
        if (t != m_transformSeen) {
            m_transformSeen = t;
            m_rectTransform = RectTransform::Of(t);
        }
        return m_rectTransform;
    }
    bool IsActive() const { return isActiveAndEnabled(); }

    // Polls every enabled interface component (called by the canvas update).
    static void PollAll();

protected:
    // Subclasses that override these call the base.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Compare public fields with what was last applied; mark dirty when they differ.
    virtual void OnCanvasPoll() {}
    // Activity of this object or its children changed.
    void MarkParentLayoutDirty();

private:
    bool m_registered = false;
    size_t m_index = 0;
    mutable Transform* m_transformSeen = nullptr;
    mutable RectTransform* m_rectTransform = nullptr;
    void Unregister();
};

} // namespace engine
