// The fade value's step a frame, clamped, and its restart at every scene load.
#include <framework/utilities/fading.h>
#include <platform/core/engine.h>

#include <algorithm>

namespace framework {

float Fading::BeginFade(int32_t direction) {
    fadeDirection = direction;
    return fadeSpeed;
}

void Fading::awake() {
    sceneLoadedId_ =
        engine().sceneLoaded.subscribe(*this, [this](const tp::SceneInfo&) { fadeDirection = -1; });
}

void Fading::update() {
    const float step = fadeSpeed * static_cast<float>(fadeDirection) * tp::Time::deltaTime();
    fadeAlpha = std::clamp(fadeAlpha + step, 0.0f, 1.0f);
}

void Fading::onDestroy() {
    engine().sceneLoaded.unsubscribe(sceneLoadedId_);
}

} // namespace framework
