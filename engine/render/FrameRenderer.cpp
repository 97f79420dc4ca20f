#include "engine/render/FrameRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include <algorithm>
#include <map>

namespace engine {

namespace {
struct State {
    StageHookId hook = 0;
    std::map<std::pair<int, int>, FrameRenderer::OverlayHook> overlays;   // (order, id)
    std::map<std::pair<int, int>, FrameRenderer::OverlayHook> beforeDraw; // (order, id)
    int nextId = 1;
    std::function<void()> present;
    struct Shot {
        std::string path;
        int64_t frame;
    };
    std::vector<Shot> shots;
    bool onDemand = false;
    int pictureNeeds = 0;
    int64_t rendered = 0;
    int64_t lastRenderedFrame = -1;
};
State& S() {
    static State s;
    return s;
}
} // namespace

bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) return false;
    const size_t row = size_t(width) * 4;
    return WritePNGRows(path, width, height, [&](int top, int count, uint8_t* out) {
        std::copy_n(rgba.data() + top * row, count * row, out);
    });
}

void FrameRenderer::EnsureStageHook(uint64_t& id, int stage, std::function<void()> hook, int order) {
    // The application offers no query; removing tells whether it was still there.
    if (id) Application::RemoveStageHook(id);
    id = Application::AddStageHook(Stage(stage), std::move(hook), order);
}

void FrameRenderer::Install() {
    RenderAssets::RegisterLoaders();
    EnsureStageHook(S().hook, int(Stage::Render), &FrameRenderer::RenderFrame, 0);
}

void FrameRenderer::Uninstall() {
    if (S().hook) Application::RemoveStageHook(S().hook);
    S().hook = 0;
    // The frame drawn belonged to the device going away. Kept, a later device whose frame count
    // comes round to the same number would take its picture from a back buffer never drawn.
    S().lastRenderedFrame = -1;
}

int FrameRenderer::AddOverlay(OverlayHook hook, int order) {
    const int id = S().nextId++;
    S().overlays[{order, id}] = std::move(hook);
    return id;
}

void FrameRenderer::RemoveOverlay(int id) {
    std::erase_if(S().overlays, [id](const auto& e) { return e.first.second == id; });
}

void FrameRenderer::SetPresentHook(std::function<void()> hook) {
    S().present = std::move(hook);
}

void FrameRenderer::RequestScreenshot(const std::string& path, int64_t atFrame) {
    S().shots.push_back({path, atFrame});
}

int FrameRenderer::pendingScreenshots() {
    return int(S().shots.size());
}

bool FrameRenderer::CaptureScreenshot(const std::string& path) {
    if (S().onDemand && S().lastRenderedFrame != Time::frameCount &&
        GraphicsDevice::kind() == DeviceKind::Headless) {
        // The frame was not drawn (nobody looked): draw it now for the picture.
        PictureNeed need;
        RenderFrame();
    }
    const int w = GraphicsDevice::backbufferWidth(), h = GraphicsDevice::backbufferHeight();
    if (!GraphicsDevice::hasGL() || w <= 0 || h <= 0) {
        Debug::LogError("Screenshot \"" + path + "\" not written: no graphics device");
        return false;
    }
    // Read and encoded a strip at a time: no whole copy of the picture is held.
    bool read = true;
    const bool written = WritePNGRows(path, w, h, [&read](int top, int count, uint8_t* out) {
        read = GraphicsDevice::ReadBackbufferRows(top, count, out) && read;
    });
    if (!written || !read) {
        Debug::LogError("Screenshot \"" + path + "\" could not be written");
        return false;
    }
    Debug::Log("Screenshot written to " + path);
    return true;
}

void FrameRenderer::SetRenderOnDemand(bool onDemand) {
    S().onDemand = onDemand;
}

bool FrameRenderer::renderOnDemand() {
    return S().onDemand;
}

FrameRenderer::PictureNeed::PictureNeed() {
    ++S().pictureNeeds;
}

FrameRenderer::PictureNeed::~PictureNeed() {
    --S().pictureNeeds;
}

int64_t FrameRenderer::renderedFrames() {
    return S().rendered;
}

bool FrameRenderer::screenWanted() {
    // A window shows every frame; off screen or on the null device (headless without GL) nobody
    // looks unless asked.
    if (GraphicsDevice::kind() == DeviceKind::Window || !S().onDemand || S().pictureNeeds > 0) return true;
    for (const auto& shot : S().shots)
        if (shot.frame < 0 || shot.frame <= Time::frameCount) return true;
    return false;
}

int FrameRenderer::AddBeforeDraw(OverlayHook hook, int order) {
    const int id = S().nextId++;
    S().beforeDraw[{order, id}] = std::move(hook);
    return id;
}

void FrameRenderer::RemoveBeforeDraw(int id) {
    std::erase_if(S().beforeDraw, [id](const auto& e) { return e.first.second == id; });
}

void FrameRenderer::RenderFrame() {
    const bool headless = GraphicsDevice::kind() == DeviceKind::Headless;
    const bool screenWanted = FrameRenderer::screenWanted();
    // Cameras drawing into textures go first, so the screen cameras can show their pictures.
    auto cameras = Camera::allCameras();
    std::stable_partition(cameras.begin(), cameras.end(),
                          [](Camera* c) { return c->targetTexture != nullptr; });
    if (!screenWanted) {
        // Nobody looks at this frame: only pictures the game itself reads are drawn.
        std::erase_if(cameras, [](Camera* c) { return !c->targetTexture || !c->targetTexture->readByGame; });
        Graphics::ClearQueuedDraws();
        if (cameras.empty()) return;
        Renderer::BeginFrame();
        for (Camera* cam : cameras)
            if (cam->isActiveAndEnabled()) cam->Render();
        Graphics::ClearQueuedDraws();
        Graphics::SetRenderTarget(nullptr);
        GraphicsDevice::EndFrame();
        return;
    }
    ++S().rendered;
    S().lastRenderedFrame = Time::frameCount;
    // Off screen, the picture is as large as the screen the game believes in.
    if (headless) GraphicsDevice::ResizeBackbuffer(Screen::width, Screen::height);
    GraphicsDevice::ResetStats();
    Renderer::BeginFrame();
    for (const auto& [key, hook] : std::map(S().beforeDraw)) hook();
    Graphics::SetRenderTarget(nullptr);
    // Whatever no camera covers stays black.
    Graphics::Clear(true, true, Color(0, 0, 0, 1));
    for (Camera* cam : cameras)
        if (cam->isActiveAndEnabled()) cam->Render();
    Graphics::ClearQueuedDraws();
    Graphics::SetRenderTarget(nullptr);
    for (const auto& [key, hook] : std::map(S().overlays)) hook();

    auto& shots = S().shots;
    for (size_t i = 0; i < shots.size();) {
        if (shots[i].frame < 0 || shots[i].frame <= Time::frameCount) {
            CaptureScreenshot(shots[i].path);
            shots.erase(shots.begin() + long(i));
        } else {
            ++i;
        }
    }
    if (S().present) S().present();
    GraphicsDevice::EndFrame();
}

} // namespace engine
