// A pooled one-shot sound that switches itself off when done, so its pool hands it out again.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class AudioSource;
} // namespace tp

namespace framework {

// Plays its source through the sound service when enabled; off once the source is silent.
class Sound final : public tp::Component {
public:
    tp::Handle<tp::AudioSource> source;

    static void describe(tp::TypeDecl<Sound>& d);

    void onEnable() override;
    void update() override;
};

} // namespace framework
