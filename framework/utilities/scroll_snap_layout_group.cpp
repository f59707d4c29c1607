// The snap-scroll list: layout along one axis, the snap onto the centre mark, hiding, the curve.
#include <framework/utilities/scroll_snap_layout_group.h>
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/ui/canvas.h>
#include <platform/ui/rect_transform.h>
#include <platform/ui/scroll_rect.h>
#include <platform/ui/ui_layout.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace framework {

namespace {

// Lays a panel's active children out along one axis and keeps the one nearest the centre mark
// selected, enlarged and centred. Initialize collects the items, spaces them and measures their
// step, which raises isReady; update repeats the layout when the spacing or the scroll type
// changes, then runs the snap and, for a circular list, the curve. With fewer than two usable
// items, or after one is destroyed, isReady drops and the snap rests until a layout raises it
// again. Both directions share their code through an axis index, 0 for x and 1 for y.
constexpr float kScaleRate = 10;   // of the frame time, toward the target size
constexpr float kSnapRate = 40;    // of the frame time, toward the centred item
constexpr float kCurveTime = 0.2f; // seconds, roughly, for the curve to settle

// Capped at the full way, so a slow frame lands on the target instead of passing it: the snap
// reaches the cap at 0.025 s a frame, the scaling at 0.1 s.
float factor(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Null both for a destroyed item and for one without a RectTransform, so callers need a single
// check.
tp::RectTransform* rectOf(const tp::Handle<tp::GameObject>& item) {
    return item ? item->getComponent<tp::RectTransform>() : nullptr;
}

} // namespace

std::span<const char* const> enumNames(ScrollSnapLayoutGroup::ScrollType) {
    static constexpr std::array<const char*, 2> names{"Horizontal", "Verical"};
    return names;
}

void ScrollSnapLayoutGroup::describe(tp::TypeDecl<ScrollSnapLayoutGroup>& d) {
    d.field("scrollType", &ScrollSnapLayoutGroup::scrollType)
        .field("circular", &ScrollSnapLayoutGroup::circular)
        .field("rightCircular", &ScrollSnapLayoutGroup::rightCircular)
        .field("curveAmount", &ScrollSnapLayoutGroup::curveAmount)
        .field("items", &ScrollSnapLayoutGroup::items)
        .field("spacing", &ScrollSnapLayoutGroup::spacing)
        .field("selectedSize", &ScrollSnapLayoutGroup::selectedSize)
        .field("deselectedSize", &ScrollSnapLayoutGroup::deselectedSize)
        .field("offsetToHideItems", &ScrollSnapLayoutGroup::offsetToHideItems)
        .field("scrollPanel", &ScrollSnapLayoutGroup::scrollPanel)
        .field("centerTransform", &ScrollSnapLayoutGroup::centerTransform)
        .field("putItemsUnderThisObject", &ScrollSnapLayoutGroup::putItemsUnderThisObject)
        .validate([](const ScrollSnapLayoutGroup& list) -> std::string {
            // The first missing reference ends the check, so a list lacking both reports only the
            // panel.
            if (!list.scrollPanel)
                return "scrollPanel: the list needs the panel that holds its items";
            if (!list.centerTransform)
                return "centerTransform: the list needs its centre mark";
            return "";
        });
    d.state("isReady", &ScrollSnapLayoutGroup::isReady)
        .state("isDragging", &ScrollSnapLayoutGroup::isDragging)
        .state("selectedIndex", &ScrollSnapLayoutGroup::selectedIndex)
        .state("itemStep", &ScrollSnapLayoutGroup::itemStep)
        .state("selectedObject", [](const ScrollSnapLayoutGroup& g) {
            return g.selectedObject ? g.selectedObject->name() : std::string();
        });
}

void ScrollSnapLayoutGroup::awake() {
    Initialize();
}

void ScrollSnapLayoutGroup::Initialize() {
    if (!viewCamera)
        viewCamera = tp::Camera::main();
    // Stays down until setDistance has found two items to measure. SetItems has to come before
    // layOut, which works on the collected items.
    isReady = false;
    SetItems();
    layOut();
}

// Spacing goes before distance, because the step is read back from the positions just written.
void ScrollSnapLayoutGroup::layOut() {
    if (vertical()) {
        SetVerticalSpacing();
        SetVerticalDistance();
    } else {
        SetHorizontalSpacing();
        SetHorizontalDistance();
    }
    // The distances are taken from where the layout puts the items: place them now, so the
    // snap of this frame sees the new layout rather than the last pass's.
    if (auto* layout = engine().system<tp::UiLayoutSystem>())
        layout->layout();
}

// Items follow the panel's child order, and that order decides their places and indexes. Inactive
// children are left out, those switched off by the snap included.
void ScrollSnapLayoutGroup::SetItems() {
    items.clear();
    tp::RectTransform* panel = scrollPanel.get();
    if (!panel)
        return;
    for (const auto& child : panel->gameObject().children())
        if (child->isAlive() && child->activeSelf())
            items.emplace_back(child.get());
}

void ScrollSnapLayoutGroup::SetHorizontalSpacing() {
    setSpacing(0);
}

void ScrollSnapLayoutGroup::SetVerticalSpacing() {
    setSpacing(1);
}

void ScrollSnapLayoutGroup::setSpacing(int axisIndex) {
    // The panel returns to panelStartPosition, which MoveTo can change, so every layout starts
    // from there.
    if (tp::RectTransform* panel = scrollPanel.get()) {
        panel->setAnchoredPosition({panelStartPosition.x, panelStartPosition.y});
        tp::Transform& t = panel->transform();
        const tp::Vec3 local = t.localPosition();
        if (local.z != panelStartPosition.z)
            t.setLocalPosition({local.x, local.y, panelStartPosition.z});
    }
    for (size_t k = 0; k < items.size(); ++k) {
        tp::RectTransform* rect = rectOf(items[k]);
        if (!rect)
            continue;
        // The other axis is reset to 0, which clears the offsets of an earlier direction. With a
        // spacing of -150, item 2 goes to -300.
        tp::Vec2 at{0, 0};
        at[axisIndex] = static_cast<float>(k) * spacing;
        rect->setAnchoredPosition(at);
    }
    // Lets update notice a later change of spacing and lay out again only then.
    appliedSpacing = spacing;
}

void ScrollSnapLayoutGroup::SetHorizontalDistance() {
    setDistance(0);
}

void ScrollSnapLayoutGroup::SetVerticalDistance() {
    setDistance(1);
}

void ScrollSnapLayoutGroup::setDistance(int axisIndex) {
    tp::RectTransform* first = items.size() >= 2 ? rectOf(items[0]) : nullptr;
    tp::RectTransform* second = items.size() >= 2 ? rectOf(items[1]) : nullptr;
    if (!first || !second) {
        isReady = false;
        return;
    }
    itemDistances.assign(items.size(), 0.0f);
    // The step is a whole number without sign: a spacing of -150.5 gives 150. The snap takes the
    // direction from spacing itself.
    itemStep = static_cast<int32_t>(std::trunc(
        std::abs(second->anchoredPosition()[axisIndex] - first->anchoredPosition()[axisIndex])));
    isReady = true;
}

int32_t ScrollSnapLayoutGroup::GetItemCount() const {
    tp::RectTransform* panel = scrollPanel.get();
    if (!panel)
        return 0;
    int32_t count = 0;
    for (const auto& child : panel->gameObject().children())
        if (child->isAlive() && child->activeSelf())
            ++count;
    return count;
}

void ScrollSnapLayoutGroup::RefreshList() {
    // Only the numbers are compared. Swapping one child for another leaves them equal, so that
    // case needs a direct call of Initialize.
    if (GetItemCount() != static_cast<int32_t>(items.size()))
        Initialize();
}

void ScrollSnapLayoutGroup::MoveTo(tp::GameObject& item) {
    tp::RectTransform* panel = scrollPanel.get();
    tp::RectTransform* rect = item.getComponent<tp::RectTransform>();
    if (!panel || !rect)
        return;
    // Nothing moves yet: this records a start position that the next layout applies. An item at x
    // 300 in a horizontal list gives a start x of -300, while y and z are kept from the panel.
    const tp::Vec2 at = panel->anchoredPosition();
    const float z = panel->transform().localPosition().z;
    if (vertical())
        panelStartPosition = {at.x, -rect->anchoredPosition().y, z};
    else
        panelStartPosition = {-rect->anchoredPosition().x, at.y, z};
}

bool isPastScreenSides(const tp::GameObject& item, const tp::Camera* camera, float margin,
                       float screenWidth) {
    const auto screen = tp::canvasWorldToScreenPoint(item, camera);
    // An item without a screen point counts as visible. The margin widens the screen on both
    // sides: with a width of 1000 and a margin of 50, anything from -50 to 1050 is inside. Only
    // the horizontal position is tested.
    if (!screen)
        return false;
    return screen->x - margin > screenWidth || screen->x + margin < 0;
}

bool ScrollSnapLayoutGroup::IsOutOfScreen(const tp::GameObject& item) const {
    return isPastScreenSides(item, viewCamera.get(), offsetToHideItems,
                             static_cast<float>(engine().input().screenWidth()));
}

void ScrollSnapLayoutGroup::LerpToItem(int32_t target) {
    tp::RectTransform* panel = scrollPanel.get();
    if (!panel)
        return;
    const int i = axis();
    const float t = factor(tp::Time::deltaTime() * kSnapRate);
    tp::Vec2 at = panel->anchoredPosition();
    // A frame of 0.016 s covers 0.64 of the way, so from 0 toward -300 the panel reaches -192. The
    // other axis keeps its value.
    at[i] += (static_cast<float>(target) - at[i]) * t;
    panel->setAnchoredPosition(at);
}

void ScrollSnapLayoutGroup::onBeginDrag(const tp::PointerEventData&) {
    isDragging = true;
}

void ScrollSnapLayoutGroup::onEndDrag(const tp::PointerEventData&) {
    isDragging = false;
}

void ScrollSnapLayoutGroup::applyScrollAxis() {
    if (tp::ScrollRect* scroll = gameObject().getComponent<tp::ScrollRect>()) {
        scroll->horizontal = !vertical();
        scroll->vertical = vertical();
    }
}

void ScrollSnapLayoutGroup::update() {
    if (spacing != appliedSpacing)
        layOut();
    // The scroll view's permitted direction and the item positions have to change together;
    // isReady is dropped first, so only a successful layout lets the snap run on the new axis.
    if (scrollType != appliedScrollType) {
        isReady = false;
        applyScrollAxis();
        layOut();
        appliedScrollType = scrollType;
    }
    const float dt = tp::Time::deltaTime();
    // False means that an item was just hidden or the list is no longer alive; in both cases the
    // curve is left out for this frame.
    if (isReady && !snap(dt))
        return;
    if (circular && isAlive())
        bend(dt);
}

bool ScrollSnapLayoutGroup::snap(float dt) {
    const tp::GameObject* centre = centerTransform.get();
    // Distances and items are paired by index, so unequal lengths skip the snap, while the curve
    // may still run.
    if (!centre || itemDistances.size() != items.size())
        return true;
    const int i = axis();
    const float centreAt = centre->transform().position()[i];
    for (size_t k = 0; k < items.size(); ++k) {
        if (!items[k]) {
            // A destroyed item stops the snapping until the list is laid out again.
            isReady = false;
            return true;
        }
        // Until the layout has placed an item, its world position says nothing.
        const tp::RectTransform* rect = items[k]->getComponent<tp::RectTransform>();
        if (rect && !rect->laidOut())
            return true;
        itemDistances[k] = std::abs(centreAt - items[k]->transform().position()[i]);
    }
    // There is a minimum to find: setDistance sizes the distances for at least two items, and the
    // lengths were matched above.
    const float nearest = *std::min_element(itemDistances.begin(), itemDistances.end());

    // A selection handler may change the list; it works on a copy and checks what is left.
    const std::vector<tp::Handle<tp::GameObject>> snapshot = items;
    for (size_t k = 0; k < snapshot.size(); ++k) {
        tp::GameObject* item = snapshot[k].get();
        if (!item || !isAlive())
            continue;
        if (IsOutOfScreen(*item)) {
            if (item->activeSelf()) {
                // One item a frame; the rest of the frame waits.
                item->setActive(false);
                return false;
            }
        } else if (!item->activeSelf()) {
            item->setActive(true);
        }
        float size = deselectedSize;
        // A handler that lays the list out again can leave fewer distances than the copy has
        // items, hence the bound. At equal distances both items grow and the later index stays
        // selected.
        if (k < itemDistances.size() && itemDistances[k] == nearest) {
            CURRENT_ITEM_IND = selectedIndex = static_cast<int32_t>(k);
            // Announced only when the item differs from the last one announced. It is stored
            // before the handlers run, so they already see the new selection.
            if (OnSelect.hasSubscribers() && !selectedObject.refersTo(item)) {
                selectedObject = item;
                OnSelect.raise(*item);
                // The handler may have destroyed the item, and the plain pointer would then be
                // unusable; the handle in the copy tells.
                if (!snapshot[k])
                    continue;
            }
            size = selectedSize;
        }
        tp::Transform& t = item->transform();
        const tp::Vec3 scale = t.localScale();
        t.setLocalScale(scale + (tp::Vec3(size, size, size) - scale) * factor(dt * kScaleRate));
    }
    // A drag holds back only this pull; selection and scaling above go on. Index 2 with a step of
    // 150 gives -300 for a positive spacing and 300 for a negative one.
    if (!isDragging && isAlive()) {
        const int32_t target = selectedIndex * itemStep;
        LerpToItem(spacing >= 0 ? -target : target);
    }
    return isAlive();
}

// Shifts each item in x by its number of places from the selected one: an amount of 30 gives 0 for
// the selected item, 30 for its neighbours and 60 for the next, with the sign set by
// rightCircular. A frame of 0.016 s closes 0.08 of the gap.
void ScrollSnapLayoutGroup::bend(float dt) {
    const float amount = rightCircular ? curveAmount : -curveAmount;
    const float t = factor(dt / kCurveTime);
    for (size_t k = 0; k < items.size(); ++k) {
        tp::RectTransform* rect = rectOf(items[k]);
        if (!rect)
            continue;
        // The signed 64-bit cast keeps items before the selected one from wrapping around: item 0
        // with index 2 selected is 2 places away.
        const auto places = static_cast<float>(std::abs(static_cast<int64_t>(k) - selectedIndex));
        const tp::Vec2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({at.x + (places * amount - at.x) * t, at.y});
        tp::Transform& transform = rect->transform();
        const tp::Vec3 local = transform.localPosition();
        // Any depth offset fades to 0 at the same rate as the shift.
        if (local.z != 0)
            transform.setLocalPosition({local.x, local.y, local.z * (1 - t)});
    }
}

} // namespace framework
