#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene: 3D sources are attenuated and panned against the first enabled listener.
class AudioListener : public Behaviour {
public:
    static inline float volume = 1.0f; // master gain of everything heard
    static inline bool pause = false;  // pauses every source

    ~AudioListener() override;
    // The listener in use, or null.
    static AudioListener* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
