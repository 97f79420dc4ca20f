/*
 * Tracks listeners in the order they were enabled; disabling the front one promotes the next, and
 * enabling it again puts it last.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
} // namespace

AudioListener::~AudioListener() {
    // Destruction without a prior OnDisable would otherwise leave main() a dangling pointer.
    std::erase(Listeners(), this);
}

AudioListener* AudioListener::main() {
    return Listeners().empty() ? nullptr : Listeners().front();
}

void AudioListener::OnEnable() {
    if (std::find(Listeners().begin(), Listeners().end(), this) == Listeners().end())
        Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

} // namespace engine
