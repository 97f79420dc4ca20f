#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace engine {
class Animator;
}

namespace Grimward {

// Interface pop: alpha falls from 1 while the scale grows a little every frame.
class EnabledFlash : public Behaviour {
public:
    float duration = 0.33f;
    float scaleDelta = 0.02f;
    Ref<CanvasGroup> cg;
    bool flashOnEnable = true;

    void Play();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlayRoutine();
    Coroutine m_routine;
};

// Interface flash: a canvas group at full alpha that holds, then fades on game time.
class Flash : public Behaviour {
public:
    Ref<CanvasGroup> FX;
    float stillDuration = 0;
    float fadeDuration = 0.125f;
    bool playOnEnable = false;

    void Play();
    void Stop();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlayRoutine();
    Coroutine m_routine;
};

// Warm emission flash on the renderer's own material, fading on game time.
class HitFlash : public Behaviour {
public:
    Ref<Renderer> m_renderer;

    void Flash();

protected:
    void Start() override;

private:
    Routine FlashRoutine();
    Coroutine m_routine;
};

// Faces the same way as the main camera.
class Billboard : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 300;

protected:
    void LateUpdate() override;
};

class Rotate : public Behaviour {
public:
    Vector3 speed; // degrees per second about x, y, z

protected:
    void Update() override;
};

// Uniform scale jitter around the starting scale.
class Scale : public Behaviour {
public:
    float amplitude = 0;
    float m_baseScale = 1;

protected:
    void Start() override;
    void Update() override;
};

class GravityDriveAnimation : public Behaviour {
public:
    Ref<Transform> Ring1, Ring2, Ring3;

protected:
    void Update() override;
};

// Starts an animator state at a random point, so copies of one object do not move in step.
class RandomFrameAnimation : public Behaviour {
public:
    std::string stateName;

protected:
    void OnEnable() override;
};

class SwitchAnimation : public Behaviour {
public:
    std::string boolName;
    float seconds = 0;
    Ref<Animator> m_animator;

protected:
    void OnEnable() override;

private:
    Routine SwitchRoutine();
};

class DestroyAfterSeconds : public Behaviour {
public:
    float seconds = 1;

protected:
    void Start() override;
};

// Drives an engine light's intensity on noise.
class LightFlickering : public Behaviour {
public:
    Ref<Light> light;
    float seed = 0;
    Vector2 range{0, 1};
    float frequency = 1;

protected:
    void Update() override;
};

class TeleportFX : public Behaviour {};

} // namespace Grimward
