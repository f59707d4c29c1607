// A component that sets the target frame rate when created.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace framework {

// Sets the target frame rate when created.
class FPSHandler : public tp::Component {
public:
    int32_t fps = 60;
    // Declared for content that names it; nothing writes it.
    static float currentFps;

    static void describe(tp::TypeDecl<FPSHandler>& d) { d.field("fps", &FPSHandler::fps); }

    void awake() override;
};

} // namespace framework
