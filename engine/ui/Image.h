#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include <memory>

namespace engine {

// A sprite (or a plain colour when there is none): simple, nine-sliced, tiled or filled.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: horizontal Left/Right, vertical Bottom/Top, radial 90 corners BottomLeft.., radial
    // 180/360 edges Bottom, Left, Top, Right.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite; // shown instead of sprite when set
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;

    std::shared_ptr<Sprite> activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    std::shared_ptr<Texture> mainTexture() const override;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // Scales the sprite's pixels to canvas units (reference pixels per unit over the sprite's).
    float pixelsPerUnit() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    // Hits use the rectangle (no alpha test).
protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool FieldsChanged() override;
    // Sliced and tiled borders follow the canvas's pixels per unit, which no field comparison sees.
    bool KeepsMeshWhileDisabled() const override { return type != Type::Sliced && type != Type::Tiled; }

private:
    void SimpleMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);
    void SlicedMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);
    void FilledMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);
    Rect DrawingRect() const;

    struct Snapshot {
        const Sprite* sprite = nullptr;
        Type type = Type::Simple;
        bool preserveAspect = false, fillCenter = true, clockwise = true;
        FillMethod method = FillMethod::Radial360;
        float amount = 1;
        int origin = 0;
        float ppum = 1;
        bool operator==(const Snapshot&) const = default;
    } m_last;
};

// A texture (a render texture for 3D previews, or any Texture) with a uv rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    std::shared_ptr<Texture> mainTexture() const override;
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool FieldsChanged() override;

private:
    const Texture* m_lastTexture = nullptr;
    Rect m_lastUv{-1, -1, -1, -1};
};

// Catches touches without drawing anything (full-screen blockers, tutorial locks).
class RaycastTarget : public Graphic {
protected:
    void OnPopulateMesh(VertexHelper&) override {}
};

} // namespace engine
