// The older snapping strip.

#include <framework/utilities/scroll_rect_snap.h>
#include <framework/utilities/scroll_snap_layout_group.h>
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/maths/rotation.h>
#include <platform/ui/canvas.h>
#include <platform/ui/canvas_raycast.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>
#include <platform/ui/scroll_rect.h>
#include <platform/ui/ui_layout.h>

#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// Builds and runs a horizontal strip that settles on the item nearest its centre. Create assembles
// the objects, start spaces the items and measures the step between them, and each update then
// decides the focus, measures distances, hides or shows items, scales them and finally pulls the
// panel toward the selected one. A drag suspends only that last pull, so the selection keeps
// following the nearest item. Event handlers run in the middle of update, which is why it walks a
// copy of the items and rechecks that it is alive.
constexpr float kRate = 20; // of the frame time, for the scale and the snap
constexpr float kDeselectedSize = 0.5f;

// The clamp prevents overshooting on slow frames: 0.016 s covers 0.32 of the remaining way, and
// 0.05 s or more covers all of it.
float factor(float dt) {
    return std::clamp(dt * kRate, 0.0f, 1.0f);
}

void scaleToward(tp::Transform& t, float size, float dt) {
    const tp::Vec3 scale = t.localScale();
    t.setLocalScale(scale + (tp::Vec3(size, size, size) - scale) * factor(dt));
}

tp::RectTransform& stretchedRect(tp::GameObject& object) {
    auto& rect = object.addComponent<tp::RectTransform>();
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta({0, 0});
    return rect;
}

} // namespace

void ScrollRectSnap::describe(tp::TypeDecl<ScrollRectSnap>& d) {
    d.field("itemHolderRectTransform", &ScrollRectSnap::itemHolderRectTransform)
        .field("scrollPanel", &ScrollRectSnap::scrollPanel)
        .field("items", &ScrollRectSnap::items)
        .field("padding", &ScrollRectSnap::padding)
        .field("selectedItemZposition", &ScrollRectSnap::selectedItemZposition)
        .field("selectedSize", &ScrollRectSnap::selectedSize)
        .field("rotateSpeed", &ScrollRectSnap::rotateSpeed)
        .field("alwaysInFocus", &ScrollRectSnap::alwaysInFocus)
        .field("isFocus", &ScrollRectSnap::isFocus)
        .field("offsetToHideItems", &ScrollRectSnap::offsetToHideItems)
        .method("BeginDrag", &ScrollRectSnap::BeginDrag)
        .method("EndDrag", &ScrollRectSnap::EndDrag);
}

ScrollRectSnap& ScrollRectSnap::Create(const std::vector<const tp::GameObject*>& templates,
                                       tp::Canvas& canvas, tp::Vec3 holderScale) {
    tp::Engine& engine = canvas.engine();
    tp::GameObject& holder = engine.createObject("ItemHolder", &canvas.gameObject());
    // Built inactive so that the strip wakes with its fields set.
    holder.setActive(false);
    holder.transform().setLocalPosition({0, 0, 0});
    holder.transform().setLocalScale(holderScale);
    tp::RectTransform& holderRect = stretchedRect(holder);
    tp::GameObject& panel = engine.createObject("ScrollPanel", &holder);
    panel.transform().setLocalPosition({0, 0, 0});
    auto& panelRect = panel.addComponent<tp::RectTransform>();
    std::vector<tp::Handle<tp::GameObject>> copies;
    for (const tp::GameObject* original : templates) {
        // Null templates leave no gap, so item indexes can differ from template indexes: for A,
        // null, B the copy of B is item 1.
        if (!original)
            continue;
        tp::GameObject& copy = engine.instantiate(*original, &panel);
        copy.setName(original->name());
        copy.transform().setLocalScale({1, 1, 1});
        copy.transform().setLocalPosition({0, 0, 0});
        if (auto* rect = copy.getComponent<tp::RectTransform>())
            rect->setAnchoredPosition({0, 0});
        copies.emplace_back(&copy);
    }
    auto& scroll = holder.addComponent<tp::ScrollRect>();
    scroll.content = &panelRect;
    scroll.vertical = false;
    scroll.movementType = tp::MovementType::Unrestricted;
    auto& image = holder.addComponent<tp::Image>();
    image.color.a = 0;
    auto& strip = holder.addComponent<ScrollRectSnap>();
    strip.scrollPanel = &panelRect;
    strip.items = std::move(copies);
    strip.itemHolderRectTransform = &holderRect;
    holder.setActive(true);
    return strip;
}

void ScrollRectSnap::awake() {
    viewCamera = tp::Camera::main();
}

void ScrollRectSnap::start() {
    SetPadding();
    // With no glide left after a drag, the snap alone moves the panel.
    if (auto* scroll = gameObject().getComponent<tp::ScrollRect>())
        scroll->decelerationRate = 0;
    distance.assign(items.size(), 0.0f);
    // The step is read back from the first two items, so SetPadding has to run before this. Fewer
    // than two items, or one of the two without a RectTransform, gives a step of 0, and the panel
    // is then always pulled to 0.
    const tp::RectTransform* first =
        items.size() >= 2 && items[0] ? items[0]->getComponent<tp::RectTransform>() : nullptr;
    const tp::RectTransform* second =
        items.size() >= 2 && items[1] ? items[1]->getComponent<tp::RectTransform>() : nullptr;
    itemStep = first && second ? static_cast<int32_t>(std::trunc(std::abs(
                                     second->anchoredPosition().x - first->anchoredPosition().x)))
                               : 0;
    // The distances of the first frame are taken from where the padding put the items.
    if (auto* layout = engine().system<tp::UiLayoutSystem>())
        layout->layout();
}

void ScrollRectSnap::SetPadding() {
    // Item 0 stays where it is. The x is absolute, 200 and 400 for items 1 and 2 with the default
    // padding, while the y offset is added to the item's own y.
    for (size_t k = 1; k < items.size(); ++k) {
        tp::RectTransform* rect = items[k] ? items[k]->getComponent<tp::RectTransform>() : nullptr;
        if (!rect)
            continue;
        const auto steps = static_cast<float>(k);
        rect->setAnchoredPosition(
            {steps * padding.x, steps * padding.y + rect->anchoredPosition().y});
    }
    OnInitialized.raise();
}

bool ScrollRectSnap::IsOutOfScreen(const tp::GameObject& item) const {
    return isPastScreenSides(item, viewCamera.get(), offsetToHideItems,
                             static_cast<float>(engine().input().screenWidth()));
}

void ScrollRectSnap::LerpToItem(int32_t target) {
    if (tp::RectTransform* panel = scrollPanel.get()) {
        // Only x is pulled. From 0 toward -400 with a frame of 0.016 s the panel moves to -128,
        // and later frames close the same share of what is left.
        tp::Vec2 at = panel->anchoredPosition();
        at.x += (static_cast<float>(target) - at.x) * factor(tp::Time::deltaTime());
        panel->setAnchoredPosition(at);
    }
}

void ScrollRectSnap::Rotate(tp::GameObject& object) {
    const tp::Vec3 up = transform().up();
    tp::Transform& t = object.transform();
    // The turn multiplies from the left, so it goes about the strip's up direction and not the
    // object's own.
    t.setRotation(tp::angleAxis(rotateSpeed * tp::Time::deltaTime(), up) * t.rotation());
}

void ScrollRectSnap::checkFocus() {
    const tp::InputState& input = engine().input();
    if (input.pointerWentDown()) {
        const auto hits = tp::uiElementsAt(engine(), input.pointerPosition());
        // Without a subscriber, a press on the strip falls through to the focus rule below.
        // Clearing lastSelectedItem makes update announce the nearest item again, even if it is
        // the one announced last.
        if (OnPanelSelect.hasSubscribers() &&
            std::find(hits.begin(), hits.end(), &gameObject()) != hits.end()) {
            lastSelectedItem = nullptr;
            previousItem = nullptr;
            OnPanelSelect.raise();
            return;
        }
        if (!alwaysInFocus)
            isFocus = !hits.empty();
        return;
    }
    // Without alwaysInFocus, focus gained by a press ends at the next frame that has no press.
    if (!alwaysInFocus)
        isFocus = false;
}

void ScrollRectSnap::update() {
    checkFocus();
    // An OnPanelSelect handler may have destroyed the strip.
    if (!isAlive())
        return;
    // The items are public and can change in number; distances are matched to them by index.
    if (distance.size() != items.size())
        distance.assign(items.size(), 0.0f);
    const float stripX = transform().position().x;
    // The huge distance keeps a destroyed item from being picked as nearest while a living one
    // remains.
    for (size_t k = 0; k < items.size(); ++k)
        distance[k] = items[k] ? std::abs(stripX - items[k]->transform().position().x) : 1e30f;
    const float nearest =
        distance.empty() ? 0 : *std::min_element(distance.begin(), distance.end());
    const float dt = tp::Time::deltaTime();
    const std::vector<tp::Handle<tp::GameObject>> snapshot = items;
    for (size_t k = 0; k < snapshot.size(); ++k) {
        tp::GameObject* item = snapshot[k].get();
        if (!item || !isAlive())
            continue;
        if (IsOutOfScreen(*item)) {
            if (item->activeSelf()) {
                item->setActive(false);
                // One item is hidden a frame; the remaining items and the pull wait for the next
                // update.
                return;
            }
        } else if (!item->activeSelf()) {
            item->setActive(true);
        }
        // Exact comparison works because nearest is a copy of one of these values. Two items at
        // the same distance both match, and the later index stays selected.
        if (distance[k] == nearest && isFocus) {
            selectedIndex = static_cast<int32_t>(k);
            scaleToward(item->transform(), selectedSize, dt);
            // The item is remembered only when somebody listens, so a subscriber added later still
            // hears about the current one.
            if (OnSelect.hasSubscribers() && !lastSelectedItem.refersTo(item)) {
                lastSelectedItem = item;
                OnSelect.raise(*item);
            }
        } else {
            scaleToward(item->transform(), kDeselectedSize, dt);
            OnDeselect.raise(*item);
        }
    }
    // The panel moves against the items: index 2 with a step of 200 gives a target of -400.
    if (!isDragging && isAlive())
        LerpToItem(-(itemStep * selectedIndex));
}

} // namespace framework
