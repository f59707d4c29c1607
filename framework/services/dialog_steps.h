// Steps the dialogs and the navigation panel share. A missing scene reference skips its step
// and logs one line naming the component and the field.
#pragma once

#include <platform/core/handle.h>
#include <platform/core/sequence.h>
#include <platform/maths/types.h>

#include <string>
#include <string_view>

namespace tp {
class AudioSource;
class Canvas;
class Component;
class GameObject;
class Image;
class Text;
} // namespace tp

namespace framework {

class SoundManager;

namespace dialog {

void setCanvasActive(const tp::Component& owner, const tp::Handle<tp::Canvas>& canvas, bool active);
void setActive(const tp::Component& owner, const tp::Handle<tp::GameObject>& object,
               std::string_view field, bool active);
// The colour channels are kept.
void setOpacity(const tp::Component& owner, const tp::Handle<tp::Image>& panel, float opacity);
void setScale(const tp::Component& owner, const tp::Handle<tp::GameObject>& object,
              std::string_view field, tp::Vec3 scale);
void setText(const tp::Component& owner, const tp::Handle<tp::Text>& text, std::string_view field,
             const std::string& value);

// Empty sequences (nothing to wait for) when the target is gone.
tp::Sequence fadePanel(const tp::Component& owner, const tp::Handle<tp::Image>& panel, float target,
                       float seconds);
tp::Sequence zoom(const tp::Component& owner, const tp::Handle<tp::GameObject>& object,
                  std::string_view field, tp::Vec3 scale, float seconds);

// The zooming dialogs' steps: each takes the owner's own fields, read when the step runs.
inline constexpr float kStepSeconds = 0.2f;
inline constexpr float kPanelOpacity = 0.7f;
inline constexpr tp::Vec3 kShut{0, 0, 0};
inline constexpr tp::Vec3 kOvershoot{1.1f, 1.1f, 0};

// The box zooms past its size, then on its own (started on owner) to rest.
tp::Sequence zoomOpen(tp::Component& owner, const tp::Handle<tp::GameObject>* box,
                      std::string_view field, tp::Vec3 rest);
// The panel fades out while the box zooms past its size and shut; then the canvas goes off.
tp::Sequence zoomShut(tp::Component& owner, const tp::Handle<tp::Canvas>* canvas,
                      const tp::Handle<tp::Image>* panel, const tp::Handle<tp::GameObject>* box,
                      std::string_view field);
// Shown at once: the canvas on, the panel at its opacity, the box at rest.
void showAtOnce(const tp::Component& owner, const tp::Handle<tp::Canvas>& canvas,
                const tp::Handle<tp::Image>& panel, const tp::Handle<tp::GameObject>& box,
                std::string_view field, tp::Vec3 rest);
// The panel fades to target, from clear when the target is opaque.
void startPanelFade(tp::Component& owner, const tp::Handle<tp::Image>& panel, float target);

// A one-shot of one of the sound service's sources, when there is a service.
void playSound(tp::Handle<tp::AudioSource> SoundManager::*source);

// "" when the canvas object is neither the owner's object nor one of its parents: switching the
// canvas off would otherwise end the owner's own sequences at their next wait.
std::string checkCanvasPlacement(const tp::Component& owner, const tp::Handle<tp::Canvas>& canvas);

} // namespace dialog
} // namespace framework
