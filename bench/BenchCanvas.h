#pragma once
// The scaled 1920x1080 screen canvas that the screen benchmarks build on, with its raycaster and
// event system, as the main scene has them.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Grimward::Bench {

struct ScreenCanvas {
    engine::GameObject* root = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::Canvas* canvas = nullptr;
};

inline ScreenCanvas MakeScreenCanvas() {
    using namespace engine;
    ScreenCanvas made;
    made.root = GameObject::Create("Canvas");
    made.rt = made.root->AddComponent<RectTransform>();
    made.canvas = made.root->AddComponent<Canvas>();
    auto* scaler = made.root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1920, 1080);
    made.root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return made;
}

} // namespace Grimward::Bench
