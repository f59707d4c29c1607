// Pooled one-shot effects that switch themselves off when done, so their pool hands them out
// again.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <vector>

namespace tp {
class ParticleSystem;
} // namespace tp

namespace framework {

// Off once the particle system on its own object has stopped.
class ParticleEffect final : public tp::Component {
public:
    static void describe(tp::TypeDecl<ParticleEffect>&) {}

    void start() override;
    void update() override;

private:
    tp::Handle<tp::ParticleSystem> system_;
};

// Plays its systems when enabled; off once every one of them has stopped.
class ParticleEffects final : public tp::Component {
public:
    std::vector<tp::Handle<tp::ParticleSystem>> ps;

    static void describe(tp::TypeDecl<ParticleEffects>& d);

    void onEnable() override;
    void update() override;
};

} // namespace framework
