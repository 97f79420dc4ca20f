#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Colour and alpha over 0..1, each a list of keys interpolated linearly.
struct Gradient {
    std::vector<std::pair<float, Color>> colorKeys; // time, colour (its alpha unused)
    std::vector<std::pair<float, float>> alphaKeys; // time, alpha

    static Gradient Constant(Color c) { return {{{0.0f, c}}, {{0.0f, c.a}}}; }
    static Gradient Linear(Color from, Color to) {
        return {{{0.0f, from}, {1.0f, to}}, {{0.0f, from.a}, {1.0f, to.a}}};
    }
    Color Evaluate(float t) const;
};

// Vertex streams of a camera-facing ribbon (GL-free: filled on the CPU, then handed to a mesh).
struct RibbonGeometry {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    void Clear() { vertices.clear(), colors.clear(), uv.clear(), indices.clear(); }
    // Copies the streams into `mesh` (made dynamic on first use); null when there is nothing to draw.
    Mesh* Upload(std::shared_ptr<Mesh>& mesh) const;
};

// Builds a ribbon through `points` (world space) facing `viewPosition`; widths and colours per point.
void BuildRibbon(const std::vector<Vector3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, const Vector3& viewPosition, bool loop,
                 RibbonGeometry& out);

// A polyline drawn as a ribbon, with width and colour along its length.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float widthMultiplier = 1.0f;
    Gradient colorGradient = Gradient::Constant(Color::white);

    void SetWidth(float start, float end) { widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, end); }
    void SetColors(Color start, Color end) { colorGradient = Gradient::Linear(start, end); }
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count) { m_positions.resize(static_cast<std::size_t>(std::max(0, count))); }
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }

    // The ribbon for a viewer at `viewPosition`.
    void BuildGeometry(const Vector3& viewPosition, RibbonGeometry& out) const;
    Mesh* PrepareMesh(const Camera& camera) override;
    Matrix4x4 RenderMatrix() const override;
    Bounds bounds() override;

protected:
    void Awake() override;

private:
    std::vector<Vector3> m_positions;
    std::shared_ptr<Mesh> m_mesh;
    RibbonGeometry m_scratch;
};

} // namespace engine
