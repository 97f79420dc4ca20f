#pragma once
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

// Layout values of an object: the highest-priority element that sets a value wins.
class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    static float GetMinWidth(RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

// Deferred layout: MarkLayoutForRebuild queues the outermost layout root above an object; the
// canvas update rebuilds each queued root once (inputs bottom-up, then sizes top-down, x before y).
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds everything queued; called by the canvas update.
    static void RebuildPending();
    static bool hasPending();
    static void OnRectTransformDimensionsChange(RectTransform* rect);
    // While rebuilding, size changes do not queue new rebuilds.
    static bool isRebuilding();
    // Whether an object asks its parent's group to leave it out (an enabled ignorer says so).
    static bool IgnoresLayout(GameObject* go);
    static int rebuildCount; // roots rebuilt so far (benchmarks, tests)
};

} // namespace engine
