/*
 * Checks the geometry and material rules of rendering by numbers, without drawing anything. The
 * fixture fixes an 800 by 600 screen and a camera at (0, 1, -10) looking along +z, and the
 * expected values in the camera tests follow from these. Projection, frustum planes and viewport
 * are compared with results worked out by hand. Further tests cover when renderers share a
 * material or get their own, the process-wide shader values, and the sizes and normals of the
 * built-in meshes.
 */
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

class CameraMath : public EngineTest {
protected:
    // The base SetUp runs first, before any object is created. The test values depend on the
    // numbers here: changing the resolution or the position breaks the expectations below.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(800, 600);
        GameObject* go = GameObject::Create("Camera");
        cam = go->AddComponent<Camera>();
        go->transform()->SetPosition(Vector3(0, 1, -10));
    }
    Camera* cam = nullptr;
};

TEST_F(CameraMath, WorldScreenRoundTripAndRays) {
    // The null device has no back buffer: the camera then measures the screen.
    const Vector3 centre = cam->WorldToScreenPoint(Vector3(0, 1, 0));
    // The point lies straight ahead of the camera, so it lands in the middle of the screen: 800 /
    // 2 and 600 / 2. Its z is the distance in front of the camera, 0 - (-10) = 10.
    EXPECT_NEAR(centre.x, 400, 0.01f);
    EXPECT_NEAR(centre.y, 300, 0.01f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    const Vector3 p(2, -1, 5);
    const Vector3 s = cam->WorldToScreenPoint(p);
    // The depth in s.z is what makes the way back unique; x and y alone would only give a line.
    const Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR((back - p).magnitude(), 0, 1e-3f);
    const Ray ray = cam->ScreenPointToRay(Vector3(s.x, s.y, 0));
    // A dot product of 1 between unit vectors means the same direction. Measuring from ray.origin
    // makes the check hold wherever along the line the ray starts.
    EXPECT_NEAR(Vector3::Dot(ray.direction, (p - ray.origin).normalized()), 1, 1e-5f);
    EXPECT_GT(s.x, 400) << "+x is to the right";
    EXPECT_LT(s.y, 300) << "-y is down";
}

TEST_F(CameraMath, FrustumCullsBoxesOutsideTheView) {
    // The camera stands at z = -10, so the box at z = -20 is 10 units behind it and the one at z =
    // 2000 is 2010 ahead. The box at x = 100 is only 10 units deep, far outside the side plane.
    const auto planes = cam->CalculateFrustumPlanes();
    EXPECT_TRUE(Camera::TestPlanesAABB(planes, Bounds(Vector3(0, 1, 0), Vector3(1, 1, 1))));
    EXPECT_FALSE(Camera::TestPlanesAABB(planes, Bounds(Vector3(0, 1, -20), Vector3(1, 1, 1)))) << "behind";
    EXPECT_FALSE(Camera::TestPlanesAABB(planes, Bounds(Vector3(100, 1, 0), Vector3(1, 1, 1)))) << "far right";
    EXPECT_FALSE(Camera::TestPlanesAABB(planes, Bounds(Vector3(0, 1, 2000), Vector3(1, 1, 1)))) << "past far";
}

TEST_F(CameraMath, OrthographicViewportAndMainCamera) {
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The right half of the screen: it starts at 0.5 * 800 = 400 and is 400 wide and 600 high, so
    // the aspect comes from this part and not from the whole screen.
    cam->rect = engine::Rect(0.5f, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(cam->pixelRect().x, 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
    // orthographicSize is half the visible height. With the camera at y = 1 the upper edge is at 1
    // + 5 = 6, which is 1 in viewport coordinates.
    const Vector3 top = cam->WorldToViewportPoint(Vector3(0, 6, 0));
    EXPECT_NEAR(top.y, 1, 1e-4f);
    // A camera is the main one only through its tag: the same object is not found until the tag is
    // set.
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(CameraMath, SharedAndInstanceMaterials) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto shared = std::make_shared<Material>(Shader::Find("Standard"));
    shared->SetColor(Color(1, 0, 0, 1));
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // Asking for material() gives this renderer its own copy, so turning it green leaves the
    // shared one red and the other renderer untouched.
    ra->material()->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(shared->color().r, 1) << "the instance is a copy";
    EXPECT_EQ(rb->sharedMaterial(), shared);
    EXPECT_EQ(ra->material(), ra->material()) << "made once";
    shared->EnableKeyword("_EMISSION");
    // The clone has its own set of keywords; switching one off there must not reach the source.
    auto clone = shared->Clone();
    clone->DisableKeyword("_EMISSION");
    EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(clone->IsKeywordEnabled("_EMISSION"));

    a->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
    a->transform()->SetPosition(Vector3(5, 0, 0));
    a->transform()->SetLocalScale(Vector3(2, 2, 2));
    // The renderer takes the mesh from the MeshFilter on the same object and applies the
    // transform: a cube of edge 1 scaled by 2 has size 2, centred at x = 5.
    const Bounds wb = ra->bounds();
    EXPECT_NEAR(wb.center.x, 5, 1e-5f);
    EXPECT_NEAR(wb.size().x, 2, 1e-5f);
}

TEST_F(CameraMath, GlobalValuesAndKeywordsReadBack) {
    // Global shader values outlive a test, so they are cleared first; otherwise a leftover could
    // satisfy the checks below.
    Shader::ResetGlobals();
    Shader::SetGlobalColor("_RimColor", Color(0.5f, 0.25f, 1, 1));
    Shader::SetGlobalVector("_ELightPositionX", Vector4(1, 2, 3, 4));
    Shader::EnableKeyword("ADVANCED_FOG");
    EXPECT_FLOAT_EQ(Shader::GetGlobalColor("_RimColor").g, 0.25f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_ELightPositionX").w, 4);
    EXPECT_TRUE(Shader::IsKeywordEnabled("ADVANCED_FOG"));
    Shader::DisableKeyword("ADVANCED_FOG");
    EXPECT_FALSE(Shader::IsKeywordEnabled("ADVANCED_FOG"));
    // A name that was never set reads as 0 and is no error.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Unset"), 0);
}

TEST(Primitives, BoundsAndNormals) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
    };
    // The expected sizes are full extents, not half ones: capsule and cylinder are 2 high, the
    // plane lies flat in x and z, and the quad stands in x and y without depth.
    const Case cases[] = {{Mesh::CreateCube(), {1, 1, 1}},    {Mesh::CreateSphere(), {1, 1, 1}},
                          {Mesh::CreateCapsule(), {1, 2, 1}}, {Mesh::CreateCylinder(), {1, 2, 1}},
                          {Mesh::CreatePlane(), {10, 0, 10}}, {Mesh::CreateQuad(), {1, 1, 0}}};
    for (const Case& c : cases) {
        const Vector3 s = c.mesh->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.mesh->name;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.mesh->name;
        EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.mesh->name;
        // One normal for each vertex, and three indices for each triangle; an index count that
        // does not divide by 3 would leave a triangle incomplete.
        EXPECT_EQ(c.mesh->normals().size(), c.mesh->vertices().size()) << c.mesh->name;
        EXPECT_EQ(c.mesh->triangles().size() % 3, 0u) << c.mesh->name;
        for (const auto& n : c.mesh->normals()) EXPECT_NEAR(n.magnitude(), 1, 1e-3f) << c.mesh->name;
    }
}

} // namespace
