// A horizontal snapping strip, older than the snap-scroll list.
#pragma once

// The older snapping strip: items spaced by a padding in a horizontal scroll view, the item
// nearest the strip's centre enlarged and reported, the others shrunk and reported as not
// selected every frame. Nothing in the games uses it.

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/ui/pointer_events.h>

#include <cstdint>
#include <vector>

namespace tp {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
} // namespace tp

namespace framework {

class ScrollRectSnap final : public tp::Component,
                             public tp::BeginDragHandler,
                             public tp::EndDragHandler {
public:
    tp::Handle<tp::RectTransform> itemHolderRectTransform;
    tp::Handle<tp::RectTransform> scrollPanel;
    std::vector<tp::Handle<tp::GameObject>> items;
    tp::Vec2 padding{200, 0};
    float selectedItemZposition = 300; // not used
    float selectedSize = 2;
    float rotateSpeed = 20; // degrees a second, for Rotate
    bool alwaysInFocus = true;
    bool isFocus = true;
    float offsetToHideItems = 50;

    tp::Event<> OnInitialized;
    tp::Event<> OnPanelSelect;
    tp::Event<tp::GameObject&> OnSelect;
    tp::Event<tp::GameObject&> OnDeselect;

    static void describe(tp::TypeDecl<ScrollRectSnap>& d);

    // A strip under the canvas: "ItemHolder" (scaled by holderScale) holding "ScrollPanel" with
    // one copy of each template, named as the template.
    static ScrollRectSnap& Create(const std::vector<const tp::GameObject*>& templates,
                                  tp::Canvas& canvas, tp::Vec3 holderScale);

    void SetPadding();
    bool IsOutOfScreen(const tp::GameObject& item) const;
    void LerpToItem(int32_t target);
    void Rotate(tp::GameObject& object);
    void BeginDrag() { isDragging = true; }
    void EndDrag() { isDragging = false; }

    int32_t selected() const { return selectedIndex; }

    void onBeginDrag(const tp::PointerEventData&) override { BeginDrag(); }
    void onEndDrag(const tp::PointerEventData&) override { EndDrag(); }
    void awake() override;
    void start() override;
    void update() override;

private:
    // A press on the strip itself selects the panel; otherwise a press decides the focus.
    void checkFocus();

    std::vector<float> distance;
    bool isDragging = false;
    int32_t itemStep = 0;
    int32_t selectedIndex = 0;
    tp::Handle<tp::Camera> viewCamera;
    tp::Handle<tp::GameObject> lastSelectedItem;
    tp::Handle<tp::GameObject> previousItem; // only ever cleared
};

} // namespace framework
