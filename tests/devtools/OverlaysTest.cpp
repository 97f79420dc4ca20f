/*
 * Checks the frame-rate overlay's numbers, its text and the label it draws. Measure feeds both a
 * smoothed frame time and a ring of samples that the average reads, so the tests either call it
 * directly with chosen times or step real frames. The fixture starts each test with one enabled
 * overlay in a new scene; a test that wants another label alone on screen must switch that overlay
 * off first.
 */
#include "game/devtools/FPSDisplay.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Grimward;

namespace {
// Texts of the immediate-mode labels on screen after the last frame.
std::vector<std::string> ShownLabels() {
    std::vector<std::string> out;
    for (Text* t : Object::FindObjectsOfType<Text>())
        if (t->gameObject()->activeInHierarchy() && t->gameObject()->name == "Label") out.push_back(t->text);
    return out;
}
} // namespace

class FPSDisplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::CreateScene("Overlays");
        fps = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    }
    FPSDisplay* fps = nullptr;
};

TEST_F(FPSDisplayTest, SmoothsAndFillsTheRingFromIndexOne) {
    fps->Measure(0.1f);
    // The smoothed time starts at 0 and moves a tenth of the way to each sample: 0.1 * 0.1 = 0.01.
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.01f);
    EXPECT_EQ(fps->index(), 1);
    EXPECT_FLOAT_EQ(fps->frameTimes()[1], 0.1f);
    EXPECT_FLOAT_EQ(fps->frameTimes()[0], 0.0f);
}

TEST_F(FPSDisplayTest, AverageStartsLowAndIsExactAfterAFullRing) {
    fps->Measure(0.037f);
    // The sum is divided by the whole ring, not by the samples taken so far, so one 0.037 sample
    // among zeros averages 0.001.
    EXPECT_FLOAT_EQ(fps->GetAverage(), 0.001f);
    for (int i = 1; i < FPSDisplay::kFrames; ++i) fps->Measure(0.037f);
    EXPECT_EQ(fps->index(), 0); // wrapped
    EXPECT_NEAR(fps->GetAverage(), 0.037f, 1e-6f);
    EXPECT_LT(fps->deltaTime, fps->GetAverage()); // the smoothing lags behind the ring
}

TEST_F(FPSDisplayTest, FormatsTimesAndRate) {
    fps->deltaTime = 0.0167f;
    for (int i = 0; i < FPSDisplay::kFrames; ++i) const_cast<float&>(fps->frameTimes()[i]) = 0.02f;
    // The rate comes from the smoothed time, 1 / 0.0167 = 59.9, shown as 60; the 20 ms average
    // would give 50.
    EXPECT_EQ(fps->Text(), "16.7 ms (20.0 ms average, 60 fps)");
}

TEST_F(FPSDisplayTest, MeasuresAndDrawsOnlyWhileEnabled) {
    fps->SetEnabled(false);
    StepFrames(3);
    EXPECT_EQ(fps->index(), 0);
    EXPECT_TRUE(ShownLabels().empty());
    fps->SetEnabled(true);
    StepFrames(3);
    EXPECT_GT(fps->index(), 0);
    EXPECT_GT(fps->deltaTime, 0.0f);
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{fps->Text()});
}

TEST(DevOverlays, LineHeightsTruncate) {
    struct Case {
        int screen, fps, id;
    };
    // Two and four percent of the height, cut to whole pixels: 149 gives 2.98 and 5.96, hence 2
    // and 5.
    const Case cases[] = {{100, 2, 4}, {149, 2, 5}, {720, 14, 28}, {49, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FPSDisplay::LineHeight(c.screen), c.fps) << c.screen;
        EXPECT_EQ(ShowDeviceID::LineHeight(c.screen), c.id) << c.screen;
    }
}

TEST_F(FPSDisplayTest, DeviceIdLabelShowsTheIdentifier) {
    EXPECT_EQ(ShowDeviceID::Text(), "DEVICE ID: " + SystemInfo::deviceUniqueIdentifier());
    fps->SetEnabled(false);
    GameObject::Create("Id")->AddComponent<ShowDeviceID>();
    StepFrames(1);
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{ShowDeviceID::Text()});
}
