// The driver may load on a worker while a start builds its scenes; whatever asks about the device
// first waits for it, so nothing ever sees a device half made.
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

TEST(HeadlessDeviceTest, ABegunDeviceIsWholeWhenFirstAskedAbout) {
    GraphicsDevice::BeginHeadless(64, 32);
    EXPECT_EQ(GraphicsDevice::backbufferWidth(), 64);
    EXPECT_EQ(GraphicsDevice::backbufferHeight(), 32);
    ASSERT_EQ(GraphicsDevice::kind(), DeviceKind::Headless) << "no headless GL";
    EXPECT_NE(GraphicsDevice::backbufferFramebuffer(), 0u);
    // The back buffer starts black and takes what the main thread draws.
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = GraphicsDevice::ReadBackbuffer(w, h);
    ASSERT_EQ(pixels.size(), size_t(64 * 32 * 4));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 255}));
    glBindFramebuffer(GL_FRAMEBUFFER, GraphicsDevice::backbufferFramebuffer());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pixels = GraphicsDevice::ReadBackbuffer(w, h);
    EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 4, pixels.end()), (std::vector<uint8_t>{255, 0, 0, 255}));
    GraphicsDevice::Shutdown();
    EXPECT_FALSE(GraphicsDevice::hasGL());
}

TEST(HeadlessDeviceTest, ShutDownBeforeItIsUsedAndBegunAgain) {
    GraphicsDevice::BeginHeadless(16, 16);
    GraphicsDevice::Shutdown();
    EXPECT_FALSE(GraphicsDevice::hasGL());
    // Begun twice: the first is finished and shut down, the second is the device.
    GraphicsDevice::BeginHeadless(8, 8);
    GraphicsDevice::BeginHeadless(24, 12);
    EXPECT_TRUE(GraphicsDevice::hasGL());
    int w = 0, h = 0;
    EXPECT_EQ(GraphicsDevice::ReadBackbuffer(w, h).size(), size_t(24 * 12 * 4));
    EXPECT_EQ(w, 24);
    GraphicsDevice::Shutdown();
}

} // namespace
