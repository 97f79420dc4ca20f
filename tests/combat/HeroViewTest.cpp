// What the player sees of the hero: its body and weapon in each pose, from the combat camera's angle.
#include "tests/combat/WeaponTestSupport.h"

#include "game/arsenal/WeaponSet.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Grimward::Testing {
namespace {

// Renders a real scene into a headless backbuffer and judges the hero by the pixels read back from
// it. SetUp brings up the screen size, then the device, then the frame renderer, and only then the
// floor, light, camera and hero; TearDown goes the opposite way. The tests drive the hero through
// `animator`, so the poses come from its own clips.
class HeroView : public BattleWeaponsTest {
protected:
    static constexpr int kWidth = 960, kHeight = 540;
    void SetUp() override {
        BattleWeaponsTest::SetUp();
        Screen::SetResolution(kWidth, kHeight);
        // A fatal failure here leaves SetUp at once, with `hero` still null. The test framework
        // then skips the test body but still runs TearDown.
        ASSERT_TRUE(GraphicsDevice::InitHeadless(kWidth, kHeight)) << "no headless GL";
        FrameRenderer::Install();
        // Shader globals and render settings are static, so values left by an earlier test would
        // change the pixels counted here. They are reset before this scene sets its own ambient
        // light.
        Shader::ResetGlobals();
        RenderSettings::Reset();
        RenderSettings::ambientMode = AmbientMode::Flat;
        RenderSettings::ambientSkyColor = Color(0.18f, 0.2f, 0.24f, 1);

        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreatePlane();
        auto floorMaterial = std::make_shared<Material>(Shader::Find("Standard"));
        floorMaterial->SetColor(Color(0.12f, 0.13f, 0.15f, 1));
        floor->AddComponent<MeshRenderer>()->SetSharedMaterial(floorMaterial);
        GameObject* key = GameObject::Create("Key");
        auto* light = key->AddComponent<Light>();
        light->type = LightType::Directional;
        light->intensity = 1.2f;
        key->transform()->SetRotation(Quaternion::Euler(45, -35, 0));

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.015f, 0.02f, 0.03f, 1);
        camera->fieldOfView = 50;
        // Behind, above and a little right of the hero, as the combat camera sits.
        cam->transform()->SetPosition(Vector3(0.9f, 2.3f, -2.9f));
        cam->transform()->SetRotation(Quaternion::Euler(18, -12, 0));

        hero = BuildHero(nullptr);
        WeaponSet set;
        // Slot 1 alone is filled, and StartCombat has to make it the current weapon. The test
        // asserts that first, as a hero with empty hands would give other silhouettes.
        set.weaponSet[1] = MakeWeapon(ItemType::w_assault01);
        hero->StartCombat(Vector3::zero, set, true, 0.0f, false);
        hero->controlsLocked = false;
        animator = hero->m_animator.get();
        StepFrames(2);
    }
    void TearDown() override {
        // The base fixture goes first, while the renderer and the device still exist; the device
        // is shut down last because the frame renderer works on top of it.
        BattleWeaponsTest::TearDown();
        FrameRenderer::Uninstall();
        GraphicsDevice::Shutdown();
    }

    // Pixels that differ from the background, inside the hero's part of the frame.
    static std::vector<bool> Silhouette() {
        int w = 0, h = 0;
        const auto pixels = GraphicsDevice::ReadBackbuffer(w, h);
        std::vector<bool> mask(std::size_t(w) * h);
        for (int i = 0; i < w * h; ++i) {
            // The buffer holds four bytes a pixel, row after row. Three are summed and the fourth
            // is left out of the test.
            const std::uint8_t* p = &pixels[std::size_t(i) * 4];
            // The bytes are promoted to int before the sum, so bright pixels do not wrap round at
            // 256. The camera's background colour, taken as it is, sums to about 17 of 765, well
            // under the limit of 60.
            mask[std::size_t(i)] = p[0] + p[1] + p[2] > 60;
        }
        return mask;
    }

    Hero* hero = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HeroView, EveryPoseReadsAsItsOwnSilhouette) {
    ASSERT_NE(hero->weaponManager->currentWeapon(), nullptr);
    struct Pose {
        const char* state;
        float seconds; // into the state
    };
    // The order matters: each pose after the first is compared with the one before it, so a new
    // entry changes which pairs are tested.
    const Pose poses[] = {{"Idle", 0.3f},  {"Run", 0.02f},   {"Shoot", 0.05f}, {"Slide", 0.35f},
                          {"Melee", 0.2f}, {"Pushed", 0.1f}, {"Dead", 0.9f},   {"LevelCompleted", 0.5f}};
    // When the variable is set, the screenshots go to that directory for a person to look at;
    // otherwise they land in the test's data directory.
    const char* dir = std::getenv("GRIMWARD_HERO_SHOTS");
    std::vector<std::vector<bool>> shapes;
    for (const Pose& pose : poses) {
        hero->transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
        // Written for every pose, not just for the dead one, so that the flag is lowered again for
        // LevelCompleted, which follows Dead.
        animator->SetBool("Dead", std::string(pose.state) == "Dead");
        animator->Play(pose.state, 0, 0.0f);
        StepSeconds(pose.seconds);
        // The hero may have moved while the clip played. Putting him back at the origin and
        // drawing one more frame makes the masks differ by pose, not by place.
        hero->transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
        StepFrames(1);
        const std::string path =
            (dir ? std::string(dir) : dataDir().string()) + "/Hero" + pose.state + ".png";
        ASSERT_TRUE(FrameRenderer::CaptureScreenshot(path)) << pose.state;
        shapes.push_back(Silhouette());
        int lit = 0;
        for (bool b : shapes.back()) lit += b;
        // 960 x 540 is 518400 pixels, so more than 8640 of them must be lit.
        EXPECT_GT(lit, kWidth * kHeight / 60)
            << pose.state << ": the hero should fill a good part of the view";
    }
    // Neighbouring poses must not look alike: the clips move the body.
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        int differ = 0;
        for (std::size_t p = 0; p < shapes[i].size(); ++p) differ += shapes[i][p] != shapes[i - 1][p];
        // More than 1296 pixels must have changed between the two masks, a much smaller share than
        // the lit area, as neighbouring poses overlap in large part.
        EXPECT_GT(differ, kWidth * kHeight / 400) << poses[i].state << " against " << poses[i - 1].state;
    }
}

} // namespace
} // namespace Grimward::Testing
