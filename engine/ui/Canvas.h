#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include <vector>

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of interface objects. A root overlay canvas covers the screen (its
// rectangle is the screen size divided by scaleFactor); nested canvases draw within their parent's
// order unless they override sorting. Draw order and hit priority follow the hierarchy.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    int sortingOrder = 0;
    float referencePixelsPerUnit = 100;
    bool pixelPerfect = false;

    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float f);

    bool isRootCanvas() const;
    // Drawn over everything in screen pixels (an overlay, or a camera canvas without a camera).
    bool isOverlay() const;
    // The camera that hit tests of this canvas go through (null for overlays).
    Camera* eventCamera() const;
    Canvas* rootCanvas() const;
    // Order among root canvases and overriding nested ones (higher is on top).
    int renderOrder() const {
        return isRootCanvas() || overrideSorting ? sortingOrder : rootCanvas()->sortingOrder;
    }

    // Runs the pending interface work now: scalers, polled changes, layout.
    static void ForceUpdateCanvases();
    static const std::vector<Canvas*>& allCanvases();
    // Root canvases ordered for drawing (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Installs the per-frame canvas update and drawing with the application (idempotent).
    static void Install();

    // Bumped when something drawn on this canvas changed; its batch is rebuilt only then.
    uint64_t contentVersion() const { return m_contentVersion; }
    void MarkContentChanged() { ++m_contentVersion; }

    // The screen rectangle a root canvas covers, in pixels (Screen).
    static int screenWidth();
    static int screenHeight();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasPoll() override;

private:
    void FitToScreen();
    float m_scaleFactor = 1;
    mutable Ref<Canvas> m_root;
    mutable uint64_t m_rootVersion = 0, m_rootEnabledState = 0;
    uint64_t m_contentVersion = 1;
};

// Scales a root canvas: constant pixel size, or with the screen size from a reference
// resolution matching width, height or a blend of both.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    float matchWidthOrHeight() const { return m_match; }
    // Applied at once: the canvas rescales before this returns.
    void SetMatchWidthOrHeight(float value);
    void Handle();
    static const std::vector<CanvasScaler*>& activeScalers();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasPoll() override { Handle(); }

private:
    float m_match = 0;
};

// Multiplies the alpha of everything below it and gates interaction and hits for the subtree.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(const Vector2&, Camera*) override { return blocksRaycasts; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over this object and its ancestors (stopping at a group that ignores its parents).
    static float GroupAlpha(const GameObject* go);
    static bool GroupsAllowInteraction(const GameObject* go);
    static bool GroupsAllowRaycasts(const GameObject* go);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasPoll() override;

private:
    float m_lastAlpha = -1;
    bool m_lastBlocks = true;
};

} // namespace engine
