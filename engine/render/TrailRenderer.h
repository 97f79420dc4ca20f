#pragma once
#include <memory>
#include <vector>

#include "engine/render/LineRenderer.h"

namespace engine {

// A ribbon left behind a moving object: points older than `time` seconds fade out of it.
// Simulated in game time once per frame, after LateUpdate.
class TrailRenderer : public Renderer {
public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false; // destroys the object once nothing is left to draw
    AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float widthMultiplier = 1.0f;
    Gradient colorGradient = Gradient::Constant(Color::white);

    ~TrailRenderer() override;

    void SetWidth(float start, float end) { widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, end); }
    void SetColors(Color start, Color end) { colorGradient = Gradient::Linear(start, end); }
    void Clear() { m_points.clear(); }
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vector3 GetPosition(int index) const;

    // One simulation step of `deltaTime` seconds.
    void Simulate(float deltaTime);
    void BuildGeometry(const Vector3& viewPosition, RibbonGeometry& out) const;
    Mesh* PrepareMesh(const Camera& camera) override;
    Matrix4x4 RenderMatrix() const override;
    Bounds bounds() override;

    static void UpdateAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    std::vector<Point> m_points; // oldest first
    bool m_hadPoints = false;
    std::shared_ptr<Mesh> m_mesh;
    RibbonGeometry m_scratch;
};

} // namespace engine
