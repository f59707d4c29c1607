// The battle camera: fits the arena's width to the screen at start and moves to the play pose
// whenever a page is shown.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace tp {
class Camera;
}

namespace battle {

class TavikCameraController final : public tp::Component {
public:
    tp::Handle<tp::Camera> mainCam;
    tp::Handle<tp::GameObject> playTimeCameraPos; // its rotation is the play pose's
    float camSetTime = 0.5f;

    static void describe(tp::TypeDecl<TavikCameraController>& d);
    void start() override;

    void SetPlaytimeCameraPos();
};

} // namespace battle
