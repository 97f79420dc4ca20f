/*
 * Runs small scenes through the whole frame and checks single pixels of the result, covering image
 * effects, cameras drawing into textures, command buffers, replacement shaders and the interface.
 * Most tests follow one path: build objects, step one frame so that cameras and canvases are
 * drawn, then read the back buffer. Interface positions count up from the bottom left while Pixel
 * counts rows from the top, hence the kHeight - y in those checks. The last test uses no fixture
 * and makes the same kind of calls on a null device.
 */
#include "RenderFixture.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// Inverts the picture through a one-pass shader, as the game's post effects blit.
class Invert : public Behaviour, public IImageEffect {
public:
    // The vertex stage maps positions from 0..1 to clip space without any matrix: 0 becomes -1,
    // 0.5 becomes 0 and 1 becomes 1, which fills the target. Depth is neither tested nor written,
    // so nothing left in the depth buffer can hide the blit. Alpha is fixed at 1, as inverting it
    // too would make an opaque picture transparent.
    std::shared_ptr<Material> material = std::make_shared<Material>(Shader::FromSource("Test/Invert", R"(
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0 - 1.0, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _MainTex;
void main() { o_color = vec4(1.0 - texture(_MainTex, v_uv).rgb, 1.0); }
#endif
)"));
    int calls = 0;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // Counted so the test can tell that the effect ran exactly once for one camera and one
        // frame.
        ++calls;
        Graphics::Blit(source, destination, material.get());
    }
};

TEST_F(RenderTest, ImageEffectReceivesTheCameraPicture) {
    Cube(Color(1, 0, 0, 1));
    auto* effect = camera->gameObject()->AddComponent<Invert>();
    StepFrames(1);
    EXPECT_EQ(effect->calls, 1);
    // The red cube (1, 0, 0) must come out as (0, 1, 1), and the black background at the corner as
    // white. Checking both shows that the effect covers the whole picture and not just the drawn
    // object.
    const Color32 centre = Pixel(160, 120), corner = Pixel(5, 5);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 255); // inverted red
    EXPECT_EQ(corner.r, 255); // inverted black
}

TEST_F(RenderTest, CameraIntoRenderTextureShownByRawImage) {
    // A second camera renders a green cube into a texture; the interface shows that texture.
    GameObject* camGo = GameObject::Create("Preview Camera");
    auto* preview = camGo->AddComponent<Camera>();
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->backgroundColor = Color(0, 0, 1, 1);
    // Layer 5 alone, a mask of 32. The main camera gets the complement below, so the green cube
    // can reach the screen only by way of the texture.
    preview->cullingMask = 1 << 5;
    camGo->transform()->SetPosition(Vector3(100, 0, -3));
    auto rt = std::make_shared<RenderTexture>(64, 64, 24);
    // With eight samples per pixel the texture has to be resolved before the interface can sample
    // it, so this covers that step as well.
    rt->SetAntiAliasing(8);
    preview->targetTexture = rt;
    GameObject* cube = Cube(Color(0, 1, 0, 1));
    cube->layer = 5;
    cube->transform()->SetPosition(Vector3(100, 0, 0));
    camera->cullingMask = ~(1 << 5);

    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("View", canvasGo->transform());
    auto* vrt = view->AddComponent<RectTransform>();
    vrt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    vrt->SetPivot(Vector2(0, 0));
    vrt->SetSizeDelta(Vector2(100, 100));
    view->AddComponent<RawImage>()->texture = rt;
    StepFrames(1);
    // The view spans 0 to 100 in both directions from the bottom left corner, so (50, 50) is the
    // middle of the preview picture and (3, 3) lies in its corner, beside the cube.
    EXPECT_GT(Pixel(50, kHeight - 50).g, 200) << "the cube's middle, through the multisampled texture";
    EXPECT_GT(Pixel(3, kHeight - 3).b, 200) << "the preview's own background";
    EXPECT_LT(Pixel(160, 120).g, 10) << "the main camera does not see layer 5";
}

TEST_F(RenderTest, CommandBufferAfterOpaqueAndGlobals) {
    auto buffer = std::make_shared<CommandBuffer>("Overlay Quad");
    auto mat = std::make_shared<Material>(Shader::Find("Unlit"));
    mat->SetColor(Color(1, 1, 0, 1));
    // Recorded here and applied when the buffer runs within the frame. The check after the step
    // also shows that the value stays set once the buffer is done.
    buffer->SetGlobalFloat("_TestValue", 2.5f);
    buffer->DrawMesh(Mesh::CreateQuad(),
                     Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity, Vector3(2, 2, 1)), mat);
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, buffer);
    StepFrames(1);
    const Color32 c = Pixel(160, 120);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_TestValue"), 2.5f);
    // With the buffer gone the next frame must show the bare background, so neither its draw nor
    // old pixels may linger.
    camera->RemoveCommandBuffer(CameraEvent::AfterForwardOpaque, buffer);
    StepFrames(1);
    EXPECT_EQ(Pixel(160, 120).r, 0);
}

TEST_F(RenderTest, ReplacementShaderDrawsEverythingWithIt) {
    Cube(Color(1, 0, 0, 1));
    camera->SetReplacementShader(Shader::Find("Hidden/InternalError"));
    StepFrames(1);
    const Color32 c = Pixel(160, 120);
    // The cube's own material is pure red, so the blue can only come from the replacement shader.
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.b, 255);
}

TEST_F(RenderTest, GroupAlphaAndMaskClippingInTheInterface) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    // Anchors and pivot all sit at the parent's bottom left corner, so position and size read
    // directly as a rectangle: (150, 0) with (50, 50) covers x 150 to 200 and y 0 to 50.
    auto place = [](RectTransform* rt, Vector2 pos, Vector2 size) {
        rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
    };
    GameObject* faded = GameObject::Create("Faded", canvasGo->transform());
    place(faded->AddComponent<RectTransform>(), Vector2(0, 0), Vector2(100, 100));
    faded->AddComponent<Image>()->color = Color(1, 1, 1, 1);
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;

    GameObject* viewport = GameObject::Create("Viewport", canvasGo->transform());
    place(viewport->AddComponent<RectTransform>(), Vector2(150, 0), Vector2(50, 50));
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport->transform());
    // Three times the viewport's size each way, so it would reach x 300 and y 150 if nothing
    // clipped it. The points (230, 20) and (170, 80) lie within it but outside the mask, one to
    // the right and one above.
    place(content->AddComponent<RectTransform>(), Vector2(0, 0), Vector2(150, 150));
    content->AddComponent<Image>()->color = Color(0, 1, 0, 1);
    StepFrames(1);
    const Color32 half = Pixel(50, kHeight - 50);
    // 255 at alpha 0.5 over 0 gives about 128, and the margin of 3 allows for rounding.
    EXPECT_NEAR(half.r, 128, 3) << "white at half alpha over black";
    EXPECT_GT(Pixel(170, kHeight - 20).g, 250) << "inside the mask";
    EXPECT_EQ(Pixel(230, kHeight - 20).g, 0) << "clipped outside the mask";
    EXPECT_EQ(Pixel(170, kHeight - 80).g, 0);
}

TEST_F(RenderTest, InterfaceOfManyElementsDrawsInFewCalls) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto icons = std::make_shared<Texture2D>(8, 8);
    auto sprite = Sprite::Create(icons);
    for (int i = 0; i < 40; ++i) {
        GameObject* cell = GameObject::Create("Cell", canvasGo->transform());
        auto* rt = cell->AddComponent<RectTransform>();
        rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        // Ten cells to a row, 30 apart and 25 wide, so no two overlap: cell 13 lands at (110, 50).
        // Because they don't overlap, all squares can be drawn before all icons without changing
        // the picture, although the hierarchy alternates between the two.
        rt->SetAnchoredPosition(Vector2(20.0f + (i % 10) * 30, 20.0f + (i / 10) * 30));
        rt->SetSizeDelta(Vector2(25, 25));
        cell->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 1);
        GameObject* icon = GameObject::Create("Icon", cell->transform());
        icon->AddComponent<RectTransform>()->SetSizeDelta(Vector2(10, 10));
        icon->AddComponent<Image>()->sprite = sprite;
    }
    StepFrames(1);
    // The background squares share one draw (atlas), the icons another.
    EXPECT_LE(GraphicsDevice::drawCalls, 2);
}

TEST(NullDevice, EverythingRunsAndScreenshotsReportFailure) {
    // Created before the device so that a warning logged during InitNull is captured too.
    LogCapture log;
    GraphicsDevice::InitNull("test");
    auto mesh = Mesh::CreateSphere();
    Material mat(Shader::Find("Standard"));
    Graphics::DrawMeshNow(*mesh, Matrix4x4::identity, mat);
    RenderTexture rt(16, 16);
    EXPECT_FALSE(rt.Create());
    // The texture has just failed to be created, and blitting from it must still return normally.
    Graphics::Blit(&rt, nullptr);
    EXPECT_FALSE(FrameRenderer::CaptureScreenshot("/tmp/never.png"));
    // A mesh draw, a texture, a blit and a capture have all been tried by now, yet the log may
    // hold just one warning between them.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u) << "one clear line about the null device";
}

} // namespace
