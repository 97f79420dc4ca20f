#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Grimward {

struct TrailSection {
    Vector3 pointA;
    Vector3 pointB;
    float birthtime = 0;
    TrailSection() = default;
    TrailSection(const Vector3& a, const Vector3& b, float t) : pointA(a), pointB(b), birthtime(t) {}
};

// A ribbon between two moving points that fades out behind them. Writes world positions as mesh
// coordinates, so its object sits at the identity placement.
class Trail : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 300;

    Ref<Transform> trailFrom;
    Ref<Transform> trailTo;
    bool emit = true;
    float lifetime = 2;
    float minDistance = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vector3 lastPositionFrom;
    Vector3 lastPositionTo;
    int currentSection = 0;
    float minDistanceSqr = 0;
    std::shared_ptr<Mesh> mesh;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> trailMaterial;
    std::deque<TrailSection> sections; // newest first

    // One after-frame step at game time `now`.
    void Step(float now);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<uint32_t> m_triangles;
};

} // namespace Grimward
