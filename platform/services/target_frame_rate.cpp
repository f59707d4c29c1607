// The frame rate the game asked for, forgotten by a new run.
#include <platform/core/process_statics.h>
#include <platform/services/target_frame_rate.h>

namespace tp {

namespace {
int32_t& stored() {
    static int32_t fps = [] {
        ProcessStatics::onReset([] { stored() = TargetFrameRate::kPlatformDefault; });
        return TargetFrameRate::kPlatformDefault;
    }();
    return fps;
}
} // namespace

int32_t TargetFrameRate::get() {
    return stored();
}

void TargetFrameRate::set(int32_t fps) {
    stored() = fps > 0 ? fps : kPlatformDefault;
}

} // namespace tp
