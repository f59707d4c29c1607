// The frame rate is set once, when the component wakes.
#include <framework/utilities/fps_handler.h>
#include <platform/services/target_frame_rate.h>

namespace framework {

float FPSHandler::currentFps = 0;

void FPSHandler::awake() {
    tp::TargetFrameRate::set(fps);
}

} // namespace framework
