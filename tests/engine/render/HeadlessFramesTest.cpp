/*
 * Steps frames with on-demand rendering switched on and compares three things: the frame counter,
 * the count of rendered frames and the pixels that come out. A frame gets drawn when a screenshot
 * is requested for it, a PictureNeed is alive, or a capture is taken of it afterwards. A camera
 * drawing into a texture marked as read by the game is also drawn, without adding to the rendered
 * count. The on-demand switch is static state, so the fixture turns it off after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

struct HeadlessFramesTest : RenderTest {
    void TearDown() override {
        // Switched off before the base teardown, since the setting belongs to no object of the
        // test and would otherwise carry over into the next one.
        FrameRenderer::SetRenderOnDemand(false);
        RenderTest::TearDown();
    }
};

// On demand, only frames whose picture is used are drawn; everything else in the frame still runs.
TEST_F(HeadlessFramesTest, OnDemandFramesDrawOnlyWhatIsLookedAt) {
    Cube(Color(1, 0, 0, 1));
    FrameRenderer::SetRenderOnDemand(true);
    const int64_t start = FrameRenderer::renderedFrames();
    const int startFrame = Time::frameCount;
    StepFrames(10);
    EXPECT_EQ(Time::frameCount, startFrame + 10);
    EXPECT_EQ(FrameRenderer::renderedFrames(), start) << "nobody looked";

    const auto shot = std::filesystem::path(dataDir()) / "shot.png";
    // The frame asked for lies ahead but within the five steps that follow: with the counter at F,
    // the shot is due at F + 3 and the stepping goes on to F + 5.
    FrameRenderer::RequestScreenshot(shot.string(), Time::frameCount + 3);
    StepFrames(5);
    EXPECT_EQ(FrameRenderer::renderedFrames(), start + 1) << "the screenshot's frame only";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(Texture2D::LoadFromFile(shot.string())->GetPixel(160, 120).r, 0.7f);

    {
        // Lives until the end of this block, so both steps and the pixel read happen while the
        // picture is needed.
        FrameRenderer::PictureNeed need; // a reader of pixels
        StepFrames(2);
        EXPECT_GT(Pixel(160, 120).r, 200);
    }
    // One frame for the screenshot plus the two stepped under the need.
    EXPECT_EQ(FrameRenderer::renderedFrames(), start + 3);

    // A capture on an undrawn frame draws it first.
    StepFrames(1);
    const auto last = std::filesystem::path(dataDir()) / "last.png";
    ASSERT_TRUE(FrameRenderer::CaptureScreenshot(last.string()));
    EXPECT_GT(Texture2D::LoadFromFile(last.string())->GetPixel(160, 120).r, 0.7f);
}

// One process runs many tests, each with its own device and a frame count from 0. A capture in a
// later test on the frame number an earlier test last drew must still draw its own frame.
TEST_F(HeadlessFramesTest, ACaptureOnANewDeviceDrawsEvenAtTheOldDevicesLastFrame) {
    Cube(Color(1, 0, 0, 1));
    FrameRenderer::SetRenderOnDemand(true);
    StepFrames(4);
    const auto first = std::filesystem::path(dataDir()) / "first.png";
    ASSERT_TRUE(FrameRenderer::CaptureScreenshot(first.string()));
    const int64_t drawnAt = Time::frameCount;

    FrameRenderer::Uninstall();
    GraphicsDevice::Shutdown();
    ASSERT_TRUE(GraphicsDevice::InitHeadless(kWidth, kHeight));
    FrameRenderer::Install();
    // Puts the counter back on the frame number captured with the old device, so a renderer
    // comparing numbers alone would take this frame as already drawn.
    Time::frameCount = drawnAt;
    const auto second = std::filesystem::path(dataDir()) / "second.png";
    ASSERT_TRUE(FrameRenderer::CaptureScreenshot(second.string()));
    const Color centre = Texture2D::LoadFromFile(second.string())->GetPixel(160, 120);
    EXPECT_GT(centre.r, 0.7f);
    EXPECT_GT(centre.a, 0.9f) << "a back buffer never drawn reads as transparent black";
}

TEST_F(HeadlessFramesTest, TexturesTheGameReadsAreDrawnOnUnwatchedFrames) {
    FrameRenderer::SetRenderOnDemand(true);
    // Returns the blue at the middle of a texture whose camera clears to pure blue: near 1 if that
    // camera was drawn, near 0 if it was skipped. The camera is destroyed before returning, so the
    // second call starts without the first one's.
    auto draw = [&](bool readByGame) {
        GameObject* camGo = GameObject::Create("Scanner Camera");
        auto* scanner = camGo->AddComponent<Camera>();
        scanner->clearFlags = CameraClearFlags::SolidColor;
        scanner->backgroundColor = Color(0, 0, 1, 1);
        auto rt = std::make_shared<RenderTexture>(16, 16, 24);
        rt->readByGame = readByGame;
        scanner->targetTexture = rt;
        StepFrames(1);
        auto read = std::make_shared<Texture2D>(16, 16);
        // ReadPixels takes from the current render target, so the texture is bound just for the
        // read.
        Graphics::SetRenderTarget(rt.get());
        read->ReadPixels(0, 0, 16, 16);
        Graphics::SetRenderTarget(nullptr);
        Object::DestroyImmediate(camGo);
        return read->GetPixel(8, 8).b;
    };
    const int64_t start = FrameRenderer::renderedFrames();
    EXPECT_GT(draw(true), 0.9f);
    EXPECT_LT(draw(false), 0.1f);
    EXPECT_EQ(FrameRenderer::renderedFrames(), start) << "the screen picture stays undrawn";
}

} // namespace
} // namespace engine
