#pragma once
// A root overlay canvas scaled from 1920×1080 on the headless screen, with an event system, and
// helpers to build rectangles and to tap and drag through the real input path.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEnv.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace engine;
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1920, 1080);
        scaler->Handle();
        root->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 size,
                                bool withImage = false) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : root->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        if (withImage) go->AddComponent<engine::Image>();
        return rt;
    }

    static engine::Vector2 Centre(engine::RectTransform* rt) {
        const auto c = rt->GetWorldCorners();
        return engine::Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }

    // Finger 0 down, moved through `path`, up at the last point; one frame per step.
    void Swipe(std::initializer_list<engine::Vector2> path) {
        using engine::Input;
        auto it = path.begin();
        Input::TouchDown(0, *it);
        StepFrames(1);
        engine::Vector2 last = *it;
        for (++it; it != path.end(); ++it) {
            Input::TouchMove(0, *it);
            StepFrames(1);
            last = *it;
        }
        Input::TouchUp(0, last);
        StepFrames(1);
    }
    void Tap(engine::Vector2 p) { Swipe({p}); }

    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::EventSystem* events = nullptr;
};
