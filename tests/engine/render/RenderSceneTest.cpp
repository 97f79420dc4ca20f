/*
 * Renders small scenes on the headless device and judges them by the pixels that come back. The
 * tests cover a lit cube under a UI panel, a screenshot file, a missing shader, a multisampled
 * target and a shader that turns up later. Most of them go through Application::Step; the
 * multisampling test renders one camera by hand, because it needs control over the target and the
 * moment of the resolve. Limits are loose where lighting or glyph shapes decide the value, and
 * exact where the shader writes a constant.
 */
#include "RenderFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include <stb/stb_image.h>
#include <algorithm>
#include "engine/ui/Text.h"
#include <epoxy/gl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Works on a buffer that was already read, so one read serves many samples; the fixture's Pixel
// reads the back buffer again on each call.
Color32 PixelAt(const std::vector<uint8_t>& px, int w, int x, int yFromTop) {
    const uint8_t* p = &px[(size_t(yFromTop) * w + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

TEST_F(RenderTest, LitCubeAndPanelWithTextToPng) {

    GameObject* lightGo = GameObject::Create("Sun");
    // The light keeps its default rotation, as the camera does, so it shines the way the camera
    // looks and lights the face in view.
    auto* light = lightGo->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1;
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = Color(0.1f, 0.1f, 0.1f, 1);

    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
    auto* mr = cube->AddComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>(Shader::Find("Standard"));
    mat->SetColor(Color(1, 0, 0, 1));
    mr->SetSharedMaterial(mat);

    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvasGo->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    // Both anchors and the pivot sit at the bottom-left corner, so the anchored position is the
    // panel's own lower-left corner and the size delta is its full size.
    prt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    prt->SetPivot(Vector2(0, 0));
    prt->SetAnchoredPosition(Vector2(10, 10));
    prt->SetSizeDelta(Vector2(120, 50));
    panel->AddComponent<Image>()->color = Color(0, 0, 1, 1);
    GameObject* label = GameObject::Create("Label", panel->transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "<b>HELLO</b>";
    text->fontSize = 30;
    text->color = Color(1, 1, 1, 1);
    text->alignment = TextAnchor::MiddleCenter;

    Application::Step();

    int w = 0, h = 0;
    const auto px = GraphicsDevice::ReadBackbuffer(w, h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    const Color32 centre = PixelAt(px, w, 160, 120);
    EXPECT_GT(centre.r, 180) << "the lit face is bright red";
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    const Color32 corner = PixelAt(px, w, 310, 10);
    EXPECT_LT(corner.r + corner.g + corner.b, 10) << "background is the clear colour";
    // Panel at (10,10)-(130,60) from the bottom-left; its left edge region has no text.
    const Color32 panelPx = PixelAt(px, w, 14, 240 - 14);
    EXPECT_GT(panelPx.b, 200);
    EXPECT_LT(panelPx.r, 40);
    int whiteish = 0;
    // The panel's rows 10 to 60 from the bottom are rows 180 to 229 in a buffer that starts at the
    // top.
    for (int y = 240 - 60; y < 240 - 10; ++y)
        for (int x = 10; x < 130; ++x) {
            const Color32 c = PixelAt(px, w, x, y);
            // Blue alone would count the panel itself; red and green must be high too, which only
            // the white text brings.
            if (c.r > 200 && c.g > 200 && c.b > 200) ++whiteish;
        }
    EXPECT_GT(whiteish, 80) << "the label's glyphs are drawn over the panel";

    const std::string path = (std::filesystem::temp_directory_path() / "grimward_render_test.png").string();
    // No frame is stepped between the read above and this capture, so both show the same picture.
    ASSERT_TRUE(FrameRenderer::CaptureScreenshot(path));
    auto back = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 320);
    // In the middle of the picture a vertical flip moves row 120 only to row 119, so this check
    // holds for either row order; the byte comparison below is the one that tests the order.
    const Color fromPng = back->GetPixel(160, 120);
    EXPECT_GT(fromPng.r, 0.7f);
    // The picture is read and encoded a strip at a time (240 rows end in a short strip): every
    // pixel must be the back buffer's, in place.
    stbi_set_flip_vertically_on_load_thread(0); // texture loading turns it on
    int pw = 0, ph = 0, pn = 0;
    // Asking for four channels gives the same layout as px, whatever the file stores; pn receives
    // the file's own channel count.
    stbi_uc* decoded = stbi_load(path.c_str(), &pw, &ph, &pn, 4);
    ASSERT_TRUE(decoded);
    // The sizes must match before the comparison: std::equal reads px.size() bytes from decoded
    // and has no end of its own for it.
    ASSERT_EQ(pw, w);
    ASSERT_EQ(ph, h);
    EXPECT_TRUE(std::equal(px.begin(), px.end(), decoded)) << "the picture differs from the back buffer";
    stbi_image_free(decoded);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, MissingShaderDrawsMagentaAndLogsOnce) {
    // The capture starts before Shader::Find, so a message logged by the lookup itself is counted
    // as well.
    LogCapture log;
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
    // An unknown name still yields a shader object, one that reports itself unsupported, so the
    // material can be used without a null check.
    auto mat = std::make_shared<Material>(Shader::Find("NoSuch/Shader"));
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    EXPECT_FALSE(mat->shader->isSupported());
    Application::Step();
    // The second frame shows that the message is not repeated for each draw.
    Application::Step();
    const Color32 c = Pixel(160, 120);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
    int notFound = 0;
    for (const auto& line : log.Lines())
        if (line.find("NoSuch/Shader") != std::string::npos) ++notFound;
    EXPECT_EQ(notFound, 1);
}

// A multisampled target resolves to the mean of each pixel's samples: its slanted edges come out in
// between the colours on both sides, while the caller's target and viewport stay as they were.
TEST_F(RenderTest, AMultisampledTargetResolvesToTheMeanOfItsSamples) {
    // Turned about the view axis, the cube shows edges that cut across pixels at a slant and cover
    // some of them only in part.
    Cube(Color(1, 1, 1, 1))->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    auto target = std::make_shared<RenderTexture>(kWidth, kHeight, 24);
    target->SetAntiAliasing(4);
    camera->targetTexture = target;
    camera->Render();
    camera->targetTexture = nullptr;
    ASSERT_GT(target->samplesInUse(), 1) << "the device offers no multisampling";
    // The back buffer is bound with a 160x120 viewport, unlike the target's 320x240, so a Resolve
    // that left its own state behind would show in the two queries below.
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetViewport(Rect(0, 0, kWidth / 2, kHeight / 2));
    target->Resolve();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth / 2);
    GLint drawn = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    EXPECT_EQ(GLuint(drawn), GraphicsDevice::backbufferFramebuffer());

    // The target is copied to the back buffer because that is what ReadBackbuffer reads.
    Graphics::Blit(target.get(), nullptr);
    int w = 0, h = 0;
    const auto px = GraphicsDevice::ReadBackbuffer(w, h);
    int between = 0, full = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        // Red alone is enough for a white cube on black. With four samples, one covered sample
        // gives about 64 and three about 191, both well inside the range.
        between += px[i] > 20 && px[i] < 235;
        full += px[i] == 255;
    }
    EXPECT_GT(full, 1000) << "the cube's face";
    EXPECT_GT(between, 40) << "its edges, partly covered";
}

// The game keeps some materials for the whole process; one made while the asset root lacked its
// shader (a test on a partial copy of the assets) must draw with the shader once a root has it.
TEST_F(RenderTest, AShaderMissingUnderAnEarlierRootDrawsOnceTheRootHasIt) {
    namespace fs = std::filesystem;
    const fs::path bare = dataDir() / "bare", full = dataDir() / "full";
    fs::create_directories(bare);
    fs::create_directories(full / "Shaders" / "Test");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the asset root is switched to it.
    std::ofstream(full / "Shaders" / "Test" / "Green.glsl")
        << "#ifdef VERTEX\nlayout(location = 0) in vec3 a_position;\n"
           "void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }\n"
           "#endif\n#ifdef FRAGMENT\nout vec4 o_color;\n"
           "void main() { o_color = vec4(0.0, 1.0, 0.0, 1.0); }\n#endif\n";
    Resources::SetAssetRoot(bare);
    // The material keeps this shader pointer for the rest of the test; nothing assigns it a new
    // one.
    auto held = std::make_shared<Material>(Shader::Find("Test/Green"));
    EXPECT_FALSE(held->shader->isSupported());

    Resources::SetAssetRoot(full);
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(held);
    Application::Step();
    Application::Step();
    const Color32 c = Pixel(160, 120);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_TRUE(held->shader->isSupported());
    // Finding the same object shows that the shader was loaded in place, so materials that already
    // hold it need no update.
    EXPECT_EQ(Shader::Find("Test/Green"), held->shader);
}

} // namespace
