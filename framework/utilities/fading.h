// A scene fade value that nothing draws, kept for the content that carries it.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>

namespace framework {

// A fade value that moves by fadeSpeed a second in fadeDirection, clamped to [0, 1], and starts
// fading in again (-1) at every scene load. Nothing draws it.
class Fading : public tp::Component {
public:
    std::string fadeOutTexture; // a texture name, kept for the content; never drawn
    float fadeSpeed = 0.8f;

    static void describe(tp::TypeDecl<Fading>& d) {
        d.field("fadeOutTexture", &Fading::fadeOutTexture).field("fadeSpeed", &Fading::fadeSpeed);
    }

    // Returns fadeSpeed.
    float BeginFade(int32_t direction);

    float alpha() const { return fadeAlpha; }
    int32_t direction() const { return fadeDirection; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    float fadeAlpha = 1;
    int32_t fadeDirection = -1;
    uint64_t sceneLoadedId_ = 0;
};

} // namespace framework
