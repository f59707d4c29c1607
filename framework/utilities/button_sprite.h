// A button in the world: a sprite and a box collider, tinted while pressed.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/ui/listener.h>

#include <vector>

namespace tp {
class BoxCollider;
class Camera;
class GameObject;
} // namespace tp

namespace framework {

// A button made of a sprite and a box collider in the world: a press on the box and a release
// over it raise onClick; the sprite eases toward hoverColor while pressed, else normalColor.
// A release over the box clicks even when the press began elsewhere.
class ButtonSprite : public tp::Component {
public:
    // The object whose sprite is tinted (see color_surfaces.h).
    tp::Handle<tp::GameObject> targetGraphic;
    tp::Handle<tp::BoxCollider> boxCollider;
    tp::Color normalColor;
    tp::Color hoverColor;
    float fadeDuration = 0.1f;
    std::vector<tp::ContentListener> onClick;

    static void describe(tp::TypeDecl<ButtonSprite>& d);

    bool pressed() const { return isPressed; }

    void start() override;
    void update() override;

private:
    tp::Handle<tp::Camera> mainCamera;
    bool isPressed = false;
};

} // namespace framework
