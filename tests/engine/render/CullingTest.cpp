// Back-face culling keeps the outside of every built-in mesh, on the screen and in a render
// texture, also under a mirroring scale.
#include "tests/engine/render/RenderFixture.h"

#include "engine/core/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// Green where the drawn face looks at the camera, red where the inside shows through.
const char* kFacingShader = R"(
#pragma cull back
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
out vec3 v_worldPos;
out vec3 v_normal;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = mat3(transpose(_WorldToObject)) * a_normal;
    gl_Position = _MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 v_worldPos;
in vec3 v_normal;
out vec4 o_color;
void main() {
    bool outside = dot(v_normal, _WorldSpaceCameraPos.xyz - v_worldPos) > 0.0;
    o_color = outside ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(1.0, 0.0, 0.0, 1.0);
}
#endif
)";

// Sends the camera's picture through a render texture to the screen unchanged.
class Copy : public Behaviour, public IImageEffect {
public:
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Graphics::Blit(source, destination);
    }
};

struct MeshCase {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
};

} // namespace

TEST_F(RenderTest, BackFaceCullingKeepsTheOutsideOfEveryMesh) {
    const MeshCase meshes[] = {
        {"cube", [] { return Mesh::CreateCube(); }},
        {"sphere", [] { return Mesh::CreateSphere(); }},
        {"capsule", [] { return Mesh::CreateCapsule(); }},
        {"cylinder", [] { return Mesh::CreateCylinder(); }},
        {"plane", [] { return Mesh::CreatePlane(); }},
        {"quad", [] { return Mesh::CreateQuad(); }},
    };
    auto material = std::make_shared<Material>(Shader::FromSource("Test/Facing", kFacingShader));
    for (const bool throughTexture : {false, true}) {
        if (throughTexture) camera->gameObject()->AddComponent<Copy>();
        for (const MeshCase& c : meshes) {
            for (const bool mirrored : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (mirrored ? ", mirrored" : "") +
                             (throughTexture ? ", through a render texture" : ", on the screen"));
                GameObject* go = GameObject::Create(c.name);
                go->AddComponent<MeshFilter>()->sharedMesh = c.make();
                go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

                // The plane lies flat with its face up; the quad stands facing -z. Both are seen
                // from their front.
                if (std::string(c.name) == "plane") {
                    go->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
                    go->transform()->SetLocalScale(Vector3(mirrored ? -0.2f : 0.2f, 0.2f, 0.2f));
                } else {
                    go->transform()->SetLocalScale(Vector3(mirrored ? -2.0f : 2.0f, 2, 2));
                }

                Application::StepFrames(1);
                const Color32 centre = Pixel(kWidth / 2, kHeight / 2);
                EXPECT_EQ(centre.g, 255);
                EXPECT_EQ(centre.r, 0);
                Object::DestroyImmediate(go);
            }
        }
    }
}
