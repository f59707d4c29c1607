#include <framework/utilities/fps_handler.h>
#include <framework/utilities/target_frame_rate.h>

namespace framework {

float FPSHandler::currentFps = 0;

void FPSHandler::awake() {
    TargetFrameRate::set(fps);
}

} // namespace framework
