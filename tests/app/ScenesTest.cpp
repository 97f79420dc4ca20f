#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/Scenes.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

using GameScenes = EngineTest;

TEST_F(GameScenes, BootstrapHandsOverToTheMainScene) {
    Grimward::RegisterScenes();
    SceneManager::LoadScene("Bootstrap");
    StepFrames(1); // loads Bootstrap; its loader asks for "Grimward" when it starts
    EXPECT_NE(SceneManager::GetSceneByName("Bootstrap"), nullptr);
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("Bootstrap"), nullptr);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Grimward");
    StepFrames(10);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Grimward");
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

} // namespace
